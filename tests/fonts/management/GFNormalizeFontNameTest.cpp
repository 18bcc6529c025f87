// The one normalised form of font names: lower case without blanks, hyphens, underscores and
// commas. Names of printable ASCII are normalised on their bytes, names with any other byte on
// the way through Unicode text; both give the form the text overload gives.
#include "fonts/management/GFNormalizeFontName.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>

namespace gfnormalizefontnametest {

std::string Bytes(const GBuffer& buffer) {
    return GBuffer::ToStdString(buffer);
}

TEST(GFNormalizeFontName, BytesAndTextGiveTheOneForm) {
    const struct {
        std::string name;
        std::string normalised;
    } kCases[] = {
        {"", ""},
        {"Helvetica", "helvetica"},
        {"Times New Roman,Bold", "timesnewromanbold"},
        {"TimesNewRoman-Bold", "timesnewromanbold"},
        {"ABCDEF+Arial,BoldItalic", "abcdef+arialbolditalic"},
        {"  Zapf_Dingbats  ", "zapfdingbats"},
        {"Courier-Bold-Oblique,", "courierboldoblique"},
        {"MS-Gothic~1.5(x)", "msgothic~1.5(x)"},
        {"-,_ ", ""},
        // Not printable ASCII: a tab stays, as the text way keeps it.
        {"Times\tNew Roman", "times\tnewroman"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GBuffer bytes(c.name.data(), int32_t(c.name.size()));
        NormalizeFontName(bytes);
        EXPECT_EQ(Bytes(bytes), c.normalised);
        GString text(GBuffer(c.name.data(), int32_t(c.name.size())), GAsciiEncodingGet(), true);
        NormalizeFontName(text);
        EXPECT_EQ(Bytes(text.Encode(GAsciiEncodingGet())), c.normalised);
    }
}

// A name with a byte beyond ASCII goes the text way whole: its ASCII letters are lowered and the
// separators dropped as in any other name, whatever stands for the other byte.
TEST(GFNormalizeFontName, NamesBeyondAsciiGoTheTextWay) {
    for (const std::string name : {"Caf\xe9 Sans-Bold", "ABCDEF+Gar\xe7on,Italic"}) {
        SCOPED_TRACE(name);
        GBuffer bytes(name.data(), int32_t(name.size()));
        NormalizeFontName(bytes);
        GString text(GBuffer(name.data(), int32_t(name.size())), GAsciiEncodingGet(), true);
        NormalizeFontName(text);
        EXPECT_EQ(Bytes(bytes), Bytes(text.Encode(GAsciiEncodingGet())));
        for (const char c : Bytes(bytes)) {
            EXPECT_FALSE(c >= 'A' && c <= 'Z');
            EXPECT_FALSE(c == ' ' || c == '-' || c == '_' || c == ',');
        }
    }
}

} // namespace gfnormalizefontnametest
