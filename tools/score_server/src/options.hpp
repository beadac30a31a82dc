// Command line of the score_server executable.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace score_server {

struct Options {
  int port = 8765;
  std::string db_path;  // empty: default_db_path()
  std::string store;    // "redis://HOST[:PORT][/PREFIX]"; empty: the SQLite file
  int top = 10;         // players in "pre_player"
  int around = 2;       // players each side of the player in "around_player"
  // Event loops. With Redis a loop only reads requests and writes answers while the store's
  // own threads wait on Redis, and those need cores of their own: fewer loops serve more.
  int threads = 0;  // 0 until parsed; then the default, 8
  // Threads that replay game records (POST /verify), apart from the event loops.
  int verify_threads = 2;
  bool help = false;
  // Only proved scores raise a best (GET /get_send_score still reads the boards).
  bool require_proof = false;
  std::string rules_data;
  std::vector<std::string> allow_origins;  // --allow-origin, repeatable: pages that may read the answers  // the folder
                                           // with data/pieces.json and data/emptyblock.json; empty: the built-in one
};

// Parses the arguments after the program name. An error string says what is wrong.
std::variant<Options, std::string> parse_options(const std::vector<std::string>& args);

// $XDG_DATA_HOME/tessera/scores.sqlite, else ~/.local/share/tessera/scores.sqlite.
std::string default_db_path();

const char* usage_text();

}  // namespace score_server
