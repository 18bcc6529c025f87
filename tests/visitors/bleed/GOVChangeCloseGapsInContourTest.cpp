// The gap closing runs as an action list over files pikepdf wrote; mutool traces the written
// paths, qpdf checks the files, and after an undo pikepdf's content parser reads the same
// operators and operands as in the input.
#include "visitors/bleed/GOVChangeCloseGapsInContour.h"

#include "core/geometry/GOPathSegments.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestRegex.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/bleed/CloseGapsUndoRecord.h"
#include "visitors/bleed/GOVChangeUndoCloseGapsInContour.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeclosegapsincontourtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using Lines = std::vector<std::string>;

// Gives each test a fresh indirect dictionary in doc, so a record starts without tags from another
// one.
GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

TEST(GOVChangeCloseGapsInContourRecordTest, SettingsGoThroughTheRecordAndBack) {
    const GADoc doc(GAMakeInMemoryDocument());
    // The arguments used throughout are the largest gap, whether the result must be closed, and an
    // optional undo record; null means that no undo is recorded.
    GOVChangeCloseGapsInContour gaps(10, true, nullptr, false);
    EXPECT_EQ(gaps.GetID(), 4849);
    EXPECT_EQ(gaps.GetFlags(), 0x4000u);
    GString name, description;
    gaps.GetName(name);
    gaps.GetDescription(description);
    EXPECT_TRUE(name == GString("Close gaps in contours"));
    EXPECT_TRUE(description == name);

    // Both values differ from those given to the constructor, 10 and true, so a reader that kept
    // its own defaults would be noticed.
    gaps.SetMaxGapThreshold(3.5);
    gaps.SetResultMustBeClosed(false);
    const GOTaggedRecord record = NewRecord(doc);
    gaps.WriteSettings(record);
    // This visitor writes its settings without a version list.
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    GOVChangeCloseGapsInContour back(10, true, nullptr, false);
    ASSERT_TRUE(back.ReadSettings(record));
    EXPECT_DOUBLE_EQ(back.GetMaxGapThreshold(), 3.5);
    EXPECT_FALSE(back.GetResultMustBeClosed());
    // The settings follow what was read.
    back.SetMaxGapThreshold(1);
    back.LoadSettings();
    EXPECT_DOUBLE_EQ(back.GetMaxGapThreshold(), 3.5);

    // Absent tags, or tags of another type, read as 0 and false.
    const GOTaggedRecord other = NewRecord(doc);
    // The threshold tag gets a bool where a number is expected, and the other tag is absent. The
    // read still succeeds, but must replace the constructor's 10 and true with 0 and false.
    other.WriteBool(GOVChangeCloseGapsInContour::kMaxGapThresholdTag, true);
    GOVChangeCloseGapsInContour empty(10, true, nullptr, false);
    ASSERT_TRUE(empty.ReadSettings(other));
    EXPECT_DOUBLE_EQ(empty.GetMaxGapThreshold(), 0);
    EXPECT_FALSE(empty.GetResultMustBeClosed());
}

TEST(GOVChangeCloseGapsInContourRecordTest, ExpansionLendsTheSubPathsOfSelectedPaths) {
    GOVChangeCloseGapsInContour gaps(10, true, nullptr, false);
    GTable<GOVisitorBase*> list;
    gaps.ExpandInto(list);
    std::vector<int32_t> ids;
    // The order of the list matters: the selection is widened before the visitor runs, and the
    // widened one is taken off afterwards.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        ids.push_back(list[i]->GetID());
    // Duplicate top, sub-paths from paths, OR, the visitor, remove top.
    const std::vector<int32_t> expected = {
        GOVSelectOperator(GOVSelectOperator::kDuplicateTop).GetID(), 4344,
        GOVSelectOperator(GOVSelectOperator::kOr).GetID(), 4849,
        GOVSelectOperator(GOVSelectOperator::kRemoveTop).GetID()};
    EXPECT_EQ(ids, expected);
    // The caller owns the visitors that the expansion created, so they are deleted here.
    list.DeleteAll();
}

// The length of each step picks the segment: 2 numbers are a point, 4 the two corners of a
// rectangle, 6 a curve with two control points and its end. The first point moves, later ones draw
// lines, and other lengths add nothing. So {0, 0} followed by {3, 1, 6, 0, 10, 0} is a curve from
// (0, 0) to (10, 0).
GOSubPath SubPath(const std::vector<std::vector<double>>& steps) {
    GOPathSegments segments;
    for (const std::vector<double>& s : steps) {
        if (s.size() == 2)
            (segments.IsEmpty() ? segments.MoveTo({s[0], s[1]}) : segments.LineTo({s[0], s[1]}));
        else if (s.size() == 4)
            segments.AddRect({s[0], s[1]}, {s[2], s[3]});
        else if (s.size() == 6)
            segments.CurveTo({s[0], s[1]}, {s[2], s[3]}, {s[4], s[5]});
    }
    return GOSubPath(segments);
}

TEST(GOVChangeCloseGapsInContourRecordTest, StraightSubPaths) {
    // Straight means that all points, control points included, lie on one line, whatever the
    // direction of travel. The slanted case keeps y at half of x throughout: (10, 5), (30, 15),
    // (2, 1). A repeated first point gives no direction, so the test must look further along. The
    // rectangle counts as not straight even though its corners all have y = 0.
    struct Case {
        const char* name;
        std::vector<std::vector<double>> steps;
        bool straight;
    } cases[] = {
        {"no segments", {}, true},
        {"a line doubling back", {{50, 200}, {150, 200}, {52, 200}}, true},
        {"a slanted line doubling back", {{0, 0}, {10, 5}, {30, 15}, {2, 1}}, true},
        {"a vertical line doubling back", {{7, 0}, {7, 100}, {7, 3}}, true},
        {"a repeated first point", {{1, 1}, {1, 1}, {4, 1}}, true},
        {"a triangle", {{50, 50}, {150, 50}, {150, 150}, {50, 52}}, false},
        {"a bend off the vertical", {{7, 0}, {7, 100}, {8, 3}}, false},
        {"a curve with a control point off the line", {{0, 0}, {3, 1, 6, 0, 10, 0}}, false},
        {"a curve with its control points on the line", {{0, 0}, {3, 0, 6, 0, 10, 0}}, true},
        {"a rectangle", {{0, 0, 10, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GOVChangeCloseGapsInContour::IsStraightSubPath(SubPath(c.steps)), c.straight);
    }
}

class CloseGapsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "mutool", pikepdffixtures::kPython);
        // The fixture script runs once for the suite. The static folder also takes the output
        // files, and is released after the last test.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_gap_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Runs a command that must exit with 0 and returns what it printed, error text included. A
    // failure is recorded without stopping, so callers still get the output.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Each traced path as its steps: "m x y l x y c ... h".
    static Lines Traced(const std::string& file) {
        const std::string trace = Shell("mutool trace '" + file + "'");
        Lines paths;
        std::string current;
        // The first group is the kind of step, the second its attributes, from which the numbers
        // are then picked. A moveto with x 10 and y 20 becomes "m 10 20".
        const testregex::Regex step(R"(<(moveto|lineto|curveto|closepath)([^>]*)/>)");
        const testregex::Regex number(R"(-?[0-9.]+(e-?[0-9]+)?)");
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);) {
            // An opening tag starts a new path and the closing tag files it. The closing tags do
            // not match here, because a slash follows their bracket.
            if (line.find("<fill_path") != std::string::npos ||
                line.find("<stroke_path") != std::string::npos) {
                current.clear();
            } else if (line.find("</fill_path>") != std::string::npos ||
                       line.find("</stroke_path>") != std::string::npos) {
                paths.push_back(current);
            } else {
                testregex::Match m;
                // Lines of the trace that hold no path step are passed over.
                if (!step.Search(line, &m))
                    continue;
                const std::string kind = m[1];
                const std::string letter = kind == "moveto"    ? "m"
                                           : kind == "lineto"  ? "l"
                                           : kind == "curveto" ? "c"
                                                               : "h";
                // A blank goes between steps but not before the first, so the result can be
                // compared as plain text with the expected strings.
                current += (current.empty() ? "" : " ") + letter;
                const std::string attributes = m[2];
                for (const testregex::Match& matched : number.FindAll(attributes))
                    current += " " + matched.str();
            }
        }
        return paths;
    }

    // Lists what the Python script prints for the content, one entry per non-empty line. This is
    // stricter than the traced paths, which cover just what is painted.
    static Lines Operators(const std::string& file) {
        std::istringstream probe(
            Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/visitors/bleed/content_operators.py '" + file + "'"));
        Lines lines;
        for (std::string line; std::getline(probe, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    // A select-all run of the visitor's expansion over the only page; then, with an undo
    // record, the undo over the same page. Its instances on the page.
    int Run(const GOVChangeCloseGapsInContour& gaps, const std::string& input,
            const std::string& output, CloseGapsUndoRecord* undo = nullptr) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&gaps}, entries);
        // The vector goes in empty and has to come back with the page, since the undo and the
        // commit below walk over it.
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        // The -1 stays if the expansion has no visitor with this ID, which keeps that apart from a
        // run that reported nothing. The visitor is found by its ID because the one that ran is
        // not the gaps object passed in.
        int instances = -1;
        for (const auto& entry : entries)
            if (entry->GetID() == gaps.GetID())
                instances = PageInstances(document, entry->GetRecordConfiguration()).at(0);
        if (undo) {
            // An empty record here would mean that nothing had been changed, and the comparison
            // after the undo would then prove nothing.
            EXPECT_FALSE(undo->IsEmpty());
            GOVChangeUndoCloseGapsInContour restore(undo);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(restore);
            // The undo must use up the record, leaving nothing behind that could be applied twice.
            EXPECT_TRUE(undo->IsEmpty());
        }
        // The commit comes after the undo, so the saved content is the restored one; in the other
        // order the file would show the joined paths.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return instances;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> CloseGapsTest::sFolder;

TEST_F(CloseGapsTest, EndsWithinTheThresholdAreJoinedIntoClosedContours) {
    // In the ring, B ends at (100, 105) and A starts at (100, 100), 5 apart, so A is appended to
    // B. The new end (200, 200) is then 5 from the start (195, 200), and the contour is closed.
    // With different stroke colours the same ends stay apart.
    struct Case {
        const char* name;
        const char* fixture;
        // The chain shows what this decides. Its gaps of 5 are joined, but the outer ends (50, 50)
        // and (50, 155) are 105 apart. With true the three paths come back unchanged; with false
        // the open joined path is kept.
        bool mustBeClosed;
        // Instances reported on the page, counted per finished result and not per gap: the ring
        // needs two joins and reports 1, and a chain that is put back reports 0.
        int instances;
        // The expected paths in the order they are painted, in the coordinates of their own
        // content. Under the scaling by 2, the limit of 10 becomes 5: the ends (60, 60) and (56,
        // 60) are 4 apart and close, while (130, 130) and (124, 130) are 6 apart and do not.
        Lines paths;
    } cases[] = {
        // The first pair appends A to B, the second closes B; A's path goes.
        {"ring",
         "ring.pdf",
         true,
         1,
         {"m 195 200 l 100 200 l 100 105 l 100 100 l 200 100 l 200 200 h",
          "m 10 10 l 30 10 l 30 30 l 10 30 h"}},
        {"different stroke colours",
         "colours.pdf",
         true,
         0,
         {"m 100 100 l 200 100 l 200 200", "m 195 200 l 100 200 l 100 105"}},
        // The triangle closes; the straight line doubling back stays open.
        {"own ends",
         "self.pdf",
         true,
         1,
         {"m 50 50 l 150 50 l 150 150 l 50 52 h", "m 50 200 l 150 200 l 52 200"}},
        // Both start near each other: B is reversed, then A appended to it.
        {"reversed",
         "reversed.pdf",
         true,
         1,
         {"m 196 200 l 100 200 l 100 104 l 100 100 l 200 100 l 200 200 h"}},
        // Two gaps under the threshold leave the chain open: put back as it was.
        {"open chain put back",
         "chain.pdf",
         true,
         0,
         {"m 50 50 l 150 50", "m 155 50 l 155 150", "m 155 155 l 50 155"}},
        {"open chain kept",
         "chain.pdf",
         false,
         1,
         {"m 50 50 l 150 50 l 155 50 l 155 150 l 155 155 l 50 155"}},
        // Under /Matrix 2 the threshold is 5 form units: gaps of 4 close, gaps of 6 do not.
        {"scaled content",
         "scaled.pdf",
         true,
         1,
         {"m 56 60 l 10 60 l 10 14 l 10 10 l 60 10 l 60 60 h", "m 80 80 l 130 80 l 130 130",
          "m 124 130 l 80 130 l 80 86"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("out-") + c.name + ".pdf");
        GOVChangeCloseGapsInContour gaps(10, c.mustBeClosed, nullptr, false);
        gaps.SetSeverity(GrDefaultLogging::kWarning);
        // The run has to come first, because it writes the file that the next line traces.
        EXPECT_EQ(Run(gaps, Fixture(c.fixture), output), c.instances);
        EXPECT_EQ(Traced(output), c.paths);
    }
}

TEST_F(CloseGapsTest, ASmallerThresholdJoinsNothing) {
    const std::string output = Fixture("out-small.pdf");
    // The gaps in the ring are 5 wide, so 4.9 lies just below them and neither may be joined.
    GOVChangeCloseGapsInContour gaps(4.9, true, nullptr, false);
    gaps.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(Run(gaps, Fixture("ring.pdf"), output), 0);
    // The reference is the traced input itself, so the paths must agree in number, order and every
    // coordinate.
    EXPECT_EQ(Traced(output), Traced(Fixture("ring.pdf")));
}

TEST_F(CloseGapsTest, TheUndoPutsThePageBack) {
    for (const char* fixture :
         {"ring.pdf", "reversed.pdf", "chain.pdf", "self.pdf", "scaled.pdf"}) {
        SCOPED_TRACE(fixture);
        const std::string output = Fixture(std::string("undone-") + fixture);
        // The visitor is given a pointer to this record, so it is declared first and outlives it.
        // Open results are allowed below, because otherwise the visitor itself would put chain.pdf
        // back and the undo would not be what restored it. The file with different colours is not
        // in the list: nothing is joined there, and the run insists on a filled record.
        CloseGapsUndoRecord undo;
        // As the contour selection runs it, but with tracking on, so that the page is written.
        GOVChangeCloseGapsInContour gaps(10, false, &undo, false);
        Run(gaps, Fixture(fixture), output, &undo);
        // Equal operators and operands mean that the removed paths are back in their places, and
        // that reversed or extended ones have their former points again.
        EXPECT_EQ(Operators(output), Operators(Fixture(fixture)));
    }
}

} // namespace govchangeclosegapsincontourtest
