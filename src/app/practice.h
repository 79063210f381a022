#pragma once
// The ready approaches shipped with trijet (trijet --practice): recordings of real flights, cut
// where the approach starts, found beside the program wherever it is installed.
#include <span>
#include <string>
#include <string_view>

namespace trijet {

struct PracticeApproach {
    std::string_view name;     // what --practice NAME takes
    std::string_view runway;   // where it lands
    std::string_view wind;     // the surface wind there, as the day draws it
    std::string_view start;    // where the recording hands over
    std::string_view file;     // the recording, in the practice folder
};

std::span<const PracticeApproach> practiceApproaches();
// The approach of that name; null for none. A name is only ever looked up, never made a path.
const PracticeApproach* practiceApproach(std::string_view name);

// The folder of the recordings: beside the program in its build tree, or where it is installed
// (PREFIX/share/trijet/practice; the Debian package's /usr/share/games/trijet/practice). The
// first that exists; else the first.
std::string practiceFolder();
std::string practicePath(const PracticeApproach& approach);

// Three lines each: name, runway and wind; where it starts; the path of the recording ("missing"
// where it is not there, and after the list and a blank line, where trijet looks).
std::string practiceListText();

}  // namespace trijet
