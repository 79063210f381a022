#include "platform/web/browser_keys.h"

namespace trijet {
namespace {

struct BrowserKey {
    std::string_view key;
    std::string_view pcName;  // as pcKeyForName knows it
};

// The names the browser gives keys without a character, beside the PC's names for them. "Clear" is
// the keypad's 5 with NumLock off. Tab is not here: the simulator has no use for it, and the page
// leaves it to the browser, so that Tab and Shift+Tab leave the cockpit.
constexpr BrowserKey kNamedKeys[] = {
    {"ArrowUp", "Up"},     {"ArrowDown", "Down"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
    {"Enter", "Enter"},    {"Backspace", "Backspace"},                  {"Home", "Home"},
    {"End", "End"},        {"PageUp", "PgUp"},    {"PageDown", "PgDn"},  {"Insert", "Ins"},
    {"Delete", "Del"},     {"Clear", "Pad5"},     {"Escape", "Esc"},
    {"F2", "F2"},          {"F3", "F3"},          {"F4", "F4"},          {"F5", "F5"},
    {"F6", "F6"},          {"F7", "F7"},          {"F8", "F8"},          {"F9", "F9"},
    {"F10", "F10"},
};

}  // namespace

std::optional<PcKey> pcKeyForBrowserKey(std::string_view key) {
    if (key.size() == 1) {
        const auto c = static_cast<unsigned char>(key[0]);
        if (c < 32 || c > 126) return std::nullopt;
        return pcKeyForCharacter(static_cast<char>(c));
    }
    for (const BrowserKey& k : kNamedKeys) {
        if (k.key == key) return pcKeyForName(k.pcName);
    }
    return std::nullopt;
}

}  // namespace trijet
