// Every ScoreServerTest runs against each store: the protocol is the same on both.
#include "server_fixture.hpp"

namespace score_server::testing {

SCORE_SERVER_ON_BOTH_STORES(ScoreServerTest);

}  // namespace score_server::testing
