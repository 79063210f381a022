#pragma once
// The PC's buffer of pending keystrokes, kept as the bytes of the BIOS data area 0x41A-0x43D:
// the head and tail words, then 16 entries of (character code, scan code of set 1).
#include <array>
#include <cstdint>
#include <vector>

#include "console/pc_keys.h"

namespace trijet {

class KeyboardBuffer {
public:
    static constexpr int kFirstAddress = 0x41A;
    static constexpr int kLastAddress = 0x43D;
    static constexpr int kHeadAddress = 0x41A;
    static constexpr int kTailAddress = 0x41C;
    static constexpr int kEntriesAddress = 0x41E;
    static constexpr uint8_t kFirstEntry = 0x1E;  // pointer values, relative to 0x400
    static constexpr uint8_t kLastEntry = 0x3C;
    // One entry short of all 16: a full buffer's tail would meet its head.
    static constexpr int kMostPending = (kLastEntry - kFirstEntry) / 2;

    // The pointer to the entry after `pointer`'s, from the last back to the first.
    static constexpr uint8_t advance(uint8_t pointer) {
        return pointer >= kLastEntry ? kFirstEntry : static_cast<uint8_t>(pointer + 2);
    }

    KeyboardBuffer();

    uint8_t readBufferByte(int address) const;
    void writeBufferByte(int address, uint8_t value);

    bool keyboardPending() const { return bytes_[0] != bytes_[2]; }
    // head := tail; the entries keep their bytes.
    void flushKeyboard() { bytes_[0] = bytes_[2]; }

    // The keyboard side: append at the tail, with the wrap; a keystroke that would make the
    // tail equal the head is dropped. Returns whether it was taken.
    bool appendKey(uint8_t character, uint8_t scanCode);

    // Takes the oldest pending keystroke; false when nothing is pending.
    bool takeKey(uint8_t& character, uint8_t& scanCode);

    // The keystrokes appended since the tail stood at `tail`, oldest first.
    std::vector<PcKey> keysSince(uint8_t tail) const;
    uint8_t head() const { return bytes_[0]; }
    uint8_t tail() const { return bytes_[2]; }

private:
    static std::size_t entryIndex(uint8_t pointer) { return static_cast<std::size_t>(pointer - 0x1A); }

    std::array<uint8_t, kLastAddress - kFirstAddress + 1> bytes_{};
};

// Zeroes the scan-code bytes of all 16 entries and the character bytes of entries 1 to 15
// (0x41F-0x43D), then empties the buffer.
void clearKeyboardBuffer(KeyboardBuffer& keys);

}  // namespace trijet
