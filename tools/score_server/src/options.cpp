/*
 * Turns the command line into an Options value or one error text, reading the arguments once from
 * left to right and stopping at the first that is wrong. Whole-number flags share a table and one
 * range check; the others are handled by name, each storing into its own field. Empty strings in
 * the result mean "not given", so the parser refuses empty values where they would be mistaken for
 * that. Conflicts between flags are judged after the loop, when all are known.
 */
#include "options.hpp"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "cors.hpp"
#include "redis_store.hpp"

namespace score_server {
namespace {

// The member pointer lets one piece of code store any of these flags; both bounds are inclusive.
struct IntOption {
  const char* flag;
  int Options::*field;
  int min;
  int max;
};

constexpr IntOption kIntOptions[] = {
    {"--port", &Options::port, 0, 65535},
    {"--top", &Options::top, 1, 100},
    {"--around", &Options::around, 0, 50},
    {"--threads", &Options::threads, 1, 512},
    {"--verify-threads", &Options::verify_threads, 1, 64},
};

// The number must fill the whole text: "80x" stops at the x and is refused, as are an empty string
// and a value too large for int.
std::optional<int> to_int(const std::string& s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::variant<Options, std::string> parse_options(const std::vector<std::string>& args) {
  Options out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Parsing goes on after a help flag, so a wrong argument later still yields the error.
    if (arg == "-h" || arg == "--help") {
      out.help = true;
      continue;
    }
    if (arg == "--require-proof") {
      out.require_proof = true;
      continue;
    }
    const IntOption* int_option = nullptr;
    for (const IntOption& o : kIntOptions) {
      if (arg == o.flag) int_option = &o;
    }
    // Tested before the missing value, so a misspelt last flag is called unknown.
    if (!int_option && arg != "--db" && arg != "--store" && arg != "--rules-data" && arg != "--allow-origin") {
      return "unknown option " + arg;
    }
    if (i + 1 >= args.size()) return "missing value after " + arg;
    const std::string& value = args[++i];
    if (arg == "--allow-origin") {
      if (!valid_origin(value)) {
        return "--allow-origin takes an origin such as http://127.0.0.1:8080 (scheme, host, port; no path, no *), not "
               "'" +
               value + "'";
      }
      out.allow_origins.push_back(value);
      continue;
    }
    if (arg == "--rules-data") {
      if (value.empty()) return std::string("--rules-data needs a folder");
      out.rules_data = value;
      continue;
    }
    if (arg == "--db") {
      if (value.empty()) return std::string("--db needs a file path");
      out.db_path = value;
      continue;
    }
    if (arg == "--store") {
      // Only the form is tested here and the text is kept: main parses it again and dereferences
      // the result unchecked, relying on this test.
      if (!parse_redis_url(value)) {
        return "--store takes redis://HOST[:PORT][/PREFIX], not '" + value + "'";
      }
      out.store = value;
      continue;
    }
    // Just the table's flags get this far, so int_option is not null.
    const auto n = to_int(value);
    if (!n || *n < int_option->min || *n > int_option->max) {
      return arg + " takes a whole number from " + std::to_string(int_option->min) + " to " +
             std::to_string(int_option->max) + ", not '" + value + "'";
    }
    out.*int_option->field = *n;
  }
  if (!out.store.empty() && !out.db_path.empty()) {
    return std::string("--db and --store name two different stores; give one");
  }
  // The table's minimum for --threads is 1, so 0 here means the flag was absent.
  if (out.threads == 0) out.threads = 8;
  return out;
}

// A variable set to nothing counts as unset; with neither set, the path starts at the working
// directory.
std::string default_db_path() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/tessera/scores.sqlite";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tessera/scores.sqlite";
}

const char* usage_text() {
  return "usage: score_server [--port N] [--db FILE | --store URL] [--top N] [--around N]"
         " [--threads N] [--verify-threads N] [--require-proof] [--rules-data DIR] [--allow-origin ORIGIN]...\n"
         "  --port N     loopback port to listen on, 0 for any free one (default 8765)\n"
         "  --db FILE    SQLite database file (default $XDG_DATA_HOME/tessera/scores.sqlite)\n"
         "  --store URL  keep the boards in Redis instead: redis://HOST[:PORT][/PREFIX]\n"
         "  --top N      players listed in \"pre_player\", 1..100 (default 10)\n"
         "  --around N   players each side of the player in \"around_player\", 0..50 (default 2)\n"
         "  --threads N  event loops serving connections, 1..512 (default 8)\n"
         "  --verify-threads N  threads replaying game records (POST /verify), 1..64 (default 2)\n"
         "  --require-proof  only proved games (POST /verify) raise a best; GET /get_send_score reads boards\n"
         "  --rules-data DIR  the game's assets folder (data/pieces.json, data/emptyblock.json) for replays\n"
         "  --allow-origin ORIGIN  pages from ORIGIN (e.g. http://127.0.0.1:8080) may read the answers;\n"
         "               repeatable; no origin is allowed by default\n"
         "The seed-signing secret comes from the environment variable SCORE_SERVER_SEED_SECRET\n"
         "(16 bytes or more); without it GET /seed and POST /verify answer 503.\n";
}

}  // namespace score_server
