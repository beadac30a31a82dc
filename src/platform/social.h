#pragma once
// The social SDK: initialisation, app activation and app events.
#include <functional>
#include <map>
#include <string>

namespace eng::social {

bool IsInitialized();
// Completes on a later frame, on the main thread.
void Init(std::function<void()> onInitComplete);
void ActivateApp();
void LogAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters);

// Standard names.
inline constexpr const char* kAppEventActivatedApp = "activated_app";
inline constexpr const char* kParameterDescription = "description";

}  // namespace eng::social
