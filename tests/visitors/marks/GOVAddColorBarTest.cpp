// Colour bars added as an action of a list: where mutool trace finds the patches against the
// worked cases, which plate Ghostscript's separations put each patch on and at what strength,
// the instances, the settings, their record and validation.
#include "visitors/marks/GOVAddColorBar.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/marks/MarksTestSupport.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace govaddcolorbartest {

using markstest::TracedPath;

// A patch's extent in the coordinates of the trace, with x0, y0 as the lower-left and x1, y1 as
// the upper-right corner.
struct Box {
    double x0, y0, x1, y1;
};

// The fills the action added: every fill after the fixture's own.
std::vector<Box> PatchBoxes(const std::string& file, size_t fixtureFills) {
    std::vector<Box> boxes;
    size_t fills = 0;
    for (const TracedPath& path : markstest::TracePaths(file)) {
        // The count goes up for fills only, as the kind is tested first. With one fixture fill,
        // the first fill is skipped and the second becomes patch 0. This relies on the bar being
        // painted after the page's own content.
        if (path.kind != "fill" || ++fills <= fixtureFills)
            continue;
        // Starts inside out, so the first point sets all four sides and the later ones widen the
        // box.
        Box b{1e9, 1e9, -1e9, -1e9};
        // Points are a flat list of x and y in turn, hence the step of 2. The bound keeps a last x
        // without its y from being read.
        for (size_t i = 0; i + 1 < path.points.size(); i += 2) {
            b.x0 = std::min(b.x0, path.points[i]);
            b.x1 = std::max(b.x1, path.points[i]);
            b.y0 = std::min(b.y0, path.points[i + 1]);
            b.y1 = std::max(b.y1, path.points[i + 1]);
        }
        boxes.push_back(b);
    }
    return boxes;
}

// Plate and ink at each point, as Ghostscript separates the page.
std::vector<std::vector<std::pair<std::string, double>>> PlatesAt(const std::string& file,
                                                                  const std::vector<Box>& boxes) {
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/visitors/marks/plates_at.py '" + file + "'";
    // Samples the middle of each patch, away from edges where neighbouring patches meet. The patch
    // 0, 710, 12, 722 is asked for at 6, 716.
    for (const Box& b : boxes)
        command +=
            " " + std::to_string((b.x0 + b.x1) / 2) + " " + std::to_string((b.y0 + b.y1) / 2);
    std::istringstream lines(markstest::RunTool(command));
    std::vector<std::vector<std::pair<std::string, double>>> result;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        double x = 0, y = 0;
        // Each output line starts with the point, which is read only to get past it, followed by
        // one name=amount word per ink.
        words >> x >> y;
        std::vector<std::pair<std::string, double>> inks;
        std::string word;
        while (words >> word) {
            // Splits at the last equals sign, so one within an ink's name would stay part of the
            // name.
            const size_t eq = word.rfind('=');
            inks.emplace_back(word.substr(0, eq), std::stod(word.substr(eq + 1)));
        }
        // A point without ink adds an empty list. Results thus stay in step with the boxes, and
        // the test can use the same index for both.
        result.push_back(inks);
    }
    return result;
}

class AddColorBarTest : public markstest::MarksRunTest {
protected:
    // Runs the action, saves the page and returns the number of instances of its added record. The
    // cast is unchecked, so the entry handed to the function has to be a GOVAddColorBar.
    int Run(const GOVAddColorBar& bar, const std::string& in, const std::string& out) {
        return RunAndSave(bar, in, out, [](GOVisitorBase& entry) {
            return static_cast<GOVAddColorBar&>(entry).GetAddedRecord();
        });
    }
};

TEST_F(AddColorBarTest, EachPatchIsAloneOnItsPlateAtItsTint) {
    QZV_NEED_TOOLS("gs");
    const struct {
        const char* what;
        const char* input;
        // The fixture's own fills, before the bar's.
        size_t fills;
        // Whether inks the page does not use are left out. For the black-only page this is the
        // difference between one patch and four.
        bool excludeZero;
        std::vector<double> tints;
        // Plate and tint of each patch, in bar order.
        std::vector<std::pair<std::string, double>> patches;
    } cases[] = {
        {"every CMYK channel inked, two tints",
         "cmyk-all.pdf",
         1,
         true,
         {1.0, 0.5},
         {{"Cyan", 1.0},
          {"Cyan", 0.5},
          {"Magenta", 1.0},
          {"Magenta", 0.5},
          {"Yellow", 1.0},
          {"Yellow", 0.5},
          {"Black", 1.0},
          {"Black", 0.5}}},
        {"black only, zero inks left out", "cmyk-black.pdf", 1, true, {1.0}, {{"Black", 1.0}}},
        {"black only, zero inks kept",
         "cmyk-black.pdf",
         1,
         false,
         {1.0},
         {{"Cyan", 1.0}, {"Magenta", 1.0}, {"Yellow", 1.0}, {"Black", 1.0}}},
        {"two spot inks and a black stroke",
         "two-spots.pdf",
         2,
         true,
         {1.0},
         {{"Black", 1.0}, {"Blue", 1.0}, {"Gold", 1.0}}},
        {"DeviceN inks without colorant definitions",
         "devicen.pdf",
         1,
         true,
         {1.0, 0.5},
         {{"Green", 1.0}, {"Green", 0.5}, {"Orange", 1.0}, {"Orange", 0.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddColorBar bar;
        // With repetition off, the number of patches is inks times tints: four inks at two tints
        // give eight, with the tints of one ink next to each other.
        bar.mRepeat = false;
        bar.mExcludeZero = c.excludeZero;
        // A new bar already holds the tint 1.0, which would otherwise come on top of the case's
        // own.
        bar.mTints.RemoveAll();
        for (double t : c.tints)
            bar.mTints.Append(t);
        // cmyk-black.pdf is used with both settings, and the prefix keeps the two results apart.
        const std::string out = std::string("bar-") + (c.excludeZero ? "z-" : "") + c.input;
        // One instance for the bar as a whole, however many patches it has.
        EXPECT_EQ(Run(bar, c.input, out), 1);
        const std::vector<Box> boxes = PatchBoxes(Out(out), c.fills);
        ASSERT_EQ(boxes.size(), c.patches.size());
        const auto plates = PlatesAt(Out(out), boxes);
        ASSERT_EQ(plates.size(), c.patches.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE("patch " + std::to_string(i));
            // Edge to edge from the trim box's left edge, 10 above its top.
            EXPECT_NEAR(boxes[i].x0, 12.0 * double(i), 0.01);
            // The trim box ends at 700. The default distance of 10 puts the bar's lower edge at
            // 710, and the default patch size of 12 its upper edge at 722. Along the bar, patch 3
            // starts at 36.
            EXPECT_NEAR(boxes[i].y0, 710, 0.01);
            EXPECT_NEAR(boxes[i].y1, 722, 0.01);
            // Exactly one ink at the sampled point, which shows that a patch leaves the other
            // plates empty. It also has to hold before the first entry is read.
            ASSERT_EQ(plates[i].size(), 1u);
            EXPECT_EQ(plates[i][0].first, c.patches[i].first);
            // Allows two steps of an 8-bit scale, about 0.008. A tint of 0.5 has no exact step
            // there: 127 gives 0.498 and 128 gives 0.502.
            EXPECT_NEAR(plates[i][0].second, c.patches[i].second, 2.0 / 255);
        }
    }
}

// The page's trim box is 500 wide and 700 high from the origin. Five inks at one tint make a bar
// 60 long and 12 wide. On the left it spans 640 to 700 in height and -22 to -10 across; centred,
// it starts at 250 - 30 = 220 and 350 - 6 = 344.
TEST_F(AddColorBarTest, BarsAlongEachEdgeAndRepeated) {
    const struct {
        const char* what;
        GPositionSupport::Alignment edge;
        bool repeat;
        // For the repeated bar, 41 patches take up 492 of the 500, and a 42nd would reach 504. As
        // 41 is not a multiple of five, the last round of inks is cut short.
        size_t count;
        // First and last patch.
        Box first, last;
    } cases[] = {
        {"top, five inks: 60 long from the top-left corner raised by 10",
         GPositionSupport::kTop,
         false,
         5,
         {0, 710, 12, 722},
         {48, 710, 60, 722}},
        {"top, repeated until the next patch would pass 500: 41 patches",
         GPositionSupport::kTop,
         true,
         41,
         {0, 710, 12, 722},
         {480, 710, 492, 722}},
        {"bottom: below the box",
         GPositionSupport::kBottom,
         false,
         5,
         {0, -22, 12, -10},
         {48, -22, 60, -10}},
        {"left: turned upward, the first patch lowest, hanging from the top",
         GPositionSupport::kLeft,
         false,
         5,
         {-22, 640, -10, 652},
         {-22, 688, -10, 700}},
        {"right: the same beyond the right edge",
         GPositionSupport::kRight,
         false,
         5,
         {510, 640, 522, 652},
         {510, 688, 522, 700}},
        {"centre: on the box's centre, no distance",
         GPositionSupport::kCentred,
         false,
         5,
         {220, 344, 232, 356},
         {268, 344, 280, 356}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddColorBar bar;
        bar.mEdge = c.edge;
        bar.mRepeat = c.repeat;
        // The top edge is run twice, so its repeated run gets an "r" to keep its own file.
        const std::string out =
            "edge-" + std::to_string(int(c.edge)) + (c.repeat ? "r" : "") + ".pdf";
        EXPECT_EQ(Run(bar, "cmyk-spot.pdf", out), 1);
        const std::vector<Box> boxes = PatchBoxes(Out(out), 2);
        ASSERT_EQ(boxes.size(), c.count);
        // The first and last patch fix the bar's place, direction and length. Those between are
        // covered by the count alone.
        const Box* expected[2] = {&c.first, &c.last};
        const Box* got[2] = {&boxes.front(), &boxes.back()};
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(got[k]->x0, expected[k]->x0, 0.01) << k;
            EXPECT_NEAR(got[k]->y0, expected[k]->y0, 0.01) << k;
            EXPECT_NEAR(got[k]->x1, expected[k]->x1, 0.01) << k;
            EXPECT_NEAR(got[k]->y1, expected[k]->y1, 0.01) << k;
        }
    }
}

// Without an ink to show, the action adds no instance and no fill. All is not an ink of its own
// but paints on every plate. Repetition stays on here, so an empty set of patches has to end the
// bar as well.
TEST_F(AddColorBarTest, NoInkNoBar) {
    const struct {
        const char* what;
        const char* input;
        bool excludeProcess;
    } cases[] = {
        {"only the All colorant", "only-all.pdf", false},
        {"process inks left out of a process-only page", "cmyk-all.pdf", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddColorBar bar;
        bar.mExcludeProcess = c.excludeProcess;
        const std::string out = std::string("none-") + c.input;
        EXPECT_EQ(Run(bar, c.input, out), 0);
        EXPECT_TRUE(PatchBoxes(Out(out), 1).empty());
    }
}

TEST(GOVAddColorBarTest, RunSequence) {
    GOVAddColorBar bar;
    GTable<GOVisitorBase*> list;
    bar.ExpandInto(list);
    // Stops the test on a different length, since the checks below index the list directly.
    ASSERT_EQ(list.GetCount(), 7);
    // Returns an operator's code, or -1 for an entry of another kind, so a wrong entry fails the
    // comparison and no null pointer is followed.
    const auto op = [&list](int32_t i) {
        auto* select = dynamic_cast<GOVSelectOperator*>(list[i]);
        return select != nullptr ? select->GetCode() : -1;
    };
    EXPECT_EQ(op(0), GOVSelectOperator::kSelectAll);
    EXPECT_NE(dynamic_cast<GOVSetLastAdded*>(list[1]), nullptr);
    EXPECT_EQ(op(2), GOVSelectOperator::kRemoveTop);
    EXPECT_NE(dynamic_cast<GOVAddColorBar*>(list[3]), nullptr);
    EXPECT_NE(dynamic_cast<GOVSelectLastAdded*>(list[4]), nullptr);
    // Comes right after the selection of what was last added, so it works on the bar and not on
    // the page's own objects.
    EXPECT_NE(dynamic_cast<GOVChangeEmbedFont*>(list[5]), nullptr);
    EXPECT_EQ(op(6), GOVSelectOperator::kRemoveTop);
    // The entries are new objects owned by the caller.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
}

TEST(GOVAddColorBarTest, RecordKeepsOnlyTheLeadingNumbersOfItsTints) {
    GOVAddColorBar bar;
    bar.mSize = 8;
    bar.mReferenceBox = GOPage::kBleedBox;
    bar.mEdge = GPositionSupport::kLeft;
    bar.mDistance = 4.5;
    bar.mRepeat = false;
    bar.mExcludeProcess = true;
    bar.mExcludeZero = false;
    // Appended to the default 1.0, so the record holds two tints. The other settings get values
    // that differ from their defaults; otherwise a setting that was not read back would go
    // unnoticed.
    bar.mTints.Append(0.25);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    bar.WriteSettings(record);
    GOVAddColorBar read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_DOUBLE_EQ(read.mSize, 8);
    EXPECT_EQ(read.mReferenceBox, GOPage::kBleedBox);
    EXPECT_EQ(read.mEdge, GPositionSupport::kLeft);
    EXPECT_DOUBLE_EQ(read.mDistance, 4.5);
    EXPECT_FALSE(read.mRepeat);
    EXPECT_TRUE(read.mExcludeProcess);
    EXPECT_FALSE(read.mExcludeZero);
    ASSERT_EQ(read.mTints.GetCount(), 2);
    EXPECT_DOUBLE_EQ(read.mTints[0], 1.0);
    EXPECT_DOUBLE_EQ(read.mTints[1], 0.25);

    // An array of mixed kinds: the numbers before the first other object.
    const GAArray mixed(record.GetDoc(), GAObjectImp::kCreateDirect);
    // Reading stops at the first object that is not a number: the name in third place ends it, and
    // the 0.25 behind it is not taken.
    mixed.Append(record.MakeDouble(1.0));
    mixed.Append(record.MakeDouble(0.5));
    mixed.Append(GAName(record.GetDoc(), GBuffer("x"), GAObjectImp::kCreateDirect));
    mixed.Append(record.MakeDouble(0.25));
    record.Set(GOVAddColorBar::kTintValuesTag, mixed);
    // Read into the same object again. The result is 1.0 and 0.5, so the tints from the first read
    // are replaced and not added to.
    ASSERT_TRUE(read.ReadSettings(record));
    ASSERT_EQ(read.mTints.GetCount(), 2);
    EXPECT_DOUBLE_EQ(read.mTints[0], 1.0);
    EXPECT_DOUBLE_EQ(read.mTints[1], 0.5);

    // No tints: validation fails with its message.
    GString why;
    EXPECT_TRUE(read.Validate(why));
    read.mTints.RemoveAll();
    EXPECT_FALSE(read.Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()), "Line %1: Tint values missing");
}

// One text value is stored under all eight keys, and none of the members is of that type. Loading
// has to keep each default without failing.
TEST(GOVAddColorBarTest, KeyedSettingsOfAnotherTypeKeepTheMember) {
    GOVAddColorBar bar;
    const GSharedObject<GValueImp> text(new GConcreteValueImp<GBuffer>(GBuffer("x")));
    for (const char* key : {"Size", "ReferenceBox", "Edge", "DistanceToPageBox",
                            "RepeatColorPatches", "ExcludeProcess", "ExcludeZero", "TintValues"})
        bar.SetSetting(GBuffer(key), text);
    bar.LoadSettings();
    EXPECT_DOUBLE_EQ(bar.mSize, 12);
    EXPECT_EQ(bar.mReferenceBox, GOPage::kTrimBox);
    EXPECT_EQ(bar.mEdge, GPositionSupport::kTop);
    EXPECT_DOUBLE_EQ(bar.mDistance, 10);
    EXPECT_TRUE(bar.mRepeat);
    EXPECT_FALSE(bar.mExcludeProcess);
    EXPECT_TRUE(bar.mExcludeZero);
    ASSERT_EQ(bar.mTints.GetCount(), 1);

    // A value of the right type replaces the whole list, so one tint is left and not two. Edge
    // needs a value of its enumeration type. The other six keys still hold the text at this second
    // load.
    GTable<double> tints;
    tints.Append(0.3);
    bar.SetSetting(GBuffer("TintValues"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GTable<double>>(tints)));
    bar.SetSetting(GBuffer("Edge"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GPositionSupport::Alignment>(
                       GPositionSupport::kBottom)));
    bar.LoadSettings();
    ASSERT_EQ(bar.mTints.GetCount(), 1);
    EXPECT_DOUBLE_EQ(bar.mTints[0], 0.3);
    EXPECT_EQ(bar.mEdge, GPositionSupport::kBottom);
}

} // namespace govaddcolorbartest
