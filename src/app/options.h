#pragma once
// The command line: the options --help lists and the manual page describes, and what they ask for.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_sound.h"

namespace trijet {

struct OptionRow {
    std::string_view option;   // "--script FILE"
    std::string_view meaning;
};

std::span<const OptionRow> optionTable();

// The usage text of --help: synopsis, options and the whole key card.
void printUsage(std::ostream& out);

struct Options {
    enum class Action { Fly, Help, Version, ListStations, ListRunways, Logbook, ListPractice };
    Action action = Action::Fly;
    const char* scriptPath = nullptr;
    const char* logPath = nullptr;
    const char* recordPath = nullptr;
    const char* replayPath = nullptr;
    const char* debriefPath = nullptr;   // a recording to play headless and debrief
    const char* cardPath = nullptr;      // with it: where the last landing's card goes, as SVG
    const char* practiceName = nullptr;  // a ready approach, by the name --practice lists
    std::optional<SoundMode> sound;
    bool noLogbook = false;
    // `--replay --last [N]`, `--debrief --last [N]`: that option's FILE is the Nth newest session
    // kept (from 1), marked by lastSessionMark() in its place.
    int lastSession = 0;
};

// What --last puts where its option's file name would be: no name a command line can give.
const char* lastSessionMark();

// The options of argv[1..]; a wrong one gives the one line that says why, for standard error.
struct ParsedOptions {
    Options options;
    std::string error;
};
ParsedOptions parseOptions(std::span<char* const> args);

}  // namespace trijet
