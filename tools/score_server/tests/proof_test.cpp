// Proved scores: a seed the server issued, a record played from it, replayed by the server,
// which stores the replayed score; every kind of tampering is refused with its code and stored
// nowhere; --require-proof keeps the plain GET from raising a best.
#include "proof.hpp"

#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <optional>

#include "rules/game.h"
#include "rules/game_record.h"
#include "server_fixture.hpp"
#include "sqlite.hpp"
#include "worker_pool.hpp"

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

  // The seed goes with it: the store spends it when it stores the score (see below).
  ASSERT_TRUE(s.proof);
  EXPECT_EQ(s.proof->seed, seed.seed);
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

const std::string kSecret(32, 's');

// A game for the proof endpoints: its seed asked for over HTTP, played by the bot.
struct Played {
  std::string token;
  rules::GameRecord record;
  int score = 0;
};

Played play_from_server(const httplib::Client& c, int moves) {
  Played p;
  auto res = const_cast<httplib::Client&>(c).Get("/seed?mode=8");
  if (!res || res->status != 200) {
    ADD_FAILURE() << "no seed";
    return p;
  }
  const auto j = nlohmann::json::parse(res->body);
  p.token = j.at("seed").get<std::string>();
  p.record = play(rules::Mode::Classic, std::stoull(j.at("value").get<std::string>()), moves, &p.score);
  return p;
}

struct Sent {
  int status = 0;
  nlohmann::json answer;
};

Sent send_proof(const httplib::Client& c, const Played& p, const std::string& device, const std::string& name) {
  auto j = nlohmann::json::parse(body(p.token, p.record, device));
  j["name"] = name;
  auto res = const_cast<httplib::Client&>(c).Post("/verify", j.dump(), "application/json");
  if (!res) return {};
  return {res->status, nlohmann::json::parse(res->body)};
}

// The mark of `name`'s row around the player and in the top list (which must agree).
bool marked(const nlohmann::json& answer, const std::string& name) {
  std::optional<bool> mark;
  for (const char* list : {"around_player", "pre_player"}) {
    for (const auto& row : answer.at(list)) {
      if (row.at("player_name") != name) continue;
      const bool v = row.at("verified").get<bool>();
      EXPECT_TRUE(!mark || *mark == v) << name << " is marked in one list only";
      mark = v;
    }
  }
  EXPECT_TRUE(mark) << name << " is not on the board";
  return mark.value_or(false);
}

using ProvedRowTest = ScoreServerTest;

TEST_P(ProvedRowTest, AMarkStandsBesideAProvedBestAndGoesWhenAnUnprovedScoreRaisesIt) {
  ProofService proofs(kSecret, rule_data());
  config_.proofs = &proofs;
  start();
  const Played ann = play_from_server(client(), 30);
  const Sent proved = send_proof(client(), ann, "dev-a", "Ann");
  ASSERT_EQ(proved.status, 200) << proved.answer;
  EXPECT_TRUE(marked(proved.answer, "Ann"));

  // A bare GET beside it is not marked; one of Ann's own at or below her best keeps her mark.
  const auto bob = send(player("dev-b", "Bob", ann.score + 50));
  EXPECT_FALSE(marked(bob, "Bob"));
  EXPECT_TRUE(marked(bob, "Ann"));
  EXPECT_TRUE(marked(send(player("dev-a", "Ann", ann.score)), "Ann"));
  EXPECT_TRUE(marked(send(player("dev-a", "Ann", 0)), "Ann"));
  // A higher one raises her best to a score nobody proved: the mark goes with the old best.
  const auto raised = send(player("dev-a", "Ann", ann.score + 1));
  EXPECT_EQ(raised.at("score"), ann.score + 1);
  EXPECT_FALSE(marked(raised, "Ann"));

  // The client's usual order: the plain GET of a game's score first, its proof after. The
  // proof marks the same best, which keeps its place ahead of a later player on that score.
  const Played cy = play_from_server(client(), 25);
  EXPECT_FALSE(marked(send(player("dev-c", "Cy", cy.score)), "Cy"));
  const auto dee = send(player("dev-d", "Dee", cy.score));
  const Sent cyProved = send_proof(client(), cy, "dev-c", "Cy");
  ASSERT_EQ(cyProved.status, 200) << cyProved.answer;
  EXPECT_TRUE(marked(cyProved.answer, "Cy"));
  EXPECT_FALSE(marked(cyProved.answer, "Dee"));
  EXPECT_EQ(cyProved.answer.at("current_position").get<int>() + 1, dee.at("current_position").get<int>());

  // The marks are the store's: a server started again on it shows them as they were.
  stop();
  start();
  const auto again = send(player("dev-e", "Eve", 1));
  EXPECT_TRUE(marked(again, "Cy"));
  EXPECT_FALSE(marked(again, "Ann"));
  EXPECT_FALSE(marked(again, "Bob"));
}

SCORE_SERVER_ON_BOTH_STORES(ProvedRowTest);

using SpentSeedTest = ScoreServerTest;

// A real restart: the server process is killed after a proof and started again on the same
// store; the seed stays spent, and the proved row stays marked.
TEST_P(SpentSeedTest, ASeedProvedOnceStaysSpentAfterTheServerIsKilledAndStartedAgain) {
  ::setenv(kSecretSetting, kSecret.c_str(), 1);
  const std::vector<std::string> store = GetParam() == StoreKind::sqlite
                                             ? std::vector<std::string>{"--db", db_path()}
                                             : std::vector<std::string>{
                                                   "--store", "redis://127.0.0.1:" + std::to_string(redis_.port) + "/" +
                                                                  redis_.prefix};
  auto args = [&] {
    std::vector<std::string> a = {"--port", "0"};
    a.insert(a.end(), store.begin(), store.end());
    return a;
  };
  ServerProcess first(dir_, "first", args());
  port_ = first.wait_for_port();
  ASSERT_GT(port_, 0) << first.err();
  const Played game = play_from_server(client(), 30);
  const Played unsent = play_from_server(client(), 20);  // issued before the kill, proved after
  ASSERT_EQ(send_proof(client(), game, "dev-a", "Ann").status, 200);
  first.process().stop(SIGKILL);

  ServerProcess second(dir_, "second", args());
  port_ = second.wait_for_port();
  ASSERT_GT(port_, 0) << second.err();
  const Sent reused = send_proof(client(), game, "dev-a", "Ann");
  EXPECT_EQ(reused.status, 400);
  EXPECT_EQ(reused.answer.value("error", ""), "seed_used");
  const Sent other = send_proof(client(), unsent, "dev-b", "Bob");
  ASSERT_EQ(other.status, 200) << other.answer;
  EXPECT_TRUE(marked(other.answer, "Ann"));
  EXPECT_TRUE(marked(other.answer, "Bob"));
  EXPECT_EQ(second.process().stop(SIGTERM), 0);
  ::unsetenv(kSecretSetting);
}

SCORE_SERVER_ON_BOTH_STORES(SpentSeedTest);

// Files written before rows could be proved open as they are: every row unproved, and a proof
// marks one from then on.
TEST(ProvedRowStore, ADatabaseFromBeforeProofsOpensWithItsRowsAndTakesMarks) {
  const auto dir = std::filesystem::temp_directory_path() / ("proof_schema_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "old.sqlite").string();
  {
    Database db(path);  // the layout as the server wrote it before
    db.exec(R"sql(
      CREATE TABLE scores (game TEXT NOT NULL, mode TEXT NOT NULL, device TEXT NOT NULL, name TEXT NOT NULL,
        score INTEGER NOT NULL, achieved_seq INTEGER NOT NULL, achieved_at INTEGER NOT NULL,
        updated_at INTEGER NOT NULL, PRIMARY KEY (game, mode, device));
      CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
      INSERT INTO counters VALUES ('achievement', 2);
      INSERT INTO scores VALUES ('tessera_classic', 'Normal', 'dev-a', 'Ann', 500, 1, 0, 0);
      INSERT INTO scores VALUES ('tessera_classic', 'Normal', 'dev-b', 'Bob', 300, 2, 0, 0);
      PRAGMA user_version = 1;
    )sql");
  }
  const BoardShape shape;
  Submission proof{"tessera_classic", "Normal", "Bob", "dev-b", 300};
  proof.proof = Submission::Proof{42, 4102444800};
  {
    SqliteStore store(path);
    EXPECT_EQ(store.players_loaded(), 2u);
    const BoardView before = store.submit({"tessera_classic", "Normal", "Ann", "dev-a", 0}, shape);
    ASSERT_EQ(before.top.size(), 2u);
    EXPECT_EQ(before.top[0].score, 500);
    EXPECT_FALSE(before.top[0].verified || before.top[1].verified);
    const BoardView after = store.submit(proof, shape);
    EXPECT_TRUE(after.top[1].verified);
  }
  SqliteStore reopened(path);
  const BoardView view = reopened.submit({"tessera_classic", "Normal", "Ann", "dev-a", 0}, shape);
  EXPECT_FALSE(view.top[0].verified);
  EXPECT_TRUE(view.top[1].verified);
  EXPECT_THROW(reopened.submit(proof, shape), SeedUsed);
  std::filesystem::remove_all(dir);
}

using VerifyPoolTest = ScoreServerTest;

// Replays run on their pool, not on the event loop: with the one loop's pool held busy, a
// record waits while the loop answers a plain GET; a record past the pool's room is answered
// 503 at once; the waiting one is proved once the pool is free.
TEST_P(VerifyPoolTest, TheLoopAnswersWhileARecordWaitsForThePoolAndAFullPoolSaysBusy) {
  ProofService proofs(kSecret, rule_data());
  WorkerPool pool(1, 1);
  std::promise<void> gate;
  std::promise<void> held;
  ASSERT_TRUE(pool.post([&] {
    held.set_value();
    gate.get_future().wait();
  }));
  held.get_future().wait();  // the pool's one thread is busy from here on
  config_.proofs = &proofs;
  config_.verifier = &pool;
  config_.threads = 1;
  start();
  const Played games[] = {play_from_server(client(), 30), play_from_server(client(), 20)};
  const char* names[] = {"Ann", "Cy"};
  std::future<Sent> sent[2];
  for (int i = 0; i < 2; ++i)
    sent[i] = std::async(std::launch::async, [&, i] { return send_proof(client(), games[i], names[i], names[i]); });
  // One of them takes the pool's one place and waits; the other is refused at once.
  int refused = -1;
  for (int tries = 0; tries < 1000 && refused < 0; ++tries) {
    for (int i = 0; i < 2 && refused < 0; ++i)
      if (sent[i].wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) refused = i;
  }
  ASSERT_GE(refused, 0);
  const Sent busy = sent[refused].get();
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(busy.answer.value("error", ""), "verify_busy");
  const int waits = 1 - refused;
  // The loop answers while that record waits for the pool.
  EXPECT_EQ(send(player("dev-b", "Bob", 10)).at("score"), 10);
  EXPECT_EQ(sent[waits].wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  gate.set_value();
  const Sent proved = sent[waits].get();
  EXPECT_EQ(proved.status, 200) << proved.answer;
  EXPECT_TRUE(marked(proved.answer, names[waits]));
  // The refused one kept its seed: it can be sent again.
  EXPECT_EQ(send_proof(client(), games[refused], names[refused], names[refused]).status, 200);
}

SCORE_SERVER_ON_BOTH_STORES(VerifyPoolTest);

using OldRedisBoardTest = ScoreServerTest;
INSTANTIATE_TEST_SUITE_P(Redis, OldRedisBoardTest, ::testing::Values(StoreKind::redis), store_name);

// A board an older server wrote (no proved set, log entries without a mark) reads as unproved;
// a proof marks its row, and a rename logged by an older server beside it keeps the mark.
TEST_P(OldRedisBoardTest, ABoardFromBeforeProofsReadsUnprovedAndTakesMarks) {
  const BoardKeys k(redis_.prefix, "tessera_classic", "Normal");
  RedisConnection redis("127.0.0.1", redis_.port);
  const std::string ann = member_of("dev-a", 1);
  for (const std::vector<std::string_view>& c :
       std::vector<std::vector<std::string_view>>{{"ZADD", k.rank, "500", ann},
                                                  {"HSET", k.member, "dev-a", ann},
                                                  {"HSET", k.name, "dev-a", "Ann"},
                                                  {"SET", k.seq, "1"},
                                                  {"XADD", k.log, "1-0", "m", ann, "s", "500", "n", "Ann"}})
    redis.command(c);

  const BoardShape shape;
  RedisStore store(redis_);
  EXPECT_FALSE(store.submit({"tessera_classic", "Normal", "Ann", "dev-a", 0}, shape).top.at(0).verified);
  Submission proof{"tessera_classic", "Normal", "Ann", "dev-a", 500};
  proof.proof = Submission::Proof{7, 4102444800};
  EXPECT_TRUE(store.submit(proof, shape).top.at(0).verified);
  EXPECT_THROW(store.submit(proof, shape), SeedUsed);

  // An older server renames her: its log entry says nothing of the mark.
  const std::int64_t next = integer_of(redis.command({"INCR", k.seq}).get());
  const std::string id = std::to_string(next) + "-0";
  redis.command({"HSET", k.name, "dev-a", "Annie"});
  redis.command({"XADD", k.log, id, "m", ann, "s", "500", "n", "Annie"});
  const BoardView view = store.submit({"tessera_classic", "Normal", "Bob", "dev-b", 1}, shape);
  EXPECT_EQ(view.top.at(0).name, "Annie");
  EXPECT_TRUE(view.top.at(0).verified);
  // And a server that reads the board whole sees the same.
  RedisStore fresh(redis_);
  EXPECT_TRUE(fresh.submit({"tessera_classic", "Normal", "Bob", "dev-b", 1}, shape).top.at(0).verified);
}

}  // namespace
}  // namespace score_server::testing
