/*
 * Builds composite font encodings from small font fixtures and checks the width arrays made from
 * them, W for horizontal and W2 for vertical writing. A test opens a font through Prepare, which
 * gives the shared encoding that font and a CID to glyph map, then hands the encoding and a fresh
 * document to the array creator. Results are compared as printed arrays or number by number,
 * partly against values that fontTools reads from the same font file. Tests that open a font begin
 * with the fixture check.
 */
#include "model/native/GOCompositeArrayCreator.h"

#include "core/text/GBuffer.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFException.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "tests/model/resources/FontDictTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocompositearraycreatortest {

namespace {

using fontdicttest::Fixture;
using fontdicttest::FontTools;
using fontdicttest::OpenFont;
using fontdicttest::Show;

// A glyph map that sends each listed CID to the glyph of the same number, every other to 0.
std::unique_ptr<GFCIDToGIDMap> SameNumberMap(const std::vector<int32_t>& cids) {
    // The table has two bytes per CID, high byte first: CID 12 sets byte 24 to 0 and byte 25 to
    // 12. Zeroing it first is what sends the unlisted CIDs to glyph 0. A CID must fit in 16 bits,
    // or the writes run past the table.
    GBuffer table;
    table.SetLength(GFCIDToGIDMap::kFullTableBytes);
    for (int32_t i = 0; i < table.Length(); ++i)
        table.WritableCStr()[i] = 0;
    for (int32_t cid : cids) {
        table.WritableCStr()[2 * cid] = static_cast<char>(cid >> 8);
        table.WritableCStr()[2 * cid + 1] = static_cast<char>(cid & 0xFF);
    }
    auto map = std::make_unique<GFCIDToGIDMap>();
    map->CreateFromTable(table);
    return map;
}

class GOCompositeArrayCreatorTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeNewDocument()); }
    void TearDown() override { mDoc.Close(); }

    // An empty list stands for the identity map, so a map without any CID can't be asked for here.
    // The assertion on the font leaves only this helper; the calling test goes on.
    void Prepare(const std::string& fixture, const std::vector<int32_t>& cids) {
        mFont = OpenFont(Fixture(fixture));
        ASSERT_FALSE(mFont.IsEmpty());
        mEncoding.SetFont(mFont);
        if (cids.empty()) {
            auto identity = std::make_unique<GFCIDToGIDMap>();
            identity->CreateIdentity();
            mEncoding.SetCIDToGIDMap(std::move(identity));
        } else {
            mEncoding.SetCIDToGIDMap(SameNumberMap(cids));
        }
    }

    GADoc mDoc;
    GFFont mFont;
    GFEncodingComposite mEncoding;
};

TEST_F(GOCompositeArrayCreatorTest, WidthArraysFollowTheRunRules) {
    QZV_NEED_FONT_FIXTURES();
    // W holds either "first last width" for a run or "first [widths]" for a list. In the first
    // case CIDs 1 and 2 share 500, 3 stands alone as a list, 4 to 6 share 700, and the last CID is
    // written as the run 7 7. In list4.ttf the two equal widths don't break the list. In gap.ttf
    // CID 11 separates 10 and 12, so their equal widths stay two runs.
    const struct {
        const char* name;
        const char* fixture;
        std::vector<int32_t> cids; // empty: the identity map
        const char* expected;
    } cases[] = {
        // 500 500 600 700 700 700 800 with glyph 0 at 1000.
        {"ranges, a list and a lone CID", "runs.ttf", {}, "[1 2 500 3 [600] 4 6 700 7 7 800]"},
        {"all different", "list3.ttf", {}, "[1 [100 200 300]]"},
        {"a pending run of two stays in the list", "list4.ttf", {}, "[1 [100 200 200 300]]"},
        {"CID 11 without glyph", "gap.ttf", {10, 12}, "[10 10 400 12 12 400]"},
        {"every CID at the default", "flat.ttf", {}, "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.fixture, c.cids);
        GOCompositeArrayCreator creator(mEncoding, mDoc);
        EXPECT_EQ(Show(creator.CreateWArray()), c.expected);
        EXPECT_EQ(creator.GetDefaultWidth(), 1000);
    }
}

TEST_F(GOCompositeArrayCreatorTest, DefaultsComeFromGlyphZero) {
    QZV_NEED_FONT_FIXTURES();
    // Glyph 0 advances 2501 of 2500 units: 1000.4, so the default is 1000 and a CID of the same
    // advance differs from it.
    Prepare("fraction.ttf", {});
    GOCompositeArrayCreator creator(mEncoding, mDoc);
    const std::string path = Fixture("fraction.ttf");
    EXPECT_EQ(std::to_string(static_cast<int>(creator.GetDefaultWidth())),
              FontTools(path, "round(f['hmtx']['.notdef'][0] * 1000 / f['head'].unitsPerEm)"));
    // Expected is [1 [1000.4 1040]]: the exact width is compared with the rounded default, so CID
    // 1 is written although it advances as far as glyph 0.
    const GAArray w = creator.CreateWArray();
    ASSERT_EQ(w.GetCount(), 2);
    EXPECT_EQ(w.GetNumber(0).GetReal(), 1);
    const GAArray list(w.Get(1));
    ASSERT_EQ(list.GetCount(), 2);
    // The tolerance of 0.01 is tight enough to tell 1000.4 from a rounded 1000.
    EXPECT_NEAR(list.GetNumber(0).GetReal(), 1000.4, 0.01);
    EXPECT_NEAR(list.GetNumber(1).GetReal(), 1040, 0.01);
}

TEST_F(GOCompositeArrayCreatorTest, VerticalArrayLeavesOutCIDsAtTheDefaults) {
    QZV_NEED_FONT_FIXTURES();
    // Vertical advances 1000 1000 800 1000: only CID 2 differs.
    Prepare("vertical.ttf", {});
    GOCompositeArrayCreator creator(mEncoding, mDoc);
    const GAArray w2 = creator.CreateW2Array();
    // One run in W2 takes five numbers: first CID, last CID, vertical advance, then the x and y of
    // the position vector.
    ASSERT_EQ(w2.GetCount(), 5) << Show(w2);
    EXPECT_EQ(w2.GetNumber(0).GetReal(), 2);
    EXPECT_EQ(w2.GetNumber(1).GetReal(), 2);
    // The font table stores the advance without a direction, so the sign is dropped before
    // comparing.
    EXPECT_EQ(std::abs(w2.GetNumber(2).GetReal()),
              std::stod(FontTools(Fixture("vertical.ttf"), "f['vmtx']['g2'][0]")));
    EXPECT_EQ(w2.GetNumber(3).GetReal(), 500); // half of the advance
    EXPECT_EQ(std::abs(creator.GetDefaultW1y()),
              std::stod(FontTools(Fixture("vertical.ttf"), "f['vmtx']['.notdef'][0]")));
    EXPECT_EQ(Show(creator.CreateWArray()), "[]");
}

TEST_F(GOCompositeArrayCreatorTest, AnEncodingWithoutProgramIsRefused) {
    GFEncodingComposite empty;
    // A plain try block lets the test read the code of the exception, which an EXPECT_THROW would
    // not show.
    try {
        GOCompositeArrayCreator creator(empty, mDoc);
        FAIL() << "no exception";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), GFException::kFontNotFound);
    }
}

} // namespace

} // namespace gocompositearraycreatortest
