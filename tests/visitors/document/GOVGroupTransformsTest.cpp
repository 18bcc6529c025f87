// Moving, turning and mirroring the selected objects of a page as one group, run as actions of
// a list: each result renders as the page pikepdf wrote with the same objects under the cm
// worked out by hand, and qpdf checks the saved file.
#include "visitors/document/GOVChangeFlipSelection.h"
#include "visitors/document/GOVChangeMove.h"
#include "visitors/document/GOVChangeRotateSelection.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govgrouptransformstest {

using runlistfixture::Entries;

// Fills folder with the path of the shared fixtures. The ASSERT macros need a void function, so
// the path goes out through the reference, and callers must wrap the call in
// ASSERT_NO_FATAL_FAILURE because a fatal failure returns from this helper alone.
void NeedFixtures(std::string& folder) {
    // Static, so the Python script runs once per process and later tests reuse its files. Tests
    // must therefore only read from this folder and write their results elsewhere.
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_group_transform_fixtures.py",
                                       sFolder);
    // An attempt that leaves the pointer null stops here, before the dereference below; the next
    // test then tries again.
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// Each test gets a fresh object of this class, so the output folder and the run counter start
// anew, while the input folder is shared by all of them.
class GroupTransformsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    std::string In(const std::string& name) const { return mFolder + "/" + name; }

    // Runs the actions, in order, over the fixture and saves the result; the instances of the
    // last action come back.
    std::string RunAndSave(const std::vector<const GOVisitorBase*>& actions,
                           const std::string& fixture, int& instances) {
        // The counter keeps the names apart when one test saves several results: out-0.pdf,
        // out-1.pdf and so on.
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            // The inner scope destroys the document and the list entries before qpdf opens the
            // saved file.
            GODocument document(pikepdffixtures::PathOf(In(fixture)));
            Entries entries;
            runlistfixture::Expand(actions, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            // The loop keeps overwriting its match, so when the same action is passed twice the
            // later entry is the one counted.
            GOVisitorBase* last = nullptr;
            for (auto& entry : entries)
                if (entry->GetID() == actions.back()->GetID())
                    last = entry.get();
            // Without a matching entry the count is -1, which no expected count equals.
            instances = last ? Instances(document, last->GetRecordConfiguration()) : -1;
            // The order matters: page content is committed first, then the page references are
            // dropped, and only then is the document saved.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        std::string check;
        // qpdf exits with 0 only when it finds neither errors nor warnings, so a mere warning
        // fails the test too. EXPECT is used because ASSERT cannot return from a function that
        // yields a string; the path comes back either way.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        return out;
    }

    // At most 1 % of the pixels off by more than 24 of 255, both at 72 dpi.
    void ExpectSameRender(const std::string& out, const std::string& expected) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/geometry/compare_renders.py '" +
                                               out + "' 1 72 '" + expected + "' 1 72 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream words(output);
        // Starts at 1, meaning every pixel differs, so a script that prints nothing fails the
        // limit below: reading at the end of the stream leaves the value alone.
        double off = 1;
        words >> off;
        // The script's first word is a fraction, not a percentage, so 0.01 is the 1 % limit.
        EXPECT_LE(off, 0.01) << output;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
};

TEST_F(GroupTransformsTest, EachTransformGivesThePageWithTheExpectedMatrix) {
    const GOVChangeMove centre(0, 0, GOPage::kCropBox, true);
    const GOVChangeMove corner(1, 1, GOPage::kCropBox, true);
    const GOVChangeRotateSelection turn(90, 0, GOVChangeRotateSelection::kSelectionBox, false);
    const GOVChangeFlipSelection mirror(GOVChangeFlipSelection::kSelectionBoundingBox, true);
    const GOVChangeFlipSelection upsideDown(GOVChangeFlipSelection::kVisibleArea, false);
    struct Case {
        const char* what;
        const GOVisitorBase* action;
        const char* input;
        const char* expected;
        // Every selected element is an instance: two rectangles (and a form).
        int instances;
    };
    const Case cases[] = {
        {"centre onto the crop box's centre", &centre, "group.pdf", "group-moved.pdf", 2},
        {"lower left as displayed onto lower left", &corner, "group_turned.pdf",
         "group_turned-moved.pdf", 2},
        {"a quarter turn about the selection's centre", &turn, "group.pdf", "group-rotated.pdf", 2},
        {"mirrored left to right", &mirror, "group.pdf", "group-flipped.pdf", 2},
        // The form turns whole: its own objects, selected too, are deselected first.
        {"a form turned once", &turn, "group_form.pdf", "group_form-rotated.pdf", 3},
        {"a form mirrored once", &upsideDown, "group_form.pdf", "group_form-flipped.pdf", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int instances = 0;
        const std::string out = RunAndSave({c.action}, c.input, instances);
        EXPECT_EQ(instances, c.instances);
        ExpectSameRender(out, In(c.expected));
        // Not the input: the transform changed what shows.
        std::string same;
        shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                     " " QZV_SOURCE_DIR
                                     "/tests/visitors/geometry/compare_renders.py '" +
                                     out + "' 1 72 '" + In(c.input) + "' 1 72",
                                 &same);
        // The comparison with the expected page tolerates small differences, so this one makes
        // sure that something moved at all. std::stod reads the leading number and throws if there
        // is none.
        EXPECT_GT(std::stod(same), 0.0);
    }
}

// Mirroring about the centre of the selection's own bounding box leaves that box in place, so the
// second pass uses the same axis. With a box from 100 to 200, x = 120 goes to 180 and back to 120.
TEST_F(GroupTransformsTest, MirroringTwiceRestoresThePage) {
    const GOVChangeFlipSelection mirror(GOVChangeFlipSelection::kSelectionBoundingBox, true);
    int instances = 0;
    const std::string out = RunAndSave({&mirror, &mirror}, "group_form.pdf", instances);
    ExpectSameRender(out, In("group_form.pdf"));
}

TEST_F(GroupTransformsTest, TheExpansionsSelectThePagesAndOnlyTurnsDeselectFormContents) {
    const GOVChangeMove move(0, 0, GOPage::kCropBox, true);
    const GOVChangeRotateSelection turn(90, 0, GOPage::kCropBox, true);
    const GOVChangeFlipSelection mirror(1, true);
    for (const GOVisitorBase* action : std::vector<const GOVisitorBase*>{&move, &turn, &mirror}) {
        SCOPED_TRACE(action->GetID());
        GTable<GOVisitorBase*> list;
        action->ExpandInto(list);
        // ExpandInto hands over raw pointers that the caller must delete. They are wrapped before
        // the first ASSERT, so an early return still frees them.
        std::vector<std::unique_ptr<GOVisitorBase>> owned;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            owned.emplace_back(list[i]);
        const bool turns = action != &move;
        // Fatal, because the fixed indexes below rely on this size.
        ASSERT_EQ(owned.size(), turns ? 7u : 5u);
        const auto* pages = dynamic_cast<GOVSelectPageIfObjSel*>(owned[1].get());
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(pages->GetPageObjectOnly());
        if (turns) {
            // Index 3 comes before the turn or mirror at index 5, so the contents have left the
            // selection when the form itself is transformed.
            const auto* contents = dynamic_cast<GOVSelectContentsFromForm*>(owned[3].get());
            ASSERT_NE(contents, nullptr);
            EXPECT_EQ(contents->GetSelectAction(), 1);
        }
        // The action is the last entry but one: index 3 of 5 for the move, index 5 of 7 for the
        // others. One more entry follows it.
        EXPECT_EQ(owned[owned.size() - 2]->GetID(), action->GetID());
    }
}

TEST_F(GroupTransformsTest, RecordsKeepTheirTagsAndTheTurnStoresItsVersion) {
    const struct {
        int32_t box;
        int32_t version;
    } turns[] = {{GOPage::kTrimBox, 1}, {6, 2}, {7, 2}};
    for (const auto& t : turns) {
        // The constructor takes degrees, anchor, box and rotation, while the record keeps box,
        // anchor, degrees and rotation under tags 1 to 4.
        GOVChangeRotateSelection turn(45.5, 3, t.box, false);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        turn.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        // The version depends on the box: the trim box is stored with 1, boxes 6 and 7 with 2.
        EXPECT_EQ(versions[0], t.version);
        int32_t box = 0, anchor = 0;
        double degrees = 0;
        // Starts as the opposite of the stored value, so the check below passes only if the read
        // really wrote to it.
        bool rotation = true;
        ASSERT_TRUE(record.ReadLong(1, box) && record.ReadLong(2, anchor) &&
                    record.ReadDouble(3, degrees) && record.ReadBool(4, rotation));
        EXPECT_EQ(box, t.box);
        EXPECT_EQ(anchor, 3);
        // 45.5 has an exact binary form, so comparing for equality is sound here.
        EXPECT_EQ(degrees, 45.5);
        EXPECT_FALSE(rotation);
    }
    GOVChangeMove move(4, 7, GOPage::kBleedBox, false);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    move.WriteSettings(record);
    int32_t values[3] = {};
    bool rotation = true;
    ASSERT_TRUE(record.ReadLong(1, values[0]) && record.ReadLong(2, values[1]) &&
                record.ReadLong(3, values[2]) && record.ReadBool(4, rotation));
    // Built from 4, 7 and the bleed box, the move stores 5, 7 and 4 under tags 1 to 3, so the tags
    // do not simply follow the constructor's arguments.
    EXPECT_EQ(std::vector<int32_t>(values, values + 3), (std::vector<int32_t>{5, 7, 4}));
    EXPECT_FALSE(rotation);
    // Unlike the turn, the move writes no version table.
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));

    // A flip record without the box tag reads as the selection's bounding box.
    recordfile::RecordDocument flipDoc;
    const GOTaggedRecord flipRecord(flipDoc.Record(), false, false);
    flipRecord.WriteBool(2, false);
    GOVChangeFlipSelection flip(1, true);
    // The object starts out mirroring left to right, so the word "vertically" in the description
    // must come from the false under tag 2.
    ASSERT_TRUE(flip.ReadSettings(flipRecord));
    GString text;
    flip.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Flip selection vertically");
    const auto* box =
        GetValueAs<GOVChangeFlipSelection::BoxType>(flip.GetSetting(GBuffer("BoxType")).Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(*box, GOVChangeFlipSelection::kSelectionBoundingBox);
}

} // namespace govgrouptransformstest
