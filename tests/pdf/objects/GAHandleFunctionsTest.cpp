/*
 * Checks the free functions that turn plain values into PDF objects and back: name bytes with
 * their escapes, rectangles and matrices kept as number arrays, the component count of a colour
 * space, and the test for a page dictionary. The conversions are run in both directions where both
 * exist. Writers replace what their target held before. Array readers throw GAExWrongObjectType
 * when entries are missing, while the two query functions answer -1 or false for objects that do
 * not fit.
 */
#include "pdf/objects/GAHandleFunctions.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The case of the hex digits is part of the expected text: bytes from 0x7F up are written in lower
// case, as in #ff, and lower ones in upper case, as in #0A. The number sign itself becomes #23,
// without which the way back could not tell it from the start of an escape.
TEST(GAHandleFunctionsTest, EscapeNameBytes) {
    struct Case {
        GBuffer mBytes;
        const char* mText;
    };
    const Case cases[] = {
        {GBuffer("A B#", 4), "A#20B#23"},
        {GBuffer("\xFF", 1), "#ff"},
        {GBuffer("\x7F\xE9\x01", 3), "#7f#e9#01"},
        {GBuffer("\t\n\f\r%()/<>[]{}", 14), "#09#0A#0C#0D#25#28#29#2F#3C#3E#5B#5D#7B#7D"},
        {GBuffer("Type1~!", 7), "Type1~!"},
        {GBuffer("", 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        // Old content shows that the output is replaced, not appended to.
        GBuffer out("stale");
        EscapePDFNameBytes(c.mBytes, out);
        EXPECT_EQ(out, GBuffer(c.mText));
        GBuffer back;
        UnescapePDFNameBytes(out, back);
        EXPECT_EQ(back, c.mBytes);
    }
}

// A number sign without two hex digits after it is kept as it stands, and scanning goes on with
// the next byte. In "##41" the first sign stays and the second starts an escape, giving "#A". In
// "#4#41" the "#4" stays and #41 becomes A, giving "#4A".
TEST(GAHandleFunctionsTest, UnescapeKeepsMalformedEscapes) {
    struct Case {
        const char* mText;
        GBuffer mBytes;
    };
    const Case cases[] = {
        {"A#20B", GBuffer("A B", 3)}, {"#4", GBuffer("#4", 2)},     {"#", GBuffer("#", 1)},
        {"##41", GBuffer("#A", 2)},   {"#4#41", GBuffer("#4A", 3)}, {"#4x", GBuffer("#4x", 3)},
        {"#zz", GBuffer("#zz", 3)},   {"#e9", GBuffer("\xE9", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        GBuffer out;
        UnescapePDFNameBytes(GBuffer(c.mText), out);
        EXPECT_EQ(out, c.mBytes);
    }
}

TEST(GAHandleFunctionsTest, RectanglesNormaliseAndKeepInfinity) {
    GATestDocument test;
    auto numbers = [&](std::initializer_list<double> values) {
        const GAArray array(test.mDoc, 0);
        for (double value : values)
            array.Append(GANumber(test.mDoc, value, 0));
        return array;
    };
    GRectBase<double> rect;
    // Corners may come in either order: 10 and 5 are swapped to X 5 to 10, and 20 and 1 to Y 1 to
    // 20.
    ReadRectFromArray(numbers({10, 20, 5, 1}), rect);
    EXPECT_EQ(rect.mX0, 5);
    EXPECT_EQ(rect.mY0, 1);
    EXPECT_EQ(rect.mX1, 10);
    EXPECT_EQ(rect.mY1, 20);

    // A magnitude of 1000000000 stands for infinity in the array. Reading turns it into a real
    // infinity, and writing below turns it back, so the range survives the round trip.
    ReadRectFromArray(numbers({-1000000000, 0, 1000000000, 1}), rect);
    EXPECT_EQ(rect.mX0, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(rect.IsInfinite());

    // Six old entries must shrink to four, or a later reader would find stale numbers behind the
    // rectangle.
    const GAArray written = numbers({9, 9, 9, 9, 9, 9});
    WriteRectToArray(written, rect);
    ASSERT_EQ(written.GetCount(), 4);
    EXPECT_EQ(written.GetNumber(0).GetInt(), -1000000000);
    EXPECT_EQ(written.GetNumber(2).GetInt(), 1000000000);

    EXPECT_THROW(ReadRectFromArray(numbers({1, 2, 3}), rect), GAExWrongObjectType);
}

TEST(GAHandleFunctionsTest, MatricesRoundTrip) {
    GATestDocument test;
    const GAArray array(test.mDoc, 0);
    // Appending to this entry instead of replacing it would give seven.
    array.Append(GAName(test.mDoc, "junk", 0));
    WriteMatrixToArray(array, GMatrix(1, 2, 3, 4, 5.5, -6));
    ASSERT_EQ(array.GetCount(), 6);
    GMatrix matrix;
    ReadMatrixFromArray(array, matrix);
    EXPECT_EQ(matrix.mE, 5.5);
    EXPECT_EQ(matrix.mF, -6);
    // Leaves five numbers, one short of a matrix.
    array.RemoveAt(5);
    EXPECT_THROW(ReadMatrixFromArray(array, matrix), GAExWrongObjectType);
}

TEST(GAHandleFunctionsTest, ColorSpaceComponents) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    auto pair = [&](const char* family, const GAObject& second) {
        const GAArray array(doc, 0);
        array.Append(GAName(doc, family, 0));
        array.Append(second);
        return array;
    };
    const GANumber dummy(doc, 1, 0);
    struct Case {
        const char* mName;
        GAObject mValue;
        // The value -1 means that the object alone does not give a count, as for Pattern, Indexed
        // or a number.
        int32_t mCount;
    };
    // For the Cal and Lab arrays the family name settles the count, so a dummy second entry will
    // do. ICCBased needs a stream there and answers -1 without one.
    const Case cases[] = {
        {"rgb", GAName(doc, "DeviceRGB", 0), 3},
        {"cmyk", GAName(doc, "DeviceCMYK", 0), 4},
        {"gray", GAName(doc, "DeviceGray", 0), 1},
        {"other name", GAName(doc, "Pattern", 0), -1},
        {"calrgb", pair("CalRGB", dummy), 3},
        {"calgray", pair("CalGray", dummy), 1},
        {"lab", pair("Lab", dummy), 3},
        {"icc without a stream", pair("ICCBased", dummy), -1},
        {"indexed", pair("Indexed", dummy), -1},
        {"number", dummy, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(GetColorSpaceComponentCount(c.mValue), c.mCount);
    }
}

// Type has to be a name: a string with the same text does not count. An empty handle answers false
// instead of throwing, so callers need not check for it first.
TEST(GAHandleFunctionsTest, PageObjectsAreDictionariesOfTypePage) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    auto dictOfType = [&](const GAObject& type) {
        const GADict dict(doc, 0);
        dict.Put("Type", type);
        return dict;
    };
    struct Case {
        const char* mName;
        GAObject mObject;
        bool mPage;
    };
    const Case cases[] = {
        {"page", dictOfType(GAName(doc, "Page", 0)), true},
        {"pages node", dictOfType(GAName(doc, "Pages", 0)), false},
        {"annotation", dictOfType(GAName(doc, "Annot", 0)), false},
        {"Type as a string", dictOfType(GAString(doc, GBuffer("Page"), 0)), false},
        {"no Type", GADict(doc, 0), false},
        {"the name Page itself", GAName(doc, "Page", 0), false},
        {"number", GANumber(doc, 1, 0), false},
        {"empty handle", GADict(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(IsPageObject(c.mObject), c.mPage);
    }
}

} // namespace
