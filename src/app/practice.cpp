#include "app/practice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>

namespace trijet {
namespace {

// Written by practice/make_approaches, which flies or plays each and cuts it; its test checks each
// start.
constexpr std::array kApproaches{
    PracticeApproach{"rotterdam24", "Rotterdam 24", "wind down the runway",
                     "on the ILS at 8 nm, 2300 ft, gear down, landing flaps", "rotterdam24.trijet"},
    PracticeApproach{"rotterdam24-crosswind", "Rotterdam 24", "18 kt across from the right",
                     "on the ILS at 8 nm, 2300 ft, gear down, landing flaps", "rotterdam24-crosswind.trijet"},
    PracticeApproach{"rotterdam24-500ft", "Rotterdam 24", "wind down the runway", "on the ILS at 500 ft, 1.5 nm",
                     "rotterdam24-500ft.trijet"},
    PracticeApproach{"rotterdam24-500ft-crosswind", "Rotterdam 24", "18 kt across from the right",
                     "on the ILS at 500 ft, 1.5 nm", "rotterdam24-500ft-crosswind.trijet"},
    PracticeApproach{"amsterdam24-circuit", "Amsterdam 24", "12 kt across from the left",
                     "on the ILS at 8 nm, 2300 ft, after a right-hand circuit", "amsterdam24-circuit.trijet"},
};

std::string programFolder() {
    std::array<char, PATH_MAX> path{};
    // readlink writes no terminator, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return ".";
    std::string folder(path.data(), static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/'));
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isReadableFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::span<const PracticeApproach> practiceApproaches() { return kApproaches; }

// The match is exact, and the pointer leads into the static table, so it stays valid for the whole
// run.
const PracticeApproach* practiceApproach(std::string_view name) {
    for (const PracticeApproach& a : kApproaches) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

std::string practiceFolder() {
    const std::string program = programFolder();
    const std::array candidates{program + "/practice", program + "/../share/trijet/practice",
                                program + "/../share/games/trijet/practice"};
    for (const std::string& folder : candidates) {
        if (!isFolder(folder)) continue;
        std::array<char, PATH_MAX> resolved{};
        // realpath takes the ".." out of the path and needs a buffer of PATH_MAX bytes; if it
        // fails, the unresolved folder still serves.
        return ::realpath(folder.c_str(), resolved.data()) ? std::string(resolved.data()) : folder;
    }
    return candidates[0];
}

std::string practicePath(const PracticeApproach& approach) {
    std::string path = practiceFolder();
    path.append("/").append(approach.file);
    return path;
}

std::string practiceListText() {
    // Three lines an approach, so that all but a long path fit 80 columns; the path stands alone,
    // to be copied whole.
    std::string out = "Ready approaches (trijet --practice NAME plays one to its end and hands over):\n";
    const std::string folder = practiceFolder();
    bool missing = false;
    for (const PracticeApproach& a : kApproaches) {
        std::string line(a.name);
        line.append(line.size() < 29 ? 29 - line.size() : 1, ' ');
        line.append(a.runway).append("; ").append(a.wind);
        // Only a recording that is there is named: a path to nothing sends the pilot looking.
        const std::string path = folder + "/" + std::string(a.file);
        const bool there = isReadableFile(path);
        missing = missing || !there;
        out.append(line).append("\n  ").append(a.start).append("\n  ").append(there ? path : "missing").append("\n");
    }
    if (missing) {
        out += "\nA missing recording is in none of the folders trijet looks in: practice/ beside\n"
               "the program (building the target trijet puts them there), or\n"
               "PREFIX/share/trijet/practice (cmake --install).\n";
    }
    return out;
}

}  // namespace trijet
