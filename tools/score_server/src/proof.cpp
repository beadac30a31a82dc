/*
 * Issues signed seeds and turns the record of a game played from one into a submission carrying
 * the replayed score. Nothing is remembered about an issued seed: the token itself holds seed,
 * expiry and mode, and verify recomputes the signature over them to recognise it. Checks run
 * before the replay, which comes last, and the seed travels on with the submission for the store
 * to spend. Calls may overlap, since the secret and the rule data stay as constructed and the
 * refusal counters are atomic.
 */
#include "proof.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "answer_json.hpp"
#include "query_string.hpp"
#include "rules/game_record.h"
#include "rules/replay.h"

namespace score_server {
namespace {

// issue writes these fields in this order and verify reads them at offsets 0, 8 and 16, so the two
// must change together. With the signature a token is 17 + 32 = 49 bytes before Base64.
constexpr std::size_t kTokenBytes = 8 + 8 + 1;  // seed, expiry, mode value; then the signature
constexpr std::size_t kMacBytes = 32;

std::int64_t system_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Lowest byte first on every machine: 258 becomes 02 01 and six zero bytes.
void put64(std::string& out, std::uint64_t v) {
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// The cast to unsigned char keeps a byte such as 0x80 from being sign-extended over the higher
// bytes. The caller makes sure that eight bytes follow `at`.
std::uint64_t get64(std::string_view in, std::size_t at) {
  std::uint64_t v = 0;
  for (int k = 0; k < 8; ++k) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + k])) << (8 * k);
  return v;
}

}  // namespace

// A file that does not open or parse, a missing key or a wrong type throws inside the try and ends
// as nullopt, so half-read data is not returned.
std::optional<rules::RuleData> load_rule_data(const std::string& assets_dir, std::string* error) {
  try {
    auto read = [&](const char* name) {
      std::ifstream in(assets_dir + "/data/" + name);
      if (!in) throw std::runtime_error(std::string("cannot open ") + assets_dir + "/data/" + name);
      return nlohmann::json::parse(in);
    };
    const nlohmann::json pieces = read("pieces.json"), layouts = read("emptyblock.json");
    rules::RuleData d;
    for (const auto& t : pieces.at("templates")) {
      rules::PieceShape s;
      const auto& cells = t.at("cells");
      // The file gives column before row; shapes are stored as row, column relative to their first
      // cell. Cells [3,5] and [4,5] become (0,0) and (0,1). A template without cells throws here.
      const int c0 = cells.at(0).at(0), r0 = cells.at(0).at(1);
      for (const auto& c : cells) s.cells.emplace_back(c.at(1).get<int>() - r0, c.at(0).get<int>() - c0);
      d.pieces.push_back(std::move(s));
    }
    for (const auto& level : layouts.at("levels")) {
      rules::HardLayoutCells cells;
      for (const auto& e : level.at("eblocks")) cells.emplace_back(e.at("i").get<int>(), e.at("j").get<int>());
      d.hardLayouts.push_back(std::move(cells));
    }
    if (d.pieces.empty()) throw std::runtime_error("no piece templates");
    return d;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

ProofService::ProofService(std::string secret, rules::RuleData data, std::int64_t (*now)())
    : secret_(std::move(secret)), data_(std::move(data)), now_(now ? now : system_now) {}

// Returns the raw digest, not hex: 32 bytes for SHA-256, which is what kMacBytes counts on.
std::string ProofService::sign(std::string_view bytes) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), mac, &size);
  return std::string(reinterpret_cast<const char*>(mac), size);
}

Answer ProofService::refuse(std::string_view code, std::string_view message) {
  const std::uint64_t n = ++refused_;
  // One line a second at most, whatever a client sends: the count says how many in between.
  const std::int64_t now = now_();
  std::int64_t last = last_logged_.load();
  // When several threads refuse in the same second, the exchange succeeds for one of them and that
  // one prints; the rest are still counted.
  if (now != last && last_logged_.compare_exchange_strong(last, now))
    std::fprintf(stderr, "score_server: refused a game record (%.*s); %llu refused so far\n",
                 static_cast<int>(code.size()), code.data(), static_cast<unsigned long long>(n));
  return {400, error_json(code, message)};
}

Answer ProofService::refuse_spent_seed() { return refuse("seed_used", "this seed has been proved already"); }

// Refusals here are returned directly, so they are neither counted nor logged as those of verify
// are.
Answer ProofService::issue(std::string_view query) {
  const auto params = parse_query(query);
  if (!params) return {400, error_json("bad_request", "malformed %-escape in the query")};
  const auto it = params->find("mode");
  const rules::ModeRow* mode = nullptr;
  // A repeated "mode" is refused rather than one of its values being picked.
  if (it != params->end() && params->count("mode") == 1) {
    int value = -1;
    try {
      std::size_t used = 0;
      value = std::stoi(it->second, &used);
      // stoi accepts a number with text after it: "3x" gives 3 with one character used of two, so
      // it is turned into -1.
      if (used != it->second.size()) value = -1;
    } catch (...) {
      value = -1;
    }
    mode = rules::FindMode(value);
  }
  if (!mode) return {400, error_json("bad_mode", "mode must be one of the game's mode values", "mode")};
  // One engine per thread, seeded on first use, so simultaneous calls need no lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::uint64_t seed = random();
  const std::int64_t expires = now_() + kSeedSeconds;
  std::string bytes;
  put64(bytes, seed);
  put64(bytes, static_cast<std::uint64_t>(expires));
  bytes.push_back(static_cast<char>(rules::Stored(mode->mode)));
  const std::string token = rules::Base64Encode(bytes + sign(bytes));
  // The seed goes out as a string because JSON readers that hold numbers as doubles lose digits
  // above 2^53.
  return {200, "{\"expires\":" + std::to_string(expires) + ",\"seed\":\"" + token + "\",\"value\":\"" +
                   std::to_string(seed) + "\"}"};
}

std::variant<Submission, Answer> ProofService::verify(std::string_view body) {
  // Measured before parsing, so an oversized body costs no parse.
  if (body.size() > kProofBodyLimit) return refuse("too_large", "the body is over 64 KB");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(body);
  } catch (const std::exception&) {
    return refuse("bad_body", "the body is not JSON");
  }
  // A missing key, a value that is not a string and a body that is not an object all give nullopt.
  auto text = [&](const char* key) -> std::optional<std::string> {
    if (!doc.is_object()) return std::nullopt;
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const auto token_text = text("seed"), record_text = text("record");
  if (!token_text || !record_text) return refuse("bad_body", "\"seed\" and \"record\" must be strings");

  // The seed: issued here, not yet used, not expired.
  const auto token = rules::Base64Decode(*token_text);
  // The exact length is settled first, as the fixed offsets and the 32-byte comparison below rely
  // on it.
  if (!token || token->size() != kTokenBytes + kMacBytes) return refuse("bad_seed", "not a seed this server issued");
  const std::string_view signed_part(token->data(), kTokenBytes);
  const std::string mac = sign(signed_part);
  // This comparison takes the same time wherever the bytes differ, so its duration tells nothing
  // about the expected signature.
  if (CRYPTO_memcmp(mac.data(), token->data() + kTokenBytes, kMacBytes) != 0)
    return refuse("bad_seed", "not a seed this server issued");
  const std::uint64_t seed = get64(*token, 0);
  const auto expires = static_cast<std::int64_t>(get64(*token, 8));
  const int mode_value = static_cast<unsigned char>((*token)[16]);
  // The last second still counts: a seed expiring at 1000 passes at 1000 and is refused at 1001.
  if (now_() > expires) return refuse("seed_expired", "the seed has expired");

  std::string why;
  const auto record = rules::GameRecord::FromText(*record_text, &why);
  if (!record) return refuse("bad_record", "the record cannot be read: " + why);
  // Ties the record to the token; without it a game played from another seed could be sent with
  // this one.
  if (record->seed != seed) return refuse("seed_mismatch", "the record was not played from this seed");
  if (rules::Stored(record->mode) != mode_value) return refuse("mode_mismatch", "the seed was issued for another mode");

  // The score goes on the board of the record's mode, whatever the body says.
  QueryParams params;
  // Only the name and device are taken from the body. Its game and mode may be left out, but if
  // given as strings they must agree with the record's board.
  for (const char* key : {"name", "device"})
    if (const auto v = text(key)) params.emplace(key, *v);
  params.emplace("game", std::string(rules::Row(record->mode).leaderboardGame));
  params.emplace("mode", kProofBoardMode);
  if (const auto m = text("mode"); m && *m != kProofBoardMode)
    return refuse("mode_mismatch", std::string("a proof is ranked under mode \"") + kProofBoardMode + "\"");
  // Fills the field so that parse_submission can check the rest before the replay is paid for; the
  // replayed score replaces it below.
  params.emplace("score", "0");
  if (const auto g = text("game"); g && *g != rules::Row(record->mode).leaderboardGame)
    return refuse("mode_mismatch", "the record belongs to another game's board");
  auto parsed = parse_submission(params);
  if (const auto* bad = std::get_if<RequestError>(&parsed)) return refuse("bad_body", bad->message);

  const rules::ReplayResult replay = rules::Replay(*record, data_);
  if (!replay.ok)
    return refuse(replay.error, "the record does not replay (entry " + std::to_string(replay.entry) + ")");
  Submission s = std::get<Submission>(std::move(parsed));
  s.score = replay.score;
  s.proof = Submission::Proof{seed, expires};
  return s;
}

}  // namespace score_server
