// Page-label values: the text of each numbering style, reading label dictionaries with an
// offset, the comparison and continuation tests and the dictionary a label writes.
#include "model/content/GOPageLabel.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/model/GOFactoryFixture.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagelabeltest {

// Turns a label's text into UTF-8 bytes, so it can be compared with plain string literals,
// including those with escaped non-ASCII characters.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GOPageLabelTest : public GOFactoryFixture {
protected:
    // A label dictionary: "S" a name (or a string with sAsString), "P" a string, "St" a
    // number; empty texts and a zero start leave the key out.
    GADict LabelDict(const char* style, const char* prefix, int start, bool sAsString = false) {
        // Style and prefix are dereferenced below, so a key is left out by passing an empty
        // string, not a null pointer.
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        if (*style) {
            if (sAsString)
                dict.Put("S", GAString(mDoc, GBuffer(style), GAObjectImp::kCreateDirect));
            else
                dict.Put("S", Name(style));
        }
        if (*prefix)
            dict.Put("P", GAString(mDoc, GBuffer(prefix), GAObjectImp::kCreateDirect));
        // Because 0 means no key, this helper cannot write a start of 0. A test that needs an
        // unusual value puts "St" into the returned dictionary itself.
        if (start != 0)
            dict.Put("St", GANumber(mDoc, start, GAObjectImp::kCreateDirect));
        return dict;
    }
};

TEST_F(GOPageLabelTest, TextOfEveryStyle) {
    struct Case {
        GOPageLabel::NumberStyle style;
        const char* prefix;
        int32_t number;
        const char* text;
    };
    // Letters repeat instead of counting like spreadsheet columns: number n takes letter (n - 1) %
    // 26, written (n - 1) / 26 + 1 times. For 30 that is index 3, d, written twice; for 53 it is A
    // three times, and 28 is BB, not AB. Roman thousands just repeat M, so 4000 is MMMM. A number
    // of 0 or below adds nothing in the roman and letter styles, leaving the prefix alone.
    const Case cases[] = {
        {GOPageLabel::kDecimal, "", 7, "7"},
        {GOPageLabel::kDecimal, "p-", 120, "p-120"},
        {GOPageLabel::kUpperRoman, "", 1994, "MCMXCIV"},
        {GOPageLabel::kLowerRoman, "A-", 4, "A-iv"},
        {GOPageLabel::kUpperRoman, "", 4000, "MMMM"},
        {GOPageLabel::kLowerRoman, "x", 0, "x"},
        {GOPageLabel::kUpperLetters, "", 1, "A"},
        {GOPageLabel::kUpperLetters, "", 26, "Z"},
        {GOPageLabel::kUpperLetters, "", 27, "AA"},
        {GOPageLabel::kUpperLetters, "", 28, "BB"},
        {GOPageLabel::kUpperLetters, "", 53, "AAA"},
        {GOPageLabel::kLowerLetters, "", 30, "dd"},
        {GOPageLabel::kLowerLetters, "", 0, ""},
        {GOPageLabel::kLowerLetters, "q", -3, "q"},
        {GOPageLabel::kUpperRoman, "", -5, ""},
        {GOPageLabel::kNoNumber, "Cover", 12, "Cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8(GOPageLabel(c.style, GString(c.prefix), c.number).GetText()), c.text);
    }
}

TEST_F(GOPageLabelTest, ReadFromDictionaryAndOffset) {
    struct Case {
        const char* name;
        const char* style;
        const char* prefix;
        int start;
        bool sAsString;
        int32_t offset;
        GOPageLabel::NumberStyle expectedStyle;
        int32_t expectedNumber;
        const char* text;
    };
    // The number is the start plus the offset, and a missing "St" counts as 1: start 5 with offset
    // 2 gives 7, and no start with offset 3 gives 4, or iv. A style that is absent, unknown or not
    // a name gives kNoNumber, yet the number is still worked out, as the row with the prefix alone
    // shows with 5.
    const Case cases[] = {
        {"decimal from 5, offset 2", "D", "", 5, false, 2, GOPageLabel::kDecimal, 7, "7"},
        {"prefixed roman, offset 3", "r", "A-", 0, false, 3, GOPageLabel::kLowerRoman, 4, "A-iv"},
        {"letters", "a", "", 30, false, 0, GOPageLabel::kLowerLetters, 30, "dd"},
        {"upper roman", "R", "", 0, false, 0, GOPageLabel::kUpperRoman, 1, "I"},
        {"upper letters", "A", "", 0, false, 1, GOPageLabel::kUpperLetters, 2, "B"},
        {"prefix alone", "", "Cover", 0, false, 4, GOPageLabel::kNoNumber, 5, "Cover"},
        {"style as a string", "D", "", 0, true, 0, GOPageLabel::kNoNumber, 1, ""},
        {"unknown style name", "X", "n", 0, false, 0, GOPageLabel::kNoNumber, 1, "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new label for each row, so nothing read from an earlier dictionary can hide a key that
        // this one lacks.
        GOPageLabel label;
        label.ReadFrom(LabelDict(c.style, c.prefix, c.start, c.sAsString), c.offset);
        EXPECT_EQ(label.GetStyle(), c.expectedStyle);
        EXPECT_EQ(label.GetNumber(), c.expectedNumber);
        EXPECT_EQ(Utf8(label.GetText()), c.text);
    }
}

TEST_F(GOPageLabelTest, ANumberBeyondThe32BitRangeIsRefused) {
    GOPageLabel label;
    // The start fits in 32 bits by itself; adding the offset of 1 takes the sum past the limit,
    // which must throw instead of wrapping to a negative number.
    EXPECT_THROW(label.ReadFrom(LabelDict("D", "", 2147483647), 1), GAExWrongObjectType);
    GADict huge = LabelDict("D", "", 0);
    // The helper takes an int start, so the value is put in afterwards. Here the start is out of
    // range before any offset is added.
    huge.Put("St", GANumber(mDoc, 1e30, GAObjectImp::kCreateDirect));
    EXPECT_THROW(label.ReadFrom(huge, 0), GAExWrongObjectType);
}

TEST_F(GOPageLabelTest, AUnicodePrefixIsDecodedAsText) {
    GADict dict = LabelDict("D", "", 0);
    // The prefix is built from decoded text, not from raw bytes as in the helper. C3 A4 is one
    // character in UTF-8, and it has to come back as the same two bytes. The n after the second
    // escape is not a hex digit, so the escape ends where it should.
    dict.Put("P", GAString(mDoc, GString::FromStdString("Anh\xC3\xA4ng-", GUtf8EncodingGet()),
                           GAObjectImp::kCreateDirect));
    GOPageLabel label;
    // Without "St" the count starts at 1, so offset 2 gives the 3 at the end of the text.
    label.ReadFrom(dict, 2);
    EXPECT_EQ(Utf8(label.GetText()), "Anh\xC3\xA4ng-3");
}

// A label continues another when style and prefix match and its number is exactly one higher. Each
// row that fails breaks one of these conditions, and a label does not continue itself.
TEST_F(GOPageLabelTest, EqualityAndContinuation) {
    const GOPageLabel first(GOPageLabel::kDecimal, GString(), 1);
    struct Case {
        const char* name;
        GOPageLabel next;
        bool continues;
        bool equal;
    };
    const Case cases[] = {
        {"decimal 2", GOPageLabel(GOPageLabel::kDecimal, GString(), 2), true, false},
        {"decimal 3", GOPageLabel(GOPageLabel::kDecimal, GString(), 3), false, false},
        {"roman 2", GOPageLabel(GOPageLabel::kUpperRoman, GString(), 2), false, false},
        {"other prefix", GOPageLabel(GOPageLabel::kDecimal, GString("x"), 2), false, false},
        {"itself", GOPageLabel(GOPageLabel::kDecimal, GString(), 1), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(first.IsContinuedBy(c.next), c.continues);
        EXPECT_EQ(first == c.next, c.equal);
    }
    // Adding one to the largest 32-bit number would wrap to the smallest, so this pair must not
    // count as a continuation. The smallest is written as a subtraction because 2147483648 does
    // not fit in an int before the minus sign applies.
    EXPECT_FALSE(
        GOPageLabel(GOPageLabel::kDecimal, GString(), 2147483647)
            .IsContinuedBy(GOPageLabel(GOPageLabel::kDecimal, GString(), -2147483647 - 1)));
}

TEST_F(GOPageLabelTest, WriteToPutsOnlyWhatIsNeeded) {
    const GADict plain = GOPageLabel(GOPageLabel::kNoNumber, GString(), 1).WriteTo(mDoc);
    EXPECT_EQ(plain.GetCount(), 1);
    EXPECT_TRUE(plain.GetName("Type").EqualsChars("PageLabel"));

    // The two entries are "Type" and "S". A number of 1 is not written, since reading a dictionary
    // without "St" gives 1 again.
    const GADict defaultLabel = GOPageLabel(GOPageLabel::kDecimal, GString(), 1).WriteTo(mDoc);
    EXPECT_EQ(defaultLabel.GetCount(), 2);
    EXPECT_TRUE(defaultLabel.GetName("S").EqualsChars("D"));

    // The order has to follow the enumerators with values 1 to 5, because the loop casts its
    // counter to the style and looks the name up at style - 1.
    const char* const names[] = {"D", "R", "r", "A", "a"};
    for (int32_t style = 1; style <= 5; ++style) {
        SCOPED_TRACE(style);
        // The number 8 and a prefix that is not empty make the label write both optional keys, so
        // the reading below covers all of them.
        const GOPageLabel label(static_cast<GOPageLabel::NumberStyle>(style), GString("B-"), 8);
        const GADict dict = label.WriteTo(mDoc);
        EXPECT_TRUE(dict.GetName("S").EqualsChars(names[style - 1]));
        EXPECT_EQ(Utf8(dict.GetString("P").GetText()), "B-");
        EXPECT_EQ(dict.GetNumber("St").GetInt(), 8);
        GOPageLabel back;
        // An offset of 0 keeps the written start as the number, so the label read back must equal
        // the one written.
        back.ReadFrom(dict, 0);
        EXPECT_TRUE(back == label);
    }
}

} // namespace gopagelabeltest
