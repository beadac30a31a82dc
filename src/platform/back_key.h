#pragma once
// The back key's one model, for both games: a stack of takers. Each open panel, popup or screen
// that answers the back key is a taker while it is open; a press is offered to the front-most
// first, which closes itself (or does what the key means there: goes back, quits), keeps the key
// without doing anything, or lets it go on to the taker under it. A scene's own answer (open the
// pause panel, go back a screen, quit) is a taker of the scene layer, always under the panels.
// Takers belong to the scene: a scene load clears them all.
#include <functional>

namespace eng::back_key {

enum class Answer {
  Closes,  // acted on the key (closed, went back, quit): nobody under it hears it
  Keeps,   // took the key and did nothing with it
  GoesOn,  // did not take it: the taker under it answers
};

enum class Layer { Scene, Panel };

using Taker = std::function<Answer()>;

// Puts the taker of `owner` on top of its layer (taking it from where it was if it was open
// already). `id` is what the panel is known by (the block game's popup ids, `dump`), 0 for none.
void Open(const void* owner, int id, Taker taker, Layer layer = Layer::Panel);
void Close(const void* owner);  // nothing when it is not open
bool IsOpen(const void* owner);
void ClosePanels();  // every taker of the panel layer
void Reset();        // every taker (a scene load, the engine's end)

// The id of the front-most taker of the panel layer, 0 when none is open.
int TopPanelId();

// Offers one press to the takers, front-most first; true when one took it.
bool Offer();

}  // namespace eng::back_key
