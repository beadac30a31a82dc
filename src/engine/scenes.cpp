// Scene registry and loading: a load replaces every object not kept across scenes, at the end
// of the frame (plain) or at the end of the frame after (without blocking).
#include "platform/scenes.h"

#include <map>

#include "engine/frame_steps.h"
#include "engine/world.h"
#include "platform/back_key.h"
#include "platform/log.h"

namespace eng::scenes {
namespace {
// Load calls only note a request in one shared state, and the swap happens later in
// ProcessPending. That call unloads the old scene's objects, resets the back key, runs the new
// scene's builder and then tells the listeners. Scenes are kept by build index, and a name is
// looked up by walking them in index order, so the lowest index wins when two share a name.
struct Entry {
  int index = -1;
  std::string name;
  Builder builder;
};
struct State {
  std::map<int, Entry> byIndex;
  std::string activeName;
  int activeIndex = -1;
  bool pending = false;
  int pendingIndex = -1;
  int framesToWait = 0;
  std::vector<std::function<void(const std::string&)>> listeners;
};
State& S() {
  static State s;
  return s;
}

const Entry* ByName(const std::string& name) {
  for (auto& [i, e] : S().byIndex)
    if (e.name == name) return &e;
  return nullptr;
}

// There is a single slot: a later valid request replaces a waiting one, while an unknown scene is
// logged and leaves the waiting one as it was.
void Request(const Entry* e, const std::string& what, int framesToWait) {
  if (!e) {
    log::Error("Scene " + what + " is not in the scene list");
    return;
  }
  S().pending = true;
  S().pendingIndex = e->index;
  S().framesToWait = framesToWait;
}
}  // namespace

void Register(int buildIndex, const std::string& name, Builder builder) {
  // Registering an index again replaces its entry.
  S().byIndex[buildIndex] = Entry{buildIndex, name, std::move(builder)};
}

void Load(const std::string& name) { Request(ByName(name), "'" + name + "'", 0); }
void Load(int buildIndex) {
  auto it = S().byIndex.find(buildIndex);
  Request(it == S().byIndex.end() ? nullptr : &it->second, std::to_string(buildIndex), 0);
}
void LoadAsync(const std::string& name) { Request(ByName(name), "'" + name + "'", 1); }
void LoadAsync(int buildIndex) {
  auto it = S().byIndex.find(buildIndex);
  Request(it == S().byIndex.end() ? nullptr : &it->second, std::to_string(buildIndex), 1);
}

std::string ActiveName() { return S().activeName; }
int ActiveIndex() { return S().activeIndex; }

void OnLoaded(std::function<void(const std::string& name)> listener) {
  if (listener) S().listeners.push_back(std::move(listener));
}

bool LoadPending() { return S().pending; }

void ProcessPending() {
  State& s = S();
  if (!s.pending) return;
  // A count of 1 makes the first call only count down and the second one load; with 0 the first
  // call loads.
  if (s.framesToWait > 0) {
    --s.framesToWait;
    return;
  }
  // Cleared before the builder and listeners run, so a load they request stays pending for a later
  // call.
  s.pending = false;
  auto it = s.byIndex.find(s.pendingIndex);
  if (it == s.byIndex.end()) return;
  const Entry entry = it->second;  // the builder may register scenes
  World::Get().UnloadScene();
  back_key::Reset();  // the back key's takers were the old scene's
  // Set before the builder runs, so it already sees the new scene as active.
  s.activeName = entry.name;
  s.activeIndex = entry.index;
  if (entry.builder) entry.builder();
  // Iterates over a copy, because a listener may add another; the added one first hears of the
  // next load.
  auto listeners = s.listeners;
  for (auto& l : listeners) l(entry.name);
}

// Registered scenes stay. The index and wait count may stay too, as Request sets both before they
// are read again.
void ResetState() {
  State& s = S();
  s.activeName.clear();
  s.activeIndex = -1;
  s.pending = false;
  s.listeners.clear();
}

}  // namespace eng::scenes
