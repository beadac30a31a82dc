// The player-name rule the rename box and the server share: any bytes get a verdict; a name
// it accepts is UTF-8, shows something, and holds no control, direction or invisible
// character and no combining mark on nothing, checked here code point by code point against
// the rule's generated table.
#include <score_server/player_name.hpp>

#include "fuzz_support.h"

namespace names = score_server::names;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  const names::NameFault fault = names::name_fault(text);
  (void)names::describe(fault);
  const auto length = names::utf8_length(text);
  // The verdict is the first fault in the text: malformed UTF-8 after a refused character is
  // reported as that character.
  if (fault == names::NameFault::not_utf8) fuzz::Require(!length.has_value(), "malformed UTF-8 has no length");
  if (fault != names::NameFault::none) return 0;
  fuzz::Require(length.has_value(), "an accepted name is UTF-8");
  bool visible = false;
  char32_t before = 0;
  bool on_base = false;  // a character a mark may sit on comes before
  for (size_t i = 0; i < text.size();) {
    const auto cp = names::decode_utf8(text, i);
    fuzz::Require(cp.has_value(), "an accepted name decodes");
    fuzz::Require(names::refused_fault(*cp) == names::NameFault::none || names::is_variation_of(before, *cp),
                  "an accepted name holds no refused character but a registered variation selector");
    fuzz::Require(*cp >= 0x20 && !(*cp >= 0x7F && *cp <= 0x9F), "an accepted name holds no control character");
    const auto cls = names::char_class(*cp);
    if (cls == names::CharClass::mark) fuzz::Require(on_base, "an accepted name's marks sit on something");
    if (cls == names::CharClass::space) on_base = false;
    if (cls == names::CharClass::other) on_base = true;
    visible = visible || cls == names::CharClass::other;
    before = *cp;
  }
  fuzz::Require(visible && *length > 0, "an accepted name shows something");
  return 0;
}
