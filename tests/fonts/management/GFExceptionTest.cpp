/*
 * Checks that font exceptions carry one general error id together with a font code that selects
 * the message, and that the string table holds those messages. Texts are compared as UTF-8 after
 * the lookup.
 */
#include "fonts/management/GFException.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FExceptionText(const GException& e) {
    return fonttest::Utf8(e.GetMessageText());
}

std::string TableText(int32_t id) {
    return fonttest::Utf8(GetLocalizedString(id));
}

TEST(GFExceptionTest, CarriesTheGeneralIdAndTheFontMessage) {
    // Without an argument the code is 700000, the unknown error. The general id stays 2450
    // whichever font code is given.
    const GFException unknown;
    EXPECT_EQ(unknown.GetErrorId(), 2450);
    EXPECT_EQ(unknown.GetCode(), 700000);
    EXPECT_EQ(FExceptionText(unknown), "unknown font error");

    const GFException glyph(GFException::kGlyphNotFound);
    EXPECT_EQ(glyph.GetErrorId(), 2450);
    EXPECT_EQ(FExceptionText(glyph), "glyph not found");

    try {
        // Caught by reference to the base class, the exception still gives the font message, so
        // general handlers need not know the font types.
        throw GFException(GFException::kNotCFF);
    } catch (const GException& caught) {
        EXPECT_EQ(FExceptionText(caught), "font format is not CFF");
    }
}

TEST(GFExceptionTest, FreeTypeErrorsNameTheirCodeAndFreeTypesText) {
    // FreeType's own texts for these codes (fterrdef.h); an unknown code has none.
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {2, "freetype internal error 2, unknown file format"},
        {3, "freetype internal error 3, broken file"},
        {0x40, "freetype internal error 64, out of memory"},
        {9999, "freetype internal error 9999"},
    };
    // The number is printed in decimal, so 0x40 appears as 64. For 9999 there is no text, and the
    // comma before it is dropped too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            throw GFFreeTypeException(c.code);
        } catch (const GFException& caught) {
            EXPECT_EQ(FExceptionText(caught), c.text);
            EXPECT_EQ(caught.GetErrorId(), 2450);
            // The cast is valid because the object thrown above is a GFFreeTypeException and is
            // caught by reference.
            EXPECT_EQ(static_cast<const GFFreeTypeException&>(caught).GetFreeTypeError(), c.code);
        }
    }
}

TEST(GFExceptionTest, MessageTableHoldsTheFontTexts) {
    int32_t found = 0;
    // The ids have gaps, such as 700003, which gives an empty string. Only 125 of the 626 ids have
    // text, so adding or removing a message changes the count.
    for (int32_t id = 700000; id <= 700625; ++id) {
        if (!GetLocalizedString(id).IsEmpty())
            ++found;
    }
    EXPECT_EQ(found, 125);
    EXPECT_EQ(TableText(700002), "freetype internal error %1, %2");
    EXPECT_EQ(TableText(700339), "garbadge data after number(s)");
    EXPECT_EQ(TableText(700625), "could not convert font to CFF: multiple charcodes for same GID");
    EXPECT_TRUE(GetLocalizedString(700003).IsEmpty());
}

} // namespace
