// Builds the frame's draw list: visible sprites and texts of active objects, back to front,
// converted to window pixels through the letterboxed camera.
#include <algorithm>
#include <cmath>

#include "engine/draw_order.h"
#include "engine/frame_steps.h"
#include "engine/world.h"
#include "platform/camera.h"

namespace eng::render {
namespace {
// The mask's box in window pixels, from its centre. A mirrored object has a negative scale, hence
// the absolute values. Size 2 at scale 1 and 50 pixels per unit is 100 wide; centred at 300, it
// starts at 250.
Rect MaskRect(const SceneObject& o, float ppu) {
  const Vec3 s = o.LossyScale();
  const Vec2 c = camera::WorldToScreen(o.Position());
  const float w = std::fabs(o.mask()->size.x * s.x) * ppu, h = std::fabs(o.mask()->size.y * s.y) * ppu;
  return {c.x - w / 2, c.y - h / 2, w, h};
}
}  // namespace

// Works in two passes: the first collects masks and drawable objects, the second turns the sorted
// objects into items. Masks must be complete before any sprite is converted, as a mask may come
// later in the tree than a sprite it uncovers.
void BuildDrawList(DrawList& out) {
  out.items.clear();
  out.windowSize = camera::WindowSize();
  out.viewport = camera::Viewport();
  out.clear = Color::Black();
  const float ppu = out.viewport.w / camera::kViewWidth;  // pixels per world unit

  const auto tree = World::Get().TreeOrder();
  std::vector<Rect> masks;
  struct Entry {
    DrawKey key;
    const SceneObject* obj;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < tree.size(); ++i) {
    const SceneObject* o = tree[i];
    if (!o->ActiveInHierarchy()) continue;
    if (o->mask() && o->mask()->enabled) masks.push_back(MaskRect(*o, ppu));
    const bool sprite = o->sprite() && o->sprite()->visible;
    const bool text = o->text() && o->text()->visible && !o->text()->text.empty();
    // The tree index goes into the key along with the object.
    if (sprite || text) entries.push_back({DrawKeyOf(*o, i), o});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return DrawsBefore(a.key, b.key); });

  for (const Entry& e : entries) {
    const SceneObject& o = *e.obj;
    const float group = o.WorldGroupAlpha();
    // A fully transparent group hides both sprite and text, so the conversion is skipped.
    if (group <= 0) continue;
    const Vec3 s = o.LossyScale();
    const Vec2 center = camera::WorldToScreen(o.Position());
    const float rotation = o.Rotation();
    if (const Sprite* sp = o.sprite(); sp && sp->visible) {
      DrawItem item;
      item.kind = DrawItem::Kind::Sprite;
      item.image = sp->image;
      item.center = center;
      item.size = {sp->size.x * s.x * ppu, sp->size.y * s.y * ppu};
      const Vec2 room = o.ScaleAnimationHeadroom();
      // The headroom is a factor per axis: a sprite 100 pixels wide with headroom 1.5 gets a
      // raster 150 wide. A factor of 0 leaves 0, meaning no scaling animation.
      item.rasterSize = {item.size.x * room.x, item.size.y * room.y};
      item.rotation = rotation;
      item.color = sp->tint;
      item.color.a *= group;
      item.fillsBars = sp->fillsBars;
      if (sp->insideMaskOnly) {
        if (masks.empty()) continue;  // nothing uncovers it
        // Takes every enabled mask of the active objects, not just those of its own parents.
        item.clips = masks;
      }
      if (item.color.a > 0) out.items.push_back(std::move(item));
    }
    // Added after the object's own sprite, so a label lies on top of its background.
    if (const Text* tx = o.text(); tx && tx->visible && !tx->text.empty()) {
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.text = tx->text;
      item.center = center;
      // Only the letter height is set; the width stays 0.
      item.size = {0, tx->size * std::fabs(s.y) * ppu};
      item.rotation = rotation;
      item.color = tx->color;
      item.color.a *= group;
      item.outline = tx->outline;
      // The outline fades with the group as the letters do: alpha 0.8 in a group at 0.5 becomes
      // 0.4.
      item.outline.a *= group;
      item.align = tx->align == Align::Left ? 0 : tx->align == Align::Right ? 2 : 1;
      item.bold = tx->bold;
      if (item.color.a > 0) out.items.push_back(std::move(item));
    }
  }
}

}  // namespace eng::render
