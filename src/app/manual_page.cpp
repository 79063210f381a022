#include "app/manual_page.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "app/options.h"
#include "app/version.h"
#include "console/text_limits.h"
#include "controls/key_card.h"
#include "records/replay_keys.h"

namespace trijet {
namespace {

// Rows are plain text, not roff: characters such as the dash in "0–59" are escaped only when the
// page is printed. The command's first word is set bold and the rest italic, so a single space
// must separate the two. The limits quoted in the wording (15 keys, 1000000000 passes) are typed
// by hand and do not follow a change in the code that reads scripts.
constexpr std::array kScriptCommands{
    ScriptCommandRow{"clock S",
                     "the time of day's seconds read S (0–59) from now on (at the head of the script: from the "
                     "start), which fixes every random draw"},
    ScriptCommandRow{"type KEY…",
                     "types the keys at once, the next time the program looks at the keyboard with nothing "
                     "pending: a letter or digit, Up, Down, Left, Right, Space, Enter, Backspace, PgUp, PgDn, "
                     "Home, End, Ins, Del, Pad5, Pad* (the keypad's), Tab, Esc, F1 to F10, Quote (the double "
                     "quote), or a double-quoted string (\"30\"); at most 15 keys"},
    ScriptCommandRow{"press KEY…",
                     "strikes the keys at this moment, whatever is pending, as a recording does where a key "
                     "came while others waited; a key that finds 15 pending is lost"},
    ScriptCommandRow{"wait N", "lets N counted passes go by (1900 make a second; N up to 1000000000)"},
    ScriptCommandRow{"frame N", "runs until frame N of the flight is in its pacing wait"},
    ScriptCommandRow{"show NAME…",
                     "prints one line NAME=value for each named field of the flight state, as it stands at "
                     "that moment (reals with enough digits to read back the same value)"},
    ScriptCommandRow{"dump",
                     "prints the screen: 25 rows of glyphs, 25 rows of attribute letters (. normal, R reverse, "
                     "B bright, K blinking reverse, _ invisible, L blinking, ? other), a blank line"},
};

// Text in a font (B or I) and back to roman.
std::string inFont(char font, std::string_view text) {
    // The closing \fR returns to roman by name, so no font leaks into the text after it;
    // inFont('I', "FILE") gives \fIFILE\fR. The text is escaped here, so callers pass it raw:
    // escaping it beforehand would print the backslashes.
    std::string out = "\\f";
    out.append(1, font).append(roffText(text)).append("\\fR");
    return out;
}

// "--script FILE" as the reader types it: the word in bold, what follows it in italics.
std::string wordThenArguments(std::string_view text) {
    // Only the first space splits. "clock S" becomes \fBclock\fR \fIS\fR, and later spaces stay
    // inside the one italic run. For a lone word such as "dump" find gives npos, substr then takes
    // the whole text, and the italic part is left out.
    const std::size_t space = text.find(' ');
    std::string out = inFont('B', text.substr(0, space));
    if (space != std::string_view::npos) out.append(" ").append(inFont('I', text.substr(space + 1)));
    return out;
}

// Gives the command line for one option row, used both as a synopsis line and as the tag of its
// entry under OPTIONS. A row with an empty option stands for plain trijet without arguments.
std::string invocation(const OptionRow& o) {
    std::string line = inFont('B', "trijet");
    if (!o.option.empty()) line.append(" ").append(wordThenArguments(o.option));
    return line;
}

// The two key names are set bold separately, with a roman space between them; a row with one key
// leaves the second empty and gets no trailing space.
std::string keysOf(const KeyRow& row) {
    std::string keys = inFont('B', row.first);
    if (!row.second.empty()) keys.append(" ").append(inFont('B', row.second));
    return keys;
}

// The effect and its condition are escaped separately, then joined as "effect (condition)"; the
// brackets are left out when there is no condition.
std::string effectOf(const KeyRow& row) {
    std::string effect = roffText(row.effect);
    if (!row.condition.empty()) effect.append(" (").append(roffText(row.condition)).append(")");
    return effect;
}

// .TP takes the next input line as the tag and what follows as the indented body. The tag must
// therefore be a single line, since a newline in it would push its remainder into the body. Both
// arguments arrive as finished roff. The tags passed here start with a font escape, so none can be
// mistaken for a request.
void tagged(std::ostream& out, const std::string& tag, const std::string& body) {
    out << ".TP\n" << tag << "\n" << body << "\n";
}

// Already roff, so a literal minus is written \- and a backslash starts an escape. The block has
// to end with a newline, because printManualPage puts .SH OPTIONS straight after it and a request
// is recognised only at the start of a line.
constexpr std::string_view kDescription = R"(.SH DESCRIPTION
.B trijet
is a real-time flight simulator of a three-engined wide-body airliner, flown from the keyboard
on an 80\[mu]25 text cockpit panel.
Pick one of six departure runways in the Netherlands and England, type the payload and the
fuel load, start the engines, take off, navigate with two VOR/DME receivers, an ADF and a
radio map, fly an ILS approach and land.
.PP
One frame is one second of flight, and a command is read once a frame.
A flight ends with a verdict: landed short, too hard, off the side, past the end or with the
wheels up, a crash, or a stall; trijet then starts again from its title screen.
A safe landing gives no verdict: the restart command ends that flight.
.PP
The weather, the engine-failure scenario and small heading offsets are drawn at random,
seeded from the clock at start-up.
Only the logbook is kept from one run to the next: each flight flown in the terminal adds a
line to it (see
.BR FILES ).
)";

// Opens the section that the rows of kScriptCommands fill, so it has to be printed directly before
// them. Its final newline lets the first .TP start a line.
constexpr std::string_view kScriptIntro = R"(.SH SCRIPT COMMANDS
With
.B \-\-script
trijet runs the whole program without a terminal and in virtual time, without waiting,
typing keys and printing screen dumps as the script says.
One command per line;
.B #
starts a comment.
The same script prints the same bytes on every run.
The end of the script ends the program; a script error prints
\fBscript:\fILINE\fB:\fR \fIwhat is wrong\fR
on standard error and ends it with status 2.
)";

constexpr std::string_view kClosing = R"(.SH TERMINAL
trijet flies in the terminal of its standard input and output, which needs at least 80 columns
and 25 rows; a smaller one shows a message until it is made large enough.
.B TERM
must name a terminal type that can place the cursor.
The screen's code page 437 glyphs are shown as such in a UTF-8 locale, and as ASCII stand-ins
otherwise.
Where the terminal type has no blink attribute, trijet blinks the blinking cells itself, two and
a half times a second.
.SH SOUND
The beep is 800 Hz for 0.22 s, and the program waits it out whatever
.B \-\-sound
says.
.B bell
rings the terminal's bell; on the Linux text console
.RB ( TERM=linux )
the console's bell is set to 800 Hz and 220 ms while trijet runs.
.B tone
plays the PC speaker's square wave through the sound system (ALSA) when a sound device opens,
and rings the bell otherwise.
.B off
is silent.
.SH QUITTING
Ctrl\-C quits at any moment and leaves the terminal as it was.
There is nothing to save first.
The signals
.BR SIGINT ,
.BR SIGTERM ,
.B SIGHUP
and
.B SIGQUIT
leave the terminal as it was too, and then end trijet as that signal does, so that the shell
reports it (status 128 plus the signal's number); a signal ignored when trijet started stays
ignored.
A crash gives the terminal back as well, and then ends trijet as that crash would have.
A terminal without an alternate screen is cleared at the end.
.SH EXIT STATUS
.TP
.B 0
The pilot quit, or the script ended.
.TP
.B 1
The terminal went away (it was closed without a hang-up signal reaching trijet).
.TP
.B 2
An unknown option or a missing argument, a script that cannot be read or has an error, a
flight log or a recording that cannot be written (or is the other, or is the file being
played), a logbook that
.B \-\-logbook
cannot read, or a terminal that trijet cannot use.
The reason is printed on standard error, in one line.
.TP
.B 128 + N
Ended by signal
.IR N ,
after the terminal was restored: 129 for
.BR SIGHUP ,
130 for
.BR SIGINT ,
131 for
.BR SIGQUIT ,
143 for
.BR SIGTERM .
.SH FILES
trijet reads only the script that
.B \-\-script
or
.B \-\-replay
names (and the ready approaches of
.BR \-\-practice ,
in
.I share/trijet/practice
beside the program), and writes only the flight log that
.B \-\-log
and the recording that
.B \-\-record
name, and the logbook; the screen dumps of a script go to standard output, where the user may send them to a
file of their choice.
.PP
The flight log has one CSV line per frame, written as the frame ends: frame, clock, position,
altitude, speeds, heading and track, vertical speed, attitude, thrust, engines, flaps, slats,
gear, fuel, the landing runway and the distance to its touchdown point; the header line names
the columns with their units, and a comment line after it gives the departure and its take\-off
speeds.
The last line of a flight names its outcome, or
.B restart
or
.BR quit .
Each flight of the run begins with its own header.
The frame in which the aircraft comes down onto the ground is preceded by a comment line with
the landing's figures, and the frame in which it then stands still by one with the distance used
and the runway left.
A log that cannot be written on (a full disk) stops, and says so once at the end; the flight
goes on.
.PP
The recording is a script, written line by line as the keys come, so that a run ended by Ctrl\-C
or a signal keeps all it did.
It starts with the clock seconds read at start\-up and places each key in time with
.B wait
and
.B frame
lines, as
.B type
(or
.B press
where a key came while others were pending); its last lines reach the moment the run ended, so
that a
.B dump
added at its end shows the last screen.
A recording that cannot be written on (a full disk) stops, and says so once at the end; the
flight goes on.
.PP
.B \-\-replay
plays a recording (or any script) in the terminal in real time, on the screens the pilot saw,
with the beeps as
.B \-\-sound
says; what its
.B dump
and
.B show
lines would print goes nowhere, and the keys typed there reach only the replay (they are
listed under
.B KEYS
as \(lqWatching a flight again\(rq) until
.B c
takes the controls.
A seek runs the recording again headless from its start to that frame, and holds there on the
screen a script dumps at that frame; a seek beyond either end stops at the end.
From the frame where
.B c
takes the controls (the next frame's start, while playing) the flight goes on from the keyboard
as any flight does, to the logbook, and
.B \-\-record
writes the recording up to there followed by the pilot's keys.
The file being played is never written to:
.B \-\-log
or
.B \-\-record
naming it, by any name, is refused, with
.B \-\-script
and
.B \-\-practice
as with
.BR \-\-replay .
The frame and the last frame of the flight, the speed, \(lqpaused\(rq, the touchdowns and the
keys the recording types show in the row below the screen when the terminal is taller than 25
rows, else in its title.
At the end of the recording the last screen stays, with a line saying so, until a key.
A script error is reported before anything is drawn, as for
.BR \-\-script .
.PP
.B \-\-practice
lists the ready approaches installed with trijet (name, runway, wind, where it starts, the path of
its recording);
.B \-\-practice
.I NAME
plays that recording to its end and hands the controls over there.
An unknown name is refused with the list (status 2); a recording that cannot be read is refused
as
.B \-\-script
refuses it.
.PP
The logbook,
.I $XDG_DATA_HOME/trijet/logbook.csv
(by default
.IR ~/.local/share/trijet/logbook.csv ),
gets one CSV line for each flight flown in the terminal that left the ground or ended with a
verdict, unless
.B \-\-no\-logbook
is given: the date and time, the departure, the landing runway, the ending, the flight time and
the landing's figures.
Each line is added with one write in append mode; the missing folders are made.
A line that this version cannot read is kept, and skipped by
.B \-\-logbook
with a warning naming it.
A logbook that cannot be written is reported once at the end; the flight goes on.
.SH SEE ALSO
The README.md installed with trijet, in share/doc/trijet under the installation prefix, has a
pilot's handbook and a first flight.
)";

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run
// and callers need not copy it.
std::span<const ScriptCommandRow> scriptCommandTable() { return kScriptCommands; }

// Turns one line of plain UTF-8 into roff that prints as the same characters. The text should hold
// no newline, because only its very first character is guarded against being read as a request.
std::string roffText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Where char is signed, bytes from 0x80 up are negative; without the cast this test would
        // miss them.
        if (static_cast<unsigned char>(c) >= 0x80) {
            char32_t cp = U'\uFFFD';  // for a broken character
            std::size_t length = decodeUtf8(text.substr(i), cp);
            // A length of zero marks a sequence that cannot be decoded. The replacement character
            // is set again, since the decoder receives cp by reference, and one byte is consumed
            // so that the loop moves on and retries from the next byte.
            if (length == 0) {
                cp = U'\uFFFD';
                length = 1;
            }
            // Sixteen bytes are enough for any 32-bit value: three characters of prefix, at most
            // eight hex digits, the bracket and the terminator make 13. The en dash, U+2013, comes
            // out as \[u2013].
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\[u%04X]", static_cast<unsigned>(cp));
            out += buffer;
            // Skips the whole encoded character, three bytes for the en dash; the continue keeps
            // the increment at the loop's end from skipping one more.
            i += length;
            continue;
        }
        if (c == '\\') {
            // \e prints the escape character itself; a bare backslash would begin an escape and
            // swallow what follows.
            out += "\\e";
        } else if (c == '-') {
            // A plain hyphen may be typeset as a typographic one, which would spoil searching for
            // an option or copying it from the page.
            out += "\\-";
        } else {
            // A line that begins with a dot or an apostrophe is a roff request and would vanish
            // from the page. The zero-width \& in front makes it ordinary text, so ".5" becomes
            // "\&.5".
            if (i == 0 && (c == '.' || c == '\'')) out += "\\&";
            out += c;
        }
        ++i;
    }
    return out;
}

void printManualPage(std::ostream& out) {
    out << ".\\\" Written by trijet's build from the tables behind trijet --help; edits here are lost.\n"
        << ".TH TRIJET 6 \"\" \"trijet " << versionText() << "\" \"Games\"\n"
        << ".SH NAME\ntrijet \\- fly a three-engined airliner from a text cockpit in the terminal\n"
        << ".SH SYNOPSIS\n.nf\n";
    for (const OptionRow& o : optionTable()) out << invocation(o) << "\n";
    out << ".fi\n" << kDescription << ".SH OPTIONS\n";
    for (const OptionRow& o : optionTable()) tagged(out, invocation(o), roffText(o.meaning));

    out << ".SH KEYS\n";
    for (const KeySection& section : keyCard()) {
        out << ".SS " << roffText(section.title) << "\n";
        for (const KeyRow& row : section.rows) tagged(out, keysOf(row), effectOf(row));
    }
    out << ".SS " << roffText(kReplayKeysTitle) << "\n";
    for (const ReplayKey& key : replayKeys()) tagged(out, inFont('B', key.keys), roffText(key.effect));

    out << kScriptIntro;
    for (const ScriptCommandRow& c : kScriptCommands) tagged(out, wordThenArguments(c.command), roffText(c.meaning));
    out << kClosing;
}

}  // namespace trijet
