#include "records/flight_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <utility>

#include "console/decimal.h"
#include "console/numeric.h"
#include "console/text_limits.h"
#include "console/write_all.h"
#include "core/map_distance.h"
#include "records/flight_record.h"

namespace trijet {
namespace {

constexpr std::string_view kHeader =
    "frame,clock_hms,latitude_deg,longitude_deg,altitude_ft,ias_kt,ground_speed_kt,heading_true_deg,"
    "track_true_deg,vertical_speed_fpm,pitch_deg,bank_deg,n1_setting_pct,engines_running,flaps_deg,"
    "slats_deg,gear_0up_12down,fuel_kg,runway,threshold_nm,outcome";

// The shortest text that reads back as the same value.
template <class T>
void appendNumber(std::string& line, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        char text[kShortestDecimalChars];
        line.append(text, writeShortestDecimal(text, value));
    } else {
        char text[32];
        auto [end, error] = std::to_chars(text, text + sizeof text, value);
        if (error == std::errc{}) line.append(text, end);
    }
}

template <class T>
void appendField(std::string& line, T value) {
    appendNumber(line, value);
    line += ',';
}

// The panel clock as it was printed in this frame: it shows from frame 16 on, and the fields
// have been advanced once since.
void appendClock(std::string& line, const FlightState& s) {
    if (s.elapsedFrames <= 15) return;
    const long seconds = (s.clockHours * 60L + s.clockMinutes) * 60L + s.clockSeconds - 1;
    line.append(paddedWhole(seconds / 3600 % 100, 2)).append(1, ':');
    line.append(paddedWhole(seconds / 60 % 60, 2)).append(1, ':').append(paddedWhole(seconds % 60, 2));
}

// A pipe's reader that goes away must stop the log, not the program: the SIGPIPE of this write
// is held back and taken, and only this write's. The program's own output still ends it, as a
// pipeline expects.
int writeAllToPipe(int fd, std::string_view text) {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
    sigset_t pending;
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    const int error = writeAll(fd, text);
    if (error == EPIPE && !pendingBefore) {
        const timespec now{};
        while (sigtimedwait(&brokenPipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return error;
}

}  // namespace

std::string_view flightLogHeader() { return kHeader; }

std::string flightLogStart(const FlightState& s) {
    std::string line = "# departure=";
    line.append(trimmed(runwayName(s)));
    line += ",v1_kt=";
    appendNumber(line, s.speedV1);
    line += ",vr_kt=";
    appendNumber(line, s.speedVR);
    line += ",v2_kt=";
    appendNumber(line, s.speedV2);
    line += ",gross_mass_kg=";
    appendNumber(line, s.grossMass);
    return line;
}

// The position in single precision as the frame's position step leaves it in latitudeSingle
// and longitudeSingle; made here too, so that a line written before that step is right.
std::optional<float> thresholdDistance(const FlightState& s) {
    if (s.runwayRecord.empty()) return std::nullopt;
    return runwayPointFrom(static_cast<float>(s.latitude), static_cast<float>(s.longitude), s.runwayThresholdLat,
                           s.runwayThresholdLon)
        .distance;
}

namespace {

// "# WHAT frame=N," and the figures as name=value pairs.
std::string figureComment(std::string_view what, const FlightState& s,
                          std::vector<FigureCell> (*cellsOf)(const FlightRecord&)) {
    std::string line = "# ";
    line.append(what).append(" frame=");
    appendNumber(line, s.elapsedFrames);
    line += ',';
    line.append(figurePairs(cellsOf(flightRecordOf(s, std::nullopt))));
    return line;
}

}  // namespace

std::string flightLogTouchdown(const FlightState& s) { return figureComment("touchdown", s, landingFigureCells); }

std::string flightLogStop(const FlightState& s) { return figureComment("stop", s, stopFigureCells); }

std::string flightLogLine(const FlightState& s, std::string_view ending) {
    std::string line;
    appendField(line, s.elapsedFrames);
    appendClock(line, s);
    line += ',';
    appendField(line, s.latitude);
    appendField(line, s.longitude);
    appendField(line, s.altitudeFt);
    appendField(line, s.indicatedAirspeed);
    appendField(line, s.groundSpeedKnots);
    appendField(line, s.heading);
    appendField(line, s.groundTrack);
    appendField(line, s.verticalSpeedFpm);
    appendField(line, s.pitchAngle);
    appendField(line, s.bankAngle);
    appendField(line, s.n1Setting);
    appendField(line, s.runningEngines);
    appendField(line, flapAngle(s));
    appendField(line, slatAngle(s));
    appendField(line, s.gearPosition);
    appendField(line, s.fuelMass);
    line.append(trimmed(runwayName(s)));
    line += ',';
    if (auto distance = thresholdDistance(s)) appendNumber(line, *distance);
    line += ',';
    line.append(ending);
    return line;
}

std::string FlightLog::open(const std::string& path, const WaitingForReader& waiting) {
    path_ = path;
    // Not emptied yet: a run that is refused leaves an earlier log as it was.
    fd_ = openForWriting(path, O_CREAT | O_CLOEXEC, waiting);
    if (fd_ < 0) return "cannot write the flight log '" + visibleName(path) + "': " + std::strerror(errno);
    struct stat st {};
    const bool known = fstat(fd_, &st) == 0;
    toPipe_ = known && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    regular_ = known && S_ISREG(st.st_mode);
    return "";
}

void FlightLog::start() {
    // A replay's seek starts the run again: its flights are numbered afresh.
    inFlight_ = false;
    flights_ = 0;
    frame_ = 0;
    text_.clear();
    if (fd_ < 0 || !regular_) return;
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) stop("could not be emptied", errno);
}

void FlightLog::close() {
    if (fd_ < 0) return;
    const int fd = std::exchange(fd_, -1);
    // Some file systems tell a failed write only at the close.
    if (::close(fd) != 0 && problem_.empty()) {
        problem_ = "the flight log '" + visibleName(path_) + "' was not written whole: " + std::strerror(errno);
    }
}

FlightLog::~FlightLog() {
    if (fd_ >= 0) ::close(fd_);
}

void FlightLog::flightStarted() {
    inFlight_ = true;
    ++flights_;
    frame_ = 0;
    touchdowns_ = 0;
    stopped_ = 0;
    std::string text(kHeader);
    text += '\n';
    text += flightLogStart(*state_);
    text += '\n';
    write(text);
}

void FlightLog::frameEnded() { writeFrame(""); }

void FlightLog::flightEnded(std::optional<Outcome> outcome) {
    inFlight_ = false;
    writeFrame(outcome ? outcomeName(*outcome) : "restart");
}

void FlightLog::flightQuit() {
    if (!inFlight_) return;
    inFlight_ = false;
    writeFrame("quit");
}

void FlightLog::writeFrame(std::string_view ending) {
    const FlightState& s = *state_;
    frame_ = s.elapsedFrames;
    std::string text;
    if (s.touchdownCount != touchdowns_) text.append(flightLogTouchdown(s)).append("\n");
    if (s.rollStopped != stopped_ && s.rollStopped == 1) text.append(flightLogStop(s)).append("\n");
    touchdowns_ = s.touchdownCount;
    stopped_ = s.rollStopped;
    text.append(flightLogLine(s, ending)).append("\n");
    write(text);
}

// The whole line or, once anything fails, nothing more for the rest of the run; in a file, a
// line cut short (a full disk) is taken back.
void FlightLog::write(const std::string& text) {
    if (inMemory_) text_ += text;
    if (fd_ < 0) return;
    const off_t began = regular_ ? ::lseek(fd_, 0, SEEK_CUR) : -1;
    if (const int error = toPipe_ ? writeAllToPipe(fd_, text) : writeAll(fd_, text)) {
        if (began >= 0) {
            [[maybe_unused]] const int undone = ::ftruncate(fd_, began);  // nothing more can be done
        }
        stop("stopped at frame " + std::to_string(frame_) + " of flight " + std::to_string(flights_), error);
    }
}

void FlightLog::stop(const std::string& what, int error) {
    problem_ = "the flight log '" + visibleName(path_) + "' " + what + ": " + std::strerror(error);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace trijet
