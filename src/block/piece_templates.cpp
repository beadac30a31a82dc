/*
 * Turns the "pieces" text into checked shapes, and a shape into a scene template. Load fetches the
 * text and passes it to Parse, which gives up at the first bad entry, so a caller gets the whole
 * list or nothing. Build is separate: it takes one shape and returns a function that creates the
 * objects each time it is run with a parent.
 */
#include "block/piece_templates.h"

#include <algorithm>
#include <set>

#include "block/block.h"
#include "block/data.h"
#include "effects/effect_templates.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace block {

namespace piece_templates {

std::optional<std::vector<PieceShape>> Parse(const std::string& text, std::string* errorOut) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<PieceShape>> {
    if (errorOut) *errorOut = why;
    return std::nullopt;
  };
  std::string error;
  auto json = eng::Json::Parse(text, &error);
  if (!json) return fail("not JSON: " + error);
  const eng::Json* list = json->Get("templates");
  if (!list || !list->IsArray()) return fail("no \"templates\" list");
  std::vector<PieceShape> out;
  for (const auto& t : list->AsArray()) {
    PieceShape shape;
    const eng::Json* id = t.Get("id");
    // The id must equal the number of shapes accepted so far, so an id is also the shape's index
    // in the result. Ids 0, 2 fail at the second entry, where the size is 1.
    if (!id || !id->IsInt() || id->AsInt() != static_cast<int64_t>(out.size()))
      return fail("template ids must run 0, 1, 2 ... in order");
    shape.id = static_cast<int>(id->AsInt());
    shape.name = t.Get("name") ? t.Get("name")->AsString() : "";
    const eng::Json* cells = t.Get("cells");
    if (!cells || !cells->IsArray() || cells->Size() == 0)
      return fail("template " + std::to_string(shape.id) + " has no cells");
    // The set finds repeats and gives the extents, while shape.cells keeps the order of the text.
    // That order matters because the first cell is the anchor.
    std::set<std::pair<int, int>> seen;
    for (const auto& c : cells->AsArray()) {
      if (!c.IsArray() || c.Size() != 2 || !c.At(0).IsInt() || !c.At(1).IsInt())
        return fail("template " + std::to_string(shape.id) + ": a cell is not [column, row]");
      std::pair<int, int> cell{static_cast<int>(c.At(0).AsInt()), static_cast<int>(c.At(1).AsInt())};
      if (!seen.insert(cell).second) return fail("template " + std::to_string(shape.id) + " repeats a cell");
      shape.cells.push_back(cell);
    }
    auto [minC, maxC] = std::minmax_element(seen.begin(), seen.end(),
                                            [](auto& a, auto& b) { return a.first < b.first; });
    auto [minR, maxR] = std::minmax_element(seen.begin(), seen.end(),
                                            [](auto& a, auto& b) { return a.second < b.second; });
    // Only the span counts, not where the shape lies: columns 3 to 7 differ by 4 and pass, columns
    // 0 to 5 differ by 5 and fail.
    if (maxC->first - minC->first >= 5 || maxR->second - minR->second >= 5)
      return fail("template " + std::to_string(shape.id) + " does not fit in a 5 x 5 box");
    out.push_back(std::move(shape));
  }
  return out;
}

std::vector<PieceShape> Load() {
  auto text = eng::resources::LoadText("pieces");
  if (!text) {
    eng::log::Error("Manager: piece templates \"pieces\" missing");
    return {};
  }
  std::string error;
  auto shapes = Parse(*text, &error);
  if (!shapes) {
    eng::log::Error("Manager: piece templates \"pieces\" not usable (" + error + ")");
    return {};
  }
  return *shapes;
}

eng::Template Build(const PieceShape& shape) {
  // The shape is captured by value, so the template stays usable after the caller's PieceShape is
  // gone.
  return [shape](eng::SceneObject* parent) {
    auto* root = eng::CreateObject("Block " + std::to_string(shape.id), parent);
    root->layer = eng::layers::Block;
    // The touch area is the piece's whole tray slot, however small the piece.
    const float slot = Data::SCALE_BOT > 0 ? 1.0f / Data::SCALE_BOT : 1.0f;
    // Dividing by SCALE_BOT cancels that scale on the root: at 0.5 the local collider is 4.3 by
    // 4.6, which measures 2.15 by 2.3 once scaled.
    root->AddCollider({2.15f * slot, 2.3f * slot});
    int minC = 99, maxC = -99, minR = 99, maxR = -99;
    for (auto [c, r] : shape.cells) {
      minC = std::min(minC, c);
      maxC = std::max(maxC, c);
      minR = std::min(minR, r);
      maxR = std::max(maxR, r);
    }
    // Cells centred on the root, so a piece sits in the middle of its slot.
    const float cx = 0.5f * static_cast<float>(minC + maxC);
    // The midpoint may fall between cells: rows 0 and 1 give 0.5, so the cells sit half a step
    // below and above the root.
    const float cy = 0.5f * static_cast<float>(minR + maxR);
    int k = 0;
    for (auto [c, r] : shape.cells) {
      auto* cell = eng::CreateObject("cell " + std::to_string(k++), root);
      cell->SetLocalPosition({(static_cast<float>(c) - cx) * Data::DISTANCE_BLOCK_ROOT,
                              (static_cast<float>(r) - cy) * Data::DISTANCE_BLOCK_ROOT, 0.0f});
      cell->AddSprite("jewel_0", {effects::effect_templates::kJewelSize, effects::effect_templates::kJewelSize}).order =
          1;
    }
    root->AddComponent<Block>();
    return root;
  };
}

}  // namespace piece_templates

}  // namespace block
