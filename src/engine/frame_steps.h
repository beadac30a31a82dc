#pragma once
// The steps of one frame, each owned by its module, in the order the frame loop calls them
// (runtime.cpp), plus each module's reset for a fresh engine start.
#include <string>
#include <vector>

#include "engine/backend.h"

namespace eng {

namespace input_state {
void Reset();
// Virtual input (scripts, the test harness), delivered after the device's own events.
void Inject(const DeviceEvent& ev);
// Builds this frame's input from the pending events. At most one press or release is taken
// per frame (a press and release in one poll become Began, then Ended next frame); events
// for the application (background, foreground, quit, resize) are handed back in order.
void BeginFrame(const std::vector<DeviceEvent>& deviceEvents, std::vector<DeviceEvent>& appEvents);
bool Active();        // a touch is held or input is waiting
Vec2 LastPosition();  // last known pointer position (window pixels)
}  // namespace input_state

namespace ui {
void Dispatch();  // taps on buttons, focus of input fields
void Reset();
}  // namespace ui

namespace routines {
void Update(float realDt);
void Reset();
bool AnyRunning();  // step routines run every frame
double NextDue();   // real seconds until the next WaitThen fires (infinity: none)
}  // namespace routines

namespace http {
void Progress();        // drives transfers; runs finished requests' callbacks
bool Transferring();    // a transfer is under way (the loop looks at it a few times a second)
bool AnswersWaiting();  // finished requests whose callbacks run on the next frame
// Drives transfers for up to `seconds` of real time (returns early once none is left in
// flight). The headless loop calls it so that its virtual clock cannot outrun a request.
void GiveRealTime(double seconds);
void Reset();  // cancels everything without callbacks
}  // namespace http

namespace scenes {
void ProcessPending();  // a requested load, at the end of the frame
bool LoadPending();
void ResetState();  // forgets the active scene and listeners (registrations stay)
}  // namespace scenes

namespace render {
void BuildDrawList(DrawList& out);
}  // namespace render

namespace script {
bool Open(const std::string& path, std::string* error);
// Adds lines (separated by newlines) to the running script, opening one that never ends when
// none runs: the page's tests and benchmarks drive the game this way (there is no standard
// input in a browser). The frame loop runs while they are being played.
void Feed(const std::string& text);
void Step();  // runs queued virtual input and script lines for this frame
bool Busy();  // actions queued or lines waiting
void Close();
// Runs one script line now, as if it had been read from a script; returns the error
// message ("" when none). For the script's fuzz target.
std::string ExecuteLine(const std::string& line);
}  // namespace script

namespace automation {
void ResetState();  // the dump's sound cursor and queued actions (registrations stay)
}  // namespace automation

namespace audio {
void ResetState();
}  // namespace audio

}  // namespace eng
