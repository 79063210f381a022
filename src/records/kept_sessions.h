#pragma once
// Every session flown in the terminal, kept: its recording, written as it is flown, in a folder
// beside the logbook, the newest kept and the oldest beyond kKeptSessions removed, so that a
// flight can be debriefed and flown again without having asked for --record. Only files named
// as this folder names them are ever listed or removed.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/recording.h"

namespace trijet {

inline constexpr int kKeptSessions = 20;

// The folder beside the logbook at `logbookPath`: ".../trijet/sessions"; "" for "".
std::string keptSessionsFolder(const std::string& logbookPath);

// "2027-01-04T14-55-03Z.trijet" (UTC, so that the names sort as the sessions began whatever the
// local clock does), "2027-01-04T14-55-03Z_2.trijet" for a second one in that second.
std::string keptSessionName(std::time_t when, int counter);

// The kept sessions in `folder`, newest first, as paths; none when there is no folder.
std::vector<std::string> keptSessions(const std::string& folder);

struct NewSession {
    std::string path;     // "" when none could be made
    std::string problem;  // then the one line that says why
};
// Makes the missing folders and a new, empty file for a session begun at `when`, never one that
// is already there.
NewSession newKeptSession(const std::string& folder, std::time_t when);

// Removes the oldest kept sessions beyond the newest `keep`, but never `spare` (the one played).
void pruneKeptSessions(const std::string& folder, std::size_t keep, std::string_view spare = {});

// The session being kept: a new file in `folder`, begun at `when`, for its recording, the oldest
// beyond kKeptSessions removed (never `played`, the file a replay plays). None for "" (nothing
// kept); one that cannot be made keeps nothing and says why.
class KeptSession {
public:
    KeptSession() = default;
    KeptSession(const std::string& folder, std::time_t when, std::string_view played);

    // Where the recording goes; null when nothing is kept.
    RecordFile* file() { return file_ ? &*file_ : nullptr; }
    // "" when kept; otherwise the one line that says why not.
    const std::string& problem() const { return problem_; }
    // The session held nothing the pilot flew: its file goes.
    void discard();

private:
    std::optional<RecordFile> file_;
    std::string path_;
    std::string problem_;
};

}  // namespace trijet
