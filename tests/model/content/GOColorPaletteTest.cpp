// Palettes of byte colours: reset, add, find, entries, assignment, and the limits that keep a
// 257th colour or a wrong index out of the storage.
#include "model/content/GOColorPalette.h"

#include "model/GOException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorpalettetest {

namespace {

int32_t PaletteErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST(GOColorPaletteTest, FindsTheFirstEqualEntry) {
    GOColorPalette palette;
    EXPECT_EQ(palette.GetCount(), 0);
    palette.Reset(3);
    const uint8_t red[] = {255, 0, 0};
    const uint8_t green[] = {0, 255, 0};
    const uint8_t blue[] = {0, 0, 255};
    palette.Add(red);
    palette.Add(green);
    palette.Add(red);
    EXPECT_EQ(palette.GetCount(), 3);
    EXPECT_EQ(palette.GetBytesPerEntry(), 3);
    const struct {
        const uint8_t* color;
        int32_t index;
    } cases[] = {{red, 0}, {green, 1}, {blue, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(palette.Find(c.color), c.index);
    EXPECT_EQ(palette.GetEntryComponent(1, 1), 255);
    EXPECT_EQ(palette.GetEntry(2)[0], 255);
    palette.Reset(1);
    EXPECT_EQ(palette.GetCount(), 0);
    EXPECT_EQ(palette.Find(red), -1);
}

TEST(GOColorPaletteTest, AssignmentCopiesEveryEntry) {
    GOColorPalette palette;
    palette.Reset(2);
    for (int i = 0; i < 256; ++i) {
        const uint8_t color[] = {uint8_t(i), uint8_t(255 - i)};
        palette.Add(color);
    }
    GOColorPalette copy;
    copy = palette;
    palette = *&palette; // self-assignment
    EXPECT_EQ(palette.GetCount(), 256);
    EXPECT_EQ(copy.GetCount(), 256);
    EXPECT_EQ(copy.GetBytesPerEntry(), 2);
    for (int i = 0; i < 256; i += 51) {
        const uint8_t color[] = {uint8_t(i), uint8_t(255 - i)};
        EXPECT_EQ(copy.Find(color), i);
    }
    // The copy has storage of its own.
    palette.Reset(2);
    EXPECT_EQ(copy.GetEntryComponent(255, 1), 0);
}

TEST(GOColorPaletteTest, LimitsRaiseInsteadOfWritingPastTheStorage) {
    GOColorPalette palette;
    const uint8_t color[] = {1, 2, 3, 4};
    EXPECT_EQ(PaletteErrorOf([&] { palette.Add(color); }), 1116021);
    palette.Reset(4);
    for (int i = 0; i < 256; ++i)
        palette.Add(color);
    EXPECT_EQ(PaletteErrorOf([&] { palette.Add(color); }), 1116021);
    EXPECT_EQ(palette.GetCount(), 256);
    EXPECT_EQ(PaletteErrorOf([&] { palette.GetEntry(256); }), 1116021);
    EXPECT_EQ(PaletteErrorOf([&] { palette.GetEntry(-1); }), 1116021);
    EXPECT_EQ(PaletteErrorOf([&] { palette.GetEntryComponent(0, 4); }), 1116021);
    EXPECT_EQ(PaletteErrorOf([&] { palette.Reset(0); }), 1116021);
}

} // namespace

} // namespace gocolorpalettetest
