#include "services/ad_configuration.h"

#include <charconv>

namespace services {

namespace {

std::string StripQuotes(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == '"') ++begin;
  while (end > begin && text[end - 1] == '"') --end;
  return text.substr(begin, end - begin);
}

}  // namespace

std::optional<std::string> ConfigText(const eng::Json& android, const std::string& key) {
  const eng::Json* value = android.Get(key);
  if (!value) return std::nullopt;
  // A string is taken as its characters; anything else as the JSON text a reader would print
  // for it (2 -> "2", true -> "true"), so "a number written as a string" and a number agree.
  std::string text = StripQuotes(value->IsString() ? value->AsString() : value->Dump());
  if (text.empty()) return std::nullopt;
  return text;
}

std::string ConfigString(const eng::Json& android, const std::string& key, const std::string& def) {
  auto text = ConfigText(android, key);
  return text ? *text : def;
}

int32_t ConfigInt(const eng::Json& android, const std::string& key, int32_t def) {
  auto text = ConfigText(android, key);
  if (!text) return def;
  const char* first = text->data();
  const char* last = first + text->size();
  if (last - first > 1 && *first == '+' && first[1] != '-') ++first;  // as "+2" reads
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return def;
  return value;
}

}  // namespace services

AdConfiguration AdConfiguration::FromAndroid(const eng::Json& android) {
  using namespace services;
  return AdConfiguration(ConfigString(android, "am_app_id", ""), ConfigString(android, "am_interstitial", ""),
                         ConfigString(android, "am_rewarded", ""), ConfigString(android, "am_banner", ""),
                         ConfigInt(android, "ad_frequency", 0));
}
