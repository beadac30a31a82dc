#pragma once
// Push messaging: registration-token and message events. Handlers run on the main thread.
#include <functional>
#include <map>
#include <string>

namespace eng::messaging {

struct Message {
  std::string from;
  std::string messageId;
  std::map<std::string, std::string> data;
};

// The token arrives on a later frame after the first subscription (and again when renewed).
void AddTokenReceived(std::function<void(const std::string& token)> handler);
void AddMessageReceived(std::function<void(const Message& message)> handler);

}  // namespace eng::messaging
