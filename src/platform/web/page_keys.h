#pragma once
// The keys the page puts on a touch screen, read from the key card, so that a command added to the
// card gets its keys on the page too. Free of Emscripten, so that it is tested natively.
#include <string>
#include <vector>

namespace trijet {

struct PageKey {
    std::string name;  // as the key card writes it: "S", "Up", "Space", "0", "F1"
    std::string key;   // the KeyboardEvent key a keyboard gives for it: "s", "ArrowUp", " "
};

// Every key the card's rows name, each once, in the card's order; a range ("0-9", "digits") and
// "arrow" stand for all their keys; the rows only a terminal has are left out.
std::vector<PageKey> pageKeysOfCard();

// The same as JSON: [{"name":"S","key":"s"}, ...].
std::string pageKeysJson();

}  // namespace trijet
