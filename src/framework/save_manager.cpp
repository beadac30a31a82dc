#include "framework/save_manager.h"

#include <algorithm>

#include "framework/framework_automation.h"
#include "framework/utilities.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/time.h"

namespace quorvel {
namespace {
// Deeper text than any section the game writes is not ours: refused before parsing, so a
// crafted file cannot exhaust the stack.
constexpr int kMaxDepth = 64;
// Far beyond any save the game writes; a larger file is not ours.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

// "save.json.corrupt", then "save.json.corrupt2", … : the first free name.
std::string KeepAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = path + ".corrupt" + (n == 1 ? std::string() : std::to_string(n));
    if (eng::files::Exists(aside)) continue;
    return eng::files::RenameFresh(path, aside) ? aside : std::string();
  }
  return {};
}
}  // namespace

std::string SaveManager::SaveFilePath() const { return eng::app::DataPath() + "/" + kFileName; }

void SaveManager::OnCreate() {
  SingletonComponent::OnCreate();
  RegisterFrameworkAutomation();
}

void SaveManager::OnFirstFrame() { eng::log::Info("Save file path: " + SaveFilePath()); }

void SaveManager::Changed(When when) {
  SaveManager* sm = InstanceIfAny();
  if (!sm) return;
  if (when == When::Now) sm->pending_ = Pending::Now;
  else if (sm->pending_ == Pending::None) sm->pending_ = Pending::Soon;
  // The window loop may be asleep: the write must not wait for the next input.
  eng::app::RequestFrame();
}

// Between two components' frames no action is half done (taps, frames and delayed calls each
// finish what they change), so whatever this writes holds whole actions.
void SaveManager::OnFrame() {
  if (pending_ == Pending::None) return;
  const double now = eng::time::RealTime();
  const double due = lastWrite_ + kMinSaveInterval;
  if (pending_ == Pending::Soon && now < due) {
    eng::app::WakeIn(due - now);
    return;
  }
  Save();
}

void SaveManager::OnAppPause(bool paused) {
  if (paused) Save();
}

void SaveManager::OnDestroyed() {
  Save();
  SingletonComponent::OnDestroyed();
}

void SaveManager::Register(ISaveable* saveable) {
  if (saveable) saveables_.push_back(saveable);
}

void SaveManager::Unregister(ISaveable* saveable) {
  SaveManager* sm = InstanceIfAny();
  if (!sm) return;  // none, or it is being destroyed with the scene: it still saves this one
  auto& list = sm->saveables_;
  if (auto it = std::find(list.rbegin(), list.rend(), saveable); it != list.rend()) list.erase(std::next(it).base());
}

const eng::Json* SaveManager::LoadSave(const std::string& saveId) {
  if (!loadedSave_) {
    const std::string path = SaveFilePath();
    if (!eng::files::Exists(path)) return nullptr;
    // A regular file only: a FIFO in its place would block the scene for ever. One that cannot
    // be read is kept aside like one that cannot be parsed, so the next save cannot write over it.
    std::string why;
    const std::optional<std::string> text = eng::files::ReadRegular(path, kMaxFileBytes, &why);
    ++fileReads_;
    if (!text) eng::log::Error("[SaveManager] Could not read the save file " + path + " (" + why + ")");
    std::optional<eng::Json> parsed;
    if (text && eng::Json::NestsAtMost(*text, kMaxDepth)) parsed = eng::Json::Parse(*text);
    if (!parsed || !parsed->IsObject()) {
      const std::string aside = KeepAside(path);
      eng::log::Error("[SaveManager] The save file could not be parsed; it was kept as " +
                      (aside.empty() ? std::string("(could not rename)") : aside) +
                      " and the game starts from defaults.");
      return nullptr;
    }
    loadedSave_ = std::move(*parsed);
  }
  const eng::Json* section = loadedSave_->Get(saveId);
  return section && section->IsObject() ? section : nullptr;
}

std::string SaveManager::KeepFileAside() {
  const std::string aside = KeepAside(SaveFilePath());
  eng::log::Error("[SaveManager] The save file was kept as " +
                  (aside.empty() ? std::string("(could not rename)") : aside));
  return aside;
}

void SaveManager::Save() {
  eng::Json root = eng::Json::MakeObject();
  for (ISaveable* s : saveables_) {
    eng::Json section = s->Save();
    // A section is an object by contract; anything else is written as an empty one.
    root.Set(s->SaveId(), section.IsObject() ? std::move(section) : eng::Json::MakeObject());
  }
  const std::string path = SaveFilePath();
  pending_ = Pending::None;
  lastWrite_ = eng::time::RealTime();
  ++fileWrites_;
  if (!eng::files::WriteAtomic(path, Utilities::ConvertToJsonString(root)))
    eng::log::Error("[SaveManager] Could not write the save file " + path);
}

}  // namespace quorvel
