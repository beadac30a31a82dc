#pragma once
// The block game's settings that the effects read: the sound and music switches (1 on, 0 off;
// a stored value outside that set is kept as it is) and the scale of the current mode's pieces.
// They live here, below the block game, so the sound and music players can test them; the
// game's `Data` names the same variables (`Data::isSound`, `Data::isMusic`,
// `Data::scaleBlockTypeGame`), so the settings panel and the saved switches change what the
// players here see.

namespace effects {

struct EffectSettings {
  static inline int isSound = 1;
  static inline int isMusic = 1;
  static inline float scaleBlockTypeGame = 1;
  // Accessibility switches: every jewel colour also carries a shape of its own; no screen
  // shake and no passing light.
  static inline bool colorBlind = false;
  static inline bool reduceMotion = false;
};

}  // namespace effects
