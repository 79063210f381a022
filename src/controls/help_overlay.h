#pragma once
// The key card as F1 shows it in flight: drawn over a copy of the screen, which the terminal
// shows until the next key and then puts the real screen back; so does the page.
#include "console/text_screen.h"

namespace trijet {

// Who shows the card: a page has no Ctrl-C, so its card leaves out the keys only a terminal has.
enum class CardReader { Terminal, Page };

// Covers the whole screen: a title line, the card's in-flight sections in two columns, and a
// line that says how to go back.
void drawHelpOverlay(TextScreen& t, CardReader reader = CardReader::Terminal);

}  // namespace trijet
