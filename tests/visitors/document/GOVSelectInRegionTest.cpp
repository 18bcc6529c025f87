// The region selection over files pikepdf wrote: which objects each hit type selects, the
// regions of the five sources, clipping paths counted by all their sub-paths, and the records
// old and new.
#include "visitors/document/GOVSelectInRegion.h"

#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOElement.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govselectinregiontest {

using runlistfixture::Entries;

class SelectInRegionTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/document/make_region_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Which of the first page's content objects, then its annotations, the selection leaves
    // selected, as '1' and '0'; an element's clipping path comes before it, followed by its
    // sub-paths in brackets.
    std::string Selected(const std::string& file, const GOVSelectInRegion& selection) {
        GODocument document(pikepdffixtures::PathOf(file));
        Entries entries;
        runlistfixture::Expand({&selection}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::string marks;
        GOContent* content = pages[0]->GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            auto* element = dynamic_cast<GOElement*>(object);
            if (auto* clip = element ? dynamic_cast<GOClipPath*>(element->GetClipState()) : nullptr) {
                marks += clip->IsSelected() ? '1' : '0';
                marks += '[';
                for (int32_t s = 0; s < clip->GetSubPathCount(); ++s)
                    marks += clip->GetSubPath(s)->IsSelected() ? '1' : '0';
                marks += ']';
            }
            marks += object->IsSelected() ? '1' : '0';
        }
        marks += '|';
        GTable<GOAnnotation*>& annotations = pages[0]->GetAnnotations();
        for (int32_t i = 0; i < annotations.GetCount(); ++i)
            marks += annotations[i]->IsSelected() ? '1' : '0';
        return marks;
    }

    static GRectBase<double> Region(const std::string& file, const GOVSelectInRegion& selection) {
        GODocument document(pikepdffixtures::PathOf(file));
        return selection.RegionOf(*document.GetPage(0));
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> SelectInRegionTest::sFolder;

// Rectangles inside the crop box, over its edge, outside it and covering it, and an annotation
// inside it, under the five hit types.
TEST_F(SelectInRegionTest, EachHitTypeSelectsItsObjects) {
    const struct {
        bool inside, overlap;
        int32_t hitType;
        bool annotations;
        const char* selected;
    } kCases[] = {
        {true, false, -1, false, "1000|0"},
        {true, true, -1, false, "1101|0"},
        {false, false, -1, false, "0010|0"},
        {false, true, -1, false, "0111|0"},
        {false, false, 4, false, "0001|0"},
        {true, false, -1, true, "1000|1"},
        {false, false, -1, true, "0010|0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.selected));
        GOVSelectInRegion selection(GOPage::kCropBox, c.inside, c.overlap, c.annotations, false);
        if (c.hitType >= 0) {
            selection.SetSetting(GBuffer("HitType"),
                                 GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.hitType)));
            selection.LoadSettings();
        }
        EXPECT_EQ(Selected(Fixture("boxes.pdf"), selection), c.selected);
    }
}

// The five sources on a page whose media box starts at (10, 20), upright and turned by 90.
TEST_F(SelectInRegionTest, TheSourcesGiveTheirRegionsAsThePageIsDisplayed) {
    auto settings = [](GOVSelectInRegion& s, int32_t use, bool rotation) {
        s.SetSetting(GBuffer("Use"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(use)));
        s.SetSetting(GBuffer("UsePageRotation"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(rotation)));
        s.SetSetting(GBuffer("Area"), GSharedObject<GValueImp>(new GConcreteValueImp<GRectBase<double>>(
                                          GRectBase<double>(0, 0, 50, 50))));
        s.SetSetting(GBuffer("AreaAnchor"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
        s.SetSetting(GBuffer("ReferenceBox"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(GOPage::kTrimBox)));
        s.SetSetting(GBuffer("ReferenceBoxAnchor"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
        s.SetSetting(GBuffer("Offset"), GSharedObject<GValueImp>(new GConcreteValueImp<GPointBase<double>>(
                                            GPointBase<double>(-5, -5))));
        s.LoadSettings();
    };
    const struct {
        const char* name;
        const char* file;
        int32_t use;
        bool rotation;
        GRectBase<double> region;
    } kCases[] = {
        {"rectangle", "shifted.pdf", 2, true, {10, 20, 110, 120}},
        {"anchored", "shifted.pdf", 3, true, {295, 495, 345, 545}},
        {"printing area without bleed box", "shifted.pdf", 1, true, {60, 60, 340, 540}},
        {"art box", "shifted.pdf", 4, true, {60, 60, 340, 540}},
        {"no source", "shifted.pdf", 5, true, {0, 0, 0, 0}},
        // Displayed, the turned media box is [10 20 610 420]: the rectangle sits at its corner.
        {"turned rectangle", "rotated.pdf", 2, true, {10, 20, 110, 120}},
        // In user space it is [10 20 110 120], which the turn shows at [10 320 110 420].
        {"turned user rectangle", "rotated.pdf", 2, false, {10, 320, 110, 420}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVSelectInRegion selection(GRectBase<double>(0, 0, 100, 100), true, false, false, false);
        settings(selection, c.use, c.rotation);
        const GRectBase<double> region = Region(Fixture(c.file), selection);
        EXPECT_NEAR(region.mX0, c.region.mX0, 1e-6);
        EXPECT_NEAR(region.mY0, c.region.mY0, 1e-6);
        EXPECT_NEAR(region.mX1, c.region.mX1, 1e-6);
        EXPECT_NEAR(region.mY1, c.region.mY1, 1e-6);
    }
}

// A clipping path counts only with "HandleClips" and when all its sub-paths lie inside.
TEST_F(SelectInRegionTest, AClippingPathIsSelectedWithAllItsSubPaths) {
    const struct {
        const char* file;
        bool clips;
        // Inside only, then inside or overlapping; the rectangle's box is narrowed to its clip.
        const char* inside;
        const char* overlapping;
    } kCases[] = {
        {"clips.pdf", true, "0[00]0|", "0[00]1|"},
        {"clips-inside.pdf", true, "1[11]1|", "1[11]1|"},
        {"clips-inside.pdf", false, "0[00]1|", "0[00]1|"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + (c.clips ? " clips" : ""));
        GOVSelectInRegion inside(GOPage::kCropBox, true, false, false, c.clips);
        EXPECT_EQ(Selected(Fixture(c.file), inside), c.inside);
        GOVSelectInRegion overlapping(GOPage::kCropBox, true, true, false, c.clips);
        EXPECT_EQ(Selected(Fixture(c.file), overlapping), c.overlapping);
    }
}

TEST(GOVSelectInRegionRecordTest, OldCodesVersionsAndHitTypes) {
    const GADoc doc(GAMakeInMemoryDocument());
    auto fresh = [&doc]() {
        return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    };
    // Tag 4's older codes.
    const struct {
        int32_t code;
        int32_t use;
        int32_t pageBox;
    } kCodes[] = {{6, 2, 1}, {7, 1, 1}, {8, 3, 1}, {9, 4, 1}, {3, 0, 3}, {5, 0, 5}};
    for (const auto& c : kCodes) {
        SCOPED_TRACE(c.code);
        const GOTaggedRecord record = fresh();
        record.WriteLong(GOVSelectInRegion::kSourceTag, c.code);
        GOVSelectInRegion read(GOPage::kTrimBox, true, true, false, false);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetUse(), c.use);
        EXPECT_EQ(read.GetPageBox(), c.pageBox);
        // Tags 2 and 3 absent: inside, not overlapping.
        EXPECT_EQ(read.GetHitType(), 0);
    }
    // Source 4 writes back at version 8.
    {
        const GOTaggedRecord record = fresh();
        record.WriteLong(GOVSelectInRegion::kSourceTag, 9);
        GOVSelectInRegion read(GOPage::kTrimBox);
        ASSERT_TRUE(read.ReadSettings(record));
        const GOTaggedRecord written = fresh();
        read.WriteSettings(written);
        GTable<int32_t> versions;
        ASSERT_TRUE(written.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], 8);
        int32_t code = 0;
        EXPECT_TRUE(written.ReadLong(GOVSelectInRegion::kSourceTag, code));
        EXPECT_EQ(code, 9);
    }
    // Hit type 4 is kept in tag 12 from version 6, tags 2 and 3 both false.
    {
        GOVSelectInRegion covering(GOPage::kCropBox);
        covering.SetSetting(GBuffer("HitType"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
        covering.LoadSettings();
        const GOTaggedRecord written = fresh();
        covering.WriteSettings(written);
        GTable<int32_t> versions;
        ASSERT_TRUE(written.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], 6);
        bool inside = true;
        bool overlap = true;
        EXPECT_TRUE(written.ReadBool(GOVSelectInRegion::kInsideTag, inside));
        EXPECT_TRUE(written.ReadBool(GOVSelectInRegion::kOverlapTag, overlap));
        EXPECT_FALSE(inside);
        EXPECT_FALSE(overlap);
        int32_t hitType = 0;
        EXPECT_TRUE(written.ReadLong(GOVSelectInRegion::kHitTypeTag, hitType));
        EXPECT_EQ(hitType, 4);
        GOVSelectInRegion read(GOPage::kTrimBox);
        ASSERT_TRUE(read.ReadSettings(written));
        EXPECT_EQ(read.GetHitType(), 4);
        EXPECT_EQ(read.GetHitTest().GetHitType(), 4);
    }
    // The versions that the settings need, and the flags.
    const struct {
        const char* name;
        int32_t use, pageBox;
        bool annots, clips, rotation;
        int32_t version;
        uint32_t flags;
    } kVersions[] = {
        {"plain box", 0, 2, false, false, true, 1, 16416},
        {"annotations", 0, 2, true, false, true, 3, 17440},
        {"anchored", 3, 2, false, false, true, 4, 201457632},
        {"user space rectangle", 2, 2, false, false, false, 5, 16384},
        {"clips", 1, 2, false, true, true, 7, 16416},
    };
    for (const auto& c : kVersions) {
        SCOPED_TRACE(c.name);
        GOVSelectInRegion s(c.pageBox, true, false, c.annots, c.clips);
        s.SetUse(c.use);
        s.SetSetting(GBuffer("UsePageRotation"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.rotation)));
        s.LoadSettings();
        EXPECT_EQ(s.GetFlags(), c.flags);
        const GOTaggedRecord written = fresh();
        s.WriteSettings(written);
        GTable<int32_t> versions;
        ASSERT_TRUE(written.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        GOVSelectInRegion read(GOPage::kTrimBox);
        ASSERT_TRUE(read.ReadSettings(written));
        EXPECT_EQ(read.GetUse(), c.use);
        EXPECT_EQ(read.GetHandleAnnots(), c.annots);
        EXPECT_EQ(read.GetHandleClips(), c.clips);
        EXPECT_EQ(read.GetUsePageRotation(), c.rotation);
    }
    // A record listing only newer versions keeps the reset values and reads nothing.
    const GOTaggedRecord newer = fresh();
    newer.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{9});
    newer.WriteLong(GOVSelectInRegion::kSourceTag, 3);
    GOVSelectInRegion kept(GOPage::kTrimBox);
    ASSERT_TRUE(kept.ReadSettings(newer));
    EXPECT_EQ(kept.GetUse(), 2);
}

} // namespace govselectinregiontest
