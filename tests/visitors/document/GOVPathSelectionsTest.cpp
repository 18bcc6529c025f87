// The path selections and the negative dash phase family run as actions of a list over pages
// pikepdf wrote: the paths, clip paths and sub-paths each selects against a Python model of the
// operators pikepdf parses; the fix's output passes qpdf, holds the dashes mutool reads from a
// file pikepdf wrote with the phases modelled in Python, and renders as its input.
#include "visitors/document/GOVNegativeDashPatternPhase.h"
#include "visitors/document/GOVSelectByPathLength.h"
#include "visitors/document/GOVSelectClosedPaths.h"
#include "visitors/document/GOVSelectSubPathsFromPath.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpathselectionstest {

using runlistfixture::Entries;

// One painted path or clip path as the model reads it.
struct ModelPath {
    // False for a painted path. Modelled sets it from the first word of the script's line, and it
    // decides which list of Selection the path belongs to.
    bool clip = false;
    // One node count per sub-path, in content order. closed runs parallel to it, so the same index
    // in both describes the same sub-path; both are filled together and must stay equally long.
    std::vector<int> nodes;
    std::vector<bool> closed;
    // Nodes of the whole path, summed over its sub-paths: nodes {2, 3} give 5, and a path without
    // sub-paths gives 0.
    int Total() const {
        int total = 0;
        for (int n : nodes)
            total += n;
        return total;
    }
};

// What a run left selected, kind by kind, in walk order.
struct Selection {
    // One entry for every element of the kind met, selected or not, so an index stands for a
    // position in the walk and the length for the number of elements.
    std::vector<bool> paths;
    std::vector<bool> clips;
    std::vector<bool> subPaths;
    // Comparing the vectors compares their lengths too, so an element that is missed or met twice
    // fails a test even if the selected ones agree.
    bool operator==(const Selection& other) const {
        return paths == other.paths && clips == other.clips && subPaths == other.subPaths;
    }
};

// Lets EXPECT_EQ print both selections when they differ, as in "paths 1101 clips 0 sub-paths 01 ".
// It stands in the namespace of Selection because googletest finds it by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& out, const Selection& s) {
    const auto bits = [&out](const std::vector<bool>& v) {
        for (bool b : v)
            out << (b ? '1' : '0');
        out << ' ';
    };
    out << "paths ";
    bits(s.paths);
    out << "clips ";
    bits(s.clips);
    out << "sub-paths ";
    bits(s.subPaths);
    return out;
}

// Compares two readings of one fixture: Modelled and Expected build the selection from the Python
// model, and Selected builds it from a run of the actions. Both yield a Selection in the same
// order, so a test needs one comparison.
class PathSelectionsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // This call sets mFolder, on which Fixture depends. A fatal failure in it ends SetUp here,
        // before the base class is set up.
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        QZV_NEED_TOOLS("mutool", "pdftoppm");
        RunListTest::SetUp();
    }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    // The error output is merged into the result, so a failed command shows its message in the
    // test log. The expectation is not fatal: after a failure the caller goes on with whatever was
    // printed.
    std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Turns each line of the script into one ModelPath. The first word is the kind and each
    // further word is "nodes:closed" for one sub-path, so "clip 4:1" becomes a clip path with
    // nodes {4} and closed {true}.
    std::vector<ModelPath> Modelled(const std::string& file) {
        std::istringstream lines(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/document/count_page_elements.py --paths '" +
                                       file + "'"));
        std::vector<ModelPath> paths;
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string kind, sub;
            words >> kind;
            ModelPath path;
            // Whatever kind is not "clip" counts as a painted path.
            path.clip = kind == "clip";
            while (words >> sub) {
                path.nodes.push_back(std::stoi(sub.substr(0, sub.find(':'))));
                path.closed.push_back(sub.substr(sub.find(':') + 1) == "1");
            }
            paths.push_back(path);
        }
        return paths;
    }

    // Opens the file anew for each call, so selections of an earlier run cannot leak into this
    // one. The actions are expanded into the entries of a list in the order given, which matters
    // where a later action works on what an earlier one selected.
    Selection Selected(const std::string& file, const std::vector<const GOVisitorBase*>& actions) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        // Declared after the document, so the pages are released before it.
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Selection selection;
        // The selection is read after the whole list has run, so it is the final state and not
        // that of a single action. Elements of other kinds, such as the text of dash.pdf, are
        // dropped.
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            if (s.Is(GOPath::kKind))
                selection.paths.push_back(s.selected);
            else if (s.Is(22))
                selection.clips.push_back(s.selected);
            else if (s.Is(17))
                selection.subPaths.push_back(s.selected);
        }
        return selection;
    }

    // The selection the model gives: per path and clip path its own answer, per sub-path its
    // own (sub-paths of clip paths and paths in the walk's order: content order).
    template <class PathRule, class SubPathRule>
    Selection Expected(const std::vector<ModelPath>& model, PathRule pathRule,
                       SubPathRule subPathRule) {
        Selection selection;
        // pathRule is asked for clip paths as well, so a rule that treats them differently has to
        // look at clip itself. The five paths of paths.pdf, one of them a clip path, give four
        // entries in paths and one in clips.
        for (const ModelPath& path : model) {
            (path.clip ? selection.clips : selection.paths).push_back(pathRule(path));
            for (size_t i = 0; i < path.nodes.size(); ++i)
                selection.subPaths.push_back(subPathRule(path, i));
        }
        return selection;
    }

    // The painting calls of mutool's trace with their attributes, in painting order. Fills are
    // kept next to strokes, so a fill that is lost or moved shows up too. Leading blanks are cut
    // so that the nesting depth of a line does not count in the comparison.
    std::vector<std::string> Strokes(const std::string& file) {
        std::istringstream trace(Shell("mutool trace '" + file + "'"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(trace, line);)
            if (line.find("<stroke_path") != std::string::npos ||
                line.find("<stroke_text") != std::string::npos ||
                line.find("<fill_path") != std::string::npos)
                lines.push_back(line.substr(line.find_first_not_of(' ')));
        return lines;
    }

    // Renders at 72 dpi into a file beside the PDF and returns the raw bytes of page 1. pdftoppm
    // pads the page number to the digits of the page count, so the name read here fits documents
    // of fewer than ten pages. If the image is missing the result is empty, which callers have to
    // check.
    std::string Render(const std::string& file) {
        Shell("pdftoppm -r 72 '" + file + "' '" + file + "-page'");
        std::ifstream in(file + "-page-1.ppm", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Folder of the fixtures, set in SetUp. Files the tests derive, such as dash-fixed.pdf and the
    // renders, are written there too.
    std::string mFolder;
};

// The test's own reading of the compare operators, kept apart from the code under test. Codes
// outside 1 to 6 hold for no count, so nothing is expected to be selected for them.
bool Holds(int32_t op, int count, int value) {
    switch (op) {
    case 1:
        return count < value;
    case 2:
        return count <= value;
    case 3:
        return count == value;
    case 4:
        return count != value;
    case 5:
        return count >= value;
    case 6:
        return count > value;
    default:
        return false;
    }
}

// Pins the Python model to known values, since the other tests over paths.pdf take it as the
// truth.
TEST_F(PathSelectionsTest, TheModelReadsTheFixtureAsDrawn) {
    const std::vector<ModelPath> model = Modelled(Fixture("paths.pdf"));
    // Fatal, because the lines below index the model up to 3.
    ASSERT_EQ(model.size(), 5u);
    // A rectangle and a moveto with three linetos both count 4.
    EXPECT_EQ(model[0].Total(), 4);
    EXPECT_EQ(model[1].Total(), 4);
    EXPECT_TRUE(model[2].clip);
    EXPECT_EQ(model[3].nodes, (std::vector<int>{2, 3}));
}

TEST_F(PathSelectionsTest, LineArtIsSelectedByItsNodeCountAsTheModelCountsIt) {
    const std::vector<ModelPath> model = Modelled(Fixture("paths.pdf"));
    struct Case {
        bool subPaths;
        int32_t op;
        int32_t value;
    };
    // Each case is sub-paths or whole paths, operator, value. With {false, 6, 4} the two paths of
    // 4 nodes fail 4 > 4, while the path of 2 + 3 nodes passes with 5. Operators 0 and 7 are
    // outside the known codes and must select nothing.
    const Case cases[] = {{false, 3, 4},     {false, 6, 4}, {false, 2, 5}, {false, 4, 11},
                          {false, 6, 10000}, {true, 3, 3},  {true, 1, 4},  {true, 5, 4},
                          {true, 0, 4},      {false, 7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subPaths) + " " + std::to_string(c.op) + " " +
                     std::to_string(c.value));
        GOVSelectByPathLength select(c.op, c.value);
        select.SetSelectSubPaths(c.subPaths);
        // One of the two rules is false throughout, depending on subPaths. A select that also
        // marks elements of the other level therefore fails the comparison.
        const Selection expected = Expected(
            model,
            [&](const ModelPath& p) { return !c.subPaths && Holds(c.op, p.Total(), c.value); },
            [&](const ModelPath& p, size_t i) {
                return c.subPaths && Holds(c.op, p.nodes[i], c.value);
            });
        EXPECT_EQ(Selected("paths.pdf", {&select}), expected);
    }
}

TEST_F(PathSelectionsTest, ClosedPathsAreThoseWhoseSubPathsAllClose) {
    const std::vector<ModelPath> model = Modelled(Fixture("paths.pdf"));
    GOVSelectClosedPaths select;
    const Selection expected = Expected(
        model,
        [](const ModelPath& p) {
            // Clip paths are left to the defaults: never selected.
            if (p.clip)
                return false;
            for (bool closed : p.closed)
                if (!closed)
                    return false;
            return true;
        },
        [](const ModelPath& p, size_t i) { return bool(p.closed[i]); });
    const Selection selected = Selected("paths.pdf", {&select});
    EXPECT_EQ(selected, expected);
    // The path of an open and a closed sub-path is not closed; its closed sub-path is.
    ASSERT_EQ(selected.paths.size(), 4u);
    // Index 2 here is index 3 in the model: the model's index 2 is the clip path, which went to
    // clips.
    EXPECT_FALSE(selected.paths[2]);
    // A path without sub-paths counts as closed.
    GOPath empty;
    EXPECT_TRUE(select.SelectPath(&empty));
}

TEST_F(PathSelectionsTest, SubPathsFollowTheirPathsAndPathsTheirSubPaths) {
    const std::vector<ModelPath> model = Modelled(Fixture("paths.pdf"));
    // The sub-paths of the paths of 5 nodes or more.
    GOVSelectByPathLength whole(5, 5);
    // Takes the selection left by the action before it as its operand, so the order in the list
    // matters. The paths themselves are expected to be unselected afterwards; the sub-paths
    // replace them.
    GOVSelectSubPathsFromPath subPaths;
    EXPECT_EQ(Selected("paths.pdf", {&whole, &subPaths}),
              Expected(
                  model, [](const ModelPath&) { return false; },
                  [](const ModelPath& p, size_t) { return p.Total() >= 5; }));

    // Paths from sub-paths of exactly 3 nodes: any of them, or all of them.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        GOVSelectByPathLength three(3, 3);
        three.SetSelectSubPaths(true);
        GOVSelectPathFromSubPath paths(all);
        EXPECT_EQ(Selected("paths.pdf", {&three, &paths}),
                  Expected(
                      model,
                      [all](const ModelPath& p) {
                          // For nodes {2, 3} this counts 1: enough when any sub-path will do, but
                          // not when all must be selected, as 1 is not 2. Asking for at least 1
                          // keeps a path without sub-paths out in the second case, where 0 would
                          // equal 0.
                          int selected = 0;
                          for (int n : p.nodes)
                              selected += n == 3;
                          return all ? selected >= 1 && selected == int(p.nodes.size())
                                     : selected > 0;
                      },
                      [](const ModelPath&, size_t) { return false; }));
    }
    // Every sub-path selected: with all sub-paths, every path and clip path follows.
    GOVSelectByPathLength any(5, 0);
    // At least 0 nodes holds for any count, so no sub-path is left out.
    any.SetSelectSubPaths(true);
    GOVSelectPathFromSubPath paths(true);
    EXPECT_EQ(Selected("paths.pdf", {&any, &paths}),
              Expected(
                  model, [](const ModelPath&) { return true; },
                  [](const ModelPath&, size_t) { return false; }));
}

TEST_F(PathSelectionsTest, NegativeDashPhasesAreSelectedReportedAndMovedIntoThePeriod) {
    const std::string input = Fixture("dash.pdf");
    const std::string output = Fixture("dash-fixed.pdf");
    const std::string expected = Fixture("dash-expected.pdf");
    // The stroked lines of arrays [3 2], [3], none and [0.5 0.25] and the line in the form;
    // neither the filled rectangle nor the line with a phase above 0. The text is painted by
    // stroking.
    GOVSelectNegativeDashPatternPhase select;
    // Seven paths are met and five are selected. The stroked text does not appear because Selected
    // collects no text.
    EXPECT_EQ(Selected("dash.pdf", {&select}).paths,
              (std::vector<bool>{true, true, true, false, false, true, true}));
    {
        GODocument document(pikepdffixtures::PathOf(input));
        GOVCheckNegativeDashPatternPhase check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        // The report belongs to the entry that ran in the list, so it is looked up there and not
        // in the local check.
        GOVCheckNegativeDashPatternPhase* run =
            runlistfixture::EntryOf<GOVCheckNegativeDashPatternPhase>(entries);
        ASSERT_NE(run, nullptr);
        // The five paths selected above and the stroked text.
        EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), 6);
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4311445);
    }
    {
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangeNegativeDashPatternPhase fix;
        fix.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        GOVChangeNegativeDashPatternPhase* run =
            runlistfixture::EntryOf<GOVChangeNegativeDashPatternPhase>(entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), 6);
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4311450);
        // The changed content has to be written back to the pages before the save for the new
        // phases to reach the file.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // Saving under another name leaves the input as it was; it is still needed for the
        // comparisons below.
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    // qpdf exits with 0 only if it finds neither errors nor warnings, so a mere warning fails here
    // as well.
    Shell("qpdf --check '" + output + "'");
    const std::vector<std::string> strokes = Strokes(output);
    EXPECT_EQ(strokes, Strokes(expected));
    // Shows that the fix changed something. An unchanged copy would pass the render comparison
    // with the input.
    EXPECT_NE(strokes, Strokes(input));
    const std::string rendered = Render(output);
    // Two missing images would both be empty and compare equal.
    ASSERT_FALSE(rendered.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two images.
    EXPECT_TRUE(rendered == Render(expected));
    // Moving a phase by whole periods leaves the dashes where they were, so even the untouched
    // input has to render to the same bytes.
    EXPECT_TRUE(rendered == Render(input));
}

TEST(PathSelectionsUnitTest, TheNewPhaseIsTheNegativePhaseModuloThePeriod) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> dashes;
        double phase;
        double expected;
    };
    // Expected values: Python's phase % period.
    const Case cases[] = {
        {{3, 2}, -7, 3},       {{3}, -1, 5},        {{}, -1, 0},        {{0, 0}, -1, 0},
        {{3, 2}, -5, 0},       {{3, 2}, -0.5, 4.5}, {{1, 1, 1}, -1, 5}, {{-3, 1}, -1, 0},
        {{3, 2}, -1e9 - 2, 3}, {{nan, 1}, -1, 0},   {{inf}, -1, 0},     {{3, 2}, -inf, 0},
        {{3, 2}, nan, 0},
    };
    for (const Case& c : cases) {
        GTable<double> dashes;
        for (double d : c.dashes)
            dashes.Append(d);
        SCOPED_TRACE(c.phase);
        // A NaN result fails here too, since NaN equals nothing.
        EXPECT_DOUBLE_EQ(GOVChangeNegativeDashPatternPhase::PositivePhase(dashes, c.phase),
                         c.expected);
    }
    // A phase far below a tiny period comes back at once, inside the period.
    GTable<double> tiny;
    // One entry, so the period is 2e-300, the bound checked below. The phase divided by it
    // overflows a double, and adding one period at a time would never get anywhere, so neither way
    // can give the result.
    tiny.Append(1e-300);
    const auto start = std::chrono::steady_clock::now();
    const double phase = GOVChangeNegativeDashPatternPhase::PositivePhase(tiny, -1e300);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_GE(phase, 0);
    EXPECT_LT(phase, 2e-300);
}

TEST(PathSelectionsUnitTest, ThePathLengthRecordHoldsThreeTagsWithoutVersion) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVSelectByPathLength written(2, 77);
    written.SetSelectSubPaths(true);
    written.WriteSettings(record);
    int32_t value = 0;
    EXPECT_FALSE(record.ReadLong(GOTaggedRecord::kTagVersions, value));
    bool subPaths = false;
    EXPECT_TRUE(record.ReadBool(1, subPaths));
    EXPECT_TRUE(subPaths);
    EXPECT_TRUE(record.ReadLong(2, value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(record.ReadLong(3, value));
    EXPECT_EQ(value, 77);
    // Built with values that differ from the written ones, so the getters can only return 2 and 77
    // if the record was read.
    GOVSelectByPathLength read(6, 10000);
    read.ReadSettings(record);
    EXPECT_TRUE(read.GetSelectSubPaths());
    EXPECT_EQ(read.GetCompareOperator(), 2);
    EXPECT_EQ(read.GetCompareValue(), 77);
    // Absent tags read as false and 0.
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // The same object still holds true, 2 and 77 from the first record. Absent tags must overwrite
    // these and not leave them standing.
    read.ReadSettings(empty);
    EXPECT_FALSE(read.GetSelectSubPaths());
    EXPECT_EQ(read.GetCompareOperator(), 0);
    EXPECT_EQ(read.GetCompareValue(), 0);

    // Settings load only as their own types; an operator of another type is 0.
    GOVSelectByPathLength loaded(6, 10000);
    loaded.SetSetting(GBuffer("SelectSubPaths"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    loaded.SetSetting(GBuffer("CompareOperator"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    loaded.SetSetting(GBuffer("CompareValue"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(12)));
    loaded.LoadSettings();
    EXPECT_FALSE(loaded.GetSelectSubPaths());
    // The operator was given as the double 3. It becomes neither 3 nor the 6 from the constructor,
    // while the value, given as an int32_t, replaces 10000.
    EXPECT_EQ(loaded.GetCompareOperator(), 0);
    EXPECT_EQ(loaded.GetCompareValue(), 12);

    GString text;
    GOVSelectByPathLength(6, 10000).GetDescription(text);
    // Operator 6 reads "more than", in line with the strict comparison in Holds.
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()),
              "Select line art if total number of nodes is more than 10000");
    GOVSelectPathFromSubPath helper(false);
    EXPECT_EQ(helper.GetID(), -1);
    // One operand: the selection of the action before it in the list, as the lists in the tests
    // above supply it.
    EXPECT_EQ(helper.OperandCount(), 1);
    EXPECT_EQ(GOVSelectSubPathsFromPath().OperandCount(), 1);
    // Filled beforehand, so a GetName that clears the text would be told apart from one that
    // leaves it alone.
    GString untouched("kept");
    helper.GetName(untouched);
    EXPECT_EQ(GString::ToStdString(untouched, GUtf8EncodingGet()), "kept");
}

} // namespace govpathselectionstest
