/*
 * Keeps a table with one entry per device channel and drives the backend from it. Start picks a
 * channel, fills its entry and plays the clip; later calls find that entry again by voice id.
 * Ended clips are noticed only when an entry is looked at, by comparing clocks, since the backend
 * reports no endings here. The game's pause and the hold are recorded separately and meet in
 * SetDevicePaused.
 */
#include "engine/mixer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/backend.h"
#include "engine/runtime.h"
#include "platform/log.h"
#include "platform/time.h"

namespace eng::mixer {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

struct Channel {
  uint64_t voice = 0;  // 0: free
  bool loop = false;
  bool gamePaused = false;
  bool devicePaused = false;  // paused on the device: by the game or the hold
  double startedAt = 0;       // real time, for "oldest"
  double pausedAt = 0;        // real time the game paused it
  double endsAt = kNever;     // real time (a non-looping clip); while paused: the time left
};

struct State {
  std::array<Channel, kSoundChannels> channels;
  uint64_t nextVoice = 1;
  bool held = false;  // advertHeld or away
  bool advertHeld = false;
  bool away = false;
};

State& S() {
  static State state;
  return state;
}

Backend* Device() { return RT().backend; }

// A non-looping clip whose time has passed has left its channel by itself.
void ReapEnded(Channel& c) {
  // While paused, endsAt is a duration and cannot be compared with the clock, so paused clips are
  // skipped. The small tolerance lets a check made right at the end time count as ended despite
  // rounding.
  if (c.voice && !c.loop && !c.devicePaused && time::RealTime() + 1e-6 >= c.endsAt) c = Channel{};
}

Channel* Find(uint64_t voice) {
  // Free channels carry voice 0, so searching for 0 would match one of them.
  if (!voice) return nullptr;
  for (Channel& c : S().channels) {
    if (c.voice != voice) continue;
    ReapEnded(c);
    return c.voice ? &c : nullptr;
  }
  return nullptr;
}

// The index comes from the address, so c must be the element in the table, never a copy.
int IndexOf(const Channel& c) { return static_cast<int>(&c - S().channels.data()); }

void SetDevicePaused(Channel& c, bool paused) {
  // Converting endsAt twice would corrupt it, so a repeated state must stop here.
  if (c.devicePaused == paused) return;
  c.devicePaused = paused;
  if (Backend* b = Device()) b->PauseChannel(IndexOf(c), paused);
  if (c.loop) return;
  const double now = time::RealTime();
  // A 5 s clip started at 10 has endsAt 15; paused at 12 it holds 3, and resumed at 20 it becomes
  // 23.
  c.endsAt = paused ? c.endsAt - now : c.endsAt + now;  // keep the time left while paused
}

// The channel a new sound of this kind gets, freed for it; null when none may be had.
Channel* TakeChannel(Kind kind) {
  auto& all = S().channels;
  const auto first = all.begin() + (kind == Kind::Music ? 0 : kMusicChannels);
  const auto last = kind == Kind::Music ? all.begin() + kMusicChannels : all.end();
  Channel* pick = nullptr;
  for (auto it = first; it != last && !pick; ++it) {
    ReapEnded(*it);
    if (!it->voice) pick = &*it;
  }
  if (!pick && kind == Kind::Effect) {
    pick = &*std::min_element(first, last,
                              [](const Channel& a, const Channel& b) { return a.startedAt < b.startedAt; });
  }
  if (!pick && kind == Kind::Music) {
    // Equal pause times keep the lower channel, and a paused clip that does not loop is never
    // taken.
    for (auto it = first; it != last; ++it)
      if (it->loop && it->gamePaused && (!pick || it->pausedAt < pick->pausedAt)) pick = &*it;
  }
  if (!pick) return nullptr;
  if (pick->voice) {
    if (Backend* b = Device()) b->StopChannel(IndexOf(*pick));
    *pick = Channel{};
  }
  return pick;
}

}  // namespace

uint64_t Start(Kind kind, const std::string& path, float volume, bool loop) {
  Backend* b = Device();
  if (!b || path.empty()) return 0;
  if (kind == Kind::Effect && S().held) return 0;  // an effect under a full-screen advert is not heard
  // Checked before TakeChannel, so an unreadable clip does not cost another sound its channel.
  const float length = b->ClipLength(path);
  if (length <= 0) {
    log::Warning("cannot play sound " + path + ": its length cannot be read");
    return 0;
  }
  Channel* c = TakeChannel(kind);
  if (!c) {
    log::Warning("no free music channel for " + path);
    return 0;
  }
  c->voice = S().nextVoice++;
  c->loop = loop;
  c->startedAt = time::RealTime();
  c->endsAt = loop ? kNever : c->startedAt + length;
  b->PlayOnChannel(IndexOf(*c), path, std::clamp(volume, 0.0f, 1.0f), loop);
  // Must follow the endsAt assignment, which this turns into the time left.
  if (kind == Kind::Music && S().held) SetDevicePaused(*c, true);  // heard once the hold ends
  return c->voice;
}

void Stop(uint64_t voice) {
  Channel* c = Find(voice);
  if (!c) return;
  if (Backend* b = Device()) b->StopChannel(IndexOf(*c));
  *c = Channel{};
}

void Pause(uint64_t voice, bool paused) {
  Channel* c = Find(voice);
  // A repeated pause leaves pausedAt alone, so the music keeps its place in the order of giving
  // way.
  if (!c || c->gamePaused == paused) return;
  c->gamePaused = paused;
  if (paused) c->pausedAt = time::RealTime();
  SetDevicePaused(*c, paused || S().held);
}

void SetVolume(uint64_t voice, float volume) {
  Channel* c = Find(voice);
  if (c && Device()) Device()->SetChannelVolume(IndexOf(*c), std::clamp(volume, 0.0f, 1.0f));
}

bool Alive(uint64_t voice) { return Find(voice) != nullptr; }

bool Audible(uint64_t voice) {
  const Channel* c = Find(voice);
  return c && !c->devicePaused;
}

double EndsAt(uint64_t voice) {
  const Channel* c = Find(voice);
  return c && !c->devicePaused ? c->endsAt : kNever;
}

namespace {
void ApplyHold() {
  // Either reason is enough: an advert closing while the application is away changes nothing.
  const bool held = S().advertHeld || S().away;
  if (S().held == held) return;
  S().held = held;
  for (int i = 0; i < kMusicChannels; ++i) {
    Channel& c = S().channels[i];
    // Without this, a clip already over would be paused with no time left and keep its channel
    // throughout the hold.
    ReapEnded(c);
    if (c.voice) SetDevicePaused(c, held || c.gamePaused);
  }
}
}  // namespace

void SetHeld(bool held) {
  S().advertHeld = held;
  ApplyHold();
}

void SetAway(bool away) {
  S().away = away;
  ApplyHold();
}

bool Held() { return S().held; }

uint64_t VoiceOn(int channel) {
  if (channel < 0 || channel >= kSoundChannels) return 0;
  Channel& c = S().channels[static_cast<size_t>(channel)];
  ReapEnded(c);
  return c.voice;
}

int ChannelOf(uint64_t voice) {
  const Channel* c = Find(voice);
  return c ? IndexOf(*c) : -1;
}

// Also clears both hold reasons and restarts ids at 1, so voices from before must not be used
// afterwards. The device is not told to stop anything.
void Reset() { S() = State{}; }

}  // namespace eng::mixer
