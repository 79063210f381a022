/*
 * Writes flights as CSV lines, reads them back and prints them as a table. logbookLine and
 * parseLogbookLine are two halves of one format: what the first leaves empty, the second insists
 * on finding empty, so a change of columns must reach both and the header. appendToLogbook adds
 * one line under a file's existing content, while printLogbookFile loads the whole file, has
 * readLogbook sort its lines into entries and warnings, and hands the entries to printLogbook.
 */
#include "records/logbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "console/decimal.h"
#include "console/output_file.h"
#include "console/text_limits.h"
#include "console/write_all.h"

namespace trijet {
namespace {

constexpr std::string_view kHeader =
    "date_time,departure,runway,ending,flight_s,left_ground,touchdowns,vertical_speed_fpm,ias_kt,"
    "ias_over_vat_kt,past_start_ft,past_touchdown_point_ft,centre_offset_ft,crab_deg,pitch_deg,bank_deg,"
    "gear_0up_12down,flaps_deg,stopped,distance_used_ft,runway_left_ft,grade";
// An older version's header and lines have no grade.
constexpr std::string_view kHeaderWithoutGrade = kHeader.substr(0, kHeader.size() - std::string_view(",grade").size());
// Counts the grade; a line from before the grade has one cell fewer.
constexpr std::size_t kColumns = 22;
constexpr float kSinkBand = 50.0f;  // ft/min

// Empty cells are kept, so "a,,b" gives three and an empty line gives one. The cells are views
// into the line's text, which must outlive them.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        const auto comma = line.find(',');
        cells.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return cells;
        line.remove_prefix(comma + 1);
    }
}

// The number must fill the whole cell: "12x" fails because the parse stops before the end, and an
// empty cell or a value out of range fails too.
template <class T>
bool read(std::string_view text, T& value) {
    if (text.empty()) return false;
    const char* last = text.data() + text.size();
    std::from_chars_result r{};
    if constexpr (std::is_floating_point_v<T>) {
        r = readDecimal(text.data(), last, value);
    } else {
        r = std::from_chars(text.data(), last, value);
    }
    return r.ec == std::errc{} && r.ptr == last;
}

// Checks the shape only, digit for digit, not whether the month or the hour exists.
bool isTime(std::string_view t) {
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd";
    if (t.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The cast matters: isdigit is undefined for a negative char, which a byte outside ASCII
        // can be.
        if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != kShape[i]) return false;
    }
    return true;
}

// Accepts 1 to 24 printable ASCII characters without a double quote. A comma needs no test here,
// since split has already cut the line at each one.
bool isName(std::string_view text) {
    return !text.empty() && text.size() <= 24 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~' && c != '"'; });
}

// Creates every missing folder of `path`'s parent.
std::string problem(const std::string& path, int error) {
    std::string text = "the logbook '";
    text.append(visibleName(path)).append("' was not written: ").append(std::strerror(error));
    return text;
}

// A cell wider than its column ("restart on the runway") still ends in a space.
std::string padded(std::string text, std::size_t width) {
    text.append(text.size() < width ? width - text.size() : 1, ' ');
    return text;
}

}  // namespace

std::string_view logbookHeader() { return kHeader; }

// Names go in as they are, without quoting, so none may hold a comma. Empty figures keep their
// commas, and an entry without a grade ends in one: the line has the same number of cells whatever
// happened in the flight.
std::string logbookLine(const LogbookEntry& e) {
    const FlightRecord& f = e.flight;
    std::string line = e.when;
    for (const std::string* text : {&f.departure, &f.runway, &f.ending}) line.append(",").append(*text);
    line.append(",").append(std::to_string(f.seconds));
    line.append(",").append(f.leftGround ? "1" : "0");
    line.append(",").append(std::to_string(f.touchdowns));
    // Figures that mean nothing are left empty.
    for (const FigureCell& c : landingFigureCells(f)) line.append(",").append(f.touchdowns > 0 ? c.value : "");
    line.append(",").append(f.stopped ? "1" : "0");
    for (const FigureCell& c : stopFigureCells(f)) line.append(",").append(f.stopped ? c.value : "");
    return line.append(",").append(e.grade);
}

// Strict on purpose of the round trip: a cell that is missing, malformed or filled where
// logbookLine would leave it empty rejects the whole line.
std::optional<LogbookEntry> parseLogbookLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto c = split(line);
    // The count is tested first, as the cells after it are read by index.
    if ((c.size() != kColumns && c.size() != kColumns - 1) || !isTime(c[0]) || !isName(c[1]) || !isName(c[2]) || !isName(c[3])) return std::nullopt;
    LogbookEntry e;
    e.when = c[0];
    FlightRecord& f = e.flight;
    f.departure = c[1];
    f.runway = c[2];
    f.ending = c[3];
    int leftGround = 0;
    int stopped = 0;
    if (!read(c[4], f.seconds) || !read(c[5], leftGround) || !read(c[6], f.touchdowns) || f.seconds < 0 ||
        f.touchdowns < 0 || leftGround < 0 || leftGround > 1 || !read(c[18], stopped) || stopped < 0 || stopped > 1) {
        return std::nullopt;
    }
    f.leftGround = leftGround == 1;
    f.stopped = stopped == 1;
    if (f.touchdowns > 0) {
        if (!read(c[7], f.verticalSpeed) || !read(c[8], f.ias) || !read(c[9], f.iasOverVat) ||
            !read(c[10], f.pastStart) || !read(c[11], f.pastPoint) || !read(c[12], f.centreOffset) ||
            !read(c[13], f.crab) || !read(c[14], f.pitch) || !read(c[15], f.bank) || !read(c[16], f.gear) ||
            !read(c[17], f.flaps)) {
            return std::nullopt;
        }
    } else if (std::any_of(c.begin() + 7, c.begin() + 18, [](std::string_view x) { return !x.empty(); })) {
        return std::nullopt;
    }
    // A stop needs both distances, and no stop allows neither.
    if (f.stopped ? !read(c[19], f.distanceUsed) || !read(c[20], f.runwayLeft) : !c[19].empty() || !c[20].empty()) {
        return std::nullopt;
    }
    // The size test guards c[21], which a line without the grade column does not have. An empty
    // cell there is valid and leaves the grade empty.
    if (c.size() == kColumns && !c[21].empty()) {
        const char grade = c[21][0];
        if (c[21].size() != 1 || grade < 'A' || grade > 'F') return std::nullopt;
        e.grade.assign(1, grade);
    }
    return e;
}

std::string logbookTime(std::time_t when) {
    std::tm local{};
    char text[32] = "";
    // If the conversion to local time fails, the result is an empty string.
    if (localtime_r(&when, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// An unset, empty or relative XDG_DATA_HOME falls through to HOME, which must be absolute as well.
// With HOME as /home/pilot the result is /home/pilot/.local/share/trijet/logbook.csv.
std::string logbookPath(const Environment& env) {
    const char* data = env("XDG_DATA_HOME");
    std::string folder;
    // A relative one is not to be used, by the XDG rules.
    if (data && data[0] == '/') {
        folder = data;
    } else if (const char* home = env("HOME"); home && home[0] == '/') {
        folder = home;
        folder.append("/.local/share");
    } else {
        return "";
    }
    return folder.append("/trijet/logbook.csv");
}

std::string appendToLogbook(const std::string& path, const LogbookEntry& e) {
    if (path.empty()) return "the logbook was not written: neither $XDG_DATA_HOME nor $HOME names a folder";
    if (const int error = makeParents(path)) return problem(path, error);
    // With O_APPEND the system moves to the end of the file at each write, so a line added by
    // another program after the open is not overwritten.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return problem(path, errno);
    std::string text;
    struct stat st {};
    // An empty file gets the header as a new one does, in the same write as its first line.
    if (fstat(fd, &st) == 0 && st.st_size == 0) {
        text.append(kHeader).append("\n");
    } else {
        // A hand edit may have left the last line without its end: ours must not join it (read
        // here, so the file is opened for reading too).
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text += '\n';
    }
    text.append(logbookLine(e)).append("\n");
    // One write of the whole: appended at once, never interleaved with another program's.
    ssize_t written;
    // A write interrupted before it took any byte returns -1, so repeating it cannot double the
    // line.
    do {
        written = ::write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    int error = written < 0 ? errno : 0;
    if (written >= 0 && written < static_cast<ssize_t>(text.size())) {
        // A short write (a full disk) is finished if it can be, or else taken back to where it
        // began: a line in half would be skipped with a warning ever after.
        const off_t began = ::lseek(fd, 0, SEEK_CUR) - written;
        error = writeAll(fd, std::string_view(text).substr(static_cast<std::size_t>(written)));
        if (error != 0 && began >= 0) {
            [[maybe_unused]] const int undone = ::ftruncate(fd, began);  // nothing more can be done
        }
    }
    // Some file systems tell a failed write only at the close.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? "" : problem(path, error);
}

LogbookContents readLogbook(std::istream& in, std::string_view name) {
    LogbookContents contents;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Headers and blank lines count too, so the number in a warning is the one an editor
        // shows.
        ++number;
        if (line == kHeader || line == kHeaderWithoutGrade || line.empty()) continue;
        if (auto entry = parseLogbookLine(line)) {
            contents.entries.push_back(std::move(*entry));
            continue;
        }
        std::string warning = visibleName(name);
        warning.append(":").append(std::to_string(number)).append(": not a line of this logbook, skipped");
        contents.warnings.push_back(std::move(warning));
    }
    return contents;
}

// Sinks of 101 and 149 ft/min both fall in band 2, so the distance from the touchdown point
// decides between them; 99 is in band 1 and beats both. Long and short count alike. Equal landings
// give false either way.
bool betterLanding(const FlightRecord& a, const FlightRecord& b) {
    const float bandA = std::floor(std::fabs(a.verticalSpeed) / kSinkBand);
    const float bandB = std::floor(std::fabs(b.verticalSpeed) / kSinkBand);
    if (bandA != bandB) return bandA < bandB;
    return std::fabs(a.pastPoint) < std::fabs(b.pastPoint);
}

bool betterLanding(const LogbookEntry& a, const LogbookEntry& b) {
    // 'A' before 'F', and no grade after them all.
    const char gradeA = a.grade.empty() ? 'Z' : a.grade[0];
    const char gradeB = b.grade.empty() ? 'Z' : b.grade[0];
    if (gradeA != gradeB) return gradeA < gradeB;
    return betterLanding(a.flight, b.flight);
}

// The widths given to padded below are those of the heading's columns, so the two must change
// together. A flight without a touchdown has its row end after the grade.
void printLogbook(std::ostream& out, const std::vector<LogbookEntry>& entries) {
    out << "Date              From    To      Ending            Time   Grade  Sink fpm  IAS-VAT  Touchdown point  Centre\n";
    for (const LogbookEntry& e : entries) {
        const FlightRecord& f = e.flight;
        std::string row = padded(e.when, 18);
        // A logbook may have been edited by hand: its names are outside text.
        row += padded(visibleText(f.departure), 8);
        row += padded(visibleText(f.runway), 8);
        row += padded(visibleText(f.ending), 18);
        row += padded(flightTime(f.seconds), 7);
        row += padded(e.grade, 7);
        if (f.touchdowns > 0) {
            row += padded(fixedFigure(std::fabs(f.verticalSpeed), 0), 10);
            row += padded(speedMargin(f.iasOverVat), 9);
            row += padded(signedFeet(f.pastPoint, " ft past", " ft short"), 17);
            row += signedFeet(f.centreOffset, " ft R", " ft L");
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out << row << "\n";
    }
    // Holds pointers into `entries`, which stays unchanged while they are in use. The map's order
    // lists the runways by name.
    std::map<std::string, const LogbookEntry*> best;
    for (const LogbookEntry& e : entries) {
        // This test must come before best[...], which inserts a null pointer for a new runway: the
        // loop that prints the map follows each pointer unchecked.
        if (!landedSafely(e.flight)) continue;
        const LogbookEntry*& held = best[e.flight.runway];
        // Only a strictly better landing replaces the one held, so of two equal ones the earlier
        // in the file stays.
        if (!held || betterLanding(e, *held)) held = &e;
    }
    out << "\nBest landing per runway (the best grade, then the softest safe touchdown, then the nearest\n"
           "the touchdown point):\n";
    if (best.empty()) out << "  none yet\n";
    for (const auto& [runway, e] : best) {
        const FlightRecord& f = e->flight;
        out << "  " << padded(visibleText(runway), 8) << e->when << "  " << (e->grade.empty() ? std::string() : std::string("grade ").append(e->grade).append(", "))
            << fixedFigure(std::fabs(f.verticalSpeed), 0) << " ft/min, "
            << signedFeet(f.pastPoint, " ft past", " ft short of") << " the touchdown point, "
            << signedFeet(f.centreOffset, " ft right", " ft left") << "\n";
    }
}

int printLogbookFile(const std::string& path, std::ostream& out, std::ostream& err) {
    // Read with the system's own calls: a stream that fails leaves no reliable errno.
    std::string text;
    // An empty path is treated as a file that does not exist, and ends in the same message.
    int error = path.empty() ? ENOENT : 0;
    if (error == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) error = errno;
        // The loop does not run at all when the open failed. It ends at the end of the file or on
        // an error, and an interrupted read is tried again.
        for (char block[4096]; fd >= 0;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            text.append(block, static_cast<std::size_t>(n));
        }
        if (fd >= 0) ::close(fd);
    }
    // No file only means no flight has been logged, so this is a normal answer with status 0.
    if (error == ENOENT) {
        out << "No flights in the logbook yet" << (path.empty() ? "" : " (") << visibleName(path) << (path.empty() ? "" : ")")
            << ": every flight flown in the terminal goes there.\n";
        return 0;
    }
    // Tested before any of the table is printed, so a read that fails halfway shows no partial
    // logbook.
    if (error != 0) {
        err << "trijet: cannot read the logbook '" << visibleName(path) << "': " << std::strerror(error) << "\n";
        return 2;
    }
    std::istringstream in(text);
    const LogbookContents contents = readLogbook(in, path);
    for (const std::string& warning : contents.warnings) err << "trijet: " << warning << "\n";
    out << "The logbook " << visibleName(path) << ":\n\n";
    printLogbook(out, contents.entries);
    return 0;
}

}  // namespace trijet
