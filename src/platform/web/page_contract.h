#pragma once
// What the page and its module say to each other, in one list. The module imports the page's
// functions: each pageX below calls Module.trijetPage.x (page/page.js), its JavaScript an EM_JS
// where it is used (browser_machine.cpp, app/web_main.cpp). The page calls the module's exports as Module._trijet_x: cmake/web.cmake
// exports the trijet_ functions declared here, read from these lines, and tests/web/unit holds
// the page's scripts to both halves. Every time is in milliseconds of the page's clock:
// performance.now() less the time held (a hidden tab, a cockpit without the keyboard).
#include <emscripten/em_macros.h>

#include <cstdint>

extern "C" {

// ---- The page's side (imports), each declared as its EM_JS declares it ----

void pageDraw(const uint8_t* cells, int cursorRow, int cursorColumn, int cursorShown) EM_IMPORT(pageDraw);
double pageNow() EM_IMPORT(pageNow);
// Sleeps until `deadline` or, with untilKey, until a key comes: the one wait, through Asyncify.
void pageSleep(double deadline, int untilKey) EM_IMPORT(__asyncjs__pageSleep);
void pageTone() EM_IMPORT(pageTone);
int pageClockSeconds() EM_IMPORT(pageClockSeconds);
// The recording the page was given, as its bytes (and their count in `size`); 0 when none.
char* pagePlayback(int* size) EM_IMPORT(pagePlayback);
// A played recording has ended: "" when it played through, else why it stopped.
void pagePlayed(const char* problem) EM_IMPORT(pagePlayed);
// Whether the recording is a ready approach (held at its end).
int pagePractice() EM_IMPORT(pagePractice);
void pageTimeline(const char* json) EM_IMPORT(pageTimeline);          // {frames, touchdowns}
void pageReplayStatus(const char* json) EM_IMPORT(pageReplayStatus);  // replayStatusJson
void pageTakenOver() EM_IMPORT(pageTakenOver);
void pageTakenOverEnded() EM_IMPORT(pageTakenOverEnded);
// The debrief has closed a landing: its card can be had.
void pageLanded() EM_IMPORT(pageLanded);
// The debrief closed, or the one a replay has come to (records/debrief_json.h: debriefJson).
void pageDebriefed(const char* json) EM_IMPORT(pageDebriefed);
// Where the replay of the recording given starts: 0 from the start; else held at *frame (a
// flight's own frame number) of the recording's flight *flight (0: any), and 2 when the controls
// are handed over there, 1 when not.
int pageStart(int* frame, int* flight) EM_IMPORT(pageStart);

// ---- The module's side (exports) ----

// The browser machine (browser_machine.cpp): the screen as the headless `dump` prints it (for the
// page's tests), a glyph of the character set, a key typed (0 not ours, 1 taken, 2 taken and the
// machine's sleep to end now), the blink's half period.
const char* trijet_dump();
const char* trijet_glyph(int code);
int trijet_key(const char* key);
int trijet_blink_ms();

// The page's program (app/web_main.cpp).
const char* trijet_recording_problem(char* bytes, int size);
double trijet_recording_bytes();
// The recording as it would end now, made in the module's memory (1; 0 when no run is being
// recorded, the recording as written); its bytes then, held until the next call. The flight log's
// bytes, as written so far. Read at once: the heap may move at the module's next call.
int trijet_recording_to_now();
const char* trijet_recording_now_data();
double trijet_recording_now_size();
const char* trijet_flight_log_data();
double trijet_flight_log_size();
const char* trijet_page_keys();
const char* trijet_page_words();
int trijet_flying();
int trijet_seek(double index);
const char* trijet_practice_list();
const char* trijet_replay_keys();
const char* trijet_landing_card();

}  // extern "C"
