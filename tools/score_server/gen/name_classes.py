#!/usr/bin/env python3
"""Writes the character table of the player-name rule from the Unicode Character Database.

    name_classes.py UCD_DIR OUT_HEADER

UCD_DIR is a folder of the database's files (Debian's unicode-data package installs one in
/usr/share/unicode). Every code point gets the class the name rule needs, from Unicode's own
properties, not from a list of ours:

  control      general category Cc, Zl or Zp
  bidi         Bidi_Control (marks, embeddings, overrides, isolates)
  invisible    general category Cf, or Default_Ignorable_Code_Point
  private_use  general category Co
  unassigned   general category Cn (noncharacters included)
  mark         general category Mn, Mc or Me (combines with the character before it)
  space        general category Zs, and U+2800 BRAILLE PATTERN BLANK (drawn empty)
  other        anything else

The first class that applies wins, in that order. Variation selectors are default-ignorable,
but a selector right after a character it is registered for (StandardizedVariants.txt,
emoji/emoji-variation-sequences.txt) picks a visible form of it: those pairs are listed too.
"""
import os
import re
import sys

CLASSES = ["other", "control", "bidi", "invisible", "private_use", "unassigned", "mark", "space"]
BRAILLE_BLANK = 0x2800


def ranges_of(path, wanted):
    """(first, last, value) of every line of a UCD property file whose value is in `wanted`."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            cps, value = [p.strip() for p in line.split(";")[:2]]
            if value not in wanted:
                continue
            first, _, last = cps.partition("..")
            yield int(first, 16), int(last or first, 16), value


def variation_pairs(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^([0-9A-F]{4,6}) ([0-9A-F]{4,6})\s*;", line)
            if m:
                yield int(m.group(1), 16), int(m.group(2), 16)


def main(ucd, out):
    cls = {}  # code point -> class index, for those not "other"; lower index wins

    def mark(first, last, name):
        k = CLASSES.index(name)
        for cp in range(first, last + 1):
            if cp not in cls or cls[cp] > k:
                cls[cp] = k

    by_category = {"Cc": "control", "Zl": "control", "Zp": "control", "Cf": "invisible",
                   "Co": "private_use", "Cn": "unassigned", "Mn": "mark", "Mc": "mark",
                   "Me": "mark", "Zs": "space"}
    for first, last, gc in ranges_of(os.path.join(ucd, "extracted", "DerivedGeneralCategory.txt"), by_category):
        mark(first, last, by_category[gc])
    for first, last, _ in ranges_of(os.path.join(ucd, "PropList.txt"), {"Bidi_Control"}):
        mark(first, last, "bidi")
    for first, last, _ in ranges_of(os.path.join(ucd, "DerivedCoreProperties.txt"), {"Default_Ignorable_Code_Point"}):
        mark(first, last, "invisible")
    mark(BRAILLE_BLANK, BRAILLE_BLANK, "space")

    ranges = []
    for cp in sorted(cls):
        if ranges and ranges[-1][1] == cp - 1 and ranges[-1][2] == cls[cp]:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp, cls[cp]])

    pairs = set()
    for name in ("StandardizedVariants.txt", os.path.join("emoji", "emoji-variation-sequences.txt")):
        pairs.update(variation_pairs(os.path.join(ucd, name)))
    pairs = sorted(pairs)
    if not ranges or not pairs:
        sys.exit("name_classes.py: no data read from " + ucd)

    version = "unknown"
    with open(os.path.join(ucd, "DerivedCoreProperties.txt"), encoding="utf-8") as f:
        m = re.search(r"DerivedCoreProperties-([0-9.]+)\.txt", f.readline())
        if m:
            version = m.group(1)

    lines = [
        "// Generated at build time by tools/score_server/gen/name_classes.py from the Unicode",
        f"// Character Database {version} (Debian's unicode-data): do not edit.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace score_server::names {",
        "",
        f'inline constexpr const char* kUnicodeVersion = "{version}";',
        "",
        "enum class CharClass : std::uint8_t { " + ", ".join(CLASSES) + " };",
        "",
        "struct ClassRange {",
        "  char32_t first;",
        "  char32_t last;",
        "  CharClass cls;",
        "};",
        "",
        "// Every code point that is not `other`, in order, without overlaps.",
        "inline constexpr ClassRange kClassRanges[] = {",
    ]
    lines += [f"    {{0x{a:X}, 0x{b:X}, CharClass::{CLASSES[k]}}}," for a, b, k in ranges]
    lines += [
        "};",
        "",
        "struct VariationPair {",
        "  char32_t base;",
        "  char32_t selector;",
        "};",
        "",
        "// Registered variation sequences, in order.",
        "inline constexpr VariationPair kVariationPairs[] = {",
    ]
    lines += [f"    {{0x{a:X}, 0x{b:X}}}," for a, b in pairs]
    lines += ["};", "", "}  // namespace score_server::names", ""]
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    text = "\n".join(lines)
    # Rewritten only when it changes, so a fresh run does not rebuild everything that includes it.
    if not os.path.exists(out) or open(out, encoding="utf-8").read() != text:
        with open(out + ".part", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(out + ".part", out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
