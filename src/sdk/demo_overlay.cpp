/*
 * Draws the demo networks' adverts as scene objects and turns taps, the back key and the countdown
 * into the callers' events. The full-screen advert lives in one shared state: OpenFullScreen fills
 * it, a routine runs down the reward time, and CloseNow empties it, so a set root means an advert
 * is up. Callbacks are queued through After instead of being called in place, so they do not
 * re-enter this code halfway through a change. Banner strips are separate objects that redraw
 * themselves for a new creative and register in a shared set, from which they are counted.
 */
#include "sdk/demo_overlay.h"

#include <cmath>
#include <set>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "sdk/demo_network.h"
#include "sdk/overlay_parts.h"

namespace sdk::demo {

namespace {

// The made-up products the demo network advertises.
struct Creative {
  const char* headline;
  const char* body;
  const char* action;
  const char* art;
};
constexpr Creative kCreatives[] = {
    {"Jewel Cascade", "Match gems, chase combos", "Play now", "jewel_2"},
    {"Sudoku Garden", "Calm puzzles every day", "Install", "mode_sudoku"},
    {"Rocket Blocks", "Blast rows with rockets", "Try it", "rocket"},
    {"Beat the Clock", "Two minutes, one record", "Get it", "clock_icon"},
};
constexpr int kCreativeCount = static_cast<int>(sizeof kCreatives / sizeof kCreatives[0]);

// Wraps an index of either sign into the table, since % keeps the sign of i: with four creatives,
// 5 gives 1, and -1 gives (-1 + 4) % 4 = 3.
const Creative& CreativeAt(int i) { return kCreatives[((i % kCreativeCount) + kCreativeCount) % kCreativeCount]; }

constexpr eng::Color kInk = eng::Color::Rgb255(70, 74, 110);
constexpr eng::Color kStrip = eng::Color::Rgb255(150, 156, 210);

// --- the full-screen advert

struct FullScreen {
  eng::ObjRef root;
  FullScreenKind kind = FullScreenKind::Interstitial;
  FullScreenEvents events;
  float left = 0;  // rewarded countdown
  bool earned = false;
  eng::ObjRef countdown;
  eng::ObjRef hint;
};

FullScreen& Screen() {
  // Never destroyed: at exit the engine its objects live in may already be gone.
  static FullScreen& fs = *new FullScreen;
  return fs;
}

bool Open() { return static_cast<bool>(Screen().root); }

// Rounds up so the text does not reach 0 while time remains: 4.2 shows 5 s and 0.1 still shows 1
// s.
std::string CountdownText(float left) {
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
}

// Grants the reward at most once per advert and ignores interstitials, so FinishFullScreen can
// call it for either kind. The queue gets its own copy of the callback, which therefore survives a
// CloseNow that follows at once and clears the state.
void Earn() {
  FullScreen& fs = Screen();
  if (fs.kind != FullScreenKind::Rewarded || fs.earned) return;
  fs.earned = true;
  fs.left = 0;
  if (auto* c = fs.countdown.get()) c->text()->text = "Reward earned!";
  if (auto* h = fs.hint.get()) h->text()->text = "You can close the advert now";
  if (auto fn = fs.events.earned) After(0, fn);
}

void CloseNow() {
  FullScreen& fs = Screen();
  if (!fs.root) return;
  eng::Destroy(fs.root);
  eng::audio::SetHeld(false);  // the game's music and effects come back with the game
  // Moved out before the state is cleared, because the reset drops every callback held in it. The
  // state is empty before closed is queued, so its handler can open another advert if none has
  // taken the screen meanwhile.
  auto closed = std::move(fs.events.closed);
  fs = FullScreen{};
  if (closed) After(0, closed);
}

void BuildFullScreen(FullScreen& fs, const Creative& ad) {
  const float h = eng::camera::kViewHeight, w = eng::camera::kViewWidth;
  eng::SceneObject* root = eng::CreateObject("DemoAdOverlay");
  root->SetLocalPosition({0, 0, kOverlayZ});
  root->layer = eng::layers::UI;
  root->KeepAcrossScenes();
  fs.root = root;

  eng::SceneObject* backdrop = Box(root, "AdBackdrop", {0, 0, 0}, {w, h}, kInk, "game_bg");
  backdrop->AddCollider({w, h});
  backdrop->AddComponent<eng::ClickBlocker>();

  const float top = h / 2 - 0.7f;
  Badge(root, {-w / 2 + 0.65f, top, -0.1f}, 1.0f);
  Label(root, "AdNetworkName", {-w / 2 + 1.1f, top - 0.1f, -0.1f}, "Demo ad - Tessera Demo Network", 0.26f, kMuted,
        eng::Align::Left, false);
  eng::SceneObject* close = MakeButton(root, "AdCloseButton", {w / 2 - 0.6f, top, -0.2f}, "button_round", {0.8f, 0.8f},
                                       [] { CloseNow(); });
  Picture(close, "AdCloseIcon", {0, 0, -0.01f}, "icon_close", {0.42f, 0.42f});

  eng::SceneObject* card = Picture(root, "AdCard", {0, 0.2f, -0.1f}, "panel_bg", {6.0f, 7.5f});
  Label(card, "AdHeadline", {0, 3.2f, -0.01f}, ad.headline, 0.46f, eng::Color::White());
  Picture(card, "AdArt", {0, 0.9f, -0.01f}, ad.art, {2.6f, 2.6f});
  Label(card, "AdBody", {0, -1.0f, -0.01f}, ad.body, 0.32f, kMuted, eng::Align::Center, false);
  eng::SceneObject* action = MakeButton(card, "AdActionButton", {0, -2.4f, -0.02f}, "button_green", {3.2f, 1.28f}, [] {
    if (auto fn = Screen().events.clicked) After(0, fn);
  });
  Label(action, "AdActionText", {0, 0.02f, -0.01f}, ad.action, 0.4f, eng::Color::White());

  Label(root, "AdFootnote", {0, -h / 2 + 0.9f, -0.1f}, "A demo advert: no real ad network is contacted", 0.22f, kMuted,
        eng::Align::Center, false);

  if (fs.kind == FullScreenKind::Rewarded) {
    fs.countdown = Label(root, "AdCountdown", {0, top - 0.95f, -0.1f}, CountdownText(fs.left), 0.36f, kBadge);
    fs.hint = Label(root, "AdRewardHint", {0, -h / 2 + 1.5f, -0.1f}, "Watch to the end to earn your reward", 0.26f,
                    eng::Color::White(), eng::Align::Center, false);
    // Takes dt off the countdown at each step and ends by returning false. It reads the shared
    // state afresh, so an advert closed or earned by another path stops it. With 0.01 s left and a
    // dt of 0.02, left falls below 0 and Earn sets it back to 0.
    eng::StartRoutine(root, [](float dt) {
      FullScreen& cur = Screen();
      if (!cur.root || cur.earned) return false;
      cur.left -= dt;
      if (cur.left <= 0) {
        Earn();
        return false;
      }
      if (auto* c = cur.countdown.get()) c->text()->text = CountdownText(cur.left);
      return true;
    });
  }
}

int& CreativeCounter() {
  static int next = 0;
  return next;
}

std::set<const BannerStrip*>& Strips() {
  // Never destroyed: banners held by other never-destroyed state unregister at exit.
  static std::set<const BannerStrip*>& strips = *new std::set<const BannerStrip*>;
  return strips;
}

}  // namespace

int NextCreative() { return CreativeCounter()++; }

// Drops the callbacks with the state instead of queueing closed as CloseNow does, and starts the
// creatives again from the first table entry.
void ResetOverlay() {
  if (Screen().root) {
    eng::Destroy(Screen().root);
    eng::audio::SetHeld(false);
  }
  Screen() = FullScreen{};
  CreativeCounter() = 0;
}

bool OpenFullScreen(FullScreenKind kind, FullScreenEvents events) {
  if (Open()) return false;
  FullScreen& fs = Screen();
  fs = FullScreen{};
  fs.kind = kind;
  fs.events = std::move(events);
  fs.left = std::max(0.0f, demo::Current().rewardedSeconds);
  BuildFullScreen(fs, CreativeAt(NextCreative()));
  // A full-screen advert takes the audio, as on a phone: the game is silent under it.
  eng::audio::SetHeld(true);
  // The back key closes the advert like its close control (a reward not yet earned is lost) and
  // never reaches the game underneath.
  eng::input::SetBackInterceptor([] {
    // The interceptor is not removed when an advert closes, so it must decline the key itself once
    // none is up.
    if (!Open()) return false;
    CloseNow();
    return true;
  });
  if (auto fn = fs.events.opened) After(0, fn);
  if (auto fn = fs.events.impression) After(0, fn);
  // A countdown setting of 0 or less earns the reward here, after opened and impression have been
  // queued; the routine then finds earned set and ends.
  if (kind == FullScreenKind::Rewarded && fs.left <= 0) Earn();
  return true;
}

eng::ads::Overlay ShowingFullScreen() {
  if (!Open()) return eng::ads::Overlay::None;
  return Screen().kind == FullScreenKind::Rewarded ? eng::ads::Overlay::Rewarded : eng::ads::Overlay::Interstitial;
}

bool FinishFullScreen() {
  if (!Open()) return false;
  // Earn must come before CloseNow, because closing clears the kind and the callback that Earn
  // needs.
  Earn();
  CloseNow();
  return true;
}

bool CloseFullScreen() {
  if (!Open()) return false;
  CloseNow();
  return true;
}

float CountdownLeft() { return Open() && Screen().kind == FullScreenKind::Rewarded ? Screen().left : 0.0f; }

// --- banner strip

BannerStrip::BannerStrip(std::function<void()> onClick) : onClick_(std::move(onClick)) { Strips().insert(this); }

BannerStrip::~BannerStrip() {
  // Leaves the set so that BannersOnScreen does not follow a pointer to a destroyed strip.
  Strips().erase(this);
  if (root_) eng::Destroy(root_);
}

void BannerStrip::SetCreative(int creative) {
  creative_ = creative;
  Build();
}

// Toggles the existing object; if there is none but a creative was set, showing builds it anew.
// Before the first creative only the flag is stored, and Build applies it later.
void BannerStrip::SetVisible(bool visible) {
  visible_ = visible;
  if (auto* r = root_.get()) r->SetActive(visible_);
  else if (visible_ && creative_ >= 0) Build();
}

bool BannerStrip::OnScreen() const { return visible_ && creative_ >= 0 && root_; }

// Replaces the whole drawing instead of updating its parts. A creative below 0 means none has been
// set, and the strip is left empty.
void BannerStrip::Build() {
  if (root_) eng::Destroy(root_);
  root_ = eng::ObjRef();
  if (creative_ < 0) return;
  const Creative& ad = CreativeAt(creative_);
  const float w = eng::camera::kViewWidth, h = eng::ads::kBannerHeight;
  eng::SceneObject* root = eng::CreateObject("DemoBanner");
  root->SetLocalPosition({0, -eng::camera::kViewHeight / 2 + h / 2, kBannerZ});
  root->layer = eng::layers::UI;
  root->KeepAcrossScenes();
  root_ = root;

  eng::SceneObject* strip = Box(root, "AdBannerStrip", {0, 0, 0}, {w, h}, kStrip, "game_bg");
  strip->AddCollider({w, h});
  strip->AddComponent<eng::ClickBlocker>();
  Box(root, "AdBannerEdge", {0, h / 2 - 0.03f, -0.01f}, {w, 0.06f}, kBadge, "clock_bar_bg");
  Badge(root, {-w / 2 + 0.42f, 0.18f, -0.02f}, 0.8f);
  Picture(root, "AdBannerArt", {-w / 2 + 1.25f, 0, -0.02f}, ad.art, {0.72f, 0.72f});
  Label(root, "AdBannerHeadline", {-w / 2 + 1.8f, 0.1f, -0.02f}, ad.headline, 0.3f, eng::Color::White(),
        eng::Align::Left);
  Label(root, "AdBannerBody", {-w / 2 + 1.8f, -0.24f, -0.02f}, ad.body, 0.2f, kMuted, eng::Align::Left, false);
  eng::SceneObject* action = MakeButton(root, "AdBannerButton", {w / 2 - 0.95f, 0, -0.03f}, "button_green",
                                        {1.5f, 0.6f}, [fn = onClick_] {
                                          if (fn) After(0, fn);
                                        });
  Label(action, "AdBannerAction", {0, 0.0f, -0.01f}, ad.action, 0.22f, eng::Color::White());
  // A creative that arrives while the strip is hidden is built inactive and appears on
  // SetVisible(true).
  root->SetActive(visible_);
}

int BannersOnScreen() {
  int n = 0;
  for (const BannerStrip* s : Strips())
    if (s->OnScreen()) ++n;
  return n;
}

}  // namespace sdk::demo
