#pragma once
// The game scene's controller: brings the board and the tray on screen, starts a new game or
// resumes the saved one, runs the first-run tutorial, turns touches into picking up, dragging
// and dropping pieces, deals new pieces, decides after every move whether the game goes on,
// asks for special pieces, keeps the score, and runs the end of a game (revive offer,
// game-over sequence, double score, replay, restart). It saves the game after every move that
// leaves it running and when the application goes to the background.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/skeleton.h"
#include "platform/tween.h"
#include "rules/game.h"
#include "rules/game_record.h"

namespace block {

class Block;
struct GameData;

class Manager : public eng::Component {
 public:
  static inline Manager* instance = nullptr;

  // --- state
  std::vector<eng::ObjRef> blocks;  // tray pieces, in the order they were added
  int score = 0;
  int bestScore = 0;
  bool isHighScore = false;
  int countStep = 0;  // bomb mode: placements without a clear since the last bomb
  // A bomb went off or the clock ran out: the game ends after that caption, whatever the tray
  // holds, so the end-of-move check offers no revive and shows no no-moves caption, and
  // nothing is saved for a later resume.
  bool isEndDecided = false;
  bool isBlockTouched = false;
  eng::ObjRef blockTouched;
  // The record of the game in progress (seed, mode, layout, moves), kept while `recording`:
  // a game started here is recorded; the tutorial and a resumed game whose record does not
  // replay to its saved state are not.
  rules::GameRecord record;
  bool recording = false;
  std::string recordToken;  // the server's token for the record's seed; empty: a local seed

  // --- set by the scene
  std::vector<eng::Template> templates;  // piece templates by id
  uint32_t layerMask = 0;
  eng::ObjRef board;
  eng::ObjRef bot;
  eng::ObjRef boomLayer;
  eng::ObjRef guid_hand;
  eng::ObjRef blackOut;
  eng::ObjRef spriteEnd;
  eng::ObjRef helpCaption;  // the tutorial's words, on a plate between the score and the board
  // The board frame's corner decorations (objects of the board, not of the manager).
  eng::CompRef<eng::SkeletonPlayer> decorationTop;
  eng::CompRef<eng::SkeletonPlayer> decorationBottom;
  eng::tw::Tween mySequence;

  // Resting and off-screen heights of the board and the tray.
  static constexpr float BOARD_REST_Y = 1.1f;
  static constexpr float BOT_REST_Y = -4.04f;
  static constexpr float BOARD_OUT_Y = 12.0f;
  static constexpr float BOT_OUT_Y = -8.0f;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnDestroyed() override;

  // --- pieces and the end-of-move check
  void SpawBlock(int countMax);
  Block* CreateBlock(int id, int idPosInBot, int idTypeJewel);
  void BlocksIn();
  void CheckAndCreateBlocks(Block* block, int countSpaw);
  void CheckAndCreateBlocks(const eng::ObjRef& block, int countSpaw);
  // The tutorial's step: the same after `delay` seconds of real time.
  void CheckAndCreateBlocksLater(Block* block, int countSpaw, float delay);
  void RemoveBlock(const eng::ObjRef& block);
  void CheckAbilitiContinue();
  bool CheckAbilitiBlock(Block* block);
  void SetUnique(Block* block);
  std::vector<Block*> TrayBlocks() const;  // live tray pieces, in list order
  static int TemplateCountForScore(int score);

  // --- the game record
  void StartRecord(int hardLayout);
  // A hard game's layout, drawn from the game's stream and put on the board (the last one's
  // stones go); kNoLayout in the other modes.
  int DealLayout();
  void RecordPlacement(int slot, int row, int column);
  void RecordRevive();
  // Seeds the game's stream for a new game: a server seed when one is in stock, else a local one.
  void SeedNewGame();
  // The key of the record kept with the saved game, and of the mode's best game's record (and,
  // beside it with "Seed" after it, the server token of that record's seed).
  static std::string RecordKey();
  static std::string BestRecordKey();
  // Takes up the stored record of the resumed game `saved` when it replays to the same score and
  // tray; otherwise the game is played on unrecorded.
  void ResumeRecord(int savedScore, const std::vector<std::pair<int, int>>& savedTray);

  // --- the rules' game, kept in step with the board (manager_rules.cpp). It decides nothing
  // yet: every end-of-move check compares the board with it and logs where they part.
  std::optional<rules::Game> rulesGame;
  void StartRulesGame();  // a new game from the stream's seed, dealt and laid out as the board
  // A resumed game or a tutorial step: the rules go on from the saved board and the stream.
  void GoOnInRules(const GameData& saved, bool withAddTime);
  // The rules go on from the board as it stands (the game after the tutorial, or after a
  // tutorial step that could not be shown).
  void AdoptBoardInRules();
  void PlaceInRules(int slot, int row, int column);
  void ClockInRules(int steps, bool timeUp);  // the board's clock took step `steps`
  void ReviveInRules();
  void DeclineInRules();
  void CheckAgainstRules();

  // --- score
  void SetScore(int points);
  void SynchronizedBestScore(int best);
  void EffectScore();
  void Postx2Reward();

  // --- special pieces
  // After a placement that cleared nothing: the items the rules put down appear.
  void ShowNewItems();
  void CreateBomb();
  void CreateRocket();
  void CreateAddTime();
  void CheckBomb();

  // --- presentation
  void SetGuilHand(bool is_active);
  void SetTxtEnd(bool isActive, bool isNoMove);
  // The tutorial's caption for its current step; "Well done!" once the last step is placed,
  // until the game proper deals its pieces WELL_DONE_SECONDS later.
  void ShowHelpCaption();
  void TutorialComplete();
  static constexpr float WELL_DONE_SECONDS = 1.8f;
  static const char* HelpCaption(int step);  // null past the last step
  void PlayDecorations(bool isPlay);

  // --- end of a game, restart, replay
  void GameOverFunction();
  void SaveMeEat();
  void ResetButton();
  void RePlayButton();
  void ResumeButton();

  // --- saved game and tutorial layouts
  void SaveGameData();
  // The same record after a move that leaves the game running.
  void SaveRunningGame();
  void LoadGameData();
  void ReadFile();
  void SaveFile(const std::string& name);
  std::string GameDataJson(bool withTime) const;

  // The scene's state has been loaded (saved game, new game or tutorial step): before it, the
  // board and tray are not yet the game's, and nothing is saved over the stored game.
  bool Loaded() const { return loaded_; }

 private:
  void EffectIn();
  void LoadScene();
  void ResetGame(bool isNow);
  void ResetStart();
  void ClearTray();
  void HandleBackKey();
  void HandleTouch();
  void HandleDevKeys();
  void PressSettingButton(eng::SceneObject* button);
  void StartNewGame();
  // Keeps untrusted stored text under another key, so that it is never silently lost.
  void KeepAside(const std::string& text, const std::string& why);

  bool loaded_ = false;
  bool gameOverStarted_ = false;
  bool moveToSave_ = false;     // a move or a revive finished; the end-of-move check saves it
  bool reviveWaiting_ = false;  // a revive granted under its advert: the square clears after it
  void ClearReviveSquare();
  bool rulesFromTutorial_ = false;  // the rules' game is a tutorial step's
};

}  // namespace block
