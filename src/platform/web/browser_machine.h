#pragma once
// The browser machine: the page's canvas, keys and sound, in real time. Built with Emscripten: its
// waits return to the browser through Asyncify and come back when their time is up, so the
// program's frame loop runs unchanged inside the page.
#include <functional>

#include "console/console.h"

namespace trijet {

// Runs `program` in the page with the browser machine. Returns when the program quits (a played
// recording that has ended).
int runInBrowser(Console& con, const std::function<void()>& program);
// The same with the page's keys going to `keys` instead of the program's (a replay's viewer).
int runInBrowser(Console& con, KeyboardBuffer& keys, const std::function<void()>& program);

// The page's exports: the dump of the screen for the page's tests (the text of the headless
// `dump`), a glyph of the character set, a key typed.
extern "C" {
const char* trijet_dump();
const char* trijet_glyph(int code);
int trijet_key(const char* key);
}

}  // namespace trijet
