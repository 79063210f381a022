/*
 * Keystrokes live in a ring of 16 two-byte entries inside a byte array laid out like the memory it
 * stands for, so byte reads and writes by address act on the same state as the key methods.
 * Appending moves only the tail and taking moves only the head; equal pointers mean empty. An
 * address outside the area reads as 0, and a write there is ignored.
 */
#include "console/keyboard_buffer.h"

namespace trijet {

KeyboardBuffer::KeyboardBuffer() {
    bytes_[0] = kFirstEntry;
    bytes_[2] = kFirstEntry;
}

uint8_t KeyboardBuffer::readBufferByte(int address) const {
    if (address < kFirstAddress || address > kLastAddress) return 0;
    return bytes_[static_cast<std::size_t>(address - kFirstAddress)];
}

// The program may write any byte of the area; pointer bytes are kept on entry boundaries so
// that the keyboard side can never write outside the 16 entries.
void KeyboardBuffer::writeBufferByte(int address, uint8_t value) {
    if (address < kFirstAddress || address > kLastAddress) return;
    if (address == kHeadAddress || address == kTailAddress) {
        // A refused pointer value leaves the old one in place: 0x1F is odd, so it is ignored.
        if (value < kFirstEntry || value > kLastEntry || (value & 1) != 0) return;
    }
    if (address == kHeadAddress + 1 || address == kTailAddress + 1) return;  // high bytes stay 0
    bytes_[static_cast<std::size_t>(address - kFirstAddress)] = value;
}

bool KeyboardBuffer::appendKey(uint8_t character, uint8_t scanCode) {
    uint8_t tail = bytes_[2];
    uint8_t next = advance(tail);
    // With the head at 0x1E and the tail at 0x3C, the next tail wraps to 0x1E and would look
    // empty, so the 16th key is refused.
    if (next == bytes_[0]) return false;
    bytes_[entryIndex(tail)] = character;
    bytes_[entryIndex(tail) + 1] = scanCode;
    bytes_[2] = next;
    return true;
}

bool KeyboardBuffer::takeKey(uint8_t& character, uint8_t& scanCode) {
    uint8_t head = bytes_[0];
    if (head == bytes_[2]) return false;
    character = bytes_[entryIndex(head)];
    scanCode = bytes_[entryIndex(head) + 1];
    bytes_[0] = advance(head);
    return true;
}

std::vector<PcKey> KeyboardBuffer::keysSince(uint8_t tail) const {
    std::vector<PcKey> keys;
    // The head is not consulted, so keystrokes already taken are still returned; `tail` must be an
    // entry pointer, as tail() gives.
    for (uint8_t at = tail; at != bytes_[2]; at = advance(at)) {
        keys.push_back(PcKey{bytes_[entryIndex(at)], bytes_[entryIndex(at) + 1]});
    }
    return keys;
}

void clearKeyboardBuffer(KeyboardBuffer& keys) {
    for (int address = KeyboardBuffer::kEntriesAddress + 1; address <= KeyboardBuffer::kLastAddress; ++address) {
        keys.writeBufferByte(address, 0);
    }
    // The tail stays where it was, not back at the first entry.
    keys.flushKeyboard();
}

}  // namespace trijet
