/*
 * Turns a ReplayStatus into the row of text a viewer reads, and into JSON that carries that text
 * beside some of the fields. While playing, the row is built from the left and fitted to 80
 * columns against the keys' help; the other stages give lines that are neither padded nor cut. The
 * typed keys are trimmed on the way by keepNewest, which works on the caller's string in place.
 */
#include "records/replay_status.h"

#include <array>
#include <string_view>

#include "console/json_text.h"
#include "records/replay_keys.h"

namespace trijet {
namespace {

constexpr std::size_t kStatusWidth = 80;

std::string playingStatus(const ReplayStatus& s) {
    std::string left = "Replay ";
    left.append(std::to_string(s.speed)).append("x");
    if (s.paused) left.append("  paused");
    if (s.frame > 0) {
        left.append("  frame ").append(std::to_string(s.frame)).append("/").append(std::to_string(s.lastFrame));
    }
    if (!s.touchdowns.empty()) {
        left.append("  TD");
        for (const int frame : s.touchdowns) left.append(" ").append(std::to_string(frame));
    }
    // The keys' help, two blanks before it, gives way to a word or to the tape when it would
    // leave no room for a key or two.
    constexpr std::size_t kTapeAtLeast = 8;
    static const std::string hint = replayKeysHint();  // the table's, the same every time
    // The longest row that still leaves the help its place: 48 for a hint of 30 characters. The
    // subtraction is unsigned, so the hint must not pass 78.
    const std::size_t withHelp = kStatusWidth - hint.size() - 2;
    std::string middle;
    if (!s.word.empty()) {
        middle.append("   ").append(s.word);
    } else if (!s.typed.empty()) {
        middle = "   keys: ";
        const std::size_t used = left.size() + middle.size();
        // With withHelp at 48 and 30 columns used, the tape gets 18; with 45 used, 8 more would
        // pass 48, so it may take the 35 up to column 80.
        const std::size_t room = used + kTapeAtLeast <= withHelp ? withHelp - used
                                 : used < kStatusWidth     ? kStatusWidth - used
                                                           : 0;
        std::string tape = s.typed;
        keepNewest(tape, room);
        middle += tape;
    }
    left += middle;
    // Judged by the finished length, so a short tape keeps the help even when it was given the
    // wider room.
    if (left.size() > withHelp) {
        left.resize(kStatusWidth, ' ');
        return left;
    }
    left.append(withHelp + 2 - left.size(), ' ');
    return left.append(hint);
}

// "End of the recording: press a key", with what a key there could not do before "press".
std::string endStatus(std::string_view said, const std::string& word) {
    std::string line(said);
    line.append(": ");
    if (!word.empty()) line.append(word).append("; ");
    return line.append("press a key");
}

// Indexed by the value of ReplayStage: the order must follow the enum, and a new stage needs a
// name here.
constexpr std::array<std::string_view, 5> kStageNames{"playing", "takenOver", "atTheEnd", "stoppedOnError", "busy"};

}  // namespace

void keepNewest(std::string& tape, std::size_t width) {
    while (tape.size() > width) {
        // "up down left" at width 9 becomes "down left"; a lone word too long loses its front
        // characters instead.
        const std::size_t space = tape.find(' ');
        tape.erase(0, space == std::string::npos ? tape.size() - width : space + 1);
    }
}

std::string replayStatus(const ReplayStatus& s) {
    switch (s.stage) {
        case ReplayStage::Playing: return playingStatus(s);
        case ReplayStage::TakenOver: return std::string("You have the controls from frame ").append(std::to_string(s.frame));
        case ReplayStage::AtTheEnd: return endStatus("End of the recording", s.word);
        case ReplayStage::StoppedOnError: return endStatus("The recording stopped on an error", s.word);
        case ReplayStage::Busy: return s.word;
    }
    return {};
}

std::string replayStatusJson(const ReplayStatus& s) {
    std::string json = "{\"text\":";
    appendJsonString(json, replayStatus(s));
    json.append(",\"stage\":\"").append(kStageNames[static_cast<std::size_t>(s.stage)]).append("\"");
    json.append(",\"paused\":").append(s.paused ? "true" : "false");
    json.append(",\"speed\":").append(std::to_string(s.speed));
    json.append(",\"frame\":").append(std::to_string(s.frame));
    json.append(",\"lastFrame\":").append(std::to_string(s.lastFrame));
    json.append(",\"index\":").append(std::to_string(s.index));
    json.append(",\"word\":");
    appendJsonString(json, s.word);
    return json.append("}");
}

}  // namespace trijet
