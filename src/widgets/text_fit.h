#pragma once
// Fitting a line of text into a bounded room: drawn smaller when too wide, and past a limit cut
// with an ellipsis, so it never runs into what is beside it (leaderboard names, the menu's
// player plate, the HUD's numbers). Part of the widget kit every game's screens build on.
#include <string>

namespace widgets {

// Room of a text: its letter height and, when bounded, how wide it is (world units).
struct TextRoom {
  float size = 0;
  float width = 0;  // 0: unbounded
};
// The smallest a fitted text is drawn, as a share of its room's letter height.
constexpr float kMinShrink = 0.72f;

struct FittedText {
  std::string text;
  float size = 0;
};
// The letter height at which the whole of `text` fits `room`: the room's own size when it fits
// (or the room is unbounded), smaller when not, with no lower limit. For numbers, which are
// never cut.
float ShrunkSize(const std::string& text, TextRoom room, bool bold);
// The text and size that fit `text` into `room`: the full text at the room's size, smaller,
// or cut with an ellipsis at kMinShrink of it.
FittedText FitText(const std::string& text, TextRoom room, bool bold);

}  // namespace widgets
