#include "app/options.h"

#include <algorithm>
#include <array>

#include "console/text_limits.h"
#include "controls/key_card.h"
#include "records/kept_sessions.h"
#include "records/replay_keys.h"

namespace trijet {
namespace {

constexpr std::size_t kOptionColumn = 27;  // "  trijet --list-stations" and two blanks

constexpr std::array kOptions{
    OptionRow{"", "fly in this terminal (80x25 or larger)"},
    OptionRow{"--script FILE", "run headless from a script ('-': stdin) or a link"},
    OptionRow{"--replay FILE", "play a recording (a file or a link) in this terminal"},
    OptionRow{"--debrief FILE", "grade each landing of a recording (a file or a link)"},
    OptionRow{"--card OUT.svg", "with --debrief: also draw the last landing's card"},
    OptionRow{"--last [N]", "with --replay, --debrief: the Nth newest kept session"},
    OptionRow{"--practice [NAME]", "list the ready approaches, or play one and fly on"},
    OptionRow{"--log FILE", "also log each frame of every flight to FILE, as CSV"},
    OptionRow{"--record FILE", "write the run to FILE as a script that replays it"},
    OptionRow{"--sound MODE", "the beep: bell (default), tone (sound card) or off"},
    OptionRow{"--no-logbook", "fly without adding the flights to the logbook"},
    OptionRow{"--logbook", "print the logbook: every flight flown in the terminal"},
    OptionRow{"--list-stations", "print the radio stations as CSV, for scripts/plot"},
    OptionRow{"--list-runways", "print the runways as CSV, for scripts/plot"},
    OptionRow{"--help", "this text"},
    OptionRow{"--version", "the version"},
};

// The options that end the command line's work at once.
struct ActionOption {
    std::string_view name;
    Options::Action action;
};
// -h has no row in kOptions, so it works without being listed.
constexpr std::array kActions{
    ActionOption{"--help", Options::Action::Help},
    ActionOption{"-h", Options::Action::Help},
    ActionOption{"--version", Options::Action::Version},
    ActionOption{"--list-stations", Options::Action::ListStations},
    ActionOption{"--list-runways", Options::Action::ListRunways},
    ActionOption{"--logbook", Options::Action::Logbook},
};

// The options that switch something off.
struct FlagOption {
    std::string_view name;
    bool Options::*flag;
};
constexpr std::array kFlags{
    FlagOption{"--no-logbook", &Options::noLogbook},
};

// The options that name a file.
struct FileOption {
    std::string_view name;
    // A member pointer lets one loop fill whichever path the matched name belongs to. Null means
    // not given yet, which is how a repeat is noticed.
    const char* Options::*path;
};
constexpr std::array kFileOptions{
    FileOption{"--script", &Options::scriptPath},
    FileOption{"--log", &Options::logPath},
    FileOption{"--record", &Options::recordPath},
    FileOption{"--replay", &Options::replayPath},
    FileOption{"--debrief", &Options::debriefPath},
    FileOption{"--card", &Options::cardPath},
};

// The options whose file may be a kept session.
constexpr std::array<std::string_view, 2> kTakeLast{"--replay", "--debrief"};
constexpr char kLastMark[] = "--last";

bool allDigits(std::string_view text) {
    return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text(a);
    text.append(b).append(c);
    return text;
}

}  // namespace

std::span<const OptionRow> optionTable() { return kOptions; }

const char* lastSessionMark() { return kLastMark; }

void printUsage(std::ostream& out) {
    out << "Usage: trijet [OPTION]...\n\n";
    for (const OptionRow& o : kOptions) {
        std::string line = "  trijet";
        if (!o.option.empty()) line.append(" ").append(o.option);
        line.append(line.size() < kOptionColumn ? kOptionColumn - line.size() : 1, ' ');
        out << line << o.meaning << "\n";
    }
    out << keyCardText() << replayKeysText();
}

ParsedOptions parseOptions(std::span<char* const> args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    auto fail = [&parsed](std::string what) {
        parsed.error = std::move(what);
        return parsed;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        bool known = false;
        for (const ActionOption& a : kActions) {
            if (arg != a.name) continue;
            o.action = a.action;
            return parsed;
        }
        for (const FileOption& f : kFileOptions) {
            if (arg != f.name) continue;
            if (!hasValue) return fail(concat(f.name, " needs a file name"));
            if (o.*f.path) return fail(concat(f.name, " given twice"));
            const bool takesLast = std::find(kTakeLast.begin(), kTakeLast.end(), f.name) != kTakeLast.end();
            if (takesLast && std::string_view(args[i + 1]) == "--last") {
                // Never a file named "--last" ("./--last" is one): a kept session, the newest
                // unless a number follows.
                ++i;
                if (o.lastSession != 0) return fail("--last given twice");
                o.lastSession = 1;
                if (i + 1 < args.size() && allDigits(args[i + 1])) {
                    o.lastSession = std::stoi(args[++i]);
                    if (o.lastSession < 1 || o.lastSession > kKeptSessions) {
                        return fail(concat("--last takes 1 to ", std::to_string(kKeptSessions), ", not ").append(args[i]));
                    }
                }
                o.*f.path = kLastMark;
            } else {
                o.*f.path = args[++i];
            }
            known = true;
        }
        for (const FlagOption& f : kFlags) {
            if (arg != f.name) continue;
            if (o.*f.flag) return fail(concat(f.name, " given twice"));
            o.*f.flag = true;
            known = true;
        }
        if (known) continue;
        if (arg == "--practice") {
            // Without a name (nothing follows, or an option does) it lists the approaches.
            if (!hasValue || args[i + 1][0] == '-') {
                o.action = Options::Action::ListPractice;
                return parsed;
            }
            if (o.practiceName) return fail("--practice given twice");
            o.practiceName = args[++i];
            continue;
        }
        if (arg == "--sound") {
            if (!hasValue) return fail("--sound needs bell, tone or off");
            if (o.sound) return fail("--sound given twice");
            o.sound = soundModeNamed(args[++i]);
            if (!o.sound) return fail(concat("--sound takes bell, tone or off, not '", visibleText(args[i]), "'"));
            continue;
        }
        if (arg == "--last") return fail("--last goes after --replay or --debrief");
        return fail(concat("unknown option '", visibleText(arg), "'"));
    }
    if (o.scriptPath && o.replayPath) return fail("--script and --replay cannot go together");
    if (o.practiceName && (o.scriptPath || o.replayPath)) {
        return fail(concat("--practice and ", o.scriptPath ? "--script" : "--replay", " cannot go together"));
    }
    if (o.cardPath && !o.debriefPath) return fail("--card goes only with --debrief");
    // A debrief plays its recording and writes nothing else.
    if (o.debriefPath) {
        for (const FileOption& f : kFileOptions) {
            if (f.path != &Options::debriefPath && f.path != &Options::cardPath && o.*f.path) return fail(concat("--debrief and ", f.name, " cannot go together"));
        }
        if (o.practiceName) return fail("--debrief and --practice cannot go together");
    }
    return parsed;
}

}  // namespace trijet
