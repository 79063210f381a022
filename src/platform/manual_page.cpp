/*
 * Writes the manual page as roff source. printManualPage alternates fixed blocks, which already
 * are roff, with entries built from the option, key and script command tables. Table text is plain
 * UTF-8 and passes through roffText exactly once, either directly or inside inFont. The order of
 * the output calls is the order of the sections on the page.
 */
#include "platform/manual_page.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/key_card.h"

namespace trijet {
namespace {

// Plain text, not roff: the first word of a command is set in bold and the rest in italics when
// the page is written. The names, the keys and the range 0 to 59 agree with what readScript
// accepts, so change them together.
constexpr std::array kScriptCommands{
    ScriptCommandRow{"clock S", "the time of day's seconds read S (0–59) from now on, which fixes every random draw"},
    ScriptCommandRow{"type KEY…",
                     "types the keys at once, the next time the program looks at the keyboard with nothing "
                     "pending: a letter or digit, Up, Down, Left, Right, Space, Enter, Backspace, PgUp, End, "
                     "or a double-quoted string (\"30\")"},
    ScriptCommandRow{"wait N", "lets N counted passes go by (1900 make a second)"},
    ScriptCommandRow{"frame N", "runs until frame N of the flight is in its pacing wait"},
    ScriptCommandRow{"dump",
                     "prints the screen: 25 rows of glyphs, 25 rows of attribute letters (. normal, R reverse, "
                     "B bright, K blinking reverse, _ invisible, L blinking, ? other), a blank line"},
};

// The code point that starts at text[i], and how many bytes it took; U+FFFD for a broken one.
char32_t decodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow. ASCII and a stray continuation byte
    // give 0 and are treated as broken; roffText calls this only for bytes from 0x80 up.
    std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Set before the checks, so that a broken sequence uses up one byte and decoding resumes at
    // the next.
    length = 1;
    // The last byte needed is text[i + extra], so a sequence cut off by the end of the text is
    // refused before it is read.
    if (extra == 0 || i + extra >= text.size()) return U'\uFFFD';
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 more
    // bytes. For the dash E2 80 93 this gives 2, then 0x80, then 0x2013.
    char32_t cp = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (b & 0x3F);
    }
    length = extra + 1;
    return cp;
}

// Text in a font (B or I) and back to roman. Built by appending: GCC 12 at -O3 warns falsely
// (-Wrestrict) on "literal" + std::string.
std::string inFont(char font, std::string_view text) {
    // Takes plain text and escapes it itself, so escaped text must not be passed in. Font B with
    // "--help" gives \fB\-\-help\fR.
    std::string out = "\\f";
    out.append(1, font).append(roffText(text)).append("\\fR");
    return out;
}

// "--script FILE" as the reader types it: the word in bold, what follows it in italics.
std::string wordThenArguments(std::string_view text) {
    const std::size_t space = text.find(' ');
    // Without a space, find returns npos and substr takes the whole text, so a lone word such as
    // "dump" is all bold.
    std::string out = inFont('B', text.substr(0, space));
    if (space != std::string_view::npos) out.append(" ").append(inFont('I', text.substr(space + 1)));
    return out;
}

std::string invocation(const OptionRow& o) {
    std::string line = inFont('B', "trijet");
    if (!o.option.empty()) line.append(" ").append(wordThenArguments(o.option));
    return line;
}

std::string keysOf(const KeyRow& row) {
    // Both parts are keys to press, so both are bold, with the space between them in roman.
    std::string keys = inFont('B', row.first);
    if (!row.second.empty()) keys.append(" ").append(inFont('B', row.second));
    return keys;
}

std::string effectOf(const KeyRow& row) {
    std::string effect = roffText(row.effect);
    if (!row.condition.empty()) effect.append(" (").append(roffText(row.condition)).append(")");
    return effect;
}

// .TP takes the next line as the tag and what follows as the indented body. The tag must therefore
// be a single line, or its rest would land in the body.
void tagged(std::ostream& out, const std::string& tag, const std::string& body) {
    out << ".TP\n" << tag << "\n" << body << "\n";
}

// Written out without roffText, so a backslash here starts a roff escape and a line that begins
// with a dot is a request. The text starts right after the opening parenthesis and ends with a
// newline, which keeps this and the next request at the start of a line.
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
Nothing is saved between runs.
)";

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

// .BR sets its arguments in turn in bold and roman with no space between them, which is how the
// commas stay roman and close to the signal names.
constexpr std::string_view kClosing = R"(.SH TERMINAL
trijet flies in the terminal of its standard input and output, which needs at least 80 columns
and 25 rows; a smaller one shows a message until it is made large enough.
.B TERM
must name a terminal type that can place the cursor.
The screen's code page 437 glyphs are shown as such in a UTF-8 locale, and as ASCII stand-ins
otherwise.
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
An unknown option or a missing argument, a script that cannot be read or has an error, or a
terminal that trijet cannot use.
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
trijet writes no files.
It reads only the script that
.B \-\-script
names; the screen dumps of a script go to standard output, where the user may send them to a
file of their choice.
.SH SEE ALSO
The README.md installed with trijet, in share/doc/trijet under the installation prefix, has a
pilot's handbook and a first flight.
)";

}  // namespace

std::span<const ScriptCommandRow> scriptCommandTable() { return kScriptCommands; }

// Turns one line of plain UTF-8 into roff that prints the same characters. Only the start of the
// text is guarded against being read as a request, so the text should hold no newline.
std::string roffText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // never pass this test.
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t length = 1;
            char buffer[16];
            // decodeUtf8 also sets length, which moves i past the whole sequence below. The dash
            // U+2013 becomes \[u2013]; the longest result, with six hex digits, is 10 characters
            // and fits the buffer.
            std::snprintf(buffer, sizeof buffer, "\\[u%04X]", static_cast<unsigned>(decodeUtf8(text, i, length)));
            out += buffer;
            i += length;
            continue;
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare hyphen may be printed as a typographic hyphen; the escaped one stays the
            // minus sign that a reader can copy into a shell.
            out += "\\-";
        } else {
            // A line that begins with a dot or an apostrophe would be taken as a request and
            // vanish; \& has no width and prevents that.
            if (i == 0 && (c == '.' || c == '\'')) out += "\\&";
            out += c;
        }
        ++i;
    }
    return out;
}

void printManualPage(std::ostream& out) {
    out << ".\\\" Written by trijet's build from the tables behind trijet --help; edits here are lost.\n"
        << ".TH TRIJET 6 \"\" \"trijet " << TRIJET_VERSION << "\" \"Games\"\n"
        << ".SH NAME\ntrijet \\- fly a three-engined airliner from a text cockpit in the terminal\n"
        << ".SH SYNOPSIS\n.nf\n";
    // Between .nf and .fi lines are not filled, so each way to call the program keeps its own
    // line.
    for (const OptionRow& o : optionTable()) out << invocation(o) << "\n";
    out << ".fi\n" << kDescription << ".SH OPTIONS\n";
    for (const OptionRow& o : optionTable()) tagged(out, invocation(o), roffText(o.meaning));

    out << ".SH KEYS\n";
    // Each group of the key card becomes a subsection, in the order of the table.
    for (const KeySection& section : keyCard()) {
        out << ".SS " << roffText(section.title) << "\n";
        for (const KeyRow& row : section.rows) tagged(out, keysOf(row), effectOf(row));
    }

    out << kScriptIntro;
    for (const ScriptCommandRow& c : kScriptCommands) tagged(out, wordThenArguments(c.command), roffText(c.meaning));
    out << kClosing;
}

}  // namespace trijet
