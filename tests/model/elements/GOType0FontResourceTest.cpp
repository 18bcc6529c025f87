// Widths, vertical metrics, CIDSet, font file and names of composite font resources.
#include "model/elements/GOType0FontResource.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingComposite.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/FontResourceTestObjects.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype0fontresourcetest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Stream;
using fontresourcetest::Type0Font;

// Checks how a composite font resource answers from its dictionaries: glyph widths, vertical
// metrics, CIDSet, embedded font program and font names. A test builds a Type0Font over the
// fixture's document, edits its font, descendant or descriptor dictionary, and asks the factory,
// through Resource, for the object that reads them. Order matters, because widths and the default
// vertical advance are kept after their first read: an entry must be put before the first
// question, or the caches released, for it to count. Some tests use this on purpose to tell kept
// values from values read on every call.
class GOType0FontResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    // The document handle is cleared before the GODocument it came from, and the library is shut
    // down last, so that neither outlives the library.
    void TearDown() override {
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // The cast gives null when the factory answers with another class of font resource, so a wrong
    // choice shows up here. The pointer comes back without a holder; a test that must keep the
    // resource wraps it in a GSharedObject itself.
    GOType0FontResource* Resource(const GADict& font) {
        return dynamic_cast<GOType0FontResource*>(
            GOObjectFactory::Instance()->GetFontResource(font));
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

// A descendant subtype other than CIDFontType0 and CIDFontType2 still yields a composite font:
// CIDFontType1 gets the code 0, and the font type stays 3.
TEST_F(GOType0FontResourceTest, KindsTypeAndSubtypes) {
    const struct {
        const char* subtype;
        int32_t cidSubtype;
    } cases[] = {{"CIDFontType0", 1}, {"CIDFontType2", 2}, {"CIDFontType1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtype);
        const Type0Font f(mDoc, "Ryumin-Light", c.subtype);
        GOType0FontResource* font = Resource(f.font);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetCIDFontSubtype(), c.cidSubtype);
        EXPECT_EQ(font->GetFontType(), 3);
        // Kinds 35 and 34 are asked for one at a time, so both must be present, while further
        // kinds in the set are left open.
        EXPECT_TRUE(font->GetKindSet().Intersects(GOObjectKindSet(35)));
        EXPECT_TRUE(font->GetKindSet().Intersects(GOObjectKindSet(34)));
        EXPECT_FALSE(font->IsVertical());
    }
}

// W in both forms, a later entry winning, DW and its default.
TEST_F(GOType0FontResourceTest, WidthsFromW) {
    const Type0Font f(mDoc, "F", "CIDFontType2");
    const GAArray w(mDoc, GAObjectImp::kCreateDirect);
    w.Append(Number(mDoc, 1));
    w.Append(Numbers(mDoc, {500, 600}));
    for (double v : {5, 7, 300})
        w.Append(Number(mDoc, v));
    // CID 6 listed again later.
    w.Append(Number(mDoc, 6));
    w.Append(Numbers(mDoc, {250}));
    // W now reads 1 [500 600] 5 7 300 6 [250]. The list form gives CID 1 the width 500 and CID 2
    // the width 600, the range form gives 300 to CIDs 5, 6 and 7, and the last list then changes
    // CID 6 to 250.
    f.descendant.Put("W", w);
    GOType0FontResource* font = Resource(f.font);
    // CIDs 0, 3 and 8 lie just outside the entries and, with no DW present, must get 1000. CID 7
    // shows that the later entry for 6 leaves the rest of the range alone.
    const struct {
        int32_t cid;
        double width;
    } cases[] = {{0, 1000}, {1, 500}, {2, 600}, {3, 1000}, {5, 300}, {6, 250}, {7, 300}, {8, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cid);
        EXPECT_DOUBLE_EQ(font->GetGlyphWidth(c.cid), c.width);
    }
    // DW is read once: a change shows only after the caches went.
    f.descendant.Put("DW", Number(mDoc, 750));
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(3), 1000);
    // CID 3 has no entry in W, so its width is the default and shows whether DW was read again.
    font->ReleaseCaches();
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(3), 750);
    EXPECT_DOUBLE_EQ(font->GetDefaultWidth(), 750);
}

// Ranges reaching beyond the CID space are cut to it instead of filling billions of entries.
TEST_F(GOType0FontResourceTest, HugeRangesAreCutToTheCIDSpace) {
    const Type0Font f(mDoc, "F", "CIDFontType2");
    const GAArray w(mDoc, GAObjectImp::kCreateDirect);
    // Three ranges in this order: 0 to 2147483647 at 500, -5 to 3 at 400, and 70000 to 80000 at
    // 100. Cut to CIDs 0 to 65535, the first covers the whole space, the second shrinks to 0 to 3
    // and wins there because it comes later, and the third vanishes.
    for (double v : {0.0, 2147483647.0, 500.0, -5.0, 3.0, 400.0, 70000.0, 80000.0, 100.0})
        w.Append(Number(mDoc, v));
    f.descendant.Put("W", w);
    const GAArray w2(mDoc, GAObjectImp::kCreateDirect);
    // In W2 a range carries three numbers after its bounds: the advance -900, then the origin 250
    // and 800.
    for (double v : {0.0, 2147483647.0, -900.0, 250.0, 800.0})
        w2.Append(Number(mDoc, v));
    f.descendant.Put("W2", w2);
    GOType0FontResource* font = Resource(f.font);
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(0), 400);
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(3), 400);
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(4), 500);
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(65535), 500);
    // 70000 was listed with 100, yet the default must come back, because that range lies wholly
    // beyond 65535.
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(70000), 1000);
    EXPECT_DOUBLE_EQ(font->GetVerticalAdvance(65535), -900);
    EXPECT_DOUBLE_EQ(font->GetVerticalAdvance(65536), -1000);
}

// A failed read must not be kept as a finished, partly filled table; otherwise the second question
// would be answered with some width instead of the failure.
TEST_F(GOType0FontResourceTest, MistypedWidthsFailAgainEachTime) {
    const Type0Font f(mDoc, "F", "CIDFontType2");
    const GAArray w(mDoc, GAObjectImp::kCreateDirect);
    w.Append(Number(mDoc, 1));
    w.Append(Number(mDoc, 4));
    // The bounds 1 and 4 are well formed; only the name standing in the place of the width has the
    // wrong type.
    w.Append(Name(mDoc, "wide"));
    f.descendant.Put("W", w);
    GOType0FontResource* font = Resource(f.font);
    EXPECT_THROW(font->GetGlyphWidth(1), GAExWrongObjectType);
    EXPECT_THROW(font->GetGlyphWidth(1), GAExWrongObjectType);
}

// Without an entry in W2 the advance comes from the second number of DW2, the origin's height from
// the first, and the horizontal origin is half the glyph's width. An entry in W2 replaces all
// three.
TEST_F(GOType0FontResourceTest, VerticalMetricsFromW2AndDW2) {
    const struct {
        const char* name;
        std::vector<double> dw2; // empty: no DW2
        int32_t cid;
        // The defaults 880 for vy and -1000 for w1y apply to the numbers of DW2 separately: the
        // row with only 870 takes vy from it and keeps -1000 as the advance.
        double w1y, vx, vy;
    } cases[] = {
        {"no DW2, no entry", {}, 3, -1000, 250, 880},
        {"DW2 900 -1100", {900, -1100}, 3, -1100, 250, 900},
        {"DW2 of one number", {870}, 3, -1000, 250, 870},
        {"listed CID 10", {}, 10, -1000, 500, 880},
        {"listed CID 11", {}, 11, -900, 400, 870},
        {"range CID 21", {900, -1100}, 21, -800, 300, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Type0Font f(mDoc, "F", "CIDFontType0");
        // With DW 500 and no W, the default vx is 500 / 2 = 250. Under the usual default width of
        // 1000 it would be 500, the same as the value listed for CID 10, and the two sources could
        // not be told apart.
        f.descendant.Put("DW", Number(mDoc, 500));
        if (!c.dw2.empty()) {
            const GAArray dw2(mDoc, GAObjectImp::kCreateDirect);
            for (double v : c.dw2)
                dw2.Append(Number(mDoc, v));
            f.descendant.Put("DW2", dw2);
        }
        const GAArray w2(mDoc, GAObjectImp::kCreateDirect);
        w2.Append(Number(mDoc, 10));
        // One list holds consecutive triples: CID 10 gets -1000, 500, 880 and CID 11 gets -900,
        // 400, 870. The range after it gives -800, 300, 700 to CIDs 20 to 22.
        w2.Append(Numbers(mDoc, {-1000, 500, 880, -900, 400, 870}));
        for (double v : {20, 22, -800, 300, 700})
            w2.Append(Number(mDoc, v));
        f.descendant.Put("W2", w2);
        GOType0FontResource* font = Resource(f.font);
        double w1y = 0, vx = 0, vy = 0;
        font->GetVerticalMetrics(c.cid, w1y, vx, vy);
        EXPECT_DOUBLE_EQ(w1y, c.w1y);
        EXPECT_DOUBLE_EQ(vx, c.vx);
        EXPECT_DOUBLE_EQ(vy, c.vy);
    }
}

// The origin is read on every call, the advance once.
TEST_F(GOType0FontResourceTest, DefaultOriginIsReadEachTimeTheAdvanceOnce) {
    const Type0Font f(mDoc, "F", "CIDFontType0");
    GOType0FontResource* font = Resource(f.font);
    EXPECT_DOUBLE_EQ(font->GetDefaultVerticalOrigin(), 880);
    // This first question fixes the advance at -1000, so the DW2 put next comes too late for it.
    EXPECT_DOUBLE_EQ(font->GetDefaultVerticalAdvance(), -1000);
    f.descendant.Put("DW2", Numbers(mDoc, {900, -1100}));
    EXPECT_DOUBLE_EQ(font->GetDefaultVerticalOrigin(), 900);
    EXPECT_DOUBLE_EQ(font->GetDefaultVerticalAdvance(), -1000);
}

// The highest bit of the first byte stands for CID 0. 0x81 is 10000001, hence CIDs 0 and 7; 0x40
// 0x01 sets the second bit of byte 0 and the last bit of byte 1, hence CIDs 1 and 8 + 7 = 15.
TEST_F(GOType0FontResourceTest, CIDSetBitsMostSignificantFirst) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<int32_t> cids;
    } cases[] = {
        {"0x81", std::string("\x81", 1), {0, 7}},
        {"two bytes", std::string("\x40\x01", 2), {1, 15}},
        {"empty", std::string(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Type0Font f(mDoc, "F", "CIDFontType2");
        f.descriptor.Put(
            "CIDSet", Stream(mDoc, GBuffer(c.bytes.data(), static_cast<int32_t>(c.bytes.size()))));
        GOType0FontResource* font = Resource(f.font);
        ASSERT_TRUE(font->HasCIDSet());
        const auto set = font->GetCIDSet();
        // An empty stream yields an empty set, not null. Null is the answer for a descriptor
        // without the CIDSet key, as the end of this test shows.
        ASSERT_NE(set, nullptr);
        std::vector<int32_t> cids(set->begin(), set->end());
        // Sorting makes the comparison independent of the order in which the set is walked.
        std::sort(cids.begin(), cids.end());
        EXPECT_EQ(cids, c.cids);
    }
    const Type0Font none(mDoc, "F", "CIDFontType2");
    EXPECT_FALSE(Resource(none.font)->HasCIDSet());
    EXPECT_EQ(Resource(none.font)->GetCIDSet(), nullptr);
}

// Bits past the last CID a font can have are ignored rather than stored.
TEST_F(GOType0FontResourceTest, CIDSetBitsBeyondTheCIDSpaceAreIgnored) {
    const Type0Font f(mDoc, "F", "CIDFontType2");
    // 8200 bytes hold 65600 bits, 64 more than the 65536 CIDs from 0 to 65535, so the last 8 bytes
    // must add nothing.
    f.descriptor.Put("CIDSet", Stream(mDoc, GBuffer(std::string(8200, '\xff').data(), 8200)));
    const auto set = Resource(f.font)->GetCIDSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->size(), 65536u);
    EXPECT_EQ(set->count(65535), 1u);
}

// FontFile3 serves both descendant subtypes, FontFile2 only CIDFontType2, and FontFile neither. A
// program under a key that does not fit the subtype counts as not embedded.
TEST_F(GOType0FontResourceTest, FontFileByDescendantSubtype) {
    const struct {
        const char* subtype;
        const char* key;
        bool found;
    } cases[] = {
        {"CIDFontType0", "FontFile3", true}, {"CIDFontType0", "FontFile2", false},
        {"CIDFontType2", "FontFile3", true}, {"CIDFontType2", "FontFile2", true},
        {"CIDFontType2", "FontFile", false}, {"CIDFontType0", "FontFile", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subtype) + " " + c.key);
        const Type0Font f(mDoc, "F", c.subtype);
        const GAStream file = Stream(mDoc, GBuffer("data"));
        f.descriptor.Put(c.key, file);
        GOType0FontResource* font = Resource(f.font);
        GAStream out;
        EXPECT_EQ(font->GetFontFile(out), c.found);
        EXPECT_EQ(font->IsEmbedded(), c.found);
        if (c.found) {
            EXPECT_TRUE(out == file);
        }
    }
}

// A missing descendant is a failure and not an absent answer: GetFontFile throws here, where it
// returns false for a descendant without a usable program.
TEST_F(GOType0FontResourceTest, MissingDescendantsFailWithTheWrongType) {
    const Type0Font f(mDoc, "F", "CIDFontType2");
    f.font.Remove("DescendantFonts");
    GOType0FontResource* font = Resource(f.font);
    GAStream out;
    EXPECT_THROW(font->GetCIDFontSubtype(), GAExWrongObjectType);
    EXPECT_THROW(font->GetFontFile(out), GAExWrongObjectType);
    EXPECT_THROW(font->GetGlyphWidth(1), GAExWrongObjectType);
}

// One tagged name among the three makes the font a subset, whichever dictionary holds it. The
// returned name follows the descendant's BaseFont, as the abcdef row shows, where that name
// differs from the other two. Upper-case tags are stripped repeatedly, so ABCDEF+GHIJKL+Gothic
// gives Gothic, while the lower-case tag counts for IsSubset but stays in the name.
TEST_F(GOType0FontResourceTest, SubsetNamesAndStripping) {
    const struct {
        const char* type0Name;
        const char* descendantName;
        const char* fontName;
        bool subset;
        const char* baseFontName;
    } cases[] = {
        {"ABCDEF+Gothic", "Gothic", "Gothic", true, "Gothic"},
        {"Gothic", "ABCDEF+Gothic", "Gothic", true, "Gothic"},
        {"Gothic", "Gothic", "ABCDEF+Gothic", true, "Gothic"},
        {"Gothic", "ABCDEF+GHIJKL+Gothic", "Gothic", true, "Gothic"},
        {"Gothic", "abcdef+Gothic", "Gothic", true, "abcdef+Gothic"},
        {"Gothic", "Gothic", "Gothic", false, "Gothic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type0Name) + " " + c.descendantName + " " + c.fontName);
        const Type0Font f(mDoc, c.type0Name, "CIDFontType2");
        f.descendant.Put("BaseFont", Name(mDoc, c.descendantName));
        f.descriptor.Put("FontName", Name(mDoc, c.fontName));
        // With a program embedded in every row, the embedding kind depends on the subset answer
        // alone: 2 for a subset, 1 otherwise.
        f.descriptor.Put("FontFile2", Stream(mDoc, GBuffer("data")));
        GOType0FontResource* font = Resource(f.font);
        EXPECT_EQ(font->IsSubset(), c.subset);
        EXPECT_EQ(font->GetEmbeddingKind(), c.subset ? 2 : 1);
        GString name;
        font->GetBaseFontName(name);
        EXPECT_TRUE(name == GString(c.baseFontName));
    }
}

// The new name has to reach the composite font, its descendant and the descriptor's FontName
// together, since the subset check looks at the same three names.
TEST_F(GOType0FontResourceTest, SetBaseFontRenamesEveryDescendant) {
    const Type0Font f(mDoc, "Old", "CIDFontType2");
    GOType0FontResource* font = Resource(f.font);
    font->SetBaseFont(GString("New-Bold"));
    EXPECT_TRUE(f.font.GetName("BaseFont").EqualsChars("New-Bold"));
    EXPECT_TRUE(f.descendant.GetName("BaseFont").EqualsChars("New-Bold"));
    EXPECT_TRUE(f.descriptor.GetName("FontName").EqualsChars("New-Bold"));
    // A descendant without descriptor stops the renaming with the wrong-type failure.
    f.descendant.Remove("FontDescriptor");
    EXPECT_THROW(font->SetBaseFont(GString("Other")), GAExWrongObjectType);
}

// A copy shares the tables read so far and goes on reading its own copy of the dictionary.
TEST_F(GOType0FontResourceTest, ClonesShareTheTables) {
    const Type0Font f(mDoc, "F", "CIDFontType2");
    const GAArray w(mDoc, GAObjectImp::kCreateDirect);
    for (double v : {1, 1, 640})
        w.Append(Number(mDoc, v));
    f.descendant.Put("W", w);
    GOType0FontResource* font = Resource(f.font);
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(1), 640);
    // Asking for the encoding before cloning makes it part of what the copy shares.
    GFEncodingComposite* encoding = &font->GetCompositeEncoding();
    // The shared table answers the copy even though its W is changed afterwards.
    f.descendant.Put("W", Numbers(mDoc, {1, 1, 320}));
    // Both resources stay held to the end, because the original is questioned again after the copy
    // has dropped its caches.
    const GSharedObject<GOResource> original(font);
    GOCloneStrategyShallow strategy(mDoc);
    const GSharedObject<GOResource> copy(font->CloneResource(strategy));
    auto* type0 = dynamic_cast<GOType0FontResource*>(copy.Get());
    ASSERT_NE(type0, nullptr);
    EXPECT_DOUBLE_EQ(type0->GetGlyphWidth(1), 640);
    EXPECT_EQ(&type0->GetCompositeEncoding(), encoding);
    type0->ReleaseCaches();
    // The original has not released its caches, so the old encoding still exists and a new one
    // cannot turn up at the same address.
    EXPECT_NE(&type0->GetCompositeEncoding(), encoding);
    // The copy was cloned after W changed, so its fresh read finds 320, while the original goes on
    // answering 640 from the table it already has.
    EXPECT_DOUBLE_EQ(type0->GetGlyphWidth(1), 320);
    EXPECT_DOUBLE_EQ(font->GetGlyphWidth(1), 640);
}

// Taking out the program also takes the tag off all three names, so the font no longer passes for
// a subset. A second call finds nothing to remove and says so with false.
TEST_F(GOType0FontResourceTest, RemoveEmbeddedFontOfTheDescendant) {
    const Type0Font f(mDoc, "ABCDEF+Gothic", "CIDFontType2");
    f.descriptor.Put("FontFile2", Stream(mDoc, GBuffer("ttf")));
    GOType0FontResource* font = Resource(f.font);
    EXPECT_TRUE(font->IsSubset());
    EXPECT_TRUE(font->RemoveEmbeddedFont());
    EXPECT_FALSE(f.descriptor.HasKey("FontFile2"));
    EXPECT_TRUE(f.font.GetName("BaseFont").EqualsChars("Gothic"));
    EXPECT_TRUE(f.descendant.GetName("BaseFont").EqualsChars("Gothic"));
    EXPECT_TRUE(f.descriptor.GetName("FontName").EqualsChars("Gothic"));
    EXPECT_FALSE(font->IsEmbedded());
    EXPECT_FALSE(font->RemoveEmbeddedFont());
}

// The walk reaches the composite font's own visit; a failure in it goes to the handler.
TEST_F(GOType0FontResourceTest, ProcessVisitsTheCompositeFont) {
    // Records the visit first and throws afterwards, so the test sees both that the visit took
    // place and that its failure was handled.
    class Throwing : public GORecordingVisitor {
    public:
        void VisitType0FontResource(GOType0FontResource* font) override {
            GORecordingVisitor::VisitType0FontResource(font);
            throw GOSimpleException(1114001);
        }
    };
    const Type0Font f(mDoc, "F", "CIDFontType2");
    Throwing visitor;
    Resource(f.font)->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitType0FontResource"});
    EXPECT_EQ(visitor.mHandled, 1);
}

} // namespace gotype0fontresourcetest
