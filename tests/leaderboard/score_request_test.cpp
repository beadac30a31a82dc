// The leaderboard request's timeouts come from the settings file, kept to their documented
// ranges: a value beyond them is the nearest end of the range, with a log line.
#include "leaderboard/score_request.h"

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

TEST(ScoreRequestOptions, TimeoutsAreClampedToTheirRangesWithALogLine) {
  struct Case {
    double total, connect;
    long wantTotal, wantConnect;
    bool logged;
  };
  const Case cases[] = {
      {1e20, 5000, 600000, 5000, true},
      {1e300, 1e300, 600000, 600000, true},
      {-5, 3, 1, 1, true},
      {0.5, 0.5, 1, 1, true},
      {2000, 9000, 2000, 2000, true},  // connecting cannot take longer than the whole
                                       // request
      {7000, 3000, 7000, 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " / " + std::to_string(c.connect));
    eng::Json settings = eng::Json::MakeObject();
    settings.Set(leaderboard::kTimeoutSetting, c.total);
    settings.Set(leaderboard::kConnectTimeoutSetting, c.connect);
    eng::app::SetSettings(settings);
    eng::log::SetQuiet(true);
    eng::log::Capture log;
    const eng::http::Options o = leaderboard::RequestOptions();
    eng::log::SetQuiet(false);
    EXPECT_EQ(o.totalTimeoutMs, c.wantTotal);
    EXPECT_EQ(o.connectTimeoutMs, c.wantConnect);
    EXPECT_EQ(log.Contains("is outside"), c.logged);
  }
  eng::app::SetSettings(eng::Json::MakeObject());
}

}  // namespace
