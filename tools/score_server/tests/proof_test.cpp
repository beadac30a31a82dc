// Proved scores: a seed the server issued, a record played from it, replayed by the server,
// which stores the replayed score; every kind of tampering is refused with its code and stored
// nowhere; --require-proof keeps the plain GET from raising a best.
#include "proof.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rules/game.h"
#include "rules/game_record.h"
#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

std::int64_t fake_now_value = 1'000'000;
std::int64_t fake_now() { return fake_now_value; }

const rules::RuleData& rule_data() {
  static const rules::RuleData data = [] {
    std::string why;
    auto d = load_rule_data(TESSERA_SOURCE_ASSETS, &why);
    EXPECT_TRUE(d) << why;
    return d ? *d : rules::RuleData{};
  }();
  return data;
}

struct Issued {
  std::string token;
  std::uint64_t seed = 0;
};

Issued issue(ProofService& proofs, int mode) {
  const Answer a = proofs.issue("mode=" + std::to_string(mode));
  EXPECT_EQ(a.status, 200) << a.body;
  const auto j = nlohmann::json::parse(a.body);
  return {j.at("seed").get<std::string>(), std::stoull(j.at("value").get<std::string>())};
}

// A game played from `seed` by a simple bot: the first piece and cell that fit, `moves` times.
rules::GameRecord play(rules::Mode mode, std::uint64_t seed, int moves, int* score) {
  rules::Game game(mode, seed, rule_data());
  rules::GameRecord r{mode, seed, game.hardLayout(), {}};
  const int n = game.size();
  for (int m = 0; m < moves && game.state() == rules::Game::State::Playing; ++m) {
    const int steps = rules::Row(mode).rules.clock ? game.clockSteps() + 1 : 0;
    if (steps && !game.ClockTo(steps)) break;
    for (int k = 0; k < 3 * n * n; ++k) {
      const int slot = k / (n * n), cell = (k + 5 * m) % (n * n);
      if (game.Place(slot, cell / n, cell % n)) {
        r.entries.push_back({rules::GameRecord::Kind::Place, slot, cell / n, cell % n, steps});
        break;
      }
    }
  }
  *score = game.score();
  return r;
}

std::string body(const std::string& token, const rules::GameRecord& record, const std::string& device = "dev-1") {
  return nlohmann::json{
      {"seed", token},    {"record", record.ToText()}, {"game", std::string(rules::Row(record.mode).leaderboardGame)},
      {"mode", "Normal"}, {"name", "Prover"},          {"device", device}}
      .dump();
}

std::string refusal(const std::variant<Submission, Answer>& v) {
  const auto* a = std::get_if<Answer>(&v);
  if (!a) return "(accepted)";
  return nlohmann::json::parse(a->body).at("error").get<std::string>();
}

TEST(Proof, AProvedGameStoresItsReplayedScoreAndEachTamperingIsRefused) {
  ProofService proofs(std::string(32, 'k'), rule_data(), fake_now);
  const Issued seed = issue(proofs, 8);
  int score = 0;
  const rules::GameRecord record = play(rules::Mode::Classic, seed.seed, 40, &score);
  ASSERT_GT(score, 0);

  // Tampered: a changed move, a swapped tray slot, a truncated record, a forged seed, a seed of
  // another mode, a record from another seed. None uses up the seed.
  rules::GameRecord moved = record;
  moved.entries[1].row = record.entries[0].row;
  moved.entries[1].column = record.entries[0].column;
  rules::GameRecord swapped = record;
  swapped.entries[1].slot = record.entries[0].slot;
  std::string truncated = body(seed.token, record);
  const std::string text = record.ToText();
  truncated.replace(truncated.find(text), text.size(), text.substr(0, text.size() - 8));
  std::string forged = seed.token;
  forged[10] = forged[10] == 'A' ? 'B' : 'A';
  const Issued timedSeed = issue(proofs, 9);
  rules::GameRecord reseeded = record;
  reseeded.seed ^= 1;

  const struct {
    const char* what;
    std::string body;
    const char* code;
  } cases[] = {
      {"changed move", body(seed.token, moved), "illegal_move"},
      {"swapped slot", body(seed.token, swapped), "illegal_move"},
      {"truncated record", truncated, "bad_record"},
      {"forged seed", body(forged, record), "bad_seed"},
      {"seed of another mode",
       body(timedSeed.token,
            [&] {
              rules::GameRecord r = record;
              r.seed = timedSeed.seed;
              return r;
            }()),
       "mode_mismatch"},
      {"another seed", body(seed.token, reseeded), "seed_mismatch"},
      {"not JSON", "{", "bad_body"},
      {"deeply nested JSON", std::string(30000, '[') + std::string(30000, ']'), "bad_body"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(proofs.verify(c.body)), c.code) << c.what;
  EXPECT_EQ(proofs.refused(), std::size(cases));

  // The real record: the replayed score, on the board of the record's mode.
  const auto accepted = proofs.verify(body(seed.token, record));
  ASSERT_TRUE(std::holds_alternative<Submission>(accepted)) << refusal(accepted);
  const Submission& s = std::get<Submission>(accepted);
  EXPECT_EQ(s.score, score);
  EXPECT_EQ(s.game, "tessera_classic");
  EXPECT_EQ(s.device, "dev-1");

  // Once only.
  EXPECT_EQ(refusal(proofs.verify(body(seed.token, record))), "seed_used");
}

TEST(Proof, ASeedExpiresAndATimedGameCannotPlayPastItsClock) {
  ProofService proofs(std::string(32, 'k'), rule_data(), fake_now);
  const Issued seed = issue(proofs, 9);
  int score = 0;
  rules::GameRecord record = play(rules::Mode::Timed, seed.seed, 20, &score);
  rules::GameRecord late = record;
  for (size_t k = 3; k < late.entries.size(); ++k) late.entries[k].clockSteps += 10000;
  EXPECT_EQ(refusal(proofs.verify(body(seed.token, late))), "past_clock");

  fake_now_value += kSeedSeconds + 1;
  EXPECT_EQ(refusal(proofs.verify(body(seed.token, record))), "seed_expired");
  fake_now_value -= kSeedSeconds + 1;
  EXPECT_TRUE(std::holds_alternative<Submission>(proofs.verify(body(seed.token, record))));
}

TEST(Proof, ABadModeGetsNoSeed) {
  ProofService proofs(std::string(32, 'k'), rule_data(), fake_now);
  for (const char* q : {"", "mode=12", "mode=8&mode=9", "mode=8x"}) EXPECT_EQ(proofs.issue(q).status, 400) << q;
}

using RequireProofTest = ScoreServerTest;

TEST_P(RequireProofTest, APlainGetReadsTheBoardButRaisesNoBestAndAProofDoes) {
  ProofService proofs(std::string(32, 'k'), rule_data());
  config_.proofs = &proofs;
  config_.require_proof = true;
  start();
  // The bare GET of a forged score: answered with the board, stored as nothing.
  const auto board = send(player("dev-1", "Forger", 2147483647));
  EXPECT_EQ(board.at("score"), 0);

  auto res = get("/seed?mode=8");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  const auto j = nlohmann::json::parse(res->body);
  int score = 0;
  const rules::GameRecord record = play(rules::Mode::Classic, std::stoull(j.at("value").get<std::string>()), 30,
                                        &score);
  auto post = client().Post("/verify", body(j.at("seed").get<std::string>(), record), "application/json");
  ASSERT_TRUE(post);
  ASSERT_EQ(post->status, 200) << post->body;
  EXPECT_EQ(nlohmann::json::parse(post->body).at("score"), score);
  // Refused records answer 400 with their code.
  auto again = client().Post("/verify", body(j.at("seed").get<std::string>(), record), "application/json");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 400);
  EXPECT_EQ(nlohmann::json::parse(again->body).at("error"), "seed_used");
  // Still only the proved score on the board.
  EXPECT_EQ(send(player("dev-1", "Forger", 2147483647)).at("score"), score);
}

SCORE_SERVER_ON_BOTH_STORES(RequireProofTest);

}  // namespace
}  // namespace score_server::testing
