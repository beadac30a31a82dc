#pragma once
// The few things the game tells the page or asks of it (page/index.html listens).
#include <string>

namespace eng::web::page {

void OpenInNewTab(const std::string& url);
// The page's visibilitychange and pagehide reach tessera_page_hidden; the sound is suspended
// while the page is hidden and resumed when it shows again.
void ListenToVisibility();
void TellFirstFrame();               // Module.tesseraFirstFrame: performance.now() of the first drawn frame
void TellClosed();                   // the game quit: the page says so and offers a reload
void TellFrameTook(double seconds);  // kept in Module.tesseraFrameTimes when the page asks

}  // namespace eng::web::page
