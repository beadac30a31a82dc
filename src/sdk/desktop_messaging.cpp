// Push messaging on the desktop: a registration token for this install, handed out after the
// first subscription; messages come only from DeliverMessage (tests, automation).
#include "sdk/desktop_messaging.h"

#include <cstdio>
#include <random>
#include <vector>

#include "platform/messaging.h"
#include "sdk/carrier.h"

namespace eng::messaging {

namespace {

struct State {
  std::vector<std::function<void(const std::string&)>> tokenHandlers;
  std::vector<std::function<void(const Message&)>> messageHandlers;
  std::string token;
};

State& S() {
  static State s;
  return s;
}

std::string Token() {
  if (S().token.empty()) {
    std::random_device rd;
    char buf[40];
    std::snprintf(buf, sizeof buf, "desktop-%08x%08x", rd(), rd());
    S().token = buf;
  }
  return S().token;
}

}  // namespace

void AddTokenReceived(std::function<void(const std::string& token)> handler) {
  if (!handler) return;
  S().tokenHandlers.push_back(handler);
  const std::string token = Token();
  sdk::After(0, [handler, token] { handler(token); });
}

void AddMessageReceived(std::function<void(const Message& message)> handler) {
  if (handler) S().messageHandlers.push_back(std::move(handler));
}

}  // namespace eng::messaging

namespace sdk::desktop {

void DeliverMessage(const eng::messaging::Message& message) {
  auto handlers = eng::messaging::S().messageHandlers;  // a handler may subscribe more
  for (auto& h : handlers) h(message);
}

void ResetMessaging() { eng::messaging::S() = {}; }

}  // namespace sdk::desktop
