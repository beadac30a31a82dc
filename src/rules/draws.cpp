/*
 * Turns a score and draws from the caller's stream into game decisions, keeping no state of its
 * own. Each draw moves the stream on, so the order and number of draws are part of the rules:
 * changing either can alter later decisions in a replay.
 */
#include "rules/draws.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rules {

namespace {
constexpr int kClearPoints[] = {72, 216, 432, 864, 1440};
}  // namespace

int TemplateCountForScore(int score) {
  if (score >= 5000) return 14;
  if (score >= 3000) return 13;
  return 12;
}

int ClearPoints(int lines) {
  if (lines <= 0) return 0;
  return kClearPoints[std::min(lines, 5) - 1];
}

int AddPoints(int score, long long points) {
  // The sum is made in 64 bits, so a score near the limit stops there instead of overflowing.
  return static_cast<int>(
      std::clamp<long long>(static_cast<long long>(score) + points, 0, std::numeric_limits<int32_t>::max()));
}

Dealt DealPiece(Stream& s, int score, int templateCount) {
  Dealt d;
  const int k = std::min(TemplateCountForScore(score), templateCount);
  d.id = s.Range(0, k);
  d.colour = s.Range(0, kJewelColours);
  return d;
}

CellChoice ChooseItemCell(Stream& s, int n, const std::function<int(int, int)>& status) {
  CellChoice c;
  if (n <= 0) return c;
  bool suitable = false;
  int draws = 0;
  do {
    c.i = s.Range(0, n);
    c.j = s.Range(0, n);
    ++draws;
    c.lastStatus = status(c.i, c.j);
    suitable = c.lastStatus != cell::Empty && !cell::IsItem(c.lastStatus);
  } while (!suitable && draws < n * n);
  // A hit on the last permitted draw does not count: for n = 8 that is draw 64.
  c.found = suitable && draws < n * n;
  return c;
}

int RocketTries(Stream& s) {
  // 49 of the values 1..999 pass (1..4, 100..104 and so on to 900..904), about 5%; only then is a
  // second number, 1..4, drawn.
  const int r = s.Range(1, 1000);
  return r % 100 <= 4 ? s.Range(1, 5) : 0;
}

int MarkerTries(Stream& s) {
  const int r = s.Range(1, 1000);
  return r % 100 < 20 ? s.Range(1, 5) : 0;
}

int MarkerSeconds(Stream& s) { return s.Range(kMarkerSecondsMin, kMarkerSecondsMax + 1); }

Corner ReviveCorner(Stream& s, int n) {
  Corner c;
  c.i = s.Range(0, n - kReviveSpan);
  c.j = s.Range(0, n - kReviveSpan);
  return c;
}

int HardLayout(Stream& s) { return s.Range(0, kHardLayoutsDealt); }

}  // namespace rules
