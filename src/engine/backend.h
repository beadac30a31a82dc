#pragma once
// The device interface the engine's frame loop drives. Two implementations: the window for players
// (src/backend/sdl) and headless for tests, bots and automation (src/backend/headless).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace eng {

// One thing to draw, already in window pixels, sorted back to front by the engine.
struct DrawItem {
  enum class Kind { Sprite, Text, Rect } kind = Kind::Sprite;
  std::string image;  // Sprite: art name (assets/art/<image>.svg)
  std::string text;   // Text: UTF-8
  Vec2 center;        // window pixels
  Vec2 size;          // window pixels (Sprite, Rect: box; Text: size.y = letter height)
  // Sprite scaled by an animation: the size the animation takes it to at most (its raster is
  // made once for that size and drawn scaled); 0 × 0 when nothing scales it.
  Vec2 rasterSize;
  float rotation = 0;            // degrees, counter-clockwise on screen
  Color color = Color::White();  // tint (alpha already multiplied by group alpha)
  Color outline = Color::Clear();
  bool fillsBars = false;  // Sprite: extended, as it is, over the letterbox bars (Sprite::fillsBars)
  int align = 1;           // Text: 0 left, 1 centre, 2 right of center.x
  bool bold = true;
  std::vector<Rect> clips;  // non-empty: draw only inside these window-pixel rectangles
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  Vec2 windowSize;
  Rect viewport;  // letterboxed 9:16 area
  Color clear = Color::Black();
  std::vector<DrawItem> items;
  // Equal lists draw the same picture: a window shows the one it has instead of drawing it again.
  bool operator==(const DrawList&) const = default;
};

// The device's sound channels: the first kMusicChannels carry music, the rest effects.
inline constexpr int kMusicChannels = 4;
inline constexpr int kEffectChannels = 16;
inline constexpr int kSoundChannels = kMusicChannels + kEffectChannels;

// Raw device events for one frame.
struct DeviceEvent {
  enum class Type {
    MouseDown,
    MouseMove,
    MouseUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Key,
    Text,
    Resize,
    Quit,
    Background,
    Foreground
  } type;
  Vec2 position;    // window pixels
  std::string key;  // Key: "back", "a".."z", "0".."9", "space", "enter", "backspace", "delete", arrows "up" "down"
                    // "left" "right", "ctrl+z"; Text: UTF-8
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool IsHeadless() const = 0;
  virtual Vec2 WindowSize() const = 0;
  // Seconds on the backend's clock: real for the window, virtual (fixed frames) for headless.
  virtual double Now() = 0;
  // Collects the events since the last call.
  virtual void PollEvents(std::vector<DeviceEvent>& out) = 0;
  // Presents one frame. Headless keeps the list only for a later capture.
  virtual void Present(const DrawList& list) = 0;
  // Waits until the next event or at most `seconds` (window), or advances the virtual clock by
  // `seconds` (headless). Called between frames.
  virtual void WaitFor(double seconds) = 0;
  // Sleeps `seconds` whatever arrives meanwhile: the rest of a frame while things move, when
  // waking early for queued events would only spin. Headless: the same as WaitFor.
  virtual void SleepFor(double seconds) { WaitFor(seconds); }
  // Frames the device has drawn so far (a window skips a frame equal to the one it shows);
  // -1 where it does not draw every frame (headless).
  virtual int64_t DrawnFrames() const { return -1; }
  // The frame on show holds stand-ins for pictures an animation was changing the size of; a
  // frame more, even of the same list, replaces them once things are at rest.
  virtual bool Settling() const { return false; }
  // Writes the last presented frame as PNG.
  virtual bool Capture(const std::string& pngPath) = 0;
  // Audio. The engine decides which clip plays on which channel (engine/mixer.cpp); a device
  // only carries that out, on kSoundChannels channels.
  virtual float ClipLength(const std::string& clipPath) = 0;
  // Starts the clip from its beginning on the channel, cutting what the channel played.
  virtual void PlayOnChannel(int channel, const std::string& clipPath, float volume, bool loop) = 0;
  virtual void PauseChannel(int channel, bool paused) = 0;
  virtual void StopChannel(int channel) = 0;
  virtual void SetChannelVolume(int channel, float volume) = 0;
  virtual void OpenURL(const std::string& url) = 0;
  // Width of one line of text in units of its font size as this device draws it; negative
  // when the device cannot tell (the engine then estimates).
  virtual float TextWidthEm(const std::string& /*utf8*/, bool /*bold*/) { return -1.0f; }
};

}  // namespace eng
