/*
 * Tests fonts with CFF outlines, both as bare CFF files and inside OpenType, for stem widths, CID
 * data, vertical metrics and access to the CFF table. Small fixtures supply values known in
 * advance, while for the Noto CJK collection fontTools reads the same face and prints what to
 * expect. Most results are asked of the font objects directly; the Noto tests on whole faces go
 * through the font loader.
 */
#include "fonts/formats/GFFontCFFImp.h"

#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFFontOTFCFFImp.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFFontOTFCFF.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

GFFontCFF OpenCFF(const std::string& name) {
    return GFFontCFF(GFParsedStream(GPathName(fonttest::Fixture(name).c_str())));
}

std::string FFontCFFImpReadAll(GInStream& stream) {
    GBuffer bytes;
    stream.CopyAllTo(bytes);
    return GBuffer::ToStdString(bytes);
}

TEST(GFFontCFFImpTest, StemsAndBoldnessFromThePrivateDict) {
    // Private DICT values as the fixture script wrote them: StdHW 40, StdVW 88, ForceBold; a
    // 2048-unit font with StdHW 82; a font without stems, whose "I" is 80 units wide.
    const struct {
        const char* file;
        // Stems are expected in thousandths of the em, whatever the font's own units: 82 units of
        // 2048 give 82 * 1000 / 2048 = 40.0390625, and 80 units give 39.0625. With no stems in the
        // Private DICT the vertical one is taken from the width of the "I", while the horizontal
        // one stays 0.
        double stemH;
        double stemV;
        bool forceBold;
    } cases[] = {
        {"cff1000.cff", 40, 88, true},
        {"cff1000.otf", 40, 88, true},
        {"cff2048.cff", 40.0390625, 80 * 1000.0 / 2048, false},
        {"cffnone.cff", 0, 80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const GFFontCFF font = OpenCFF(c.file);
        EXPECT_DOUBLE_EQ(font.GetStemH(), c.stemH);
        EXPECT_NEAR(font.GetStemV(), c.stemV, 1e-9);
        EXPECT_EQ(font.IsForceBold(), c.forceBold);
        EXPECT_FALSE(font.IsCIDKeyed());
    }
}

TEST(GFFontCFFImpTest, NotoCJKIsCIDKeyedAsFontToolsSays) {
    const std::string ros = fonttest::Python(R"(
import sys
from fontTools.ttLib import TTCollection
top = TTCollection(sys.argv[1]).fonts[0]['CFF '].cff.topDictIndex[0]
print(*top.ROS)
)",
                                             fonttest::kNotoCJK);
    // Index 0 picks the first face of the collection and has to match fonts[0] in the script.
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::kNotoCJK), 0);
    // The cast is unchecked and relies on the loader giving a CFF face for this file. The pointer
    // is borrowed, so face must outlive it.
    auto* cff = static_cast<GFFontCFFImp*>(face.Get());
    GBuffer registry, ordering;
    int32_t supplement = -1;
    ASSERT_TRUE(cff->GetCIDSystemInfo(registry, ordering, supplement));
    EXPECT_TRUE(cff->IsCIDKeyed());
    // Joined with spaces and a final newline to match what Python's print makes of the three ROS
    // values.
    EXPECT_EQ(GBuffer::ToStdString(registry) + " " + GBuffer::ToStdString(ordering) + " " +
                  std::to_string(supplement) + "\n",
              ros);
}

// A subset of a CID-keyed OpenType font keeps its CIDs in the CFF charset while its glyph
// indices run from 0: each glyph's CID is the number of its fontTools name ("cid20220").
TEST(GFFontCFFImpTest, OpenTypeCIDsMapToGlyphsThroughTheCharset) {
    const std::string path = fonttest::ScratchPath("cjk-subset.otf");
    // The subset holds .notdef and one glyph for each of the two characters, so its glyph indices
    // are 0 to 2. The script prints only names starting with "cid", which leaves .notdef out.
    const std::string pairs = fonttest::Python(R"(
import sys
from fontTools import subset
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1], fontNumber=0)
subsetter = subset.Subsetter(subset.Options())
subsetter.populate(text="A\u65e5")
subsetter.subset(font)
font.save(sys.argv[2])
font = TTFont(sys.argv[2])
for gid, name in enumerate(font.getGlyphOrder()):
    if name.startswith("cid"):
        print(gid, int(name[3:]))
)",
                                               std::string(fonttest::kNotoCJK) + " " + path);
    const GFFontOTFCFF font{GFParsedStream(GPathName(path.c_str()))};
    std::istringstream lines(pairs);
    int count = 0;
    for (int32_t gid = 0, cid = 0; lines >> gid >> cid; ++count) {
        SCOPED_TRACE(gid);
        // Were the two numbers equal, a font that simply returned its argument would pass; the
        // difference shows that the charset is really consulted.
        EXPECT_NE(gid, cid);
        int32_t glyph = -1;
        ASSERT_TRUE(font.CIDToGlyphIndex(cid, glyph));
        EXPECT_EQ(glyph, gid);
        int32_t back = -1;
        ASSERT_TRUE(font.GlyphIndexToCID(gid, back));
        EXPECT_EQ(back, cid);
    }
    // Without this count, empty script output would skip the loop and let the test pass.
    EXPECT_EQ(count, 2);
    // .notdef is CID 0; a CID the subset dropped and a glyph past the end have no partner.
    int32_t glyph = -1;
    EXPECT_TRUE(font.CIDToGlyphIndex(0, glyph));
    EXPECT_EQ(glyph, 0);
    EXPECT_FALSE(font.CIDToGlyphIndex(1, glyph));
    int32_t cid = -1;
    // Glyph 3 is the first index past the end, and a negative index has to be refused as well.
    EXPECT_FALSE(font.GlyphIndexToCID(3, cid));
    EXPECT_FALSE(font.GlyphIndexToCID(-1, cid));
}

TEST(GFFontCFFImpTest, VerticalMetricsOfACJKFont) {
    // fontTools' vmtx and cmap of the first Noto CJK face for U+4E00 and U+3002.
    const std::string expected = fonttest::Python(R"(
import sys
from fontTools.ttLib import TTCollection
f = TTCollection(sys.argv[1]).fonts[0]
for code in (0x4E00, 0x3002):
    name = f.getBestCmap()[code]
    print(f.getGlyphID(name), f['vmtx'][name][0], f['hmtx'][name][0])
)",
                                                  fonttest::kNotoCJK);
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::kNotoCJK), 0);
    std::istringstream lines(expected);
    int32_t glyph, vertical, horizontal;
    int32_t seen = 0;
    while (lines >> glyph >> vertical >> horizontal) {
        SCOPED_TRACE(glyph);
        const GSharedObject<GFGlyphImp> imp = face->GetGlyph(glyph);
        // The sign flips because vertical writing runs down the page: an advance of 1000 in vmtx
        // is expected as -1000. The horizontal advance keeps its sign.
        EXPECT_NEAR(imp->GetVerticalAdvance(), -vertical, 1e-9);
        EXPECT_NEAR(imp->GetWidth(), horizontal, 1e-9);
        ++seen;
    }
    // Both characters must have been compared; a failed read would otherwise end the loop early
    // and go unnoticed.
    EXPECT_EQ(seen, 2);
}

TEST(GFFontCFFImpTest, OpenTypeCFFHandsOutItsCFFTable) {
    const GFFontOTFCFF font{GFParsedStream(GPathName(fonttest::Fixture("cff1000.otf").c_str()))};
    // The caller owns the stream it gets, hence the unique_ptr.
    std::unique_ptr<GInStream> table(font.NewCFFTableStream());
    // The two fixtures belong together: the CFF table inside the .otf must equal the bare .cff
    // byte for byte, so they have to be regenerated as a pair.
    EXPECT_EQ(FFontCFFImpReadAll(*table),
              fonttest::ReadWholeFile(fonttest::Fixture("cff1000.cff")));
    int32_t glyph = -1;
    EXPECT_TRUE(font.FindGlyph(GBuffer("A"), 0, glyph));
    EXPECT_EQ(glyph, 2);
    // An unknown name has to be reported as not found; falling back to .notdef with a true result
    // would fail here.
    EXPECT_FALSE(font.FindGlyph(GBuffer("nosuchglyph"), 0, glyph));
}

} // namespace
