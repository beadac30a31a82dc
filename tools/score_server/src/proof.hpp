// Scores that are proved: the server issues the seed a game is played from (GET /seed, signed
// with a secret of its own, usable once, expiring), and takes the record of a finished game
// (POST /verify), replays it with the game's rules library and stores the replayed score,
// never a number the client sends. Single use is the store's: the seed is spent by the write
// that stores its proof (so it stays spent across restarts, and a proof the store could not
// take can be sent again). No sockets here: the HTTP layer hands requests in.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "http_answer.hpp"
#include "rules/game.h"
#include "submission.hpp"

namespace score_server {

// The setting that holds the signing secret (at least kMinSecretBytes bytes). It is read from
// the environment and never written anywhere.
inline constexpr const char* kSecretSetting = "SCORE_SERVER_SEED_SECRET";
inline constexpr std::size_t kMinSecretBytes = 16;
inline constexpr int kSeedSeconds = 6 * 3600;  // a seed must be proved within this time
inline constexpr std::size_t kProofBodyLimit = 65536;
// The mode name the game's clients rank every game mode's board under (its game name tells
// the boards apart): a proof goes on that board only, so one seed proves one row.
inline constexpr const char* kProofBoardMode = "Normal";

// The piece templates and hard layouts the game ships (assets/data/pieces.json and
// emptyblock.json in `assets_dir`); nullopt and the reason when they cannot be read.
std::optional<rules::RuleData> load_rule_data(const std::string& assets_dir, std::string* error);

class ProofService {
 public:
  // `now` answers the current time in seconds (a test may move it).
  ProofService(std::string secret, rules::RuleData data, std::int64_t (*now)() = nullptr);

  // GET /seed?mode=N: a new seed for a game of mode N.
  Answer issue(std::string_view query);
  // POST /verify: the JSON body {"seed", "record", "game", "mode", "name", "device"}; either
  // the submission of the replayed score for the store (its proof set), or the refusal.
  // From any thread.
  std::variant<Submission, Answer> verify(std::string_view body);

  // The store found the proof's seed spent (SeedUsed): the refusal, counted like the others.
  Answer refuse_spent_seed();

  std::uint64_t refused() const { return refused_.load(); }

 private:
  Answer refuse(std::string_view code, std::string_view message);
  std::string sign(std::string_view bytes) const;

  std::string secret_;
  rules::RuleData data_;
  std::int64_t (*now_)();
  std::atomic<std::uint64_t> refused_{0};
  std::atomic<std::int64_t> last_logged_{-1};  // the second of the last refusal logged
};

}  // namespace score_server
