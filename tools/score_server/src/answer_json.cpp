#include "answer_json.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

#include "score_server/player_name.hpp"

namespace score_server {
namespace {

// Members are written in sorted key order, byte for byte what the JSON library printed when
// it built the answer as a tree (its objects keep their keys sorted); clients and the tests'
// stored answers compare with that.
void append_int(std::string& out, std::int64_t n) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, end);
}

void append_string(std::string& out, std::string_view s) {
  if (!names::utf8_length(s)) {
    // Names were checked on the way in; a row edited into the database by hand gets its bad
    // bytes replaced rather than turning the whole answer into an error.
    out += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void append_players(std::string& out, const std::vector<RankedEntry>& list) {
  out += '[';
  for (std::size_t i = 0; i < list.size(); ++i) {
    const RankedEntry& e = list[i];
    if (i) out += ',';
    out += "{\"avt\":0,\"current_position\":";
    append_int(out, e.rank);
    out += ",\"player_name\":";
    append_string(out, e.name);
    out += ",\"rank\":";
    append_int(out, e.rank);
    out += ",\"score\":";
    append_int(out, e.score);
    out += e.verified ? ",\"verified\":true}" : ",\"verified\":false}";
  }
  out += ']';
}

}  // namespace

std::string leaderboard_json(const BoardView& view) {
  std::string out;
  out.reserve(96 + 96 * (view.top.size() + view.around.size()));
  out += "{\"around_player\":";
  append_players(out, view.around);
  out += ",\"avt\":0,\"current_position\":";
  append_int(out, view.position);
  out += ",\"pre_player\":";
  append_players(out, view.top);
  out += ",\"score\":";
  append_int(out, view.best);
  out += '}';
  return out;
}

std::string error_json(std::string_view code, std::string_view message, std::string_view param) {
  std::string out = "{\"error\":";
  append_string(out, code);
  out += ",\"message\":";
  append_string(out, message);
  if (!param.empty()) {
    out += ",\"param\":";
    append_string(out, param);
  }
  out += '}';
  return out;
}

}  // namespace score_server
