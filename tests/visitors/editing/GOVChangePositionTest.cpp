// The position change and the in-or-out-of-box move run as action lists over files pikepdf
// wrote; pdftoppm renders each output like the file pikepdf made by wrapping the objects that
// must move in the expected translation, and qpdf accepts every output.
#include "visitors/editing/GOVChangePosition.h"
#include "visitors/editing/GOVChangeRotate.h"
#include "visitors/editing/GOVChangeScaleSelection.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangepositiontest {

using runlistfixture::Entries;

// Makes the text actually read printable in failure messages; the comparisons themselves are made
// on GString.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The fixture folder is shared by all tests of the class and also receives their outputs and
// rendered pages, so each case needs an output name that no fixture or other case uses.
class PositionTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The folder is static, so the first test to get here writes the fixtures and later tests
        // find them ready.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_position_fixtures.py",
                                           sFolder);
        // A fatal failure in SetUp keeps the test body from running, which matters because Fixture
        // dereferences sFolder without a check.
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    // Runs once after the last test of the class, so the folder is released here and not among the
    // static destructors at program exit.
    static void TearDownTestSuite() { sFolder.reset(); }
    // Only builds a path and does not ask whether the file exists, so it serves for inputs,
    // expected files and outputs alike.
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Runs a command that must exit with 0 and returns what it printed, with stderr merged in so
    // that a failure message shows the tool's own complaint. Callers put file names in single
    // quotes, since case names such as "as displayed" bring spaces into them.
    static std::string Shell(const std::string& command) {
        std::string output;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The caller therefore goes on with whatever output there was.
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The actions run over the input as a run list, the pages committed and the document saved;
    // the instances are those of the first entry of class T.
    template <class T>
    void RunAndSave(const std::string& input, const std::string& output,
                    const std::vector<const GOVisitorBase*>& actions) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        // Run fills pages, and these must be kept until they have been committed below.
        Run(entries, document, pages);
        // The configuration is taken from the entry in the expanded list, the one that ran, and
        // not from the visitor the test passed in.
        T* fix = runlistfixture::EntryOf<T>(entries);
        mInstances = Instances(document, fix ? fix->GetRecordConfiguration() : nullptr);
        // Committing comes before the save, so that the written file holds the changed content.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The output gets a path of its own because the input is used again: later cases run on it
        // and the tests compare the output with it.
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        // qpdf exits with a nonzero code for warnings as well as for errors, so either one fails
        // the test.
        Shell("qpdf --check '" + output + "'");
    }

    // The share of pixels of the two files' first pages, rendered by pdftoppm over the media
    // box, that differ by more than 24 of 255 in a channel.
    static double OffPixels(const std::string& a, const std::string& b) {
        // At 36 dpi a pixel covers 2 points, so a move by 10 points shows as 5 pixels while a
        // shift of 0.25 is too small to judge. pdftoppm appends "-1.ppm" to the given prefix for
        // the first page; it pads that number with zeros in documents of ten pages or more, which
        // the names read below don't expect.
        Shell("pdftoppm -r 36 '" + a + "' '" + a + "-page'");
        Shell("pdftoppm -r 36 '" + b + "' '" + b + "-page'");
        // The result is a share of the page: a page of 600 by 800 points renders as 300 by 400
        // pixels, so a limit of 0.01 lets 1200 of 120000 pixels differ. Pages of unequal size trip
        // the Python assertion, whose exit code Shell reports.
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "d=ImageChops.difference(a,b).getdata()\n"
            "print(sum(1 for p in d if max(p)>24)/float(len(d)))\" '" +
            a + "-page-1.ppm' '" + b + "-page-1.ppm'");
        // Throws if the output doesn't begin with a number, as after a Python error; the newline
        // after the number does no harm.
        return std::stod(out);
    }

    // The /Rect of the page's annotations as pikepdf reads them.
    static std::string AnnotationRects(const std::string& file) {
        // Prints one Python list per annotation, each ended by a newline and with whole numbers
        // written as "-20.0". Expected strings have to follow that form exactly. A page without
        // /Annots makes the script fail.
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import pikepdf,sys\n"
                     "pdf=pikepdf.open(sys.argv[1]); p=pdf.pages[0]\n"
                     "for a in p.Annots: print([round(float(v),3) for v in a.Rect])\" '" +
                     file + "'");
    }

    // Set anew by each RunAndSave, so a loop must check it before its next case runs.
    int mInstances = 0;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> PositionTest::sFolder;

// Relative moves on a page turned by 90: as seen, or in user space. Every painted object moves
// once, though its sub-paths are selected with it.
TEST_F(PositionTest, RelativeMovesFollowThePageAsDisplayedOrUserSpace) {
    // With /Rotate 90 the y axis of user space points to the right on the displayed page. The same
    // (10, 0) therefore goes along y in the first case and along x in the second, and needs two
    // expected files.
    const struct {
        const char* name;
        bool usePageRotation;
        const char* expected;
    } kCases[] = {
        {"as displayed", true, "rotated-view-expected.pdf"},
        {"user space", false, "rotated-user-expected.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("rotated-") + c.name + "-out.pdf");
        // Two numbers make a relative move by that offset; the default constructor makes an
        // absolute one.
        GOVChangePosition move(10, 0);
        move.SetUsePageRotation(c.usePageRotation);
        move.SetSeverity(GrDefaultLogging::kWarning);
        RunAndSave<GOVChangePosition>(Fixture("rotated.pdf"), output, {&move});
        EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        // The comparison with the input proves that something moved, which a match with the
        // expected file alone would not show if that file looked like the input.
        EXPECT_GT(OffPixels(output, Fixture("rotated.pdf")), 0.001);
        EXPECT_EQ(mInstances, 2);
    }
}

// Absolute moves from the crop box's corner: each object by itself, or the page's selection as
// one block. The selected form moves whole; its rectangle is not moved a second time.
TEST_F(PositionTest, AbsoluteMovesPlaceObjectsOrTheBlockFromThePageBox) {
    const struct {
        const char* name;
        bool individual;
        int32_t corner;
        double x, y;
        const char* expected;
    } kCases[] = {
        {"individual", true, 1, 0, 0, "individual-expected.pdf"},
        {"block", false, 0, 200, 300, "block-expected.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("cropped-") + c.name + "-out.pdf");
        GOVChangePosition move;
        // The absolute options are set through a record, the way stored settings arrive. It lists
        // no versions, and the tags below are still read.
        GOTaggedRecord record(GADict(GADoc(GAMakeInMemoryDocument()), GAObjectImp::kCreateIndirect),
                              false, false);
        record.WriteBool(GOVChangePosition::kMoveAbsoluteTag, true);
        record.WriteLong(GOVChangePosition::kCornerTag, c.corner);
        record.WriteBool(GOVChangePosition::kIndividualTag, c.individual);
        record.WriteDoublePair(GOVChangePosition::kTargetTag, c.x, c.y);
        // Has to be written: a record without this tag can read as the media box, as the old
        // record in the settings test does.
        record.WriteLong(GOVChangePosition::kPageBoxTag, GOPage::kCropBox);
        ASSERT_TRUE(move.ReadSettings(record));
        move.SetSeverity(GrDefaultLogging::kWarning);
        RunAndSave<GOVChangePosition>(Fixture("cropped.pdf"), output, {&move});
        EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        // Instances count objects and not shifts, so the block, moved as one, reports 3 just like
        // the objects moved one by one.
        EXPECT_EQ(mInstances, 3);
    }
}

// On a page with /UserUnit 2, targets and offsets are measured in the page's units unless the
// page scaling is off; the reference point is any of the box's corners and edge middles.
TEST_F(PositionTest, PositionsOnAPageWithAUserUnitTakeItsUnits) {
    // The case names tell which reference point a corner number stands for: 4 is upper right, 6
    // top middle, 7 right middle and 8 lower middle. The block case is also the one that turns
    // page scaling off.
    const struct {
        const char* name;
        bool absolute;
        bool individual;
        int32_t corner;
        bool usePageScaling;
        const char* expected;
        int instances;
    } kCases[] = {
        {"upper-right", true, true, 4, true, "units-upper-right-expected.pdf", 3},
        {"right-middle", true, true, 7, true, "units-right-middle-expected.pdf", 3},
        {"lower-middle", true, true, 8, true, "units-lower-middle-expected.pdf", 3},
        {"block-top-middle", true, false, 6, false, "units-block-top-middle-expected.pdf", 3},
        {"relative", false, true, 0, true, "units-relative-expected.pdf", 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("units-") + c.name + "-out.pdf");
        GOVChangePosition move;
        GOTaggedRecord record(GADict(GADoc(GAMakeInMemoryDocument()), GAObjectImp::kCreateIndirect),
                              false, false);
        record.WriteBool(GOVChangePosition::kMoveAbsoluteTag, c.absolute);
        record.WriteLong(GOVChangePosition::kCornerTag, c.corner);
        record.WriteBool(GOVChangePosition::kIndividualTag, c.individual);
        // Target and offset are both written for every case and differ, so a move that took the
        // wrong pair for its absolute flag would land away from the expected place.
        record.WriteDoublePair(GOVChangePosition::kTargetTag, 200, 300);
        record.WriteDoublePair(GOVChangePosition::kOffsetTag, 10, 20);
        record.WriteLong(GOVChangePosition::kPageBoxTag, GOPage::kCropBox);
        ASSERT_TRUE(move.ReadSettings(record));
        // Set after the read, so that the case's value holds whatever ReadSettings makes of a
        // record without a scaling tag.
        move.SetUsePageScaling(c.usePageScaling);
        move.SetSeverity(GrDefaultLogging::kWarning);
        RunAndSave<GOVChangePosition>(Fixture("units.pdf"), output, {&move});
        EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        EXPECT_GT(OffPixels(output, Fixture("units.pdf")), 0.001);
        EXPECT_EQ(mInstances, c.instances);
    }
}

// A block move with nothing selected on the page moves nothing.
TEST_F(PositionTest, ABlockMoveWithoutSelectedObjectsLeavesThePage) {
    const std::string output = Fixture("cropped-none-out.pdf");
    // Runs ahead of the move in the same list and empties the selection, so the move finds no
    // objects from which to form a block.
    GOVSelectOperator nothing(GOVSelectOperator::kClear);
    GOVChangePosition move;
    move.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave<GOVChangePosition>(Fixture("cropped.pdf"), output, {&nothing, &move});
    // The limit is a hundred times tighter than elsewhere, because the page has to come out
    // unchanged although the file is written anew.
    EXPECT_LT(OffPixels(output, Fixture("cropped.pdf")), 0.0001);
    EXPECT_EQ(mInstances, 0);
}

TEST(GOVChangePositionSettingsTest, RecordsOldAndNew) {
    const GADoc doc(GAMakeInMemoryDocument());
    // Every case needs an empty record: tags left from an earlier one would be read back and would
    // upset the checks for absent tags.
    auto fresh = [&doc]() {
        return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    };
    // The version follows the two view flags; tags 16 and 17 only when needed.
    const struct {
        bool rotation, scaling;
        int32_t version;
        bool tag16, tag17;
    } kVersions[] = {
        {true, true, 1, false, false},
        {false, false, 2, true, false},
        {true, false, 3, true, true},
        {false, true, 3, true, true},
    };
    for (const auto& c : kVersions) {
        SCOPED_TRACE(c.version);
        GOVChangePosition move;
        move.SetUsePageRotation(c.rotation);
        move.SetUsePageScaling(c.scaling);
        const GOTaggedRecord record = fresh();
        move.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(GOVChangePosition::kUsePageRotationTag), c.tag16);
        EXPECT_EQ(record.Has(GOVChangePosition::kUsePageScalingTag), c.tag17);
        // Starts as a relative move by (3, 4), so the absolute mode found below can only come from
        // the record.
        GOVChangePosition read(3, 4);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetUsePageRotation(), c.rotation);
        EXPECT_EQ(read.GetUsePageScaling(), c.scaling);
        EXPECT_TRUE(read.GetMoveAbsolute());
        EXPECT_EQ(read.GetPageBox(), GOPage::kCropBox);
    }

    // An old record: mode 5 is a relative move by tags 2 and 3; the page box, absent, is the
    // media box.
    const GOTaggedRecord old = fresh();
    old.WriteLong(GOVChangePosition::kOldModeTag, 5);
    old.WriteDouble(GOVChangePosition::kOldXTag, 15);
    old.WriteDouble(GOVChangePosition::kOldYTag, -5);
    GOVChangePosition fromOld;
    // The default visitor is absolute and uses the crop box. Reading must replace both, so a
    // missing page box in an old record does not mean that the current one is kept.
    ASSERT_TRUE(fromOld.ReadSettings(old));
    EXPECT_FALSE(fromOld.GetMoveAbsolute());
    EXPECT_TRUE(fromOld.GetIndividual());
    EXPECT_DOUBLE_EQ(fromOld.GetOffsetX(), 15);
    EXPECT_DOUBLE_EQ(fromOld.GetOffsetY(), -5);
    EXPECT_EQ(fromOld.GetCorner(), 1);
    EXPECT_EQ(fromOld.GetPageBox(), GOPage::kMediaBox);
    // The older absolute modes and their corners.
    const int32_t kOldCorners[][2] = {{0, 2}, {1, 4}, {2, 0}, {3, 1}, {4, 3}};
    for (const auto& c : kOldCorners) {
        const GOTaggedRecord mode = fresh();
        mode.WriteLong(GOVChangePosition::kOldModeTag, c[0]);
        // Begins as a relative move, so that the old mode has to switch it to absolute.
        GOVChangePosition read(1, 1);
        ASSERT_TRUE(read.ReadSettings(mode));
        EXPECT_TRUE(read.GetMoveAbsolute()) << c[0];
        EXPECT_EQ(read.GetCorner(), c[1]) << c[0];
    }

    // A record listing only newer versions keeps the prototype.
    const GOTaggedRecord newer = fresh();
    // The versions written by this class are 1 to 3, so 4 and 5 are both unknown to it.
    newer.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4, 5});
    newer.WriteBool(GOVChangePosition::kMoveAbsoluteTag, false);
    newer.WriteLong(GOVChangePosition::kPageBoxTag, 4);
    GOVChangePosition kept;
    // The read still returns true, so its result doesn't tell a caller that the settings were
    // passed over. Had they been taken, the move would now be relative.
    ASSERT_TRUE(kept.ReadSettings(newer));
    EXPECT_TRUE(kept.GetMoveAbsolute());
    EXPECT_EQ(kept.GetPageBox(), GOPage::kCropBox);
}

TEST(GOVChangePositionSettingsTest, ExpansionAndTexts) {
    // The library is started before the expansion and the texts are asked for, and shut down only
    // after the visitors made by the expansion are deleted.
    ASSERT_TRUE(GOVLibraryStartup());
    GOVChangePosition move;
    GTable<GOVisitorBase*> list;
    // The move works between a duplicate of the top selection and the removal of the top one, so
    // that the actions after it find the selection they would have had without it.
    move.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 5);
    auto* duplicate = dynamic_cast<GOVSelectOperator*>(list[0]);
    auto* contents = dynamic_cast<GOVSelectContentsFromForm*>(list[1]);
    auto* conjunction = dynamic_cast<GOVSelectOperator*>(list[2]);
    auto* removeTop = dynamic_cast<GOVSelectOperator*>(list[4]);
    // A cast to the wrong class gives null, so this must stop the test before the codes are read.
    ASSERT_TRUE(duplicate && contents && conjunction && removeTop);
    EXPECT_EQ(duplicate->GetCode(), GOVSelectOperator::kDuplicateTop);
    EXPECT_EQ(conjunction->GetCode(), GOVSelectOperator::kAnd);
    EXPECT_EQ(removeTop->GetCode(), GOVSelectOperator::kRemoveTop);
    EXPECT_NE(dynamic_cast<GOVChangePosition*>(list[3]), nullptr);
    // The expansion leaves its visitors to the caller as plain pointers, so they are deleted here.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];

    GString name;
    move.GetName(name);
    EXPECT_TRUE(name == GString("Change position"));
    GString text;
    // Offsets are printed with four decimals, and no space follows the comma.
    GOVChangePosition(15, -5).GetDescription(text);
    EXPECT_TRUE(text == GString("Move by (15.0000 pt,-5.0000 pt)")) << Utf8(text);
    GOVLibraryShutdown();
}

// Into and out of the crop box, 0.25 clear of its edges, and annotations only on request.
TEST_F(PositionTest, ObjectsMoveIntoOrOutOfTheBox) {
    // The annotation spans -20 to 30 in x and the crop box starts at 0. Moving it in takes 20 +
    // 0.25 = 20.25, which gives 0.25 to 50.25 and raises the instances from 4 to 5. Without the
    // annotation flag its rectangle must stay, whichever way the objects go.
    const struct {
        const char* name;
        bool into;
        bool annotations;
        const char* input;
        const char* expected;
        int instances;
        const char* rects;
    } kCases[] = {
        {"into", true, false, "box.pdf", "into-expected.pdf", 4, "[-20.0, 700.0, 30.0, 720.0]\n"},
        {"into with annotations", true, true, "box.pdf", "into-annots-expected.pdf", 5,
         "[0.25, 700.0, 50.25, 720.0]\n"},
        {"out of", false, false, "out.pdf", "out-expected.pdf", 1,
         "[-20.0, 700.0, 30.0, 720.0]\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("box-") + c.name + "-out.pdf");
        GOVMoveObjectsInOutBox move(GOPage::kCropBox, c.into, c.annotations);
        move.SetSeverity(GrDefaultLogging::kWarning);
        RunAndSave<GOVMoveObjectsInOutBox>(Fixture(c.input), output, {&move});
        EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        EXPECT_GT(OffPixels(output, Fixture(c.input)), 0.0005);
        EXPECT_EQ(mInstances, c.instances);
        // Checks the clearance of 0.25 in numbers, which the coarse rendering can't do.
        EXPECT_EQ(AnnotationRects(output), c.rects);
    }
}

TEST(GOVMoveObjectsInOutBoxTest, ShiftsRecordsAndTexts) {
    const GRectBase<double> box(0, 0, 600, 800);
    // An object sticking out by 10 at the left moves by 10.25. One too wide for the box is cleared
    // at one edge only: -50 to 650 moves by 50.25 for its left edge, while 0 to 700, not beyond
    // the left edge, moves by -100.25 for its right. Moving out shifts both axes: 100 to 200
    // becomes 600.25 to 700.25 in x and -100.25 to -0.25 in y. An object already outside along one
    // axis stays put.
    const struct {
        bool into;
        GRectBase<double> object;
        double dx, dy;
    } kShifts[] = {
        {true, {-10, 100, 40, 150}, 10.25, 0},
        {true, {560, 100, 610, 150}, -10.25, 0},
        {true, {100, 100, 200, 200}, 0, 0},
        {true, {-50, 100, 650, 150}, 50.25, 0},
        {true, {0, 100, 700, 150}, -100.25, 0},
        {true, {10, -5, 20, 805}, 0, 5.25},
        {false, {100, 100, 200, 200}, 500.25, -200.25},
        {false, {650, 100, 700, 200}, 0, 0},
        {false, {100, 900, 200, 950}, 0, 0},
    };
    for (const auto& c : kShifts) {
        // Starting from 1 shows that ComputeShift writes zeros itself when nothing has to move.
        double dx = 1;
        double dy = 1;
        GOVMoveObjectsInOutBox::ComputeShift(c.into, c.object, box, dx, dy);
        EXPECT_DOUBLE_EQ(dx, c.dx) << c.object.mX0;
        EXPECT_DOUBLE_EQ(dy, c.dy) << c.object.mX0;
    }

    const GADoc doc(GAMakeInMemoryDocument());
    GOVMoveObjectsInOutBox into(GOPage::kTrimBox, true, true);
    into.SetUsePrintingArea();
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    into.WriteHeader(record);
    // Starts with the opposite flags, so that the values checked below must come from the record.
    GOVMoveObjectsInOutBox read(1, false, false);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetPageBox(), GOPage::kTrimBox);
    EXPECT_TRUE(read.GetHandleAnnots());
    EXPECT_TRUE(read.GetUsePrintingArea());
    // A version 1 record has no printing area.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetUsePrintingArea());

    ASSERT_TRUE(GOVLibraryStartup());
    GString text;
    // The printing area takes the place of the box in the text, although this visitor was made
    // with the trim box.
    into.GetDescription(text);
    EXPECT_TRUE(text == GString("Move objects into the printing area")) << Utf8(text);
    GOVMoveObjectsInOutBox(GOPage::kBleedBox, false, false).GetDescription(text);
    EXPECT_TRUE(text == GString("Move objects out of bleed box")) << Utf8(text);
    GOVMoveObjectsInOutBox(GOPage::kMediaBox, false, false).GetName(text);
    EXPECT_TRUE(text == GString("Move objects out of the page box")) << Utf8(text);
    GTable<GOVisitorBase*> list;
    // The move is the last but one of eight entries; one more follows it.
    into.ExpandInto(list);
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_NE(dynamic_cast<GOVMoveObjectsInOutBox*>(list[6]), nullptr);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
    GOVLibraryShutdown();
}

// A quarter turn about each object's own centre: whole paths, or sub-paths alone.
TEST_F(PositionTest, RotationTurnsEachObjectAboutItsOwnCentre) {
    // The file has two paths with three sub-paths between them. Whole paths count 2 even though
    // their sub-paths are selected too; with kind 17 alone each sub-path turns about its own
    // centre, which gives another picture and 3 instances.
    const struct {
        const char* name;
        // Kinds the selection keeps; none for everything.
        std::vector<int32_t> kinds;
        const char* expected;
        int instances;
    } kCases[] = {
        {"whole", {}, "turn-expected.pdf", 2},
        {"sub-paths", {17}, "turn-subpaths-expected.pdf", 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("turn-") + c.name + "-out.pdf");
        GOObjectKindSet kinds;
        for (int32_t kind : c.kinds)
            kinds |= GOObjectKindSet(kind);
        GOVSelectType selection{kinds};
        // Made without an angle, it turns by a quarter.
        GOVChangeRotate turn;
        turn.SetSeverity(GrDefaultLogging::kWarning);
        // The list holds plain pointers, so selection and turn must live until RunAndSave returns.
        std::vector<const GOVisitorBase*> actions;
        if (!c.kinds.empty())
            actions.push_back(&selection);
        actions.push_back(&turn);
        RunAndSave<GOVChangeRotate>(Fixture("turn.pdf"), output, actions);
        EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        EXPECT_GT(OffPixels(output, Fixture("turn.pdf")), 0.001);
        EXPECT_EQ(mInstances, c.instances);
    }
}

TEST(GOVChangeRotateTest, TheRotationKeepsTheCentre) {
    // The centre is (50, 25). A quarter turn about it swaps the sides, so the box becomes 50 wide
    // and 100 high: 50 ± 25 gives 25 to 75 in x, and 25 ± 50 gives -25 to 75 in y.
    const GMatrix m = GOVChangeRotate::MakeRotation(90, GRectBase<double>(0, 0, 100, 50));
    GRectBase<double> box(0, 0, 100, 50);
    box.Transform(m);
    // Sine and cosine of 90 degrees are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(box.mX0, 25, 1e-9);
    EXPECT_NEAR(box.mY0, -25, 1e-9);
    EXPECT_NEAR(box.mX1, 75, 1e-9);
    EXPECT_NEAR(box.mY1, 75, 1e-9);
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeRotate(30).WriteSettings(record);
    GOVChangeRotate read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_DOUBLE_EQ(read.GetAngle(), 30);
}

// The scale rules on a selection 150 wide, each against the block pikepdf scaled about its
// lower-left corner; a rule that divides by a side the selection lacks leaves the page.
TEST_F(PositionTest, ScalingRulesScaleTheSelectionAsOneBlock) {
    // Widths are worked out from 150: to 300 is a factor of 2, by -30 gives 120 / 150 = 0.8, and
    // the trim box case doubles the width as well. In the first case the height is proportional
    // and follows the width's 0.5. The case without width would have to divide 300 by 0, so it
    // reports nothing and its expected file is the input.
    const struct {
        const char* name;
        int32_t width, height;
        double widthValue, widthScale;
        const char* input;
        const char* expected;
        int instances;
    } kCases[] = {
        {"half", 2, 1, 0, 0.5, "scale.pdf", "scale-half-expected.pdf", 2},
        {"to value", 3, 0, 300, 1, "scale.pdf", "scale-double-width-expected.pdf", 2},
        {"by value", 4, 0, -30, 1, "scale.pdf", "scale-narrower-expected.pdf", 2},
        {"trim box", 5, 0, 0, 1, "scale.pdf", "scale-double-width-expected.pdf", 2},
        {"unchanged", 0, 0, 0, 1, "scale.pdf", "scale.pdf", 0},
        {"as displayed", 2, 0, 0, 0.5, "scale-turned.pdf", "scale-turned-expected.pdf", 2},
        {"no width", 3, 0, 300, 1, "thin.pdf", "thin.pdf", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("scale-") + c.name + "-out.pdf");
        GOTaggedRecord record(GADict(GADoc(GAMakeInMemoryDocument()), GAObjectImp::kCreateIndirect),
                              false, false);
        GOVChangeScaleSelection scale;
        // Writes a complete set of defaults first; the four tags below then replace their values,
        // and the height's value and scale keep the defaults.
        scale.WriteSettings(record);
        record.WriteLong(GOVChangeScaleSelection::kWidthActionTag, c.width);
        record.WriteLong(GOVChangeScaleSelection::kHeightActionTag, c.height);
        record.WriteDouble(GOVChangeScaleSelection::kWidthValueTag, c.widthValue);
        record.WriteDouble(GOVChangeScaleSelection::kWidthScaleTag, c.widthScale);
        ASSERT_TRUE(scale.ReadSettings(record));
        scale.SetSeverity(GrDefaultLogging::kWarning);
        RunAndSave<GOVChangeScaleSelection>(Fixture(c.input), output, {&scale});
        EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        EXPECT_EQ(mInstances, c.instances);
    }
}

TEST(GOVChangeScaleSelectionTest, FactorsSettingsAndValidation) {
    using S = GOVChangeScaleSelection;
    // The arguments after the action are the present size, the value, the scale, the page box's
    // size and the factor of the other side. With 100 as the size, a value of 200 gives 2,
    // adjusting by -20 gives 80 / 100 = 0.8, and a box of 300 gives 3.
    EXPECT_DOUBLE_EQ(S::Factor(S::kDontChange, 100, 5, 0.5, 300, 7), 1);
    EXPECT_DOUBLE_EQ(S::Factor(S::kProportional, 100, 5, 0.5, 300, 7), 7);
    EXPECT_DOUBLE_EQ(S::Factor(S::kPercentage, 100, 5, 0.5, 300, 7), 0.5);
    EXPECT_DOUBLE_EQ(S::Factor(S::kChangeToValue, 100, 200, 0.5, 300, 7), 2);
    EXPECT_DOUBLE_EQ(S::Factor(S::kAdjustByValue, 100, -20, 0.5, 300, 7), 0.8);
    EXPECT_DOUBLE_EQ(S::Factor(S::kPageBoxValue, 100, 5, 0.5, 300, 7), 3);
    // An unknown action yields 0 and not 1, so it can be told apart from a side that is left
    // unchanged.
    EXPECT_DOUBLE_EQ(S::Factor(9, 100, 5, 0.5, 300, 7), 0);

    ASSERT_TRUE(GOVLibraryStartup());
    GOVChangeScaleSelection scale;
    // Scales are published in per cent and held as factors.
    const double* published = GetValueAs<double>(scale.GetSetting(GBuffer("WidthScale")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_DOUBLE_EQ(*published, 100);
    scale.SetSetting(GBuffer("WidthScale"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(50)));
    scale.SetSetting(GBuffer("WidthScalingAction"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<S::ScalingAction>(S::kProportional)));
    scale.SetSetting(GBuffer("HeightScalingAction"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<S::ScalingAction>(S::kProportional)));
    // The settings reach the members only here, where the 50 per cent set above becomes the factor
    // 0.5.
    scale.LoadSettings();
    EXPECT_DOUBLE_EQ(scale.GetWidthScale(), 0.5);
    GString why;
    // A proportional side takes its factor from the other one, so with both proportional there is
    // none to start from.
    EXPECT_FALSE(scale.Validate(why));
    // The %1 is still in the text that Validate returns; the line number is not filled in by it.
    EXPECT_TRUE(why == GString("Line %1: both width and height are set to proportional"))
        << Utf8(why);
    GTable<GOVisitorBase*> list;
    // Validation and expansion are separate: the settings just refused still expand into nine
    // entries, with the scaling last but one.
    scale.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 9);
    EXPECT_NE(dynamic_cast<GOVChangeScaleSelection*>(list[7]), nullptr);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
    GOVLibraryShutdown();
}

} // namespace govchangepositiontest
