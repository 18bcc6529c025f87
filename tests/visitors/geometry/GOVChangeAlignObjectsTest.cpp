// Selected objects aligned and distributed as an action of a list: the rectangles' boxes that
// mutool trace then reports, with the objects that moved counted, and the stored settings.
#include "visitors/geometry/GOVChangeAlignObjects.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangealignobjectstest {

using runlistfixture::Entries;

// Writes the fixture files on the first call and hands every caller the same folder, so the tests
// of this binary share one set of input files. The folder comes back through the reference because
// the ASSERT macros can only be used in a function that returns nothing.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    // The tools are asked for before anything is written, since the fixture script needs Python
    // and the checks further down run qpdf and the trace script.
    QZV_NEED_TOOLS("qpdf", "mutool", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_align_fixtures.py", sFolder);
    // The pointer is dereferenced on the next line, so a script run that left it null has to end
    // here.
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// Gives each test the shared input folder and a scratch folder of its own, and the two steps the
// tests are made of: RunAndSave changes and stores a file, and Boxes reads back from the stored
// file where things are drawn.
class AlignObjectsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // A failed ASSERT leaves only the function it stands in. The wrapper passes the failure
        // on, so the base is not set up when the input files could not be made.
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // Runs the action over the file and saves the result; the instances come back.
    int RunAndSave(const GOVisitorBase& action, const std::string& in, const std::string& out) {
        int instances = 0;
        {
            // The document lives in a block of its own, so it is gone before qpdf opens the file
            // written from it.
            GODocument document(pikepdffixtures::PathOf(in));
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            // The findings are counted while the document is still open. The configuration is
            // looked up by the action's type in the expanded entries, not by its position among
            // them.
            instances = Instances(
                document,
                runlistfixture::EntryOf<GOVChangeAlignObjects>(entries)->GetRecordConfiguration());
            // The moves were made on the pages' objects. They are committed to the page content,
            // and the page handles released, before the document is saved; a save without the
            // commit would not carry the moves.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        // qpdf answers with a nonzero code for warnings as well as for errors, so a file that is
        // merely odd fails too. Its messages are kept to be shown with the failure.
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        return instances;
    }

    // The filled paths' (or the clip paths') boxes in drawing order, as mutool trace shows them.
    static std::vector<std::vector<double>> Boxes(const std::string& file,
                                                  const char* mode = "bounds") {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/document/trace_shapes.py " +
                                               mode + " '" + file + "' 2>&1",
                                           &output),
                  0)
            << output;
        // One box is made per output line, even for a line without numbers, so stray output shows
        // up as a wrong count in the callers' size checks.
        std::vector<std::vector<double>> boxes;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            // The four values start at 0 and are read as left, bottom, right and top. A line with
            // fewer numbers leaves zeros at the end, and numbers after the fourth are ignored.
            std::vector<double> box(4);
            for (double& v : box)
                words >> v;
            boxes.push_back(box);
        }
        return boxes;
    }

    // The shared input files, which the tests only read; results go to mOut, which is new for each
    // test.
    std::string mFolder;
    scratch::ScratchFolder mOut;
};

using AlignBoxes = std::vector<std::vector<double>>;

// The rectangles are 10, 20 and 30 wide at x 20, 40 and 90 (spanning 100) and y 10, 100 and 200;
// the crop box starts at x 15.
TEST_F(AlignObjectsTest, EachOptionMovesTheUnitsToItsCoordinate) {
    // An alignTo of 0 means the selection itself, 1 the media box and 2 the crop box. The
    // instances count only objects that moved: with the tops at 20, 120 and 230, the third
    // rectangle already has the highest one and two are counted. Distributed centres of 25 and 105
    // put the middle one at 65, so its 20 units run from 55 to 75. The group's joint box runs from
    // 20 to 60; moving its right edge to 120 shifts both members by 60, to 80 and 100.
    const struct {
        const char* what;
        int32_t option;
        int32_t alignTo;
        const char* input;
        int instances;
        AlignBoxes expected;
    } cases[] = {
        {"left edges among themselves: the leftmost stays",
         GOVChangeAlignObjects::kAlignLeftEdges,
         0,
         "three.pdf",
         2,
         {{20, 10, 30, 20}, {20, 100, 40, 120}, {20, 200, 50, 230}}},
        {"left edges to the crop box",
         GOVChangeAlignObjects::kAlignLeftEdges,
         2,
         "three.pdf",
         3,
         {{15, 10, 25, 20}, {15, 100, 35, 120}, {15, 200, 45, 230}}},
        {"top edges",
         GOVChangeAlignObjects::kAlignTopEdges,
         0,
         "three.pdf",
         2,
         {{20, 220, 30, 230}, {40, 210, 60, 230}, {90, 200, 120, 230}}},
        {"right edges to the media box",
         GOVChangeAlignObjects::kAlignRightEdges,
         1,
         "three.pdf",
         3,
         {{290, 10, 300, 20}, {280, 100, 300, 120}, {270, 200, 300, 230}}},
        {"horizontal centres distributed: the middle one halfway",
         GOVChangeAlignObjects::kDistributeHorizontalCenter,
         0,
         "three.pdf",
         1,
         {{20, 10, 30, 20}, {55, 100, 75, 120}, {90, 200, 120, 230}}},
        {"horizontal spacing: gaps of (100 - 60) / 2",
         GOVChangeAlignObjects::kDistributeHorizontalSpacing,
         0,
         "three.pdf",
         1,
         {{20, 10, 30, 20}, {50, 100, 70, 120}, {90, 200, 120, 230}}},
        {"a group moves as one unit",
         GOVChangeAlignObjects::kAlignRightEdges,
         0,
         "grouped.pdf",
         2,
         {{80, 10, 90, 20}, {100, 100, 120, 120}, {90, 200, 120, 230}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GOVChangeAlignObjects align(c.option, c.alignTo);
        // Option, target and input together differ in every row, so no case overwrites the result
        // of another.
        const std::string out = mOut.Path() + "/aligned-" + std::to_string(c.option) + "-" +
                                std::to_string(c.alignTo) + "-" + c.input;
        EXPECT_EQ(RunAndSave(align, mFolder + "/" + c.input, out), c.instances);
        const AlignBoxes boxes = Boxes(out);
        // The loop below indexes both lists by the same number, so a differing count has to stop
        // the test first.
        ASSERT_EQ(boxes.size(), c.expected.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(boxes[i][k], c.expected[i][k], 0.01) << i << " " << k;
    }
}

// The clip of a moved object moves with it, so what it shows stays whole.
TEST_F(AlignObjectsTest, AClipMovesWithItsObject) {
    // Aligned to the media box, whose right edge is at 300, all three objects move, the clipped
    // one among them.
    const GOVChangeAlignObjects align(GOVChangeAlignObjects::kAlignRightEdges, 1);
    const std::string out = mOut.Path() + "/clipped-out.pdf";
    EXPECT_EQ(RunAndSave(align, mFolder + "/clipped.pdf", out), 3);
    const AlignBoxes boxes = Boxes(out);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NEAR(boxes[0][0], 290, 0.01);
    EXPECT_NEAR(boxes[0][2], 300, 0.01);
    const AlignBoxes clips = Boxes(out, "clips");
    ASSERT_EQ(clips.size(), 1u);
    // The first rectangle ends up from 290 to 300, and its clip still begins 2 units to its left
    // and ends 4 to its right. A clip left behind would no longer cover the rectangle.
    const std::vector<double> moved = {288, 8, 304, 24};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(clips[0][k], moved[k], 0.01) << k;
}

// Spacing is shared out between the two outermost units, so a single unit has no gap to fill:
// nothing is counted and the left edge stays at 5.
TEST_F(AlignObjectsTest, OneObjectDistributedStaysWhereItIs) {
    // Only the first rectangle is a unit once the others are clipped away: a fresh file.
    const std::string in = mOut.Path() + "/one.pdf";
    std::string output;
    // The script stands in single quotes for the shell, so the Python text inside uses double
    // quotes only. Without this file there is nothing to run on, hence the ASSERT.
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c 'import pikepdf; p = pikepdf.new(); p.add_blank_page(page_size=(200, "
                      "200)); p.pages[0].Contents = p.make_stream(b\"5 5 10 10 re f\"); p.save(\"" +
                      in + "\")' 2>&1",
                  &output),
              0)
        << output;
    const GOVChangeAlignObjects spread(GOVChangeAlignObjects::kDistributeHorizontalSpacing, 0);
    EXPECT_EQ(RunAndSave(spread, in, mOut.Path() + "/one-out.pdf"), 0);
    const AlignBoxes boxes = Boxes(mOut.Path() + "/one-out.pdf");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0][0], 5, 0.01);
}

// The settings go out to a record and come back without any page being processed, so this test
// needs neither the fixture files nor the tools.
TEST(GOVChangeAlignObjectsTest, SettingsRecordAndDescription) {
    GOVChangeAlignObjects align(GOVChangeAlignObjects::kDistributeVerticalSpacing, 4);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    align.WriteSettings(record);
    int32_t value = -1;
    ASSERT_TRUE(record.ReadLong(GOVChangeAlignObjects::kAlignOptionTag, value));
    EXPECT_EQ(value, 12);
    // The one alignTo value is stored as two: a flag that there is a box to align to, and which
    // box it is. The 4 given above becomes flag 1 and box 4.
    ASSERT_TRUE(record.ReadLong(GOVChangeAlignObjects::kAlignToFlagTag, value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(record.ReadLong(GOVChangeAlignObjects::kAlignToBoxTag, value));
    EXPECT_EQ(value, 4);
    // Starts from other values than the record holds, so the 12 and the 4 below can only have come
    // from reading it.
    GOVChangeAlignObjects read(0, 0);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetAlignOption(), 12);
    EXPECT_EQ(read.GetAlignTo(), 4);
    GString text;
    read.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Distribute vertical spacing");
    // A newer record is not read: the defaults, left edges within the selection.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // Reading still succeeds for version 2. The object held 12 and 4 until now, so finding the
    // defaults shows that they were set again and not that the old values were left alone.
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetAlignOption(), GOVChangeAlignObjects::kAlignLeftEdges);
    EXPECT_EQ(read.GetAlignTo(), 0);
    // The published values: the option as its own type, the box as a long.
    const auto* option = GetValueAs<GOVChangeAlignObjects::AlignOption>(
        read.GetSetting(GBuffer("AlignOption")).Get());
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(*option, GOVChangeAlignObjects::kAlignLeftEdges);
    // AlignTo of another type clears the flag.
    align.SetSetting(GBuffer("AlignTo"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // The published value reaches the action's own field here, so the getter is asked only
    // afterwards. The field held 4 before, and a bool in place of a number turns it to 0.
    align.LoadSettings();
    EXPECT_EQ(align.GetAlignTo(), 0);
}

} // namespace govchangealignobjectstest
