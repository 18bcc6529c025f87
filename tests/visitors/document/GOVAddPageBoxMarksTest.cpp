// Trim and bleed marks added as an action of a list: the stroked paths mutool trace then reports
// (order, width, colour and points against the worked cases), the plates Ghostscript separates
// them onto, the instances, the settings and their record.
#include "visitors/document/GOVAddPageBoxMarks.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govaddpageboxmarkstest {

using runlistfixture::Entries;

// The fixtures are written once per process, on the first call, and shared by the tests through
// the static folder. The path comes back through a reference because the fatal assertions used
// here need a function that returns void.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "mutool", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_page_box_marks_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// One stroked path as mutool trace reports it.
struct TracedStroke {
    // The text before the first bar, which the tests split into page, width, colour space and
    // colour.
    std::string head;
    // One list of numbers for each further part; a straight mark has four, x and y of its start
    // and then of its end.
    std::vector<std::vector<double>> lines;
};

// Error output is merged into the result so that a failing tool explains itself. A non-zero exit
// is reported as a failure, but the text is still returned and the caller goes on.
std::string PageBoxMarksRun(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << output;
    return output;
}

// Expects one stroke per output line, its parts divided by bars. The script lists strokes only, so
// filled shapes of a page do not show up in the result.
std::vector<TracedStroke> TracedStrokes(const std::string& file) {
    const std::string output = PageBoxMarksRun(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/visitors/document/trace_shapes.py strokes '" + file + "'");
    std::vector<TracedStroke> strokes;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        TracedStroke stroke;
        std::istringstream parts(line);
        std::string part;
        std::getline(parts, part, '|');
        // Cuts the blanks in front of the bar. For a part of blanks only, the search gives npos,
        // and adding 1 wraps it to 0, so the head becomes empty.
        stroke.head = part.substr(0, part.find_last_not_of(' ') + 1);
        while (std::getline(parts, part, '|')) {
            std::istringstream words(part);
            std::vector<double> points;
            double v = 0;
            while (words >> v)
                points.push_back(v);
            stroke.lines.push_back(points);
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

class AddPageBoxMarksTest : public runlistfixture::RunListTest {
protected:
    // The fixtures come first: if they cannot be written, the fatal check returns before the base
    // class sets anything up.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // Runs the action over the file and saves the result; the instances come back.
    int RunAndSave(const GOVisitorBase& action, const std::string& in, const std::string& out) {
        int instances = 0;
        {
            // The inner block destroys the document, the entries and the pages before qpdf opens
            // the saved file.
            GODocument document(pikepdffixtures::PathOf(in));
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            // Expand puts preparing steps in front of the action, so the action is the last entry
            // and its record holds the count.
            instances = Instances(document, entries.back()->GetRecordConfiguration());
            // The pages have to outlive the run, since their changed content is committed here,
            // before Save; they are released only after that.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        // qpdf exits with a non-zero code for warnings as well as errors, so either one fails the
        // test.
        PageBoxMarksRun("qpdf --check '" + out + "'");
        return instances;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
};

using MarkLine = std::vector<double>;

TEST_F(AddPageBoxMarksTest, MarksAreTheWorkedLinesUnderlayFirst) {
    // For tall.pdf, with its trim box (0, 0, 100, 200), the first corner mark runs left from x =
    // -6 to -21 at the top edge, the last one down from y = -6 to -21 at the left edge. Bleed
    // marks start at -3 and are 18 long, so both kinds end at -21. An edge mark starts on the
    // border of the mark area and is 14 long: from 22 to 36 where the trim box begins at 50.
    const struct {
        const char* what;
        bool trim;
        bool bleed;
        int32_t style;
        const char* input;
        // Per set (trim, then bleed): the first and last of its eight lines.
        std::vector<std::pair<MarkLine, MarkLine>> sets;
    } cases[] = {
        {"defaults: corner marks 6 off the trim box, 15 long",
         true,
         false,
         0,
         "tall.pdf",
         {{{-6, 200, -21, 200}, {0, -6, 0, -21}}}},
        {"corner bleed marks 3 off a bleed box equal to the trim box, 18 long",
         false,
         true,
         0,
         "tall.pdf",
         {{{-3, 200, -21, 200}, {0, -3, 0, -21}}}},
        {"edge marks from the media box, which the grown bleed box holds",
         true,
         false,
         1,
         "wide-bleed.pdf",
         {{{0, 380, 14, 380}, {20, 0, 20, 14}}}},
        {"edge marks of both boxes from the media box cut by the grown bleed box",
         true,
         true,
         1,
         "narrow-bleed.pdf",
         {{{22, 350, 36, 350}, {50, 22, 50, 36}}, {{22, 355, 36, 355}, {45, 22, 45, 36}}}},
        {"a bleed box 30 beyond the trim box: the trim box grown by 23",
         true,
         false,
         1,
         "far-bleed.pdf",
         {{{27, 350, 41, 350}, {50, 27, 50, 41}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GOVAddPageBoxMarks marks(c.trim, c.bleed, c.style);
        // Flags, style and input together make the name differ for each case, so no case reads the
        // output of another.
        const std::string out = mOut.Path() + "/marks-" + std::to_string(c.trim) +
                                std::to_string(c.bleed) + std::to_string(c.style) + c.input;
        // The count is 1 also for the case that marks both boxes, so it stands for neither paths
        // nor lines.
        EXPECT_EQ(RunAndSave(marks, mFolder + "/" + c.input, out), 1);
        // Stroke adjustment with the first style, the smoothness with the second, as the
        // graphics states of the page give them.
        const std::string states =
            PageBoxMarksRun(std::string(pikepdffixtures::kPython) +
                            " " QZV_SOURCE_DIR "/tests/visitors/document/trace_shapes.py "
                            "gstates '" +
                            out + "'");
        EXPECT_NE(states.find(c.style == 0 ? "SA true" : "SM 0.001"), std::string::npos) << states;
        const std::vector<TracedStroke> strokes = TracedStrokes(out);
        // Each set is drawn as two paths, an underlay and the mark itself, so marking both boxes
        // gives four strokes.
        ASSERT_EQ(strokes.size(), 2 * c.sets.size());
        // The underlay is wider than the 0.25 line above it and shows on both sides: by 0.5 with
        // the first style, (1.25 - 0.25) / 2, and by 0.2 with the second.
        const double underlay = c.style == 0 ? 1.25 : 0.65;
        for (size_t s = 0; s < strokes.size(); ++s) {
            SCOPED_TRACE(s);
            const TracedStroke& stroke = strokes[s];
            // Order matters because later paint covers earlier paint. The underlay has tint 0 of
            // the All separation, which clears what lies beneath, and the line then has tint 1;
            // the other way round the line would be wiped out.
            const bool isUnderlay = s % 2 == 0;
            std::istringstream head(stroke.head);
            std::string page, space, colour;
            double width = 0;
            // Extraction splits at blanks, so the colour space has to be printed as one word for
            // the colour to end up in its own variable.
            head >> page >> width >> space >> colour;
            EXPECT_EQ(page, "0");
            EXPECT_DOUBLE_EQ(width, isUnderlay ? underlay : 0.25);
            EXPECT_NE(space.find("Separation"), std::string::npos) << space;
            EXPECT_NE(space.find("All"), std::string::npos) << space;
            EXPECT_EQ(colour, isUnderlay ? "0" : "1");
            // Fatal, because front and back below need lines to be there.
            ASSERT_EQ(stroke.lines.size(), 8u);
            // Strokes 0 and 1 belong to the first set, 2 and 3 to the second; underlay and line
            // share the same points.
            const auto& expected = c.sets[s / 2];
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(stroke.lines.front()[k], expected.first[k], 0.001) << k;
                EXPECT_NEAR(stroke.lines.back()[k], expected.second[k], 0.001) << k;
            }
        }
    }
}

TEST_F(AddPageBoxMarksTest, NothingDrawnCountsNothing) {
    const struct {
        const char* what;
        bool trim;
        int32_t style;
        const char* input;
    } cases[] = {
        {"an unknown style", true, 2, "tall.pdf"},
        {"a page without a trim box, first style", true, 0, "no-trim.pdf"},
        {"a page without a trim box, second style", true, 1, "no-trim.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bleed marks are off in each case, so nothing can be drawn in place of the missing trim
        // marks.
        const GOVAddPageBoxMarks marks(c.trim, false, c.style);
        const std::string out = mOut.Path() + "/none-" + std::to_string(c.style) + c.input;
        EXPECT_EQ(RunAndSave(marks, mFolder + "/" + c.input, out), 0);
        // The square that tall.pdf holds itself is not a stroke and so does not disturb this
        // check.
        EXPECT_TRUE(TracedStrokes(out).empty());
    }
}

TEST_F(AddPageBoxMarksTest, MarksShowOnEveryPlate) {
    QZV_NEED_TOOLS("gs");
    // Marks are painted in the All separation, which by definition reaches every plate, so each of
    // the four process colours must show them.
    const GOVAddPageBoxMarks marks(true, true, 0);
    const std::string in = mFolder + "/tall.pdf";
    const std::string out = mOut.Path() + "/plates.pdf";
    ASSERT_EQ(RunAndSave(marks, in, out), 1);
    // Outside the trim box (0, 0, 100, 200), 40 from the media box's corner.
    const std::string script = std::string(pikepdffixtures::kPython) +
                               " " QZV_SOURCE_DIR "/tests/visitors/document/ink_on_plates.py '";
    // The rectangle is the trim box moved by 40 in both directions: 0 + 40, 0 + 40, 100 + 40, 200
    // + 40. The input is measured too, so that ink found outside it afterwards can only come from
    // the marks.
    std::istringstream before(PageBoxMarksRun(script + in + "' 40 40 140 240"));
    std::istringstream after(PageBoxMarksRun(script + out + "' 40 40 140 240"));
    // The names are read one after another, so this order must match the order in which the script
    // prints the plates.
    for (const char* plate : {"Cyan", "Magenta", "Yellow", "Black"}) {
        SCOPED_TRACE(plate);
        std::string name;
        // Starts at -1 so that a missing line of output is not taken for a plate without ink.
        int inked = -1;
        before >> name >> inked;
        EXPECT_EQ(name, plate);
        EXPECT_EQ(inked, 0);
        after >> name >> inked;
        EXPECT_EQ(name, plate);
        EXPECT_GT(inked, 20);
    }
}

TEST_F(AddPageBoxMarksTest, TheMarksAreTheOnlyLastAddedObjects) {
    const GOVAddPageBoxMarks marks(true, false, 0);
    Entries entries;
    runlistfixture::Expand({&marks}, entries);
    // Behind the select-all: the select of the last added, its clearing, the removal of the
    // selection and the visitor.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_NE(dynamic_cast<GOVSelectLastAdded*>(entries[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVSetLastAdded*>(entries[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVAddPageBoxMarks*>(entries[4].get()), nullptr);
    // Marks of a first run lose the flag when a second run draws its own.
    GODocument document(pikepdffixtures::PathOf(mFolder + "/tall.pdf"));
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    // The second run gets entries of its own from a new Expand, while the document and the page
    // list are carried over from the first.
    Entries again;
    runlistfixture::Expand({&marks}, again);
    Run(again, document, pages);
    GOContent* content = pages.at(0)->GetContent();
    ASSERT_NE(content, nullptr);
    // The square and two runs' two paths each.
    ASSERT_EQ(content->GetCount(), 5);
    // Index 0 is the square, 1 and 2 are the paths of the first run, 3 and 4 those of the second;
    // only the last two may still carry the flag.
    for (int32_t i = 0; i < content->GetCount(); ++i)
        EXPECT_EQ((content->GetAt(i)->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) != 0,
                  i >= 3)
            << i;
}

TEST(GOVAddPageBoxMarksTest, SettingsRecordValidateAndWrongTypes) {
    // Each value differs from the one that the reading object below starts with, so a setting that
    // is not transferred shows up.
    GOVAddPageBoxMarks marks(false, true, 1);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    marks.WriteSettings(record);
    // Set to the opposite of the expected value before the first read; that read leaves false,
    // which serves the second one in the same way.
    bool flag = true;
    ASSERT_TRUE(record.ReadBool(GOVAddPageBoxMarks::kAddTrimMarksTag, flag));
    EXPECT_FALSE(flag);
    ASSERT_TRUE(record.ReadBool(GOVAddPageBoxMarks::kAddBleedMarksTag, flag));
    EXPECT_TRUE(flag);
    int32_t style = 0;
    ASSERT_TRUE(record.ReadLong(GOVAddPageBoxMarks::kMarkStyleTag, style));
    EXPECT_EQ(style, 1);
    GOVAddPageBoxMarks read(true, false, 0);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetAddTrimMarks());
    EXPECT_TRUE(read.GetAddBleedMarks());
    EXPECT_EQ(read.GetMarkStyle(), 1);
    GString why;
    EXPECT_TRUE(read.Validate(why));

    GOVAddPageBoxMarks none(false, false, 0);
    EXPECT_FALSE(none.Validate(why));
    // The placeholder %1 is expected as it stands: Validate does not fill in the line number.
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: Trim or Bleed marks should be added");

    // Values of the wrong type: the flags stay, the style becomes 0.
    const GSharedObject<GValueImp> text(new GConcreteValueImp<GBuffer>(GBuffer("x")));
    for (const char* key : {"AddTrimMarks", "AddBleedMarks", "MarkStyle"})
        read.SetSetting(GBuffer(key), text);
    // SetSetting only stores the values; it is this call that moves them into the members. The
    // style was 1 before, so the 0 below shows a reset, while the flags keep what ReadSettings
    // gave them.
    read.LoadSettings();
    EXPECT_FALSE(read.GetAddTrimMarks());
    EXPECT_TRUE(read.GetAddBleedMarks());
    EXPECT_EQ(read.GetMarkStyle(), 0);
}

// The bleed box is grown by 23 on each side and cut by the media box: 45 - 23 = 22 and 255 + 23 =
// 278. If the bleed box lies more than 23 beyond the trim box on a side, the trim box is grown
// instead, on all sides: bottom is 50 - 23 = 27, not 45 - 23 = 22. Boxes that do not meet give a
// rectangle of zeros.
TEST(GOVAddPageBoxMarksTest, MarkAreaRule) {
    using Rect = GRectBase<double>;
    const struct {
        const char* what;
        Rect media, bleed, trim, area;
    } cases[] = {
        {"grown bleed holds the media box",
         {0, 0, 300, 400},
         {11, 11, 289, 389},
         {20, 20, 280, 380},
         {0, 0, 300, 400}},
        {"grown bleed inside the media box",
         {0, 0, 300, 400},
         {45, 45, 255, 355},
         {50, 50, 250, 350},
         {22, 22, 278, 378}},
        {"bleed 30 beyond the trim box",
         {0, 0, 300, 400},
         {20, 45, 255, 355},
         {50, 50, 250, 350},
         {27, 27, 273, 373}},
        {"grown bleed and media box apart",
         {500, 500, 600, 600},
         {45, 45, 255, 355},
         {50, 50, 250, 350},
         {0, 0, 0, 0}},
        {"bleed exactly 23 beyond counts as within",
         {0, 0, 300, 400},
         {27, 50, 250, 350},
         {50, 50, 250, 350},
         {4, 27, 273, 373}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect a = GOVAddPageBoxMarks::MarkArea(c.media, c.bleed, c.trim);
        EXPECT_DOUBLE_EQ(a.mX0, c.area.mX0);
        EXPECT_DOUBLE_EQ(a.mY0, c.area.mY0);
        EXPECT_DOUBLE_EQ(a.mX1, c.area.mX1);
        EXPECT_DOUBLE_EQ(a.mY1, c.area.mY1);
    }
}

// A trim box with an unbounded edge has no corners: no marks of it, and no unbounded point in
// the content; the bleed box beside it still gets its own.
TEST(GOVAddPageBoxMarksTest, UnboundedBoxGetsNoMarks) {
    GODocument document(true);
    document.InsertNewPage(0, GRectBase<double>(0, 0, 300, 400));
    // The document is made current for the calls below and popped at the end. The inner block
    // makes sure that the page is released before that.
    const GOContextStack::Token scope = GOContextStack::SetCurrentDocument(&document);
    {
        GSharedObject<GOPage> page = document.GetPage(0);
        // Only the left edge is unbounded; a single such edge is enough to rule out all marks of
        // the box.
        page->SetBox(GOPage::kTrimBox, GRectBase<double>(-HUGE_VAL, 20, 280, 380), false);
        page->SetBox(GOPage::kBleedBox, GRectBase<double>(11, 11, 289, 389), false);
        // Both styles are tried on the same page, as each works out its points in its own way.
        for (int32_t style : {0, 1}) {
            SCOPED_TRACE(style);
            GOVAddPageBoxMarks trimOnly(true, false, style);
            GOVAdd::AddedObjects added;
            EXPECT_EQ(trimOnly.AddOnVisitPage(page.Get(), added), 0);
            EXPECT_EQ(added.GetCount(), 0);
        }
        GOVAddPageBoxMarks both(true, true, 0);
        GOVAdd::AddedObjects added;
        EXPECT_EQ(both.AddOnVisitPage(page.Get(), added), GOVAdd::kAdded);
        // One set of two paths, for the bleed box; with a usable trim box there would be four.
        EXPECT_EQ(added.GetCount(), 2);
        // The page is the one used in the loop above, so a count of 2 also proves that the
        // trim-only calls left nothing in its content.
        EXPECT_EQ(page->GetContent()->GetCount(), 2);
    }
    GOContextStack::Pop(scope);
}

} // namespace govaddpageboxmarkstest
