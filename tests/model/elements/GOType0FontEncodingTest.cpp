// The composite encoding a Type 0 font resource builds from its dictionary (CMap, character
// collection, CIDToGIDMap, ToUnicode) and what the resource answers through it: code metrics,
// glyph status, completeness, cap height and space width.
#include "model/elements/GOType0FontResource.h"
#include "tests/FileBytes.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFGlyph.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAString.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/FontResourceTestObjects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype0fontencodingtest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Stream;
using fontresourcetest::Type0Font;

// The tests that read this file skip themselves when no bytes come back, so a machine without the
// font still passes.
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One-byte codes 00-7F to CIDs 0-127, in the given writing mode.
std::string ByteCMap(const char* name, int writingMode) {
    // The caller's name lands in CMapName, which a test reads back through GetName. Code and CID
    // are the same number, so 0x41 gives CID 65, the one the metrics test lists in W. Codes 80 to
    // FF lie outside the codespace.
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (Test) /Supplement 0 >> def\n"
           "/CMapName /" +
           std::string(name) + " def\n/CMapType 1 def\n/WMode " + std::to_string(writingMode) +
           " def\n1 begincodespacerange\n<00> <7F>\nendcodespacerange\n"
           "1 begincidrange\n<00> <7F> 0\nendcidrange\n"
           "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Two-byte codes to CIDs 0 up to last.
std::string TwoByteCMap(const char* name, const char* last) {
    // The codespace stays 0000 to FFFF whatever the last code is. With "00FF", a code such as 2000
    // is therefore still read as two bytes but has no CID. The last code is pasted between angle
    // brackets, so it has to be four hex digits.
    return cmaptest::CIDProgram(
        name, "1 begincidrange\n<0000> <" + std::string(last) + "> 0\nendcidrange\n", "Adobe",
        "Identity", "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
}

GBuffer FileBytes(const char* path) {
    // Binary mode keeps the font's bytes unaltered. Callers take an empty buffer to mean that the
    // font is not installed.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes = filebytes::ReadStream(in);
    // The explicit length matters because font data contains zero bytes, which would end a C
    // string early.
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

class GOType0FontEncodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null mDocument.
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    void TearDown() override {
        // The order is the reverse of SetUp: the handle lets go first, then the document that
        // supplied it, and the library shuts down once both are gone.
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    GAStream ProgramStream(const std::string& program) const {
        return Stream(mDoc, GBuffer(program.data(), static_cast<int32_t>(program.size())));
    }
    // Fill in the dictionary before asking the resource for its encoding, because later changes
    // stay unseen until ReleaseCaches. The tests only borrow the resource and never delete it.
    GOType0FontResource& Resource(const GADict& font) {
        auto* resource =
            dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
        EXPECT_NE(resource, nullptr);
        return *resource;
    }

    // Owns the document that mDoc refers to. Being declared first, it is also destroyed after
    // mDoc.
    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

// Of the five Encoding values only the readable CMap stream is used. A wrong name, a wrong type, a
// missing entry and an unreadable stream all end in the same fallback, without an exception.
TEST_F(GOType0FontEncodingTest, CMapOfTheEncodingElseTheEmptyFallback) {
    const struct {
        const char* name;
        std::function<void(const GADict&)> encoding;
        bool fallback;
    } cases[] = {
        {"embedded CMap",
         [&](const GADict& f) { f.Put("Encoding", ProgramStream(ByteCMap("Test-H", 0))); }, false},
        {"unknown name", [&](const GADict& f) { f.Put("Encoding", Name(mDoc, "QzvNoSuch-H")); },
         true},
        {"no Encoding", [](const GADict& f) { f.Remove("Encoding"); }, true},
        {"a number", [&](const GADict& f) { f.Put("Encoding", Number(mDoc, 3)); }, true},
        {"a stream of no CMap",
         [&](const GADict& f) { f.Put("Encoding", ProgramStream("garbage")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new font per case gives the resource a dictionary no earlier case has touched, so no
        // cached encoding carries over.
        const Type0Font f(mDoc, "F", "CIDFontType2");
        c.encoding(f.font);
        GOType0FontResource& font = Resource(f.font);
        GFEncodingComposite& encoding = font.GetCompositeEncoding();
        // Equal addresses show that the second call returns the encoding already built, and that
        // GetEncoding hands out that same object.
        EXPECT_EQ(&encoding, &font.GetCompositeEncoding());
        EXPECT_EQ(font.GetEncoding(), &encoding);
        EXPECT_EQ(encoding.UsesEmptyFallbackCMap(), c.fallback);
        GBuffer name;
        encoding.GetCMap().GetName(name);
        EXPECT_EQ(GBuffer::ToStdString(name), c.fallback ? "OsvFB-Empty-H" : "Test-H");
        int32_t cid = -1;
        // The second argument of GShortString is the length of the code in bytes. The fallback
        // maps nothing, so the lookup fails there and the CID is checked only when it succeeds.
        EXPECT_EQ(encoding.CodeToCID(GShortString(0x41u, 1), cid), !c.fallback);
        if (!c.fallback) {
            EXPECT_EQ(cid, 0x41);
        }
    }
}

TEST_F(GOType0FontEncodingTest, EncodingIsBuiltAgainAfterReleasingCaches) {
    const Type0Font f(mDoc, "F", "CIDFontType2");
    f.font.Put("Encoding", ProgramStream(ByteCMap("Test-H", 0)));
    GOType0FontResource& font = Resource(f.font);
    EXPECT_FALSE(font.GetCompositeEncoding().UsesEmptyFallbackCMap());
    // Replacing the entry alone has no effect: the next call still answers from the encoding built
    // from the stream. Only after ReleaseCaches is the dictionary read again, and the unknown name
    // then leads to the fallback.
    f.font.Put("Encoding", Name(mDoc, "QzvNoSuch-H"));
    EXPECT_FALSE(font.GetCompositeEncoding().UsesEmptyFallbackCMap());
    // No reference to the encoding is kept across this call, since the next request builds a new
    // one.
    font.ReleaseCaches();
    EXPECT_TRUE(font.GetCompositeEncoding().UsesEmptyFallbackCMap());
}

TEST_F(GOType0FontEncodingTest, CharacterCollectionOfTheDescendant) {
    const Type0Font f(mDoc, "F", "CIDFontType0");
    const GADict info(mDoc, GAObjectImp::kCreateDirect);
    info.Put("Registry", GAString(mDoc, GBuffer("Adobe"), GAObjectImp::kCreateDirect));
    info.Put("Ordering", GAString(mDoc, GBuffer("Japan1"), GAObjectImp::kCreateDirect));
    info.Put("Supplement", Number(mDoc, 4));
    // The collection goes into the descendant's dictionary, not the Type 0 font's, and the
    // encoding must report it from there.
    f.descendant.Put("CIDSystemInfo", info);
    GFEncodingComposite& encoding = Resource(f.font).GetCompositeEncoding();
    GBuffer registry, ordering;
    encoding.GetRegistry(registry);
    encoding.GetOrdering(ordering);
    EXPECT_EQ(GBuffer::ToStdString(registry), "Adobe");
    EXPECT_EQ(GBuffer::ToStdString(ordering), "Japan1");
    EXPECT_EQ(encoding.GetSupplement(), 4);

    // A collection that cannot be read leaves the encoding's own.
    const Type0Font broken(mDoc, "F", "CIDFontType0");
    // A number stands where a dictionary belongs, so there is no registry or ordering to read.
    broken.descendant.Put("CIDSystemInfo", Number(mDoc, 1));
    EXPECT_TRUE(Resource(broken.font).GetCompositeEncoding().HasEmptyFallbackSystemInfo());
}

// The map is read only for an embedded CIDFontType2 font: from a stream, else Identity.
TEST_F(GOType0FontEncodingTest, CIDToGIDMapOfEmbeddedTrueTypeDescendants) {
    // The expected outcome: no map at all, a map that returns the CID itself, or the table from
    // the stream.
    enum class Map { kNone, kIdentity, kTable };
    const struct {
        const char* name;
        const char* subtype;
        bool embedded;
        const char* entry; // "stream", "Identity" or nothing
        Map map;
    } cases[] = {
        {"embedded, stream", "CIDFontType2", true, "stream", Map::kTable},
        {"embedded, Identity", "CIDFontType2", true, "Identity", Map::kIdentity},
        {"embedded, no entry", "CIDFontType2", true, "", Map::kIdentity},
        {"not embedded", "CIDFontType2", false, "stream", Map::kNone},
        {"CFF descendant", "CIDFontType0", true, "stream", Map::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Type0Font f(mDoc, "F", c.subtype);
        // The bytes are no real font, yet the map is still read for CIDFontType2. The presence of
        // the font file stream decides, not whether it can be parsed.
        if (c.embedded)
            f.descriptor.Put(std::string(c.subtype) == "CIDFontType0" ? "FontFile3" : "FontFile2",
                             Stream(mDoc, GBuffer("not a font")));
        // The table holds one big-endian two-byte glyph number per CID: CID 0 gives 5 and CID 1
        // gives 7. The length of 4 is passed because the first byte is already zero.
        if (std::string(c.entry) == "stream")
            f.descendant.Put("CIDToGIDMap", Stream(mDoc, GBuffer("\x00\x05\x00\x07", 4)));
        else if (*c.entry)
            f.descendant.Put("CIDToGIDMap", Name(mDoc, c.entry));
        const GFCIDToGIDMap* map = Resource(f.font).GetCompositeEncoding().GetCIDToGIDMap();
        if (c.map == Map::kNone) {
            EXPECT_EQ(map, nullptr);
            continue;
        }
        // Fatal on null, as the following lines dereference the map.
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->IsIdentity(), c.map == Map::kIdentity);
        int32_t glyph = -1;
        // CID 1 tells the two kinds of map apart: the table answers 7, Identity answers 1.
        ASSERT_TRUE(map->CIDToGlyph(1, glyph));
        EXPECT_EQ(glyph, c.map == Map::kTable ? 7 : 1);
    }
}

TEST_F(GOType0FontEncodingTest, ToUnicodeStreams) {
    // A small CMap that maps the one-byte code 41 to U+0042. The test checks only whether a
    // ToUnicode CMap was accepted, not what it maps to.
    const std::string toUnicode =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CMapName /U def\n"
        "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
        "1 beginbfchar\n<41> <0042>\nendbfchar\nendcmap\n"
        "CMapName currentdict /CMap defineresource pop\nend\nend\n";
    const struct {
        const char* name;
        std::string program;
        bool present;
    } cases[] = {{"bfchar", toUnicode, true}, {"garbage", "garbage", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Type0Font f(mDoc, "F", "CIDFontType2");
        f.font.Put("Encoding", ProgramStream(ByteCMap("Test-H", 0)));
        f.font.Put("ToUnicode", ProgramStream(c.program));
        GFEncodingComposite& encoding = Resource(f.font).GetCompositeEncoding();
        // An unreadable ToUnicode stream counts as absent and does not keep the encoding from
        // being built.
        EXPECT_EQ(encoding.HasToUnicodeCMap(), c.present);
    }
}

TEST_F(GOType0FontEncodingTest, CodeMetricsByWritingMode) {
    const struct {
        int writingMode;
        // Horizontally, a is the width and b is 0. Vertically they are the origin offset: a is
        // half the width, so 500 gives 250 and 1000 gives 500, and b is the default 880.
        double a65, b65; // code "A", CID 65, listed in W
        double a66, b66; // code "B", CID 66, default width
    } cases[] = {{0, 500, 0, 1000, 0}, {1, 250, 880, 500, 880}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writingMode);
        const Type0Font f(mDoc, "F", "CIDFontType2");
        // The name stays "Test-H" in both cases, so the vertical answer has to come from WMode and
        // not from the suffix of the name.
        f.font.Put("Encoding", ProgramStream(ByteCMap("Test-H", c.writingMode)));
        const GAArray w(mDoc, GAObjectImp::kCreateDirect);
        // In W, a CID followed by an array lists widths from that CID on. Here CID 65 gets 500,
        // while CID 66 is unlisted and falls back to 1000.
        w.Append(Number(mDoc, 65));
        w.Append(Numbers(mDoc, {500}));
        f.descendant.Put("W", w);
        GOType0FontResource& font = Resource(f.font);
        EXPECT_EQ(font.IsVertical(), c.writingMode == 1);
        // Neither value is ever expected to be -1, so an output left unwritten shows up as a
        // failure.
        double a = -1;
        double b = -1;
        font.GetCodeMetrics(GShortString(0x41u, 1), a, b);
        EXPECT_DOUBLE_EQ(a, c.a65);
        EXPECT_DOUBLE_EQ(b, c.b65);
        font.GetCodeMetrics(GShortString(0x42u, 1), a, b);
        EXPECT_DOUBLE_EQ(a, c.a66);
        EXPECT_DOUBLE_EQ(b, c.b66);
        if (c.writingMode == 1) {
            EXPECT_DOUBLE_EQ(font.GetSpaceWidth(), 0);
        }
    }
}

TEST_F(GOType0FontEncodingTest, GlyphStatusWithoutAProgram) {
    const Type0Font f(mDoc, "QzvNoSuchFont", "CIDFontType2");
    f.font.Put("Encoding", ProgramStream(ByteCMap("Test-H", 0)));
    GOType0FontResource& font = Resource(f.font);
    // Status 1 is the answer when there is no font program. The embedded font test below shows the
    // other two: 0 for a code with a glyph, 2 for one without.
    EXPECT_EQ(font.GetCodeStatus(GShortString(0x41u, 1)), 1);
    EXPECT_TRUE(font.HasMissingGlyphs(GBuffer("AB")));
    // An empty string has no codes, so nothing can be missing even though this font has no glyphs.
    EXPECT_FALSE(font.HasMissingGlyphs(GBuffer()));
    // For a CIDFontType2 descendant without a program, completeness cannot be answered and the
    // call throws. ADD_FAILURE catches the case where it returns normally.
    try {
        font.IsComplete();
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& failure) {
        EXPECT_EQ(failure.GetErrorId(), 1114001);
    }
    // A CFF descendant over an Identity CMap counts as complete without looking further.
    const Type0Font cff(mDoc, "QzvNoSuchFont", "CIDFontType0");
    cff.font.Put("Encoding", ProgramStream(TwoByteCMap("Identity-H", "FFFF")));
    EXPECT_TRUE(Resource(cff.font).IsComplete());
    // Any other CMap: every code needs a glyph, and without a program none has one.
    const Type0Font other(mDoc, "QzvNoSuchFont", "CIDFontType0");
    other.font.Put("Encoding", ProgramStream(ByteCMap("Test-H", 0)));
    EXPECT_FALSE(Resource(other.font).IsComplete());
}

// DejaVu Sans embedded as a CIDFontType2 program over two-byte codes; glyph facts are those
// fontTools reads from the file: 6253 glyphs, "M" is glyph 48 with yMin 0 and yMax 1493 of 2048
// units per em.
TEST_F(GOType0FontEncodingTest, EmbeddedProgramGlyphsAndCompleteness) {
    const GBuffer program = FileBytes(kDejaVuSans);
    if (program.Length() == 0)
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // Glyphs are numbered 0 to 6252. Codes up to FFFF reach all of them, while codes up to 00FF
    // reach only the first 256. Codes past the last glyph do not make the font incomplete, as the
    // first case shows.
    const struct {
        const char* last;
        bool complete;
    } cases[] = {{"FFFF", true}, {"00FF", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const Type0Font f(mDoc, "DejaVuSans", "CIDFontType2");
        f.font.Put("Encoding", ProgramStream(TwoByteCMap("Test-H", c.last)));
        f.descriptor.Put("FontFile2", Stream(mDoc, program));
        GOType0FontResource& font = Resource(f.font);
        ASSERT_TRUE(font.IsEmbedded());
        EXPECT_EQ(font.IsComplete(), c.complete);
        // Code 0030 is CID 48, the glyph of "M". Code 2000 is 8192, which lies past the last glyph
        // in the first case and has no CID in the second; both give status 2.
        EXPECT_EQ(font.GetCodeStatus(GShortString(0x0030u, 2)), 0);
        EXPECT_EQ(font.GetCodeStatus(GShortString(0x2000u, 2)), 2);
        EXPECT_FALSE(font.HasMissingGlyphs(GBuffer("\x00\x30\x00\x31", 4)));
        // The string is split into the two-byte codes 0030 and 2000, and one code without a glyph
        // is enough.
        EXPECT_TRUE(font.HasMissingGlyphs(GBuffer("\x00\x30\x20\x00", 4)));
        GRectBase<double> box;
        // The descendant has no CIDToGIDMap, so CID 48 is glyph 48. Its height of 1493 units comes
        // to about 729 in thousandths of an em, and the cap height has to match it.
        font.GetGlyphBBoxForCID(48, box);
        EXPECT_NEAR(box.mY1 - box.mY0, 1493 * 1000.0 / 2048, 1);
        EXPECT_NEAR(font.GetCapHeight(), 1493 * 1000.0 / 2048, 1);
    }
}

// The width of "space" (glyph 3, advance 651 of 2048 units per em as fontTools reads it) from W,
// and from the program when W lists it as 0.
TEST_F(GOType0FontEncodingTest, SpaceWidthFromTheMetricsElseFromTheProgram) {
    const GBuffer program = FileBytes(kDejaVuSans);
    if (program.Length() == 0)
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // About 317.87, close to the listed 318. The tolerance of 0.01 below is tight enough to show
    // which of the two sources was used.
    const double advance = 651 * 1000.0 / 2048;
    const struct {
        double listed;
        double expected;
    } cases[] = {{318, 318}, {0, advance}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        const Type0Font f(mDoc, "DejaVuSans", "CIDFontType2");
        f.font.Put("Encoding", ProgramStream(TwoByteCMap("Test-H", "FFFF")));
        f.descriptor.Put("FontFile2", Stream(mDoc, program));
        const GAArray w(mDoc, GAObjectImp::kCreateDirect);
        // CID 3 is the space glyph, since codes, CIDs and glyphs share their numbers here. A
        // listed width of 0 counts as no answer and sends the lookup to the program.
        w.Append(Number(mDoc, 3));
        w.Append(Numbers(mDoc, {c.listed}));
        f.descendant.Put("W", w);
        EXPECT_NEAR(Resource(f.font).GetSpaceWidth(), c.expected, 0.01);
    }
}

// Without a glyph the box comes from the metrics: the font box with the width as right edge and
// the bottom at the end of the vertical advance.
TEST_F(GOType0FontEncodingTest, GlyphBoxFromTheMetricsWithoutAProgram) {
    const Type0Font f(mDoc, "QzvNoSuchFont", "CIDFontType2");
    f.descriptor.Put("FontBBox", Numbers(mDoc, {-100, -200, 900, 800}));
    // With no W array, CID 5 takes this default width, which then replaces the font box's right
    // edge of 900.
    f.descendant.Put("DW", Number(mDoc, 600));
    GRectBase<double> box;
    Resource(f.font).GetGlyphBBoxForCID(5, box);
    EXPECT_DOUBLE_EQ(box.mX0, -100);
    EXPECT_DOUBLE_EQ(box.mY1, 800);
    EXPECT_DOUBLE_EQ(box.mX1, 600);
    // The default vertical origin of 880 plus the default advance of -1000 gives -120, in place of
    // the font box's -200.
    EXPECT_DOUBLE_EQ(box.mY0, -1000 + 880);
}

} // namespace gotype0fontencodingtest
