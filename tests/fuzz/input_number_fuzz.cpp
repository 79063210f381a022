// The typed number entry fed any keystrokes, anywhere on the screen: it must return a number
// that its kind allows, leave every other row as it was, and keep its echo within the row.
//
// The input: the first byte picks the kind, and the row and column where the prompt starts;
// then each byte is a key's character code (0 takes the next byte as a scan code, as for a key
// without a character). A run ends when the keys run out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/installed.h"
#include "console/numeric.h"

namespace {

class ByteKeys : public trijet::Machine {
public:
    ByteKeys(trijet::Console& con, const uint8_t* data, std::size_t size) : con_(con), data_(data), size_(size) {}

    void wait(long) override {}
    void poll() override { waitForKey(); }
    // One key per look.
    void waitForKey() override {
        if (at_ >= size_) throw trijet::QuitProgram{0};
        uint8_t character = data_[at_++];
        uint8_t scanCode = 0;
        if (character == 0 && at_ < size_) scanCode = data_[at_++];
        con_.keyboard.appendKey(character, scanCode);
    }
    void tone() override {}
    int secondsOfDay() override { return 0; }

private:
    trijet::Console& con_;
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void fault(const char* what, double value) {
    std::fprintf(stderr, "inputNumber: %s (value %.17g)\n", what, value);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto kind = data[0] & 1 ? trijet::NumberKind::Real : trijet::NumberKind::Integer;
    // Rows 1 to 24 (the prompt's line end never reaches past row 25), any column.
    const int row = 1 + (data[0] >> 1) % 24;
    const int column = 1 + data[1] % trijet::kColumns;

    trijet::Console con;
    // Something on every cell, to see what the entry overwrites.
    for (int offset = 0; offset < trijet::kCellBytes; offset += 2) con.screen.writeScreenByte(offset, 'x');
    const auto before = con.screen.cells();
    con.screen.setCursor(row, column);

    ByteKeys machine(con, data + 2, size - 2);
    trijet::NumberEntry entry{};
    bool returned = false;
    try {
        const trijet::Installed installed(con.machine, &machine);
        entry = trijet::inputNumber(con, kind);
        returned = true;
    } catch (const trijet::QuitProgram&) {
    }

    if (returned) {
        if (!std::isfinite(entry.value)) fault("not finite", entry.value);
        if (kind == trijet::NumberKind::Integer &&
            (entry.value != std::round(entry.value) || entry.value < trijet::kInt16Min || entry.value > trijet::kInt16Max)) {
            fault("not a 16-bit whole number", entry.value);
        }
        if (kind == trijet::NumberKind::Real && static_cast<double>(static_cast<float>(entry.value)) != entry.value) {
            fault("not a single-precision real", entry.value);
        }
        if (entry.width < 3) fault("accepted with a width below the prompt and one digit", entry.width);
        // The prompt may wrap at column 80; the entry itself stays on the row it starts on.
        if (con.screen.cursorColumn() != 1) fault("the line did not end", con.screen.cursorColumn());
    }
    // Only the prompt's row and the next (where a prompt in column 80 wraps its space) change.
    const int lastRow = column >= trijet::kColumns - 1 ? row + 1 : row;
    for (int r = 1; r <= trijet::kRows; ++r) {
        if (r >= row && r <= lastRow) continue;
        for (int c = 1; c <= trijet::kColumns; ++c) {
            const std::size_t at = trijet::TextScreen::cellOffset(r, c);
            if (con.screen.cells()[at] != before[at] || con.screen.cells()[at + 1] != before[at + 1]) {
                fault("a cell on another row changed", 100.0 * r + c);
            }
        }
    }
    return 0;
}
