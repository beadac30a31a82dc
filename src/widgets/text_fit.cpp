/*
 * Measures the line at the room's full letter height, scales it down in proportion, and past the
 * kMinShrink floor drops trailing characters until the rest plus an ellipsis fits.
 */
#include "widgets/text_fit.h"

#include "platform/ui.h"

namespace widgets {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// Drops the last UTF-8 character.
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    // Continuation bytes look like 10xxxxxx, so popping through the lead byte leaves no partial
    // character.
    const bool lead = (static_cast<unsigned char>(s.back()) & 0xC0) != 0x80;
    s.pop_back();
    if (lead) break;
  }
}

}  // namespace

float ShrunkSize(const std::string& text, TextRoom room, bool bold) {
  if (room.width <= 0) return room.size;
  const float full = eng::TextWidth(text, room.size, bold);
  // Treats width as proportional to size: 4 wide in a room of 3 at size 0.5 gives 0.375.
  return full <= room.width ? room.size : room.size * room.width / full;
}

FittedText FitText(const std::string& text, TextRoom room, bool bold) {
  const float shrunk = ShrunkSize(text, room, bold);
  const float least = room.size * kMinShrink;
  // An unbounded room returns here, its size unshrunk.
  if (shrunk >= least) return {text, shrunk};
  std::string cut = text;
  while (!cut.empty()) {
    PopCharacter(cut);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();  // no gap before the ellipsis
    if (eng::TextWidth(cut + kEllipsis, least, bold) <= room.width) return {cut + kEllipsis, least};
  }
  return {kEllipsis, least};
}

}  // namespace widgets
