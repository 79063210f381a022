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

}  // namespace trijet
