#include "console/keyboard_buffer.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

TEST(KeyboardBuffer, StartsEmptyAtTheFirstEntry) {
    KeyboardBuffer k;
    EXPECT_FALSE(k.keyboardPending());
    EXPECT_EQ(k.readBufferByte(0x41A), 0x1E);
    EXPECT_EQ(k.readBufferByte(0x41C), 0x1E);
    EXPECT_EQ(k.readBufferByte(0x41B), 0);
}

TEST(KeyboardBuffer, KeystrokesLandAtTheTailAndWrap) {
    KeyboardBuffer k;
    // Move head and tail to the last entry, so the next keys wrap to the first.
    k.writeBufferByte(0x41A, 0x3C);
    k.writeBufferByte(0x41C, 0x3C);
    ASSERT_TRUE(k.appendKey('r', 19));
    ASSERT_TRUE(k.appendKey(0, 75));
    EXPECT_EQ(k.readBufferByte(0x43C), 'r');  // entry 15
    EXPECT_EQ(k.readBufferByte(0x43D), 19);
    EXPECT_EQ(k.readBufferByte(0x41E), 0);    // entry 0
    EXPECT_EQ(k.readBufferByte(0x41F), 75);
    EXPECT_EQ(k.tail(), 0x20);
    uint8_t c = 0, scan = 0;
    ASSERT_TRUE(k.takeKey(c, scan));
    EXPECT_EQ(scan, 19);
    ASSERT_TRUE(k.takeKey(c, scan));
    EXPECT_EQ(scan, 75);
    EXPECT_EQ(k.head(), 0x20);
    EXPECT_FALSE(k.takeKey(c, scan));
}

TEST(KeyboardBuffer, SixteenthKeystrokeIsDropped) {
    KeyboardBuffer k;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(k.appendKey('a', 30)) << i;
    EXPECT_FALSE(k.appendKey('b', 48));
    EXPECT_EQ(k.keysSince(k.head()).size(), 15u);
    EXPECT_EQ(k.tail(), 0x3C);  // the tail stops one entry short of the head
}

TEST(KeyboardBuffer, FlushMovesOnlyTheHead) {
    KeyboardBuffer k;
    k.appendKey('t', 20);
    k.appendKey(0, 72);
    k.flushKeyboard();
    EXPECT_FALSE(k.keyboardPending());
    EXPECT_EQ(k.head(), 0x22);
    EXPECT_EQ(k.tail(), 0x22);
    EXPECT_EQ(k.readBufferByte(0x41E), 't');  // the entries keep their bytes
    EXPECT_EQ(k.readBufferByte(0x421), 72);
}

TEST(KeyboardBuffer, ClearZeroesAllButTheFirstCharacterByte) {
    KeyboardBuffer k;
    for (int i = 0; i < 15; ++i) k.appendKey('a', 30);
    clearKeyboardBuffer(k);
    EXPECT_EQ(k.readBufferByte(0x41E), 'a');
    for (int address = 0x41F; address <= 0x43D; ++address) EXPECT_EQ(k.readBufferByte(address), 0) << address;
    EXPECT_FALSE(k.keyboardPending());
}

TEST(KeyboardBuffer, PointersStayOnEntries) {
    KeyboardBuffer k;
    k.writeBufferByte(0x41A, 0x3D);  // odd: between two entries
    k.writeBufferByte(0x41C, 0x50);  // past the last entry
    k.writeBufferByte(0x41B, 0x12);  // a high byte
    EXPECT_EQ(k.head(), 0x1E);
    EXPECT_EQ(k.tail(), 0x1E);
    EXPECT_EQ(k.readBufferByte(0x41B), 0);
}

}  // namespace
}  // namespace trijet
