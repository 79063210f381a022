/*
 * Creates, lists and prunes the session files, with the file name as the only index: it holds the
 * UTC time and a counter, so the order comes from names alone. Listing and pruning both go through
 * listed(), which takes just the names that parsed() accepts. KeptSession ties it together: it
 * makes an empty file, opens it for the recording and then prunes, turning a failure into one line
 * of text.
 */
#include "records/kept_sessions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "console/output_file.h"
#include "console/text_limits.h"

namespace trijet {
namespace {

// A 'd' stands for any digit, every other character for itself.
constexpr std::string_view kShape = "dddd-dd-ddTdd-dd-ddZ";
constexpr std::string_view kEnding = ".trijet";
// Four digits at most, which fits the longest suffix that parsed() accepts: '_' and four digits.
constexpr int kMostInOneSecond = 1000;

struct Named {
    std::string time;
    int counter = 1;
    std::string name;
};

// Only a name this folder gives: anything else there is left alone.
std::optional<Named> parsed(std::string_view name) {
    // The length comes first: without it name[i] could run past the end and the subtraction for
    // `rest` could wrap around.
    if (name.size() < kShape.size() + kEnding.size() || !name.ends_with(kEnding)) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (kShape[i] == 'd' ? !digit : name[i] != kShape[i]) return std::nullopt;
    }
    Named n{std::string(name.substr(0, kShape.size())), 1, std::string(name)};
    std::string_view rest = name.substr(kShape.size(), name.size() - kShape.size() - kEnding.size());
    if (rest.empty()) return n;
    // No suffix means counter 1. "_1" and "_02" are refused here or below, since keptSessionName
    // does not write them.
    if (rest.size() < 2 || rest[0] != '_' || rest.size() > 5) return std::nullopt;
    rest.remove_prefix(1);
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), n.counter);
    // The number must use up the whole suffix, so "_12x" is refused although from_chars reads 12
    // from it.
    if (r.ec != std::errc{} || r.ptr != rest.data() + rest.size() || n.counter < 2 || rest[0] == '0') return std::nullopt;
    return n;
}

// Newest first.
std::vector<Named> listed(const std::string& folder) {
    std::vector<Named> found;
    if (folder.empty()) return found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return found;
    while (const dirent* entry = ::readdir(dir)) {
        if (auto n = parsed(entry->d_name)) found.push_back(std::move(*n));
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const Named& a, const Named& b) {
        // The time has a fixed width and sorts as text. The counter is compared as a number,
        // because as text "_10" would come before "_2".
        return a.time != b.time ? a.time > b.time : a.counter > b.counter;
    });
    return found;
}

}  // namespace

std::string keptSessionsFolder(const std::string& logbookPath) {
    const std::size_t slash = logbookPath.rfind('/');
    if (logbookPath.empty() || slash == std::string::npos) return "";
    return logbookPath.substr(0, slash).append("/sessions");
}

std::string keptSessionName(std::time_t when, int counter) {
    std::tm utc{};
    char text[32] = "";
    // A time that cannot be written as a date gets zeros. That name still has the right shape, so
    // the file is listed and pruned, as the oldest.
    if (gmtime_r(&when, &utc) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%SZ", &utc) == 0) {
        std::strcpy(text, "0000-00-00T00-00-00Z");
    }
    std::string name = text;
    if (counter > 1) name.append("_").append(std::to_string(counter));
    return name.append(kEnding);
}

std::vector<std::string> keptSessions(const std::string& folder) {
    std::vector<std::string> paths;
    for (const Named& n : listed(folder)) paths.push_back(std::string(folder).append("/").append(n.name));
    return paths;
}

NewSession newKeptSession(const std::string& folder, std::time_t when) {
    auto problem = [&folder](int error) {
        std::string text = "the session was not kept in '";
        return NewSession{"", text.append(visibleName(folder)).append("': ").append(std::strerror(error))};
    };
    if (folder.empty()) return {"", "the session was not kept: neither $XDG_DATA_HOME nor $HOME names a folder"};
    // The slash at the end makes `folder` itself one of the parents to be made.
    if (const int error = makeParents(folder + "/")) return problem(error);
    for (int counter = 1; counter <= kMostInOneSecond; ++counter) {
        const std::string path = std::string(folder).append("/").append(keptSessionName(when, counter));
        // O_EXCL makes the test and the creation one step: of two sessions begun in the same
        // second, one gets EEXIST and goes on to "_2".
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            ::close(fd);
            return {path, ""};
        }
        // Only a taken name is worth another counter; any other error would come back for each of
        // them.
        if (errno != EEXIST) return problem(errno);
    }
    return problem(EEXIST);
}

void pruneKeptSessions(const std::string& folder, std::size_t keep, std::string_view spare) {
    // The one played is spared by whatever name it was given.
    struct stat played {};
    // Device and inode are compared instead of paths, so a relative path or a link to the file
    // spares it as well.
    const bool sparing = !spare.empty() && ::stat(std::string(spare).c_str(), &played) == 0;
    const std::vector<Named> found = listed(folder);
    // The list is newest first, so the first `keep` are passed over: of 23 files with 20 to keep,
    // entries 20 to 22 go. The spared one is extra.
    for (std::size_t i = keep; i < found.size(); ++i) {
        const std::string path = std::string(folder).append("/").append(found[i].name);
        struct stat st {};
        if (sparing && ::stat(path.c_str(), &st) == 0 && st.st_dev == played.st_dev && st.st_ino == played.st_ino) continue;
        ::unlink(path.c_str());
    }
}

KeptSession::KeptSession(const std::string& folder, std::time_t when, std::string_view played) {
    const NewSession made = newKeptSession(folder, when);
    if (made.path.empty()) {
        problem_ = std::string("trijet: ").append(made.problem);
        return;
    }
    path_ = made.path;
    file_.emplace(path_);
    if (!file_->openProblem().empty()) {
        problem_ = file_->openProblem();
        // An emptied file_ makes file() return null, so nobody writes to a recording that did not
        // open.
        file_.reset();
    }
    // Pruning comes after the new file is made, so that it counts among the newest.
    pruneKeptSessions(folder, kKeptSessions, played);
}

void KeptSession::discard() {
    // Nothing kept, or a second call, ends here, so the file is unlinked at most once.
    if (!file_) return;
    file_->close();
    file_.reset();
    ::unlink(path_.c_str());
}

}  // namespace trijet
