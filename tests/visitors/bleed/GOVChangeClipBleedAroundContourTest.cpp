// The clip of the artwork to its contour runs as an action list over pages pikepdf wrote, behind
// a selection of the contour: the written files pass qpdf --check and render (pdftoppm, 150 dpi)
// like files where pikepdf clipped the same artwork with the contour.
#include "visitors/bleed/GOVChangeClipBleedAroundContour.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrAreaID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangeclipbleedaroundcontourtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using C = GOVChangeClipBleedAroundContour;

// The contours of the fixtures: the stroked paths, whole (with their sub-paths).
bool IsStrokedLineArt(const GOObject& object) {
    if (const auto* path = dynamic_cast<const GOPath*>(&object))
        return path->IsStroked();
    // A sub-path has no stroke test of its own here; it answers for the path that owns it. That
    // way a path and its sub-paths are selected together or not at all.
    if (const auto* subPath = dynamic_cast<const GOSubPath*>(&object))
        if (const auto* path = dynamic_cast<const GOPath*>(subPath->GetOwnerPath()))
            return path->IsStroked();
    // Other kinds of object are refused, and so is a sub-path whose owner is not a GOPath.
    return false;
}

// Each call creates a new indirect dictionary in doc, so tags left by one case cannot reach the
// next.
GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

TEST(GOVChangeClipBleedAroundContourRecordTest, TheTrimBoxChoiceIsReadFromTheFirstVersion) {
    const GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        const char* name;
        bool use;
        std::vector<int32_t> versions; // empty: no list
        bool dropTag;
        bool expected;
    } cases[] = {
        {"version 1", true, {1}, false, true},      {"version 1, off", false, {1}, false, false},
        {"no version list", true, {}, false, true}, {"a newer version", true, {2}, false, false},
        {"tag missing", true, {1}, true, false},
    };
    // With the setting on, list {1} or no list at all gives the stored value, while list {2} gives
    // false although the tag holds true. A missing tag gives false too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C written;
        written.SetUseTrimBox(c.use);
        const GOTaggedRecord record = NewRecord(doc);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        // Writing must leave a version list with the single entry 1; this is checked before the
        // case puts its own list in place.
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 1);
        // The written list goes first, so a case with an empty versions vector really reads a
        // record without one.
        record.Remove(GOTaggedRecord::kTagVersions);
        if (!c.versions.empty()) {
            GTable<int32_t> list;
            for (int32_t v : c.versions)
                list.Append(v);
            record.WriteLongTable(GOTaggedRecord::kTagVersions, list);
        }
        if (c.dropTag)
            record.Remove(C::kUseTrimBoxTag);
        C read;
        // The setting starts as the opposite of what is expected, so a read that left it untouched
        // would fail. For the newer version it starts as true and must become false.
        read.SetUseTrimBox(!c.expected);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetUseTrimBox(), c.expected);
        // Flipping the setting again shows that LoadSettings restores the value that was read, not
        // the one currently set.
        read.SetUseTrimBox(!c.expected);
        read.LoadSettings();
        EXPECT_EQ(read.GetUseTrimBox(), c.expected);
    }
}

TEST(GOVChangeClipBleedAroundContourRecordTest, IdentityAndExpansion) {
    C fix;
    EXPECT_EQ(fix.GetID(), 4926);
    EXPECT_EQ(fix.GetFlags(), 0xC01F080u);
    EXPECT_EQ(fix.GetVersion(), 1);
    EXPECT_FALSE(fix.GetUseTrimBox());
    EXPECT_TRUE(fix.IsComputerVisionAvailable());
    GString name;
    fix.GetName(name);
    EXPECT_TRUE(name == GString("Clip bleed around contour"));
    fix.SetUseTrimBox(true);
    GTable<GOVisitorBase*> list;
    fix.ExpandInto(list);
    // The expansion is five visitors long, with a visitor of the tested type carrying the changed
    // setting at index 3 and the operator that takes the top selection off at the end.
    ASSERT_EQ(list.GetCount(), 5);
    auto* clone = dynamic_cast<C*>(list[3]);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->GetUseTrimBox());
    auto* last = dynamic_cast<GOVSelectOperator*>(list[4]);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetCode(), GOVSelectOperator::kRemoveTop);
    // The visitors made by the expansion belong to the caller, so the list has to delete them
    // here.
    list.DeleteAll();
}

class ClipBleedTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The fixtures are written by the first test that gets here and shared by the others
        // through the static folder, which is dropped when the suite ends.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_contour_bleed_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // Both count lists are indexed by page from 0, and a page without content is recorded as -1,
    // which keeps it apart from an empty one. The output member is the path of the saved file.
    struct Outcome {
        std::vector<int32_t> countsBefore;
        std::vector<int32_t> countsAfter;
        std::string output;
    };

    // Everything selected, then (unless the trim box is the contour) only the first object of
    // each page, then the fix; the pages are written out and checked by qpdf.
    Outcome Run(const std::string& fixture, bool useTrimBox, GODocument& document) {
        Outcome outcome;
        // The page references are held for the whole run, so counting, visiting and committing
        // work on the same pages.
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            pages.push_back(document.GetPage(i));
            GOContent* content = pages.back()->GetContent();
            outcome.countsBefore.push_back(content ? content->GetCount() : -1);
        }
        C fix;
        // The settings must be made before ExpandInto, because the list receives its own visitor
        // and this local one does not run.
        fix.SetUseTrimBox(useTrimBox);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        // The narrowing step keeps stroked paths and their sub-paths. With the trim box as contour
        // it is left out, and everything stays selected.
        if (!useTrimBox)
            GOVSelectObjects(IsStrokedLineArt).ExpandInto(list);
        fix.ExpandInto(list);
        // The entries take over the visitors from the list, which is why DeleteAll is not called
        // here. Clearing them first drops the visitors of an earlier run.
        mEntries.clear();
        for (int32_t i = 0; i < list.GetCount(); ++i)
            mEntries.emplace_back(list[i]);
        RunListTest::Run(mEntries, document, pages);
        // This points into mEntries, a member, so the tests can still ask for its configurations
        // after this method returns. They check it for null first.
        mFix = runlistfixture::EntryOf<C>(mEntries);
        for (const GSharedObject<GOPage>& page : pages) {
            GOContent* content = page->GetContent();
            outcome.countsAfter.push_back(content ? content->GetCount() : -1);
            page->CommitContent(true);
        }
        outcome.output = sFolder->Path("out-" + fixture);
        document.SetSavePath(pikepdffixtures::PathOf(outcome.output));
        document.Save(nullptr);
        std::string log;
        // A non-fatal check is needed here, since the fatal kind cannot be used in a function that
        // returns a value.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + outcome.output + "' 2>&1", &log), 0)
            << log;
        return outcome;
    }

    // The share of pixels of page (from 1) of the output off by more than 24 from the expected
    // file's page.
    double Off(const std::string& output, int page, const std::string& expected, int expectedPage) {
        bleedstepfixtures::GreyPage ours;
        bleedstepfixtures::GreyPage theirs;
        if (!bleedstepfixtures::RenderGrey(output, page, 150, ours) ||
            !bleedstepfixtures::RenderGrey(sFolder->Path(expected), expectedPage, 150, theirs))
            return -1;
        // The result is a share, so 0.01 stands for one percent of the compared pixels. The -1
        // above marks a failed rendering; callers must test for at least 0 as well, or it would
        // pass their upper bound.
        return bleedstepfixtures::ShareOff(ours, theirs, 400, 0, 0, 400, 400);
    }

    Entries mEntries;
    C* mFix = nullptr;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ClipBleedTest::sFolder;

TEST_F(ClipBleedTest, TheArtworkIsClippedToTheSelectedContours) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("clip.pdf")));
    const Outcome outcome = Run("clip.pdf", false, document);
    ASSERT_NE(mFix, nullptr);
    // The fixture has four pages; the clip is reported once on each of the first two and not on
    // the others.
    EXPECT_EQ(PageInstances(document, mFix->GetConfiguration(C::kClipped)),
              (std::vector<int>{1, 1, 0, 0}));
    struct Case {
        const char* name;
        int page;
    } cases[] = {{"one contour", 1}, {"two contours in one path", 2}};
    // The page numbers in the cases count from 1 for the renderer, while the count lists start at
    // 0, hence the subtraction of 1 below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double off = Off(outcome.output, c.page, "clip-expected.pdf", c.page);
        EXPECT_GE(off, 0);
        EXPECT_LE(off, 0.01);
        // The added contour served as the clip and went; the squares now sit in a clip.
        EXPECT_EQ(outcome.countsAfter.at(size_t(c.page - 1)),
                  outcome.countsBefore.at(size_t(c.page - 1)));
    }
}

TEST_F(ClipBleedTest, AnInvalidOrCrossingContourLeavesThePageAsItWas) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("clip.pdf")));
    const Outcome outcome = Run("clip.pdf", false, document);
    ASSERT_NE(mFix, nullptr);
    // The third page is rejected for an open contour and the fourth for crossing ones, each with a
    // single instance and a message number of its own.
    EXPECT_EQ(PageInstances(document, mFix->GetConfiguration(C::kNotClosed)),
              (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(PageInstances(document, mFix->GetConfiguration(C::kCrossing)),
              (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(Messages(document, mFix->GetConfiguration(C::kNotClosed)),
              std::vector<int32_t>{4312602});
    EXPECT_EQ(Messages(document, mFix->GetConfiguration(C::kCrossing)),
              std::vector<int32_t>{4312606});
    // None of these other reasons may be reported, so a bad contour is not filed under several
    // kinds at once.
    for (int32_t kind :
         {C::kNotLineArt, C::kTooFewNodes, C::kFilled, C::kNoLineArt, C::kSelfCrossing})
        EXPECT_EQ(Instances(document, mFix->GetConfiguration(kind)), 0) << kind;
    // These indexes count from 0, so 2 and 3 are the third and fourth pages, and 1 is added for
    // the renderer.
    for (size_t page : {2u, 3u}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(outcome.countsAfter.at(page), outcome.countsBefore.at(page));
        // The comparison is with the input file itself. At least 0 and at most 0.0 together demand
        // a rendering without any pixel over the limit.
        const double off = Off(outcome.output, int(page) + 1, "clip.pdf", int(page) + 1);
        EXPECT_GE(off, 0);
        EXPECT_LE(off, 0.0);
    }
    // The crossing is filed under the box of the overlap of the two squares.
    const auto ids = [&] {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        const GSharedObject<GrRDBSlicePage> page = slice->GetPageSlice(document.GetPage(3).Get());
        // The slice is kept in a member because the IDs returned from this lambda are raw pointers
        // that are read after its local reference is gone.
        mHeldSlices.push_back(page);
        return finding::IDsUnder(page->GetRecord(mFix->GetConfiguration(C::kCrossing)),
                                 "Instances");
    }();
    ASSERT_EQ(ids.size(), 1u);
    const auto* area = dynamic_cast<const GrAreaID*>(ids[0]);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->GetRects().GetCount(), 1);
    const GRectBase<double>& r = area->GetRects()[0];
    // The overlap runs from 170 to 230 in both directions, so the reported box is 60 by 60 rather
    // than the box of either whole square.
    EXPECT_NEAR(r.mX0, 170, 0.01);
    EXPECT_NEAR(r.mY0, 170, 0.01);
    EXPECT_NEAR(r.mX1, 230, 0.01);
    EXPECT_NEAR(r.mY1, 230, 0.01);
}

TEST_F(ClipBleedTest, TheTrimBoxServesAsTheContourWhateverIsSelected) {
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("trim.pdf")));
    // Passing true leaves out the selection of stroked paths, so the contour can come from nothing
    // but the trim box.
    const Outcome outcome = Run("trim.pdf", true, document);
    ASSERT_NE(mFix, nullptr);
    EXPECT_EQ(Instances(document, mFix->GetConfiguration(C::kClipped)), 1);
    const double off = Off(outcome.output, 1, "trim-expected.pdf", 1);
    EXPECT_GE(off, 0);
    EXPECT_LE(off, 0.01);
    // Comparing the whole lists covers every page of the file: no page may gain or lose a
    // top-level object.
    EXPECT_EQ(outcome.countsAfter, outcome.countsBefore);
}

} // namespace govchangeclipbleedaroundcontourtest
