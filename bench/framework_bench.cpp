// Interface framework figures: one frame of a Sudoku screen with 200 running UI animations
// (logic only: the headless backend draws nothing), the same screen with none for comparison,
// and one save of a full "save.json". Heap allocations are counted per frame.
//
//   build/<dir>/bench/bench_framework_bench
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench_support.h"
#include "framework/save_manager.h"
#include "framework/screen_manager.h"
#include "framework/ui_animation.h"
#include "framework/ui_build.h"
#include "framework/ui_component.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {
// A running total for the whole program, raised by the replaced operator new below. Only the
// difference between two readings means anything, which is how RunScreenFrames uses it. Relaxed
// order is enough because no other data is handed over through this counter.
std::atomic<long> gAllocs{0};
}  // namespace

// Counting replacement of the global allocator (malloc underneath, so new and free pair up).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken here for running out of memory; asking for
  // at least one byte gives a zero-size new the non-null pointer it must return.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace eng;
using quorvel::UIAnimation;

constexpr int kAnimations = 200;

// A screen of 200 cells, each with one looping animation of the kinds the Sudoku uses
// (position, scale, rotation, size, colour, alpha), in every style.
void BuildAnimatedScreen(bool animate) {
  auto* screen = quorvel::ui::MakeScreen<quorvel::Screen>(nullptr, "bench", "menu_bg");
  quorvel::ScreenManager::Instance()->AddScreen(screen);
  quorvel::ScreenManager::Instance()->Show("bench", false, true);
  for (int i = 0; i < kAnimations; ++i) {
    SceneObject* o = CreateObject("cell", &screen->object());
    // Cells fill rows of 17: cell 20 is column 3 of row 1, at x = -2.0, y = -4.2. The 200 cells
    // take 12 rows, the last one partly filled.
    o->SetLocalPosition({-3.2f + 0.4f * static_cast<float>(i % 17), -5.0f + 0.8f * static_cast<float>(i / 17), -0.1f});
    o->AddSprite("cell_empty", {0.38f, 0.38f});
    quorvel::GetOrAdd<quorvel::RectTransform>(o);
    quorvel::GetOrAdd<quorvel::CanvasGroup>(o);
    // The sprite and both components are added before this test, so the comparison screen has the
    // same objects and differs only in its UIAnimation components.
    if (!animate) continue;
    // The casts rely on the numeric values of the enums, so reordering those changes the mix
    // measured. Cell 10, for example, gets type 1, style 2 and Repeat. As 9 and 4 share no factor,
    // each type meets each style within 36 cells.
    const auto type = static_cast<UIAnimation::Type>(i % 9);
    UIAnimation* a = type == UIAnimation::Type::Color
                         ? UIAnimation::Color(o, Color(1, 1, 1, 1), Color(0.3f, 0.6f, 1, 1), 0.8f)
                         : UIAnimation::CreateAnimation(type, o, true, 0, 0.5f,
                                                        0.6f + 0.01f * static_cast<float>(i % 7));
    a->style = static_cast<UIAnimation::Style>(i % 4);
    a->loopType = i % 2 ? UIAnimation::LoopType::Reverse : UIAnimation::LoopType::Repeat;
    a->Play();
  }
}

void RunScreenFrames(benchmark::State& state, bool animate) {
  log::SetQuiet(true);
  headless::HeadlessGame game;
  app::RegisterScenes();
  game.LoadScene("Sudoku");
  game.Frame();
  BuildAnimatedScreen(animate);
  for (int i = 0; i < 10; ++i) game.Frame();  // first frames, warm caches
  long allocs = 0;
  for (auto _ : state) {
    // The readings enclose game.Frame() alone, so allocations by the benchmark loop itself stay
    // out of the sum.
    const long before = gAllocs.load(std::memory_order_relaxed);
    game.Frame();
    allocs += gAllocs.load(std::memory_order_relaxed) - before;
  }
  // kAvgIterations divides the sum by the iteration count: 3,000 allocations over 1,000 frames are
  // reported as 3.
  state.counters["allocsPerFrame"] = benchmark::Counter(static_cast<double>(allocs),
                                                        benchmark::Counter::kAvgIterations);
  // Counted after the timed loop, as a check that the animations were still alive at the end.
  // Waiting ones count too, and so does any animation the loaded scene runs itself.
  int playing = 0;
  for (SceneObject* o : AllObjects())
    for (const auto& c : o->Components())
      if (auto* a = dynamic_cast<UIAnimation*>(c.get()); a && (a->IsPlaying() || a->IsWaiting())) ++playing;
  state.counters["animations"] = playing;
}

void BM_ScreenWith200Animations(benchmark::State& state) { RunScreenFrames(state, true); }
BENCHMARK(BM_ScreenWith200Animations)->Unit(benchmark::kMicrosecond);
void BM_ScreenWithoutAnimations(benchmark::State& state) { RunScreenFrames(state, false); }
BENCHMARK(BM_ScreenWithoutAnimations)->Unit(benchmark::kMicrosecond);

// The sections of a long-played Sudoku: currencies, sound switches, a puzzle in progress with
// notes and undo steps, five groups with long pass lists, and the theme.
class FullSave : public Component, public quorvel::ISaveable {
 public:
  // Filled in after AddComponent, which constructs the component without arguments. Save() returns
  // a copy of the prepared section, so building the data is not part of the measured time.
  std::string id;
  Json section;
  std::string SaveId() const override { return id; }
  Json Save() override { return section; }
};

// Only shape and size matter here; the values are a repeating pattern. Cell 7, for example, holds
// value 8, placed false and notes 1, 2, 3.
Json GameManagerSection() {
  Json s = Json::MakeObject();
  Json puzzle = Json::MakeObject();
  puzzle.Set("groupId", "hard");
  Json cells = Json::MakeArray();
  for (int i = 0; i < 81; ++i) {
    Json c = Json::MakeObject();
    c.Set("value", i % 9 + 1);
    c.Set("placed", i % 3 == 0);
    Json notes = Json::MakeArray();
    for (int n = 0; n < i % 4; ++n) notes.Push(n + 1);
    c.Set("notes", notes);
    cells.Push(c);
  }
  puzzle.Set("cells", cells);
  Json undo = Json::MakeArray();
  for (int i = 0; i < 200; ++i) {
    Json u = Json::MakeObject();
    u.Set("cell", i % 81);
    u.Set("before", i % 10);
    u.Set("after", (i + 3) % 10);
    undo.Push(u);
  }
  puzzle.Set("undo", undo);
  puzzle.Set("elapsedTime", 1234.5f);
  s.Set("activePuzzle", puzzle);
  Json groups = Json::MakeArray();
  for (const char* g : {"easy", "medium", "hard", "expert", "master"}) {
    Json data = Json::MakeObject();
    Json played = Json::MakeArray();
    // Five groups of 400 entries put 2,000 numbers into the section.
    for (int i = 0; i < 400; ++i) played.Push(i);
    data.Set("played", played);
    data.Set("shift_amount", 3);
    data.Set("puzzles_completed", 1203);
    data.Set("min_time", 95.25f);
    data.Set("total_time", 481234.75f);
    Json group = Json::MakeObject();
    group.Set("id", g);
    group.Set("data", data);
    groups.Push(group);
  }
  s.Set("savedPuzzleGroups", groups);
  s.Set("showIncorrectNumbers", true);
  s.Set("removeNumbersFromNotes", true);
  s.Set("hideAllPlacedNumbers", false);
  s.Set("NumLevelsTillAdd", 2);
  return s;
}

void BM_SaveFullFile(benchmark::State& state) {
  log::SetQuiet(true);
  headless::HeadlessGame game;
  app::RegisterScenes();
  game.LoadScene("Sudoku");
  game.Frame();
  quorvel::SaveManager* sm = quorvel::SaveManager::Instance();
  auto add = [&](const std::string& id, Json section) {
    auto* f = CreateObject("save_" + id)->AddComponent<FullSave>();
    // The id and section are set before Register, so the manager never sees a half-filled
    // saveable.
    f->id = id;
    f->section = std::move(section);
    sm->Register(f);
  };
  Json amounts = Json::MakeObject();
  amounts.Set("hints", 42);
  Json currency = Json::MakeObject();
  currency.Set("amounts", amounts);
  add("currency_manager", currency);
  add("game_manager", GameManagerSection());
  Json theme = Json::MakeObject();
  theme.Set("active_theme_index", 1);
  add("theme_manager", theme);
  for (auto _ : state) sm->Save();
  const auto text = files::ReadAll(sm->SaveFilePath());
  // A count of 0 means the file could not be read back, or was empty.
  state.counters["bytes"] = text ? static_cast<double>(text->size()) : 0;
}
BENCHMARK(BM_SaveFullFile)->Unit(benchmark::kMicrosecond);

}  // namespace

// The shared Main picks the dummy video and sound drivers, unless the environment already names
// others, and provides the services before any benchmark runs.
int main(int argc, char** argv) { return bench_support::Main(argc, argv); }
