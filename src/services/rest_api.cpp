#include "services/rest_api.h"

#include "platform/files.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace Pelloride {

namespace {

// The empty component the request routines run on.
class WebRequestCarrier : public eng::Component {};

eng::ObjRef& Carrier() {
  static eng::ObjRef carrier;
  return carrier;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The path of a file:// URL or an absolute path; empty for anything else.
std::string LocalPath(const std::string& url) {
  if (url.rfind("file://", 0) == 0) {
    std::string rest = url.substr(7);
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    return rest.empty() || rest[0] != '/' ? "" : PercentDecode(rest);
  }
  if (!url.empty() && url[0] == '/') return url;
  return "";
}

eng::http::Response ReadLocal(const std::string& path) {
  eng::http::Response r;
  // Only a regular file, and not a large one: a FIFO or device named here would block the
  // frame loop for ever.
  std::string error;
  auto body = eng::files::ReadRegular(path, kMaxFileBody, &error);
  if (!body) {
    r.error = error;
    return r;
  }
  r.ok = true;
  r.status = 200;
  r.body = std::move(*body);
  return r;
}

}  // namespace

eng::http::Options RestAPI::options;

std::optional<eng::Json> ParseBody(const std::string& body) {
  // Deep nesting is the one shape that can exhaust a recursive reader; counted up front.
  if (!eng::Json::NestsAtMost(body, kMaxJsonDepth)) return std::nullopt;
  return eng::Json::Parse(body);
}

bool RestAPI::Initialized() { return static_cast<bool>(Carrier()); }

void RestAPI::Initialize() {
  if (Initialized()) return;
  eng::SceneObject* carrier = eng::CreateObject("WebRequestObject");
  carrier->AddComponent<WebRequestCarrier>();
  carrier->KeepAcrossScenes();
  Carrier() = carrier;
}

void RestAPI::GET(const std::string& url, SuccessCallback onSuccessCallBack, FailCallback onFailCallBack) {
  if (!Initialized()) Initialize();
  auto finish = [onSuccess = std::move(onSuccessCallBack),
                 onFail = std::move(onFailCallBack)](const eng::http::Response& response) {
    if (response.ok) {
      if (!onSuccess) return;
      auto parsed = ParseBody(response.body);
      onSuccess(parsed ? *parsed : eng::Json());
    } else if (onFail) {
      onFail(static_cast<int64_t>(response.status), response.error);
    }
  };
  const std::string path = LocalPath(url);
  if (!path.empty()) {
    // Answered on a later frame, as a network answer would be.
    eng::WaitThen(Carrier().get(), 0.0f, [finish, path] { finish(ReadLocal(path)); });
    return;
  }
  eng::http::Get(url, finish, Carrier().get(), options);
}

}  // namespace Pelloride
