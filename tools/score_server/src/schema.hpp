// The database layout, applied when a connection opens.
#pragma once

#include "sqlite.hpp"

namespace score_server {

// Sets the connection up (WAL, busy timeout) and creates the tables if missing. Returns `db`.
Database& apply_schema(Database& db);

// Connection settings only, for connections that read.
Database& apply_settings(Database& db);

}  // namespace score_server
