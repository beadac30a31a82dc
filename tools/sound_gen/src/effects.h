// The sound effects, each a named recipe: a list of voices and an optional small room.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"
#include "voice.h"

namespace soundgen {

struct Effect {
  std::string name;  // the clip name the game asks for
  std::vector<Voice> voices;
  RoomSettings room{.size = 0.5, .feedback = 0.6, .damping = 0.4, .wet = 0.0};
  double tail = 0.0;  // s of silence added after the last voice for the room to ring out
};

const std::vector<Effect>& effectTable();

}  // namespace soundgen
