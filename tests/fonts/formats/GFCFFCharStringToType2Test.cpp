// The Type 2 charstrings built from Type 1 charstrings, byte for byte: widths, lazy moves, stem
// hints, hint and counter masks, flex, the number encoding, and what the font keeps afterwards.
#include "fonts/formats/GFCFFCharStringToType2.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/CharStringFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string FCFFCharStringToType2Hex(const GBuffer& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // The cast matters where char is signed: a byte such as 0xF8 would otherwise be negative,
        // and the shift below would give a negative index into the digits.
        const uint8_t b = uint8_t(bytes.Data()[i]);
        if (i)
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string FCFFCharStringToType2Hex(const cstest::Bytes& bytes) {
    return FCFFCharStringToType2Hex(GBuffer(bytes.data(), int32_t(bytes.size())));
}

// Operators the shared charstring writer has no name for.
std::string FCFFCharStringToType2Expand(std::string text) {
    const std::string name = "setcurrentpoint";
    // Writes the operator as its bytes 12 33. The replacement does not contain the name, so each
    // pass removes one occurrence and the loop ends.
    for (size_t at; (at = text.find(name)) != std::string::npos;)
        text.replace(at, name.size(), "#0c #21");
    return text;
}

// The caller does not own the result, and it is only valid while the set exists. The cast is
// unchecked and relies on the test fonts having a DICT as Private.
GFCFFDict* TopPrivate(GFCFFFontSet& set) {
    return static_cast<GFCFFDict*>(set.topDicts.GetDict(0)->FindValue(kCFFOpPrivate));
}

// Type 1 subroutine numbers have no bias, so "0 callsubr" runs the first entry of subrs. Only the
// glyph texts go through the expansion of setcurrentpoint.
std::unique_ptr<GFCFFFontSet> Type1Font(const std::vector<std::string>& glyphs,
                                        const std::vector<std::string>& subrs = {}) {
    cstest::FontSpec spec;
    spec.charstringType = 1;
    for (const std::string& glyph : glyphs)
        spec.glyphs.push_back(cstest::Charstring(FCFFCharStringToType2Expand(glyph)));
    for (const std::string& subr : subrs)
        spec.localSubrs.push_back(cstest::Charstring(subr));
    return cstest::MakeFont(spec);
}

// Looks up CharStrings on every call instead of keeping a pointer, so it shows what the font holds
// now, after a conversion as well as after a refused one.
std::string Converted(GFCFFFontSet& set, int32_t glyph) {
    GBuffer item;
    const auto* charStrings =
        static_cast<const GFCFFIndex*>(set.topDicts.GetDict(0)->FindValue(kCFFOpCharStrings));
    charStrings->GetItem(glyph, item);
    return FCFFCharStringToType2Hex(item);
}

// Joins all messages, one per line, so that a test can search for a text wherever it stands in the
// list.
std::string FirstMessages(const GTable<GLocalizedMessage>& messages) {
    std::string out;
    for (int32_t i = 0; i < messages.GetCount(); ++i)
        out += fonttest::Utf8(messages[i].GetText()) + "\n";
    return out;
}

// One glyph in Type 1 form and the Type 2 bytes expected from it. A negative width means that the
// test adds no such entry to the Private DICT.
struct GlyphCase {
    const char* name;
    const char* glyph;
    const char* expected;
    int32_t defaultWidth = -1;
    int32_t nominalWidth = -1;
};

// The first case shows how to read the bytes. F8 EC is the width: (248 - 247) * 256 + 236 + 108 =
// 600. BD 16 is "50 hmoveto", the side bearing of 50 merged with the move of 0 0. EF 8B 05 is "100
// 0 rlineto", and 0E is endchar; closepath disappears.
TEST(GFCFFCharStringToType2Test, BuildsType2Charstrings) {
    // Stems at 0, 20, ... 140 (width 10) for the mask cases.
    const std::string eightStems = "0 10 hstem 20 10 hstem 40 10 hstem 60 10 hstem 80 10 hstem "
                                   "100 10 hstem 120 10 hstem 140 10 hstem ";
    std::string twelveStems;
    // Stems from 0 to 220 in steps of 20, too many for one hstem in the expected output.
    for (int32_t i = 0; i < 12; ++i)
        twelveStems += std::to_string(i * 20) + " 10 hstem ";
    // Six of the seven moves that a flex needs, each followed by othersubr 2. The first leads to
    // the reference point and is no curve point: the converter adds 20 0 to the next move 10 10,
    // and the result starts with 30 10 (A9 95).
    const std::string flexPoints = "0 1 callothersubr 20 0 rmoveto 0 2 callothersubr "
                                   "10 10 rmoveto 0 2 callothersubr 10 0 rmoveto 0 2 callothersubr "
                                   "10 -10 rmoveto 0 2 callothersubr 10 -10 rmoveto 0 2 "
                                   "callothersubr 10 0 rmoveto 0 2 callothersubr ";
    const std::string lastFlexPoint = "10 10 rmoveto 0 2 callothersubr ";
    // Depth 50 and end point 90 0. The depth becomes the last operand (BD) before the flex
    // operator 0C 23.
    const std::string flexEnd = "50 90 0 3 0 callothersubr pop pop setcurrentpoint ";
    const std::string twelve = "0 600 hsbw " + twelveStems + "0 0 rmoveto 1 0 rlineto endchar";
    // Othersubr 3 hands its argument 0 back through pop, so callsubr runs subroutine 0, which
    // replaces the hints. The eight old stems give the mask FF 00, the ninth alone gives 00 80.
    const std::string nine = "0 600 hsbw " + eightStems +
                             "0 0 rmoveto 1 0 rlineto 0 1 3 callothersubr pop callsubr 0 1 rlineto "
                             "endchar";
    const std::string flex =
        "0 600 hsbw 0 0 rmoveto 10 0 rlineto " + flexPoints + lastFlexPoint + flexEnd + "endchar";
    const std::string sixPoints =
        "0 600 hsbw 0 0 rmoveto 10 0 rlineto " + flexPoints + flexEnd + "endchar";
    std::string twelveBytes = "F8 EC 8B 95";
    // The first hstem holds ten stems: 0 10, then nine times a gap of 10 and a width of 10. The
    // second group starts again from zero, so its first stem is written as 200 (F7 5C) and not as
    // the distance to the stem before.
    for (int32_t i = 0; i < 9; ++i)
        twelveBytes += " 95 95";
    twelveBytes += " 01 F7 5C 95 95 95 01 8B 16 8C 8B 05 0E";
    const GlyphCase cases[] = {
        {"width, one move and a line", "50 600 hsbw 0 0 rmoveto 100 0 rlineto closepath endchar",
         "F8 EC BD 16 EF 8B 05 0E"},
        {"width equal to defaultWidthX", "50 600 hsbw 0 0 rmoveto 100 0 rlineto endchar",
         "BD 16 EF 8B 05 0E", 600},
        {"width less nominalWidthX", "0 600 hsbw endchar", "EF 0E", -1, 500},
        {"moves before endchar vanish", "0 600 hsbw 10 10 rmoveto endchar", "F8 EC 0E"},
        {"consecutive moves merge", "0 600 hsbw 10 20 rmoveto 5 5 rmoveto 1 0 rlineto endchar",
         "F8 EC 9A A4 15 8C 8B 05 0E"},
        {"stems without replacement",
         "0 600 hsbw 100 50 hstem 300 40 hstem 0 0 rmoveto 10 0 rlineto endchar",
         "F8 EC EF BD F7 2A B3 01 8B 16 95 8B 05 0E"},
        {"hint replacement makes two masked segments",
         "0 600 hsbw 100 50 hstem 0 0 rmoveto 10 0 rlineto 0 1 3 callothersubr pop callsubr "
         "0 10 rlineto endchar",
         "F8 EC EF BD BD A9 12 13 80 8B 16 95 8B 05 13 40 8B 95 05 0E"},
        {"a stem replaced before drawing is dropped",
         "0 600 hsbw 100 50 hstem 0 1 3 callothersubr pop callsubr 0 0 rmoveto 10 0 rlineto "
         "endchar",
         "F8 EC F7 5C A9 01 8B 16 95 8B 05 0E"},
        {"twelve stems in two groups", twelve.c_str(), twelveBytes.c_str()},
        {"nine stems take two mask bytes", nine.c_str(),
         "F8 EC 8B 95 95 95 95 95 95 95 95 95 95 95 95 95 95 95 12 F7 C0 95 17 "
         "13 FF 00 8B 16 8C 8B 05 13 00 80 8B 8C 05 0E"},
        {"negative stem width", "0 600 hsbw 100 -21 hstem 0 0 rmoveto 1 0 rlineto endchar",
         "F8 EC DA A0 01 8B 16 8C 8B 05 0E"},
        {"flex", flex.c_str(),
         "F8 EC 8B 16 95 8B 05 A9 95 95 8B 95 81 95 81 95 8B 95 95 BD 0C 23 0E"},
        {"flex of six points writes nothing", sixPoints.c_str(), "F8 EC 8B 16 95 8B 05 0E"},
        {"a Type 2 flex operator is kept",
         "5 600 hsbw 0 0 rmoveto 10 0 10 0 10 0 10 0 10 0 10 0 50 flex endchar",
         "F8 EC 90 16 95 8B 95 8B 95 8B 95 8B 95 8B 95 8B BD 0C 23 0E"},
        {"counter control",
         "0 600 hsbw 1 100 20 30 -10 1 50 10 20 -5 10 13 callothersubr 0 0 rmoveto 1 0 rlineto "
         "endchar",
         "F8 EC EF 9F 9F 95 12 BD 95 9A 90 17 14 F0 13 00 8B 16 8C 8B 05 0E"},
    };
    // Some results come from arithmetic on the stems. The stem 100 -21 has its edges at 100 and 79
    // and is written as 79 21 (DA A0). In the counter case a negative width closes a group: after
    // 100 20 the pair 30 -10 covers 140 to 150, which becomes a gap of 20 and a width of 10. The
    // cntrmask F0 selects all four stems, while the hintmask 00 leaves them inactive for drawing.
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = Type1Font({c.glyph}, {"200 30 hstem return"});
        // This case needs a vertical stem in subroutine 0 and is picked by its name, so renaming
        // it in the table without changing this line gives it the wrong font.
        if (c.name == std::string("nine stems take two mask bytes"))
            set = Type1Font({c.glyph}, {"300 10 vstem return"});
        // Operators 20 and 21 are defaultWidthX and nominalWidthX. They must be in place before
        // the conversion: a width equal to the default is left out, and any other is written less
        // the nominal one, 600 - 500 = 100 (EF).
        if (c.defaultWidth >= 0)
            TopPrivate(*set)->AddEntry(20, cstest::Operands({c.defaultWidth}),
                                       CFFEntryKind::Operands);
        if (c.nominalWidth >= 0)
            TopPrivate(*set)->AddEntry(21, cstest::Operands({c.nominalWidth}),
                                       CFFEntryKind::Operands);
        GFCFFCharStringToType2 converter(set.get());
        GFReport report;
        ASSERT_TRUE(converter.ConvertFont(&report, true)) << FirstMessages(report.GetErrors());
        EXPECT_FALSE(report.HasErrors()) << FirstMessages(report.GetErrors());
        EXPECT_EQ(Converted(*set, 0), c.expected);
    }
}

// Whole numbers take the shortest form and end at the 16-bit range: 1131 fits two bytes, 1132
// needs three, and 32768 is refused. Fractions use 16.16, so 1.5 is 98304 or 00 01 80 00, and
// their integer part has the same limits.
TEST(GFCFFCharStringToType2Test, EncodesType2Numbers) {
    const struct {
        double value;
        const char* bytes; // null: refused
    } cases[] = {
        {0, "8B"},           {107, "F6"},         {108, "F7 00"},          {1131, "FA FF"},
        {-108, "FB 00"},     {-1131, "FE FF"},    {1132, "1C 04 6C"},      {-32768, "1C 80 00"},
        {32767, "1C 7F FF"}, {32768, nullptr},    {1.5, "FF 00 01 80 00"}, {-0.5, "FF FF FF 80 00"},
        {40000.5, nullptr},  {-32768.5, nullptr}, {1e300, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The byte already in the buffer (78) shows that numbers are appended and that a refused
        // value leaves the buffer untouched.
        GBuffer out("x");
        const bool ok = EncodeType2Number(c.value, out);
        EXPECT_EQ(ok, c.bytes != nullptr);
        EXPECT_EQ(FCFFCharStringToType2Hex(out), c.bytes ? "78 " + std::string(c.bytes) : "78");
    }
}

TEST(GFCFFCharStringToType2Test, NumbersWithoutType2FormFailTheConversion) {
    // 40000 as a Type 1 32-bit number; the width, a line, a stem and a flex depth.
    const std::string big = "#ff #00 #00 #9c #40";
    // Seven complete flex moves, so that the oversized depth is the only reason for the last glyph
    // to fail.
    const std::string points = "0 1 callothersubr 1 0 rmoveto 0 2 callothersubr "
                               "1 0 rmoveto 0 2 callothersubr 1 0 rmoveto 0 2 callothersubr "
                               "1 0 rmoveto 0 2 callothersubr 1 0 rmoveto 0 2 callothersubr "
                               "1 0 rmoveto 0 2 callothersubr 1 0 rmoveto 0 2 callothersubr ";
    const std::string glyphs[] = {
        "0 " + big + " hsbw endchar",
        "0 600 hsbw 0 0 rmoveto " + big + " 0 rlineto endchar",
        "0 600 hsbw " + big + " 10 hstem 0 0 rmoveto 1 0 rlineto endchar",
        "0 600 hsbw 0 0 rmoveto 1 0 rlineto " + points + big + " 7 0 3 0 callothersubr endchar",
    };
    for (const std::string& glyph : glyphs) {
        SCOPED_TRACE(glyph);
        // Glyph 0 could be converted and only glyph 1 cannot, yet the whole conversion has to
        // fail: a font cannot hold charstrings of two types under one CharstringType.
        auto set = Type1Font({"0 500 hsbw 0 0 rmoveto 1 0 rlineto endchar", glyph});
        GFCFFCharStringToType2 converter(set.get());
        GFReport report;
        EXPECT_FALSE(converter.ConvertFont(&report, false));
        const std::string errors = FirstMessages(report.GetErrors());
        EXPECT_NE(errors.find("40000 is not a valid number in a Type 2 charstring"),
                  std::string::npos)
            << errors;
        // The font keeps its Type 1 charstrings.
        EXPECT_EQ(Converted(*set, 1), FCFFCharStringToType2Hex(cstest::Charstring(glyph)));
        // The CharstringType entry must survive too, or the Type 1 bytes that were kept would be
        // read as Type 2.
        EXPECT_NE(set->topDicts.GetDict(0)->FindOperator(3072 + 6), -1);
    }
}

TEST(GFCFFCharStringToType2Test, GlyphWithThousandsOfStemsIsRefused) {
    std::string glyph = "0 600 hsbw ";
    // Makes all 2001 stems different, since equal ones might be merged: i = 0 gives "0 1", i =
    // 1000 gives "0 2" and i = 2000 gives "0 3".
    for (int32_t i = 0; i < 2001; ++i)
        glyph += std::to_string(i % 1000) + " " + std::to_string(1 + i / 1000) + " hstem ";
    auto set = Type1Font({glyph + "0 0 rmoveto 1 0 rlineto endchar"});
    GFCFFCharStringToType2 converter(set.get());
    GFReport report;
    EXPECT_FALSE(converter.ConvertFont(&report, false));
    EXPECT_NE(FirstMessages(report.GetErrors()).find("corrupt char string"), std::string::npos);
}

// Faulty counter data costs only the counter hints, so the glyph is still converted. In the first
// case the single group has no pair with a negative width to close it; in the second the group
// count is 3 / 2 = 1.5.
TEST(GFCFFCharStringToType2Test, CounterProblemsAreWarnings) {
    const struct {
        const char* glyph;
        const char* warning;
    } cases[] = {
        {"0 600 hsbw 1 100 20 3 13 callothersubr endchar", "missing cntr stem group data"},
        {"0 600 hsbw 3 2 div 100 20 30 -10 0 6 13 callothersubr endchar",
         "cntr stem group count is not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph);
        auto set = Type1Font({c.glyph});
        GFCFFCharStringToType2 converter(set.get());
        GFReport report;
        EXPECT_TRUE(converter.ConvertFont(&report, false));
        EXPECT_FALSE(report.HasErrors());
        EXPECT_NE(FirstMessages(report.GetWarnings()).find(c.warning), std::string::npos)
            << FirstMessages(report.GetWarnings());
    }
}

// The operands of sbw are the side bearing 0 0 and the advance 600 100. A Type 2 width has no
// vertical part, so only the 600 (F8 EC) remains.
TEST(GFCFFCharStringToType2Test, VerticalAdvanceIsWarned) {
    auto set = Type1Font({"0 0 600 100 sbw endchar"});
    GFCFFCharStringToType2 converter(set.get());
    GFReport report;
    EXPECT_TRUE(converter.ConvertFont(&report, false));
    EXPECT_NE(FirstMessages(report.GetWarnings()).find("vertical advancement component ignored"),
              std::string::npos);
    EXPECT_EQ(Converted(*set, 0), "F8 EC 0E");
}

// The converted glyph has its subroutines written out, so the Top DICT's Subrs, the global
// subroutines and the CharstringType entry go, while the font DICT keeps its own Subrs.
TEST(GFCFFCharStringToType2Test, ConvertedFontLosesItsSubroutineEntries) {
    cstest::FontSpec spec;
    spec.charstringType = 1;
    spec.glyphs = {cstest::Charstring("0 600 hsbw 0 callsubr endchar")};
    spec.localSubrs = {cstest::Charstring("return")};
    spec.globalSubrs = {cstest::Charstring("return")};
    auto set = cstest::MakeFont(spec);
    // A font DICT's Private keeps its Subrs.
    auto* fdPrivate = new GFCFFDict;
    fdPrivate->AddEntry(kCFFOpSubrs,
                        GSmartPtr<GFCFFObject>(new GFCFFIndex(cstest::Items(
                            {cstest::Charstring("0 0 rmoveto 5 0 rlineto return"), {11}}))),
                        CFFEntryKind::RelativeOffset);
    auto* fd = new GFCFFDict;
    fd->AddEntry(kCFFOpPrivate, GSmartPtr<GFCFFObject>(fdPrivate), CFFEntryKind::SizeOffset);
    auto* fdArray = new GFCFFDictIndex;
    fdArray->AppendDict(GSmartPtr<GFCFFObject>(fd));
    set->topDicts.GetDict(0)->AddEntry(kCFFOpFDArray, GSmartPtr<GFCFFObject>(fdArray),
                                       CFFEntryKind::Offset);
    // Format 0 assigns glyph 0 to font DICT 0, so "0 callsubr" runs the subroutine that draws a
    // line and not the Top DICT's empty one. The expected bytes show it with "5 0 rlineto" (90 8B
    // 05).
    set->topDicts.GetDict(0)->AddEntry(kCFFOpFDSelect, cstest::Data({0, 0}), CFFEntryKind::Offset);
    GFCFFCharStringToType2 converter(set.get());
    GFReport report;
    ASSERT_TRUE(converter.ConvertFont(&report, true)) << FirstMessages(report.GetErrors());
    EXPECT_EQ(report.GetWarnings().GetCount(), 0) << FirstMessages(report.GetWarnings());
    const GFCFFDict* top = set->topDicts.GetDict(0);
    // Without this entry a font counts as Type 2, which is what the charstrings now are.
    EXPECT_EQ(top->FindOperator(3072 + 6), -1);
    EXPECT_EQ(TopPrivate(*set)->FindOperator(kCFFOpSubrs), -1);
    EXPECT_EQ(set->globalSubrs.GetCount(), 0);
    EXPECT_NE(fdPrivate->FindOperator(kCFFOpSubrs), -1);
    EXPECT_EQ(Converted(*set, 0), "F8 EC 8B 16 90 8B 05 0E");
}

// The closepath is there on purpose: it is an operator of Type 1 only, so it should raise a
// warning when the font is checked but must not be removed from the charstring.
TEST(GFCFFCharStringToType2Test, Type2FontIsLeftAloneButChecked) {
    cstest::FontSpec spec;
    spec.glyphs = {cstest::Charstring("0 0 rmoveto 5 0 rlineto closepath endchar")};
    auto set = cstest::MakeFont(spec);
    GFCFFCharStringToType2 converter(set.get());
    EXPECT_EQ(converter.ConvertCharStrings(), 1);
    GFReport report;
    EXPECT_TRUE(converter.ConvertFont(&report, true));
    EXPECT_NE(FirstMessages(report.GetWarnings()).find("Type 1 charstring only operator"),
              std::string::npos);
    EXPECT_EQ(Converted(*set, 0),
              FCFFCharStringToType2Hex(cstest::Charstring("0 0 rmoveto 5 0 rlineto closepath "
                                                          "endchar")));
}

} // namespace
