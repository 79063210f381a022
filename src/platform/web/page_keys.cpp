/*
 * Turns the words of the key card into one list of keys, each a name with the browser's value for
 * it, and writes that list as JSON. The texts of a row are split at spaces, and a word is then
 * dropped, spread into several keys or taken as a key's own name. Whatever remains passes through
 * add(), which keeps the first of each name, so the list follows the card's order.
 */
#include "platform/web/page_keys.h"

#include <algorithm>
#include <string_view>

#include "controls/key_card.h"

namespace trijet {
namespace {

struct Named {
    std::string_view name;
    std::string_view key;
};
constexpr Named kNamedKeys[] = {
    {"Up", "ArrowUp"}, {"Down", "ArrowDown"}, {"Left", "ArrowLeft"}, {"Right", "ArrowRight"},
    {"Space", " "},    {"Enter", "Enter"},    {"Backspace", "Backspace"}, {"F1", "F1"},
};
// The card's words that describe keys rather than name one: "any key", "letter", "arrow or digit".
constexpr std::string_view kDescriptions[] = {"any", "key", "letter", "or"};

void add(std::vector<PageKey>& keys, std::string name) {
    const auto same = [&name](const PageKey& k) { return k.name == name; };
    if (std::any_of(keys.begin(), keys.end(), same)) return;
    // A name outside the table is its own key: "7" stays "7", and "Q" keeps its name but gets the
    // key "q".
    std::string key = name;
    for (const Named& n : kNamedKeys) {
        if (n.name == name) key = n.key;
    }
    // A letter as a keyboard gives it without Shift.
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
    keys.push_back({std::move(name), std::move(key)});
}

void addDigits(std::vector<PageKey>& keys, char from, char to) {
    for (char d = from; d <= to; ++d) add(keys, std::string(1, d));
}

void addWord(std::vector<PageKey>& keys, std::string_view word) {
    if (std::find(std::begin(kDescriptions), std::end(kDescriptions), word) != std::end(kDescriptions)) return;
    if (word == "digits" || word == "digit") return addDigits(keys, '0', '9');
    if (word == "arrow") {
        for (const char* arrow : {"Up", "Down", "Left", "Right"}) add(keys, arrow);
        return;
    }
    // A range such as "1-4" adds 1, 2, 3 and 4; "A-Z" fails the digit test and is added whole as
    // one name.
    if (word.size() == 3 && word[1] == '-' && word[0] >= '0' && word[2] <= '9') return addDigits(keys, word[0], word[2]);
    add(keys, std::string(word));
}

void addWords(std::vector<PageKey>& keys, std::string_view words) {
    std::size_t i = 0;
    while (i < words.size()) {
        std::size_t end = words.find(' ', i);
        if (end == std::string_view::npos) end = words.size();
        // Two spaces in a row give an empty word, which is passed over.
        if (end > i) addWord(keys, words.substr(i, end - i));
        i = end + 1;
    }
}

}  // namespace

std::vector<PageKey> pageKeysOfCard() {
    std::vector<PageKey> keys;
    for (const KeySection& section : keyCard()) {
        for (const KeyRow& row : section.rows) {
            if (row.terminalOnly) continue;
            addWords(keys, row.first);
            addWords(keys, row.second);
        }
    }
    return keys;
}

std::string pageKeysJson() {
    std::string json = "[";
    for (const PageKey& k : pageKeysOfCard()) {
        if (json.size() > 1) json += ",";
        json.append("{\"name\":\"").append(k.name).append("\",\"key\":\"").append(k.key).append("\"}");
    }
    return json + "]";
}

}  // namespace trijet
