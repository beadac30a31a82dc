// The yardstick for the score server's load figures: cpp-httplib answering a fixed text,
// nothing else. Whatever the score server does beyond this is its own cost.
//   score_server_trivial [--port N] [--threads N]   (loopback only; prints the port)
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int port = 0;
  int threads = 64;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port") == 0) port = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--threads") == 0) threads = std::atoi(argv[i + 1]);
  }
  std::signal(SIGPIPE, SIG_IGN);
  httplib::Server server;
  const auto pool = static_cast<std::size_t>(threads > 0 ? threads : 64);
  server.new_task_queue = [pool] { return new httplib::ThreadPool(pool); };
  server.set_tcp_nodelay(true);
  server.Get("/get_send_score", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"score\":0}", "application/json; charset=utf-8");
  });
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                              : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound < 0) {
    std::fprintf(stderr, "score_server_trivial: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("score_server_trivial listening on http://127.0.0.1:%d (threads %d)\n", bound, threads);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
