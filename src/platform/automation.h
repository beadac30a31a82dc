#pragma once
// Game state for automation: modules register the fields they add to `dump` and any script
// commands of their own (for example `place` of the block game).
#include <functional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace eng::automation {

// `dump` writes one JSON object; each registered field is called at dump time.
void RegisterDumpField(const std::string& name, std::function<Json()> field);
// A script command: receives the words after the command name; returns an error message or "".
// A command may take time (drag, place): it gets a scheduler to run steps on later frames.
using CommandFn = std::function<std::string(const std::vector<std::string>& args)>;
void RegisterCommand(const std::string& name, CommandFn fn);

// Virtual input a command can queue, applied frame by frame in order (window pixels).
void QueueTouchDown(float x, float y);
void QueueTouchMove(float x, float y);
void QueueTouchUp();
void QueueWait(float seconds);

Json Dump();  // the full state object (scene, time, sounds, and every registered field)

}  // namespace eng::automation
