/*
 * Lays out the hint's text, sizes the card to it and animates the board out of its way. Show and
 * Hide set a target scale and restart the clock; Advance then moves the scale there step by step
 * through Apply, the one place that touches the board's position and scale. With reduced motion
 * Apply jumps to the target at once, and Advance finds nothing to do.
 */
#include "sudoku/board/hint_card.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/app.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
constexpr float kHeadlineSize = 0.22f, kDetailSize = 0.2f, kSmallest = 0.16f;
constexpr float kLineStep = 0.3f, kPadding = 0.14f;
constexpr float kGap = 0.1f;        // between the card and the board's frame
constexpr float kMoveTime = 0.18f;  // the board's step aside
constexpr int kMaxLines = 3;

struct Line {
  std::string text;
  float size;
  bool bold;
};

// Words onto lines no wider than `width` at `size`.
void Wrap(const std::string& text, float size, bool bold, float width, std::vector<Line>& out) {
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find(' ', i), text.size());
    const std::string word = text.substr(i, end - i);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && eng::TextWidth(longer, size, bold) > width) {
      out.push_back({line, size, bold});
      line = word;
    } else {
      line = longer;
    }
    i = end + 1;
  }
  if (!line.empty()) out.push_back({line, size, bold});
}

// The card's lines: the headline on one line, then the detail wrapped, smaller until three
// lines hold them (the headline wraps too when even the smallest letters do not fit it).
std::vector<Line> Lay(const std::string& headline, const std::string& detail, float width) {
  std::vector<Line> lines, fallback;
  // Tries four sizes, k = 1, 0.94, 0.884 and 0.831; the next, 0.781, would make the detail 0.156,
  // under kSmallest.
  for (float k = 1; k * kDetailSize >= kSmallest; k *= 0.94f) {
    lines.clear();
    Wrap(headline, kHeadlineSize * k, true, width, lines);
    const size_t headlineLines = lines.size();
    Wrap(detail, kDetailSize * k, false, width, lines);
    if (static_cast<int>(lines.size()) > kMaxLines) continue;
    if (headlineLines <= 1) return lines;
    // Keeps the largest size at which a wrapped headline fits, in case no smaller one brings it
    // onto one line.
    if (fallback.empty()) fallback = lines;
  }
  if (!fallback.empty()) return fallback;
  // Reached when even the smallest size needs more than three lines: the text after the third is
  // cut.
  lines.resize(std::min<size_t>(lines.size(), kMaxLines));
  return lines;
}
}  // namespace

void HintCard::Show(const std::string& headlineText, const std::string& detailText) {
  eng::SceneObject* c = card.get();
  if (!c) return;
  const std::vector<Line> lines = Lay(headlineText, detailText, textWidth);
  const int n = std::max(1, static_cast<int>(lines.size()));
  const float height = kPadding + kLineStep * static_cast<float>(n);
  eng::SceneObject* labels[] = {headline.get(), detail.get(), detail2.get()};
  for (int i = 0; i < kMaxLines; ++i) {
    eng::SceneObject* l = labels[i];
    if (!l || !l->text()) continue;
    l->SetActive(i < n);
    if (i >= static_cast<int>(lines.size())) continue;
    l->text()->text = lines[i].text;
    l->text()->size = lines[i].size;
    l->text()->bold = lines[i].bold;
    const eng::Vec3 p = l->LocalPosition();
    // Centres the lines on the card: for three, y is 0.31, 0.01 and -0.29; for two, 0.16 and
    // -0.14.
    l->SetLocalPosition({p.x, kLineStep * ((n - 1) / 2.0f - static_cast<float>(i)) + 0.01f, p.z});
  }
  if (c->sprite()) c->sprite()->size = {width, height};
  ui::FitEdge(c);
  if (c->collider()) c->collider()->size = {width, height};
  const eng::Vec3 p = c->LocalPosition();
  c->SetLocalPosition({p.x, top - height / 2, p.z});
  c->SetActive(true);
  // The board's lower edge stays; its upper edge comes down under the card.
  const float bottom = boardY - boardHeight / 2;
  // With top 4.5, a two-line card of height 0.74 and a board 8 high centred on 0, the room is 4.5
  // - 0.74 - 0.1 + 4 = 7.66, so the scale is about 0.96.
  target_ = std::clamp((top - height - kGap - bottom) / boardHeight, 0.5f, 1.0f);
  shown_ = true;
  // Starting from the current scale lets a move interrupted halfway turn without a jump.
  from_ = scale_;
  time_ = 0;
  if (ui::ReduceMotion()) Apply(target_);
  eng::app::RequestFrame();
}

void HintCard::Hide() {
  if (eng::SceneObject* c = card.get()) c->SetActive(false);
  // A repeated Hide must not restart a return already under way.
  if (!shown_ && target_ == 1) return;
  shown_ = false;
  target_ = 1;
  from_ = scale_;
  time_ = 0;
  if (ui::ReduceMotion()) Apply(1);
  eng::app::RequestFrame();
}

void HintCard::Apply(float scale) {
  scale_ = scale;
  eng::SceneObject* b = board.get();
  if (!b) return;
  const float bottom = boardY - boardHeight / 2;
  const eng::Vec3 p = b->LocalPosition();
  b->SetLocalPosition({p.x, bottom + boardHeight * scale / 2, p.z});
  b->SetLocalScale({scale, scale, 1});
}

double HintCard::Advance() {
  if (scale_ == target_) return std::numeric_limits<double>::infinity();
  time_ += eng::time::UnscaledDeltaTime();
  const float t = std::min(1.0f, time_ / kMoveTime);
  const float eased = 1 - (1 - t) * (1 - t);
  // Ends on target_ itself, not a computed value, so that the equality test above stops the
  // animation.
  Apply(t >= 1 ? target_ : from_ + (target_ - from_) * eased);
  return 0;
}

}  // namespace quorvel::Sudoku
