// HTTPS is verified: a loopback TLS server (openssl s_server) with a self-signed certificate
// must be refused, not talked to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "backend/headless/headless_game.h"
#include "platform/http.h"
#include "support/temp_dir.h"

namespace {
using namespace eng;
namespace fs = std::filesystem;

// The copy taken by value leaves the caller's text unchanged. The lambda takes unsigned char
// because std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

TEST(HttpTls, ASelfSignedCertificateIsRefused) {
  if (std::system("command -v openssl > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
  const test::TempDir tmp("tessera-tls");
  ASSERT_TRUE(tmp.Ok());
  const fs::path dir = tmp.path();
  const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  // -nodes leaves the key without a passphrase, so neither this command nor the server stops to
  // ask for one.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" + key +
                           "' -out '" + cert + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);

  // The server picks a free port and names it; it serves one connection and then ends (the
  // timeout bounds it should nobody come).
  const std::string serve = "exec timeout 30 openssl s_server -accept 127.0.0.1:0 -cert '" + cert + "' -key '" + key +
                            "' -www -naccept 1 2>&1";
  FILE* server = ::popen(serve.c_str(), "r");
  ASSERT_NE(server, nullptr);
  int port = 0;
  char line[512];
  while (port == 0 && std::fgets(line, sizeof line, server)) std::sscanf(line, "ACCEPT 127.0.0.1:%d", &port);
  ASSERT_GT(port, 0) << "openssl s_server did not start";

  // Declared outside the block because the callback writes to it by reference, so it must outlive
  // the game. The block destroys the game before pclose waits for the server to exit.
  std::optional<http::Response> got;
  {
    headless::HeadlessGame game;
    http::Get("https://127.0.0.1:" + std::to_string(port) + "/", [&](const http::Response& r) { got = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < deadline) {
      game.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ::pclose(server);

  ASSERT_TRUE(got) << "no answer within 10 s";
  EXPECT_FALSE(got->ok);
  // Status 0 means that no HTTP answer arrived. A refused connection could look the same, so the
  // next check asks for the word "certificate" in the error.
  EXPECT_EQ(got->status, 0);
  EXPECT_NE(Lower(got->error).find("certificate"), std::string::npos) << got->error;
}

}  // namespace
