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

// The counted passes of the machine's wait under way that have gone by (0 while it waits for a
// key): how far into that wait the program stands when the page asks between two of its calls.
long browserWaitPassesGone();

// The machine's wait for a key returns, with no key, once the page has ended its sleep: the page
// asked for something else (a frame picked on a replay's timeline).
void browserWakeWithoutKey();

// The page's exports: the dump of the screen for the page's tests (the text of the headless
// `dump`), a glyph of the character set, a key typed (0 not ours, 1 taken, 2 taken and the
// machine's sleep to end now), the blink's half period in milliseconds.
extern "C" {
const char* trijet_dump();
const char* trijet_glyph(int code);
int trijet_key(const char* key);
int trijet_blink_ms();
}

}  // namespace trijet
