/*
 * Keeps at most one server seed per mode in the preferences, hands it to a game, and later posts
 * the best game's record with its seed token to be verified. Taking a seed also orders the next
 * one, so a game never waits for the network. The counter and the two sets are shared by the calls
 * and their answers without a lock, so all must run on one thread.
 */
#include "leaderboard/proof_client.h"

#include <cstdio>
#include <ctime>
#include <set>

#include "block/data.h"
#include "leaderboard/score_request.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace leaderboard::proofs {

namespace {

// A stocked seed older than this before its expiry is not used: the game must end in time.
constexpr long long kSeedMargin = 3600;
// Counts seed and proof requests together: raised before each send, lowered first thing in the
// answer, ahead of every early return.
int inFlight = 0;
std::set<int> fetching;         // modes whose seed request runs
std::set<std::string> proving;  // best keys whose proof runs

// Ends the address in a slash so paths can be appended; an empty result means no server, and
// callers then send nothing.
std::string BaseUrl() {
  std::string base = ServerUrl();
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

std::string ProofSeedKey(const std::string& bestKey) { return bestKey + "RecordSeed"; }

}  // namespace

std::string SeedKey(rules::Mode mode) { return "ProofSeed" + std::to_string(rules::Stored(mode)); }

int InFlight() { return inFlight; }

void FetchSeed(rules::Mode mode) {
  const int value = rules::Stored(mode);
  const std::string base = BaseUrl();
  // A stocked seed blocks the request even when expired; only TakeSeed removes it.
  if (base.empty() || fetching.count(value) || eng::prefs::Typed().HasKey(SeedKey(mode))) return;
  fetching.insert(value);
  ++inFlight;
  eng::http::Get(
      base + "seed?mode=" + std::to_string(value),
      [mode, value](const eng::http::Response& r) {
        --inFlight;
        fetching.erase(value);
        if (!r.ok) return;  // offline or an older server: the next game tries again
        const auto j = eng::Json::Parse(r.body);
        const eng::Json* seed = j ? j->Get("seed") : nullptr;
        const eng::Json* number = j ? j->Get("value") : nullptr;
        const eng::Json* expires = j ? j->Get("expires") : nullptr;
        // Checked before storing, so a malformed answer leaves the stock empty and a later call
        // can ask again.
        if (!seed || !seed->IsString() || !number || !number->IsString() || !expires || !expires->IsInt()) {
          eng::log::Warning("[Proofs] the seed answer is not one");
          return;
        }
        auto& typed = eng::prefs::Typed();
        // Token, value and expiry are joined by spaces in the order TakeSeed scans them, so the
        // token itself must hold no space.
        typed.SetString(SeedKey(mode),
                        seed->AsString() + " " + number->AsString() + " " + std::to_string(expires->AsInt()));
        typed.Flush();
      },
      nullptr, RequestOptions());
}

std::optional<block::ServerSeed> TakeSeed(rules::Mode mode) {
  auto& typed = eng::prefs::Typed();
  const std::string stocked = typed.GetString(SeedKey(mode), "");
  std::optional<block::ServerSeed> out;
  if (!stocked.empty()) {
    typed.DeleteKey(SeedKey(mode));  // a seed is played once, whatever comes of the game
    typed.Flush();
    char token[256] = {};
    unsigned long long value = 0;
    long long expires = 0;
    // All three parts must parse before the expiry counts. With expires at 10000, the seed is
    // usable while the clock is below 6400.
    if (std::sscanf(stocked.c_str(), "%255s %llu %lld", token, &value, &expires) == 3 &&
        expires - kSeedMargin > static_cast<long long>(std::time(nullptr)))
      out = block::ServerSeed{value, token};
  }
  // Must follow the delete above, because FetchSeed returns at once while the key exists.
  FetchSeed(mode);
  return out;
}

void SendPending() {
  const std::string base = BaseUrl();
  if (base.empty()) return;
  std::set<std::string> seen;
  for (const rules::ModeRow& m : rules::AllModes()) {
    const std::string bestKey(m.bestKey);
    // Modes can share a best key; the first in the table sends for all of them, under its own game
    // name.
    if (!seen.insert(bestKey).second || proving.count(bestKey)) continue;
    auto& typed = eng::prefs::Typed();
    const std::string record = typed.GetString(bestKey + "Record", "");
    const std::string token = typed.GetString(ProofSeedKey(bestKey), "");
    if (record.empty() || token.empty()) continue;
    const ScoreQuery q = CurrentQuery();
    eng::Json body = eng::Json::MakeObject();
    body.Set("seed", token);
    body.Set("record", record);
    body.Set("game", std::string(m.leaderboardGame));
    body.Set("mode", q.mode);
    body.Set("name", q.name);
    body.Set("device", q.device);
    // Marked before the send, so another call during the request skips this key.
    proving.insert(bestKey);
    ++inFlight;
    eng::http::Post(
        base + "verify", body.Dump(), "application/json",
        [bestKey, token](const eng::http::Response& r) {
          --inFlight;
          proving.erase(bestKey);
          if (r.status == 0 || r.status >= 500) return;  // kept: sent again later
          // A new best may have replaced the token while the request ran; only the token that was
          // sent is removed, so the newer one stays pending. The record can remain, as nothing is
          // sent without a token.
          auto& store = eng::prefs::Typed();
          // Proved (200) or refused for good (4xx): either way it is not sent again.
          if (store.GetString(ProofSeedKey(bestKey), "") == token) store.DeleteKey(ProofSeedKey(bestKey));
          store.Flush();
          if (!r.ok) eng::log::Warning("[Proofs] the server refused the best game's record: " + r.body);
        },
        nullptr, RequestOptions());
  }
}

}  // namespace leaderboard::proofs
