/*
 * Words the notice for a terminal that is too small so that it fits the space there is. sizeNotice
 * tries its wordings from long to short, and wrap breaks each into lines and reports whether every
 * word fitted. Sizes are glued into single words until the wrapping is done.
 */
#include "platform/terminal/size_notice.h"

#include <algorithm>
#include <string_view>

#include "console/text_screen.h"

namespace trijet {
namespace {

// Joins the words of a size, so that no line breaks inside "80 x 25".
constexpr char kGlue = '\x01';

// The glue is one character wide, like the space that replaces it, so "80 x 25" counts as 7 while
// wrapping.
std::string size(int columns, int rows) {
    return std::to_string(columns) + kGlue + 'x' + kGlue + std::to_string(rows);
}

// Greedy word wrap of each paragraph; false when a word alone is wider than `width`.
bool wrap(const std::vector<std::string>& paragraphs, int width, std::vector<std::string>& lines) {
    // At least 1: a negative width would turn into a huge limit.
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    bool whole = true;
    for (const std::string& paragraph : paragraphs) {
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            std::size_t end = paragraph.find(' ', at);
            if (end == std::string::npos) end = paragraph.size();
            std::string word = paragraph.substr(at, end - at);
            at = end + 1;
            if (word.size() > limit) {
                // The word is cut and wrapping goes on, so the caller still has lines to show if
                // no wording fits.
                whole = false;
                word.resize(limit);
            }
            // The 1 is the joining space: at width 10, "Ctrl-C" and "quits." would need 13, so the
            // second starts a new line.
            if (!line.empty() && line.size() + 1 + word.size() > limit) {
                lines.push_back(line);
                line.clear();
            }
            line += line.empty() ? word : " " + word;
        }
        lines.push_back(line);
    }
    for (std::string& line : lines) std::replace(line.begin(), line.end(), kGlue, ' ');
    return whole;
}

}  // namespace

std::vector<std::string> sizeNotice(int columns, int rows) {
    const std::string needed = size(kColumns, kRows);
    const std::string current = size(columns, rows);
    const std::vector<std::vector<std::string>> wordings = {
        {"trijet needs a terminal of at least " + needed + " characters.", "This one is " + current + ".",
         "Make it larger, or press Ctrl-C to quit."},
        {"trijet needs " + needed + "; this one is " + current + ".", "Ctrl-C quits."},
        {"Needs " + needed + ",", "has " + current + "."},
    };
    std::vector<std::string> lines;
    for (const auto& wording : wordings) {
        // wrap appends, so the lines of a wording that did not fit must go first.
        lines.clear();
        if (wrap(wording, columns, lines) && static_cast<int>(lines.size()) <= rows) return lines;
    }
    // Nothing fitted, so the shortest wording is cut to the rows there are, or filled up with
    // empty lines when it has fewer.
    lines.resize(static_cast<std::size_t>(std::max(rows, 0)));
    return lines;
}

}  // namespace trijet
