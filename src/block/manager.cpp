#include "block/manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "block/block.h"
#include "block/board_items/board_items.h"
#include "block/cells.h"
#include "block/clock/time_count.h"
#include "block/data.h"
#include "block/game_random.h"
#include "block/hooks.h"
#include "block/panel_keys.h"
#include "block/rule_data.h"
#include "effects/art_sizes.h"
#include "effects/my_resources.h"
#include "effects/sound_manager.h"
#include "platform/app.h"
#include "platform/back_key.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "platform/ui.h"
#include "rules/draws.h"
#include "rules/replay.h"

namespace block {

namespace {

// SetGuilHand puts the hand at start at once and then moves it to target in one second; both are
// positions, not offsets.
struct HandStep {
  eng::Vec3 start;
  eng::Vec3 target;
};
// The tutorial hand's path by step (countHelp 0..3).
constexpr HandStep kHandSteps[4] = {
    {{0, -4.49f, -3.3f}, {0, 0.61f, -3.3f}},
    {{0, -4.58f, -3.0f}, {0.38f, 0.18f, -3.0f}},
    {{0, -4.44f, -3.0f}, {0, 0.18f, -3.0f}},
    {{0, -4.44f, -3.0f}, {0, 0.18f, -3.0f}},
};

constexpr float kCaptionWidth = 3.4f;  // twice that at the top of its pulse still fits the view

// A touch that lands on a panel, its dimming backdrop or another interface target belongs to
// the interface, not to the board: the mode tip lies over the tray without pausing the game.
// The in-game settings button is an interface target too, and the controller presses it.
bool OnInterface(eng::Vec2 world) {
  const eng::SceneObject* target = eng::UiTargetAt(world);
  return target && target->tag.find("ButtonSetting") == std::string::npos;
}

}  // namespace

void Manager::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  eng::app::SetTargetFrameRate(60);
  // The scene's answer to the back key, under every open panel: the settings button.
  eng::back_key::Open(
      this, Data::POPUP_NONE,
      [] {
        Hooks().settingClick();
        return eng::back_key::Answer::Closes;
      },
      eng::back_key::Layer::Scene);
}

void Manager::OnDestroyed() {
  eng::back_key::Close(this);
  UnregisterInstance(this, instance);
}

void Manager::OnFirstFrame() {
  if (boomLayer) boomLayer->SetActive(Data::Rules().bombs);
  blocks.clear();
  score = 0;
  isHighScore = false;
  PlayDecorations(true);
  EffectIn();
  const float wait = static_cast<float>(Data::MATRIX_N - 1) * 0.1f + 1.5f;
  eng::tw::DelayedCall(&object(), wait, [this] { LoadScene(); });
  // The tutorial is played without a banner; it comes when the tutorial ends.
  if (Data::countHelp >= Data::HELP_DONE) eng::service::Ads().ShowBanner();
}

void Manager::EffectIn() {
  auto slideIn = [this] {
    effects::SoundManager::PlaySound("Down", 0.7f);
    if (board) eng::tw::MoveY(board.get(), BOARD_REST_Y, 0.5f).SetEase(eng::tw::Ease::OutBack);
    if (bot) eng::tw::MoveY(bot.get(), BOT_REST_Y, 0.5f).SetEase(eng::tw::Ease::OutBack);
    if (blackOut) blackOut->SetActive(false);
  };
  if (!blackOut) {
    slideIn();
    return;
  }
  blackOut->SetActive(true);
  if (auto* s = blackOut->sprite()) s->tint = eng::Color::Black();
  eng::tw::ColorTo(blackOut.get(), eng::Color(0, 0, 0, 0), 0.5f).OnComplete(slideIn);
}

void Manager::LoadScene() {
  // The tutorial and a resumed game draw from a stream of their own too (a new game seeds
  // its own when it starts).
  game_random::Seed(game_random::LocalSeed());
  Hooks().sendProofs();  // a best game's proof that could not be sent before
  if (!Data::InTutorial()) {
    LoadGameData();
  } else {
    ReadFile();
    SetGuilHand(true);
  }
  loaded_ = true;
  Data::isPauseGame = false;
  Data::isPlayEffect = false;
  ClosePanels();
  if (!Data::Mode().tip.key.empty() && !Data::TipSeen(Data::idTypeGame)) Hooks().tipSetActive(true);
  BlocksIn();
}

// ------------------------------------------------------------------ frame loop

void Manager::OnFrame() {
  if (reviveWaiting_) {
    if (eng::service::Ads().FullScreenShowing()) eng::app::WakeIn(0.1);
    else ClearReviveSquare();
  }
  HandleBackKey();
  HandleTouch();
  HandleDevKeys();
}

// The front-most open panel answers, else the scene's taker (OnCreate).
void Manager::HandleBackKey() {
  if (eng::input::BackPressed()) eng::back_key::Offer();
}

void Manager::HandleTouch() {
  if (isBlockTouched && !blockTouched) {
    // The held piece was taken away (game over, restart): the touch has nothing left to move.
    isBlockTouched = false;
    blockTouched = {};
  }
  if (eng::input::TouchCount() < 1) return;
  const eng::input::Touch touch = eng::input::GetTouch(0);
  const eng::Vec3 p = eng::camera::ScreenToWorld(touch.position);
  using Phase = eng::input::TouchPhase;

  // No piece is picked up while rockets fly: their crosses clear the board first.
  if (touch.phase == Phase::Began && !Data::isPauseGame && !Data::isHaveRocketFly && !OnInterface(p.xy())) {
    if (eng::SceneObject* hit = eng::Raycast(p.xy(), layerMask)) {
      if (hit->tag.find("ButtonSetting") != std::string::npos) {
        PressSettingButton(hit);
      } else if (Block* b = hit->GetComponent<Block>()) {
        isBlockTouched = true;
        blockTouched = eng::ObjRef(hit);
        b->Down(p.xy());
      }
    }
  }
  if (!isBlockTouched) return;
  Block* held = blockTouched ? blockTouched->GetComponent<Block>() : nullptr;
  if (!held) return;
  if (touch.phase == Phase::Moved) {
    held->Drag(p.xy());
  } else if (touch.phase == Phase::Ended || touch.phase == Phase::Canceled) {
    held->Up();
    isBlockTouched = false;
    blockTouched = {};
  }
}

void Manager::PressSettingButton(eng::SceneObject* button) {
  // A press while its own bounce still runs is ignored.
  if (button->LocalScale().y != 1.0f) return;
  effects::SoundManager::PlaySound("btn", 0.6f);
  auto seq = eng::tw::NewSequence(button);
  seq.Append(eng::tw::Scale(button, 1.1f, 0.2f)).Append(eng::tw::Scale(button, 1.0f, 0.2f));
  Hooks().settingClick();
}

void Manager::HandleDevKeys() {
  if (!Data::devKeys) return;
  // Writes the current board and tray in the format that ReadFile loads for the tutorial steps.
  if (eng::input::KeyPressed("t")) SaveFile("help_start_3");
  if (eng::input::KeyPressed("x")) Hooks().showGameOver(true, true);
  if (eng::input::KeyPressed("p")) Hooks().tipSetActive(true);
}

void Manager::SaveRunningGame() {
  // Every finished move (and every revive that leads on) is written at once, so a
  // crash, a kill or a lost display costs at most the move in flight. The check runs once the
  // board has settled (a flying rocket delays it), never for the tutorial's prepared boards,
  // and a mode that keeps no game (hard) keeps none.
  if (!loaded_ || Data::isGameOver || isEndDecided || Data::InTutorial()) return;
  if (!Data::Rules().keepsGame) return;
  SaveGameData();
}

void Manager::OnAppPause(bool paused) {
  // Until the scene has loaded its state there is nothing of the player's to save, and a save
  // would replace the stored game with an empty board.
  if (paused && !Data::isGameOver && !isEndDecided && loaded_) SaveGameData();
}

// ------------------------------------------------------------------ dealing

int Manager::TemplateCountForScore(int s) { return rules::TemplateCountForScore(s); }

void Manager::SpawBlock(int countMax) {
  // The rules' game has dealt the tray; the game after the tutorial is dealt here, before the
  // rules take up its board.
  if (rulesGame && !rulesFromTutorial_) {
    for (int s = 0; s < std::min(countMax, rules::kTraySlots); ++s) {
      const rules::Game::Slot& slot = rulesGame->TraySlot(s);
      if (slot.piece < 0) continue;
      if (Block* b = CreateBlock(slot.piece, s, slot.colour)) blocks.emplace_back(&b->object());
    }
    return;
  }
  for (int s = 0; s < countMax; ++s) {
    const rules::Dealt d = rules::DealPiece(game_random::Game(), score, static_cast<int>(templates.size()));
    if (Block* b = CreateBlock(d.id, s, d.colour)) blocks.emplace_back(&b->object());
  }
}

// Returns null, with nothing added to the tray, for an unknown id, an empty template or an object
// without a Block. The caller has to put the piece into blocks.
Block* Manager::CreateBlock(int id, int idPosInBot, int idTypeJewel) {
  if (id < 0 || id >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(id)]) return nullptr;
  eng::SceneObject* obj = eng::Instantiate(templates[static_cast<size_t>(id)], bot.get());
  Block* b = obj ? obj->GetComponent<Block>() : nullptr;
  if (!b) return nullptr;
  const float s = Data::SCALE_BOT;
  // The piece starts 7 units to the right of its slot and stays there until BlocksIn runs. The
  // clamp protects only the table lookup; the slot number is stored below as given.
  b->SetTransform(Data::POS_BLOCK_BOT[static_cast<size_t>(std::clamp(idPosInBot, 0, 2))] + 7.0f, {s, s, s});
  b->id = id;
  b->idPosInBot = idPosInBot;
  b->idSprite = idTypeJewel;
  b->SetSprites();
  return b;
}

// Safe to repeat for pieces already in place, since the target is the absolute slot position and
// not a distance to travel.
void Manager::BlocksIn() {
  for (Block* b : TrayBlocks())
    eng::tw::LocalMoveX(&b->object(), Data::POS_BLOCK_BOT[static_cast<size_t>(std::clamp(b->idPosInBot, 0, 2))], 0.5f);
}

// Entries whose object has been destroyed stay in the list but are skipped here, so the result can
// be shorter than blocks.
std::vector<Block*> Manager::TrayBlocks() const {
  std::vector<Block*> out;
  for (const auto& ref : blocks)
    if (auto* o = ref.get())
      if (auto* b = o->GetComponent<Block>()) out.push_back(b);
  return out;
}

void Manager::RemoveBlock(const eng::ObjRef& block) {
  // Removes only the list entry and does not destroy the object. A reference that is not in the
  // list changes nothing.
  auto it = std::find(blocks.begin(), blocks.end(), block);
  if (it != blocks.end()) blocks.erase(it);
}

void Manager::CheckAndCreateBlocks(Block* block, int countSpaw) {
  CheckAndCreateBlocks(block ? eng::ObjRef(&block->object()) : eng::ObjRef(), countSpaw);
}

void Manager::CheckAndCreateBlocksLater(Block* block, int countSpaw, float delay) {
  // The delayed call carries a reference because the piece may be destroyed before the delay is
  // over; a raw pointer would then dangle.
  eng::ObjRef ref = block ? eng::ObjRef(&block->object()) : eng::ObjRef();
  eng::tw::DelayedCall(&object(), delay, [this, ref, countSpaw] { CheckAndCreateBlocks(ref, countSpaw); });
}

void Manager::CheckAndCreateBlocks(const eng::ObjRef& block, int countSpaw) {
  RemoveBlock(block);
  moveToSave_ = true;  // written by the end-of-move check, once a flying rocket has landed
  if (Data::InTutorial()) {
    ReadFile();
    SetGuilHand(true);
    BlocksIn();
  } else if (blocks.empty()) {
    SpawBlock(countSpaw);
    BlocksIn();
    // The game after the tutorial goes on from the board the tutorial left, unscored so far.
    if (std::exchange(rulesFromTutorial_, false)) AdoptBoardInRules();
  }
  if (!Data::isHaveRocketFly) CheckAbilitiContinue();
}

void Manager::CheckAbilitiContinue() {
  const bool afterMove = std::exchange(moveToSave_, false);
  if (isEndDecided) return;
  CheckAgainstRules();
  int fits = 0;
  Block* lastFit = nullptr;
  for (Block* b : TrayBlocks()) {
    if (CheckAbilitiBlock(b)) {
      ++fits;
      lastFit = b;
    }
  }
  if (fits == 1) {
    SetUnique(lastFit);
    if (afterMove) SaveRunningGame();
    return;
  }
  if (fits >= 2) {
    if (afterMove) SaveRunningGame();
    return;
  }
  if (score >= 1) {
    if (eng::service::Ads().RewardedReady()) {
      auto& typed = eng::prefs::Typed();
      typed.SetInt(Data::KEY_BEST_SCORE, bestScore);
      typed.DeleteKey(Data::KEY_GAME_DATA);
      typed.DeleteKey(RecordKey());
      typed.DeleteKey(RecordKey() + "Seed");
      typed.Flush();
      Data::isGameOver = true;
      Hooks().showSaveMe();
      return;
    }
    SetTxtEnd(true, true);
    GameOverFunction();
    return;
  }
  // Stuck before anything scored (a board no play leads to: a saved game made by hand): three
  // more pieces join the tray. The rules' game has no such move and no tray of more than three
  // slots, so the board plays this game on by itself from here.
  rulesGame.reset();
  SpawBlock(3);
  for (Block* b : TrayBlocks()) CheckAbilitiBlock(b);
  if (afterMove) SaveRunningGame();
}

// Tries the free cells as the piece's position, row by row, and stops at the first fit. The answer
// is also shown on the piece through SetColors, so calling this is more than a query.
bool Manager::CheckAbilitiBlock(Block* block) {
  const Cells* cells = Cells::instance;
  if (!block || !cells) return false;
  for (int i = 0; i < Data::MATRIX_N; ++i) {
    for (int j = 0; j < Data::MATRIX_N; ++j) {
      if (!cells->IsActiveCell(i, j) && block->CheckAbilitiInMatrixBlock(i, j)) {
        block->SetColors(true);
        return true;
      }
    }
    block->SetColors(false);
  }
  return false;
}

// Marks the landing cells only when the piece has exactly one position. Counting stops at the
// second: fits at (2,3) and (5,0) give a count of 2 and no marker.
void Manager::SetUnique(Block* block) {
  Cells* cells = Cells::instance;
  if (!block || !cells) return;
  int count = 0;
  int ai = 0, aj = 0;
  for (int i = 0; i < Data::MATRIX_N && count <= 1; ++i) {
    for (int j = 0; j < Data::MATRIX_N && count <= 1; ++j) {
      if (cells->IsActiveCell(i, j) || !block->CheckAbilitiInMatrixBlock(i, j)) continue;
      ++count;
      ai = i;
      aj = j;
    }
  }
  if (count == 1) cells->SetUnique(block->GetMatrixWorld(ai, aj));
}

// ------------------------------------------------------------------ the game record

std::string Manager::RecordKey() { return Data::KEY_GAME_DATA + "Record"; }
std::string Manager::BestRecordKey() { return Data::KEY_BEST_SCORE + "Record"; }

void Manager::SeedNewGame() {
  Hooks().sendProofs();  // the last game's proof, if it has one, now that it is final
  const std::optional<ServerSeed> server = Hooks().takeServerSeed(Data::idTypeGame);
  game_random::Seed(server ? server->value : game_random::LocalSeed());
  recordToken = server ? server->token : "";
  // The tutorial's rules go on from each step's layout (ReadFile).
  if (!Data::InTutorial()) StartRulesGame();
}

void Manager::StartRecord(int hardLayout) {
  record = rules::GameRecord{Data::idTypeGame, game_random::GameSeed(), hardLayout, {}};
  recording = !Data::InTutorial();
}

void Manager::ResumeRecord(int savedScore, const std::vector<std::pair<int, int>>& savedTray) {
  recording = false;
  recordToken.clear();
  auto& typed = eng::prefs::Typed();
  const auto stored = rules::GameRecord::FromText(typed.GetString(RecordKey(), ""));
  if (!stored || stored->mode != Data::idTypeGame) return;
  const rules::ReplayResult r = rules::Replay(*stored, GameRuleData());
  if (!r.ok || r.score != savedScore) return;
  for (auto [slot, id] : savedTray)
    if (slot < 0 || slot >= rules::kTraySlots || r.tray[slot] != id) return;
  record = *stored;
  recording = true;
  recordToken = typed.GetString(RecordKey() + "Seed", "");
  game_random::Resume(stored->seed, r.stream);
  if (Data::Rules().clock && TimeCount::instance) TimeCount::instance->steps = r.clockSteps;
}

void Manager::RecordPlacement(int slot, int row, int column) {
  if (!recording) return;
  rules::GameRecord::Entry e{rules::GameRecord::Kind::Place, slot, row, column, 0};
  if (Data::Rules().clock && TimeCount::instance) e.clockSteps = TimeCount::instance->steps;
  record.entries.push_back(e);
}

void Manager::RecordRevive() {
  if (recording) record.entries.push_back({rules::GameRecord::Kind::Revive});
}

// ------------------------------------------------------------------ score

namespace {
// Score arithmetic stops at the largest 32-bit score instead of wrapping into a negative one.
int SaturatedScore(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void Manager::SetScore(int points) {
  // The sum is made in 64 bits before it is clamped: 2147483600 plus 100 becomes 2147483647. The
  // argument is added to the score, so restoring a saved score relies on score being 0 beforehand.
  score = SaturatedScore(static_cast<int64_t>(score) + points);
  Hooks().hudSetScore(score);
  if (score > bestScore) {
    isHighScore = true;
    bestScore = score;
    Hooks().hudSetBest(bestScore);
  }
}

void Manager::SynchronizedBestScore(int best) {
  // Takes the given value without comparing, so it can also lower the best score; isHighScore
  // stays as it was.
  bestScore = best;
  Hooks().hudSetBest(bestScore);
}

void Manager::EffectScore() {
  Hooks().gameOverSetScore(score);
  Hooks().gameOverSetBest(bestScore);
}

void Manager::Postx2Reward() {
  Hooks().hideX2Button();
  if (recording) record.entries.push_back({rules::GameRecord::Kind::Double});
  score = SaturatedScore(2 * static_cast<int64_t>(score));
  if (score > bestScore) {
    bestScore = score;
    eng::prefs::Typed().SetInt(Data::KEY_BEST_SCORE, bestScore);
    if (recording) eng::prefs::Typed().SetString(BestRecordKey(), record.ToText());
    eng::prefs::Typed().Flush();  // the game is over: nothing else would write it out
    Hooks().hudSetBest(bestScore);
  }
  // The HUD stands behind the panel and shows the game's score: the doubled one now.
  Hooks().hudSetScore(score);
  EffectScore();
}

// ------------------------------------------------------------------ special pieces

void Manager::ShowNewItems() {
  if (!rulesGame) {
    CreateBomb();
    CreateRocket();
    CreateAddTime();
    return;
  }
  Cells& cells = eng::Required(Cells::instance);
  for (const rules::Outcome::Item& it : rulesGame->outcome().items) {
    if (it.status == cell_status::Bomb) {
      if (Cell* c = cells.CellAt(it.i, it.j)) c->SetStatus(cell_status::Bomb);
      cells.CreateBomb(it.i, it.j, it.count);
      effects::SoundManager::PlaySound("boomActive", 1.0f);
    } else if (it.status == cell_status::Rocket) {
      cells.CreateRocket(it.i, it.j);
    } else if (it.status == cell_status::AddTime) {
      cells.CreateAddTime(it.i, it.j, it.count);
    }
  }
  countStep = rulesGame->countStep();
}

void Manager::CreateBomb() {
  if (!Data::Rules().bombs) return;
  if (countStep < std::numeric_limits<int>::max()) countStep += 1;
  if (countStep >= rules::kBombArmAfter && eng::Required(Cells::instance).SetActiveBomb()) {
    effects::SoundManager::PlaySound("boomActive", 1.0f);
    countStep = 0;
  }
}

void Manager::CreateRocket() {
  const int tries = rules::RocketTries(game_random::Game());
  if (tries > 0 && Cells::instance) Cells::instance->SetActiveRocket(tries);
}

void Manager::CreateAddTime() {
  if (!Data::Rules().clock) return;
  const int tries = rules::MarkerTries(game_random::Game());
  if (tries > 0 && Cells::instance) Cells::instance->SetActiveAddTime(tries);
}

void Manager::CheckBomb() {
  if (!Data::Rules().bombs || !Cells::instance) return;
  if (rulesGame) {
    // The counters and the explosion are the rules'; the bombs on the board show them.
    countStep = rulesGame->countStep();
    if (!board_items::ShowBombs(rulesGame->outcome())) return;
  } else if (!Cells::instance->CheckExplose()) {
    return;
  }
  effects::SoundManager::PlaySound("boomBreak", 1.0f);
  isEndDecided = true;
  SetTxtEnd(true, false);
  Data::isPauseGame = true;
  eng::tw::DelayedCall(&object(), 1.0f, [this] { GameOverFunction(); });
}

// ------------------------------------------------------------------ presentation

const char* Manager::HelpCaption(int step) {
  static constexpr const char* kCaptions[] = {
      "Drag the piece onto the glowing cells",
      "Fill the row to clear it",
      "Fill two rows at once for more",
      "Now find where this piece fits",
  };
  return step >= 0 && step < 4 ? kCaptions[step] : nullptr;
}

namespace {
void SetCaption(eng::SceneObject* caption, const std::string& words) {
  eng::SceneObject* label = caption ? caption->FindChild("HelpCaptionText") : nullptr;
  if (!label || !label->text()) return;
  if (label->text()->text == words && caption->ActiveSelf()) return;  // the same step again
  label->text()->text = words;
  // One line across the plate: a long step's words are drawn smaller.
  constexpr float kSize = 0.34f, kRoom = 5.8f;
  const float width = eng::TextWidth(words, kSize, label->text()->bold);
  // Text wider than the room shrinks in proportion: a width of 7.25 gives 0.34 * 5.8 / 7.25 =
  // 0.272.
  label->text()->size = width > kRoom ? kSize * kRoom / width : kSize;
  caption->SetActive(true);
  caption->SetLocalScale(0.85f);
  eng::tw::Scale(caption, 1.0f, 0.25f).SetEase(eng::tw::Ease::OutBack).SetRealtime();
}
}  // namespace

void Manager::ShowHelpCaption() {
  if (!helpCaption) return;
  if (const char* words = HelpCaption(Data::countHelp)) {
    SetCaption(helpCaption.get(), words);
  } else {
    helpCaption->SetActive(false);
  }
}

void Manager::TutorialComplete() {
  SetGuilHand(false);
  SetCaption(helpCaption.get(), "Well done!");
  if (helpCaption) {
    eng::SceneObject* caption = helpCaption.get();
    eng::tw::DelayedCall(caption, WELL_DONE_SECONDS, [caption] { caption->SetActive(false); });
  }
  eng::service::Ads().ShowBanner();  // none during the tutorial
}

void Manager::SetGuilHand(bool is_active) {
  if (!guid_hand) return;
  // The hand has a path for the four tutorial steps only.
  if (!Data::InTutorial()) is_active = false;
  // The old loop has to stop first, or two sequences would pull the hand towards different places.
  mySequence.Kill();
  if (is_active) {
    const HandStep& step = kHandSteps[std::clamp(Data::countHelp, 0, Data::HELP_DONE - 1)];
    guid_hand->SetPosition(step.start);
    guid_hand->SetLocalScale(0.6f);
    auto seq = eng::tw::NewSequence(guid_hand.get());
    // One round takes 3.3 s: the hand grows as if pressing, travels, grows again at the target and
    // rests before the loop restarts.
    seq.AppendInterval(0.2f)
        .Append(eng::tw::Scale(guid_hand.get(), 1.0f, 0.3f))
        .AppendInterval(0.3f)
        .Append(eng::tw::Move(guid_hand.get(), step.target, 1.0f))
        .AppendInterval(0.5f)
        .Append(eng::tw::Scale(guid_hand.get(), 1.2f, 0.3f))
        .AppendInterval(0.7f);
    mySequence = seq.AsTween();
    mySequence.SetEase(eng::tw::Ease::Linear).SetLoops(-1, eng::tw::LoopType::Restart);
  }
  guid_hand->SetActive(is_active);
  // Hiding the hand during a step leaves the step's words on screen; once the tutorial is over the
  // same call takes them away.
  if (is_active || !Data::InTutorial()) ShowHelpCaption();
}

void Manager::SetTxtEnd(bool isActive, bool isNoMove) {
  if (!spriteEnd) return;
  auto pulse = [this](std::function<void()> then) {
    auto seq = eng::tw::NewSequence(spriteEnd.get());
    seq.Append(eng::tw::Scale(spriteEnd.get(), 2.0f, 0.2f)).Append(eng::tw::Scale(spriteEnd.get(), 1.0f, 0.2f));
    if (then) seq.AppendCallback(std::move(then));
  };
  if (isActive) {
    const int caption = isNoMove ? 0 : Data::Rules().ruleEndCaption;
    if (auto* s = spriteEnd->sprite(); s && effects::MyResources::instance) {
      s->image = effects::MyResources::instance->endsName[static_cast<size_t>(caption)];
      s->size = {kCaptionWidth, kCaptionWidth / effects::ArtAspect(s->image)};
    }
    spriteEnd->SetLocalScale(1.0f);
    spriteEnd->SetActive(true);
    eng::tw::DelayedCall(spriteEnd.get(), 0.5f, [pulse] { pulse(nullptr); });
  } else {
    eng::SceneObject* caption = spriteEnd.get();
    pulse([caption] { caption->SetActive(false); });
  }
}

void Manager::PlayDecorations(bool isPlay) {
  for (eng::SkeletonPlayer* deco : {decorationBottom.get(), decorationTop.get()}) {
    if (!deco) continue;
    if (isPlay) {
      deco->freeze = false;
      deco->SetAnimation(0, "animation", false);
      deco->onComplete = [deco](const std::string&) { deco->freeze = true; };
    } else {
      deco->freeze = true;
    }
  }
}

}  // namespace block
