#pragma once
// Scenes are builder functions registered by name and build index. Loading replaces every
// object that is not kept across scenes; it happens at the end of the current frame (plain)
// or after the next frame (without blocking), never in the middle of a walk.
#include <functional>
#include <string>

namespace eng::scenes {

using Builder = std::function<void()>;  // creates the scene's objects

void Register(int buildIndex, const std::string& name, Builder builder);
void Load(const std::string& name);
void Load(int buildIndex);
void LoadAsync(const std::string& name);
void LoadAsync(int buildIndex);
std::string ActiveName();
int ActiveIndex();
// Called after a scene finished loading (automation, services that survive scene loads).
void OnLoaded(std::function<void(const std::string& name)> listener);

}  // namespace eng::scenes
