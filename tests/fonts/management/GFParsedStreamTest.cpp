/*
 * Covers the handles that wrap a parsed font or CMap: which kinds a handle claims to be, which
 * conversions between typed handles are refused, and when two handles count as the same. Handles
 * share a counted implementation object, so copying one adds a holder and assigning an empty one
 * releases it. Refusals arrive as a GFException, whose number FParsedStreamCodeOf turns into a
 * plain value the tests can compare. A file or stream that cannot be read as a font still gives a
 * non-empty handle of kind Unknown; the error comes when that is turned into a typed handle.
 */
#include "fonts/management/GFParsedStream.h"

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GString.h"
#include "fonts/management/GFCMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFFontCollection.h"
#include "fonts/management/GFFontMMType1.h"
#include "fonts/management/GFFontOTFCFF.h"
#include "fonts/management/GFFontTrueType.h"
#include "fonts/management/GFFontType1.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Does not raise for a missing file: the result is then a handle of kind Unknown that still knows
// its path.
GFParsedStream Open(const std::string& path) {
    return GFParsedStream(GPathName(path.c_str()));
}

// Runs the action and returns the code of the GFException it raises, or 0 if it raises none. Other
// exceptions pass through and fail the test.
int32_t FParsedStreamCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GFException& e) {
        return e.GetCode();
    }
    return 0;
}

TEST(GFParsedStreamTest, KindTestsWalkTheKindTree) {
    // The kinds form a tree, so one handle can answer yes several times. OpenType-CFF is a font, a
    // CFF and an OpenType-CFF, while bare CFF is not the last of these. A collection is not itself
    // a font.
    const struct {
        const char* name;
        std::string path;
        const char* kind;
        bool font, cff, otf, trueType, type1, collection, cmap;
    } cases[] = {
        {"TrueType", fonttest::kDejaVuSans, "FontTrueType", true, false, false, true, false, false,
         false},
        {"OpenType-CFF", fonttest::Fixture("cff1000.otf"), "FontOTFCFF", true, true, true, false,
         false, false, false},
        {"bare CFF", fonttest::Fixture("cff1000.cff"), "FontCFF", true, true, false, false, false,
         false, false},
        {"collection", fonttest::Fixture("three.ttc"), "FontCollection", false, false, false, false,
         false, true, false},
        {"no font", fonttest::ScratchPath("missing.ttf"), "Unknown", false, false, false, false,
         false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GFParsedStream handle = Open(c.path);
        ASSERT_FALSE(handle.IsEmpty());
        EXPECT_EQ(GBuffer::ToStdString(handle.GetKind().Text()), c.kind);
        EXPECT_EQ(handle.IsFont(), c.font);
        EXPECT_EQ(handle.IsCFF(), c.cff);
        EXPECT_EQ(handle.IsOpenTypeCFF(), c.otf);
        EXPECT_EQ(handle.IsTrueType(), c.trueType);
        EXPECT_EQ(handle.IsType1(), c.type1);
        EXPECT_EQ(handle.IsFontCollection(), c.collection);
        EXPECT_EQ(handle.IsCMap(), c.cmap);
        EXPECT_FALSE(handle.IsMMType1());
        EXPECT_EQ(fonttest::Utf8(handle.GetPathName().GetPathString()), c.path);
    }
}

// An empty handle passes the kind tests, which fits with typed handles accepting an empty one in
// assignment. Questions that need an implementation raise 700010 instead, while the reference
// count is simply 0.
TEST(GFParsedStreamTest, EmptyHandleAnswersEveryKindTestButNoQuestion) {
    const GFFont empty;
    EXPECT_TRUE(empty.IsFont());
    EXPECT_TRUE(empty.IsTrueType());
    EXPECT_TRUE(empty.IsCMap());
    EXPECT_TRUE(empty.IsFontCollection());
    EXPECT_EQ(FParsedStreamCodeOf([&] { empty.GetAscent(); }), 700010);
    EXPECT_EQ(FParsedStreamCodeOf([&] { empty.GetKind(); }), 700010);
    EXPECT_EQ(FParsedStreamCodeOf([] { GFGlyph().GetWidth(); }), 700010);
    EXPECT_EQ(empty.GetImpRefCount(), 0);
}

TEST(GFParsedStreamTest, TypedHandlesRefuseOtherKindsAndStayUnchanged) {
    const GFParsedStream trueType = Open(fonttest::kDejaVuSans);
    const GFParsedStream otf = Open(fonttest::Fixture("cff1000.otf"));
    const GFParsedStream collection = Open(fonttest::Fixture("three.ttc"));
    const GFParsedStream unknown = Open(fonttest::ScratchPath("missing.ttf"));
    // Each action builds or assigns a typed handle from one of the four above, and 0 as the code
    // means it must succeed. The number tells which check refused: TrueType given to the
    // OpenType-CFF handle fails with 700027, the CFF code, as the wider kind is tested first.
    const struct {
        const char* name;
        std::function<void()> action;
        int32_t code;
    } cases[] = {
        {"TrueType to Type 1",
         [&] {
             GFFontType1 t1;
             t1 = trueType;
         },
         700024},
        {"TrueType to CFF", [&] { GFFontCFF cff(trueType); }, 700027},
        {"TrueType to OpenType-CFF (CFF check first)", [&] { GFFontOTFCFF o(trueType); }, 700027},
        {"OpenType-CFF assigned to TrueType",
         [&] {
             GFFontTrueType t;
             t = otf;
         },
         700025},
        {"collection to font", [&] { GFFont f(collection); }, 700022},
        {"collection assigned to font",
         [&] {
             GFFont f;
             f = collection;
         },
         700022},
        {"font to collection", [&] { GFFontCollection c(trueType); }, 700029},
        {"font to multiple master", [&] { GFFontMMType1 mm(trueType); }, 700026},
        {"font to CMap", [&] { GFCMap cmap(trueType); }, 700041},
        {"unknown to font", [&] { GFFont f(unknown); }, 700022},
        {"unknown to CID CMap", [&] { GFCMapCID cmap(unknown); }, 700041},
        {"OpenType-CFF to CFF", [&] { GFFontCFF cff(otf); }, 0},
        {"TrueType to font", [&] { GFFont f(trueType); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FParsedStreamCodeOf(c.action), c.code);
    }

    GFFontType1 type1;
    EXPECT_EQ(FParsedStreamCodeOf([&] { type1 = trueType; }), 700024);
    EXPECT_TRUE(type1.IsEmpty());
    GFFontTrueType held(trueType);
    // Taken while held shares the implementation, so it includes that holder. The refused
    // assignment must not release it; the empty one that follows must, which leaves before - 1.
    const int32_t before = trueType.GetImpRefCount();
    EXPECT_EQ(FParsedStreamCodeOf([&] { held = otf; }), 700025);
    EXPECT_TRUE(held == trueType);
    // An empty handle is accepted whatever the type of the target, and is the way to let go of a
    // font.
    held = GFParsedStream();
    EXPECT_TRUE(held.IsEmpty());
    EXPECT_EQ(trueType.GetImpRefCount(), before - 1);
}

TEST(GFParsedStreamTest, EquivalenceFollowsSourceFiles) {
    GTable<GPathName> paths;
    paths.Append(GPathName(fonttest::kDejaVuSans));
    // This file does not exist, which makes the kind of the whole handle Unknown even though the
    // first path is a real font.
    paths.Append(GPathName(fonttest::ScratchPath("missing.afm").c_str()));
    const GFParsedStream first(paths);
    const GFParsedStream second(paths);
    EXPECT_EQ(GBuffer::ToStdString(first.GetKind().Text()), "Unknown");
    EXPECT_EQ(fonttest::Utf8(first.GetPathName().GetPathString()), fonttest::kDejaVuSans);
    // Equivalence compares the source files and equality the implementation object: two handles
    // opened separately from the same paths are equivalent but not equal.
    EXPECT_TRUE(first.IsEquivalent(second));
    EXPECT_FALSE(first == second);

    const std::string bytes = fonttest::ReadWholeFile(fonttest::kDejaVuSerif);
    GMemoryInStream stream1(new GBuffer(bytes.data(), int32_t(bytes.size())));
    GMemoryInStream stream2(new GBuffer(bytes.data(), int32_t(bytes.size())));
    const GFFont fromStream1(stream1);
    const GFFont fromStream2(stream2);
    // Streams carry no path to compare, so equal bytes are not enough. A copied handle is
    // equivalent because it shares the implementation.
    EXPECT_FALSE(fromStream1.IsEquivalent(fromStream2));
    const GFFont shared(fromStream1);
    EXPECT_TRUE(shared.IsEquivalent(fromStream1));
    EXPECT_TRUE(GFParsedStream().IsEquivalent(GFParsedStream()));
    EXPECT_FALSE(GFParsedStream().IsEquivalent(fromStream1));
}

TEST(GFParsedStreamTest, StreamThatIsNoFontGivesAnUnknownHandle) {
    GMemoryInStream garbage(new GBuffer("%!PS-Adobe-3.0 Resource-CMap\nnothing of a font\n"));
    const GFParsedStream handle(garbage);
    ASSERT_FALSE(handle.IsEmpty());
    EXPECT_FALSE(handle.IsFont());
    // The first attempt has read from the stream. Without the rewind the second one would start
    // wherever that left off, not at the same bytes.
    garbage.Rewind();
    EXPECT_EQ(FParsedStreamCodeOf([&] { GFFont font(garbage); }), 700022);
}

// Blanks, commas, hyphens and underscores go, other punctuation stays: "Font.Name 2" becomes
// "font.name2". Bytes and text must give the same result.
TEST(GFParsedStreamTest, NormalizeFontNameRunsWordsTogetherInLowerCase) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Times New Roman,Bold", "timesnewromanbold"},
        {"TimesNewRoman-Bold", "timesnewromanbold"},
        {"Arial_Narrow Italic", "arialnarrowitalic"},
        {"", ""},
        {"Font.Name 2", "font.name2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        GBuffer bytes(c.in);
        NormalizeFontName(bytes);
        EXPECT_EQ(GBuffer::ToStdString(bytes), c.out);
        GString text(c.in);
        NormalizeFontName(text);
        EXPECT_EQ(fonttest::Utf8(text), c.out);
    }
}

TEST(GFParsedStreamTest, GlyphIndexOutsideTheFontRaises) {
    const GFFont font(Open(fonttest::kDejaVuSans));
    GFGlyph glyph;
    EXPECT_EQ(FParsedStreamCodeOf([&] { font.GetGlyph(glyph, -1); }), 700050);
    // Valid indices run from 0 to the glyph count less one, so the count itself is the first value
    // too high.
    EXPECT_EQ(FParsedStreamCodeOf([&] { font.GetGlyph(glyph, font.GetGlyphCount()); }), 700050);
    font.GetGlyph(glyph, 0);
    EXPECT_TRUE(glyph.IsLoaded());
    GFGlyph again;
    font.GetGlyph(again, 0);
    // Asking twice for the same index must give handles that compare equal.
    EXPECT_TRUE(glyph == again);
}

} // namespace
