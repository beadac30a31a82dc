#pragma once
// The test harness every module's tests use: a whole engine on the headless backend with a
// virtual clock. Only one HeadlessGame lives at a time (the engine is a process-wide
// singleton); constructing one resets all engine state, its destructor removes every object,
// tween, routine and request. Scene registrations stay.
//
// Each input call (TouchDown, TouchMove, TouchUp, Key, Background, Foreground) delivers its
// event and runs one frame, so a press and a release always land on separate frames.
//
// Frames compute as fast as they can, except while a web request is in flight: then each one
// also lasts a frame of real time, so Advance(1.0) gives a loopback server a real second.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/json.h"
#include "platform/math.h"

namespace eng::headless {

class HeadlessBackend;

struct Options {
  uint64_t seed = 1;
  std::string dataDir;       // empty: fresh temp dir, removed at exit
  std::string settingsJson;  // JSON text, empty = {}
  int width = 540, height = 960;
};

class HeadlessGame {
 public:
  explicit HeadlessGame(Options = {});
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void LoadScene(
      const std::string& name);  // scene registered with eng::scenes::Register; runs frames until it is active
  void Frame();                  // one 1/60 s frame
  void Advance(double seconds);  // whole frames covering `seconds`
  void TouchDown(Vec2 px);
  void TouchMove(Vec2 px);
  void TouchUp();
  void TapWorld(Vec3 world);
  void DragWorld(Vec3 from, Vec3 to, double seconds);
  void Key(const std::string& name);
  void Background();
  void Foreground();
  // Real tap on the centre of the visible active Button object with that name; false (and a
  // log line) when there is none or another interface target covers it.
  bool Click(const std::string& buttonObjectName);
  Json Dump();
  bool Screenshot(const std::string& png);
  const std::string& DataDir() const;

  HeadlessBackend& Backend();  // recorded sounds, opened URLs, the last frame

 private:
  void Deliver(int type, Vec2 px, const std::string& key = {});
  std::unique_ptr<HeadlessBackend> backend_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  Vec2 lastTouch_;
};

}  // namespace eng::headless
