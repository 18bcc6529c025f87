// Putting prepared objects and pages onto pages: the repeat placement with its ignore region,
// the content-object adder over every selected content, pages placed as forms and the marks of
// a two-up sheet. Files come from pikepdf; what the saved pages paint is read back with pikepdf
// (placed_paths.py) and mutool, renders are compared with pikepdf's own overlay of the same
// page, and qpdf checks every file written.
#include "visitors/document/GOVAddContentObject.h"
#include "visitors/document/GOVAddImpositionSpecificMarks.h"
#include "visitors/document/GOVAddPageAsForm.h"
#include "visitors/document/GOVPlaceGraphicElements.h"
#include "visitors/document/GOVSetLastAddedPages.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/content/GOGroupIdMap.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govplacementtest {

using runlistfixture::Entries;
using Support = GOVAddGraphicElementsAndRepeatSupport;
using Record = Support::RepeatRecord;

// "g1" in hex, the group id of the prepared objects.
const char* const kPreparedGroup = "G:6731";

// Works through an out parameter because gtest's ASSERT macros can only be used in functions
// returning void. The folder is static, so all the tests of a run share one set of generated
// files.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
    // The generator script runs only while no folder exists. Later calls just hand out the path.
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_placement_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// Empty lines are dropped, so a test can take the number of entries as the number of things the
// probe reported.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The words of a probe line from the n-th on.
std::vector<std::string> WordsFrom(const std::string& line, size_t n) {
    // Counting starts at 0. In "path 50.000 50.000 70.000 70.000 f G:6731" the word "path" is 0,
    // the box is 1 to 4, the operator is 5, and the marked-content levels start at 6.
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        words.push_back(word);
    // A line without levels has exactly six words, so asking from word 6 gives an empty list
    // instead of iterators past the end.
    if (n >= words.size())
        return {};
    return std::vector<std::string>(words.begin() + long(n), words.end());
}

class PlacementTest : public runlistfixture::RunListTest {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
    void SetUp() override {
        // A fatal failure inside NeedFixtures returns only from that function. This wrapper makes
        // SetUp return too, and gtest then skips the test body, so no test runs with an empty
        // mFolder.
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    std::string In(const std::string& name) const { return mFolder + "/" + name; }
    // The counter gives each case of a table-driven test a file name of its own, so a case can
    // never read back what an earlier one saved.
    std::string NextOut() { return mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf"; }

    // Writes the held pages' contents back, saves the document and lets qpdf check the file.
    static void Save(GODocument& document, std::vector<GSharedObject<GOPage>>& pages,
                     const std::string& out) {
        // The edits live in the held page contents until they are committed, so this has to come
        // before the save.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // Empties the caller's vector, so pages[0] must not be used after Save. Tests therefore
        // inspect placed objects first and call this last.
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
        // The tool's error output is folded into the same string, so a failed check prints its
        // reasons in the test log.
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
    }

    // What placed_paths.py reads from the page.
    static std::vector<std::string> Painted(const std::string& file, int page = 1) {
        // Page numbers start at 1 here, unlike GetPage, which starts at 0. If the script fails,
        // its error text is shown and also returned as lines, so the callers' check of the line
        // count fails as well.
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/document/placed_paths.py '" +
                                               file + "' " + std::to_string(page) + " 2>&1",
                                           &out),
                  0)
            << out;
        return SplitLines(out);
    }

    // A filled 20 x 20 square at the origin of page space, in the group "g1" and inside a
    // "Span" section.
    static std::unique_ptr<GOPath> Square(GODocument& document, double size = 20) {
        GOPathSegments segments;
        segments.SetRect(GRectBase<double>(0, 0, size, size));
        auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
        path->SetPaintFill(1);
        const GADoc& doc = document.GetPDFDoc();
        GADict properties(doc, GAObjectImp::kCreateDirect);
        properties.Put(GName("GroupID"), GAName(doc, GBuffer("g1"), GAObjectImp::kCreateDirect));
        // The first level appended is the outermost, so the square carries the group with "Span"
        // inside it. Tests that later find exactly one level, a group, prove that "Span" was
        // removed and the group id replaced.
        GOMarkedContentLevels levels;
        levels.Append(GSharedObject<GOMarkedContentProperty>(
            new GOMarkedContentProperty(GBuffer("TOLK:Group"), properties)));
        levels.Append(
            GSharedObject<GOMarkedContentProperty>(new GOMarkedContentProperty(GBuffer("Span"))));
        path->ModifyMarkedContent(levels);
        return path;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    // Counts the output files of one test. Each test has a fresh fixture object, so it starts
    // again at 0 together with a new mOut.
    int mRuns = 0;
};

// Builds the rule for one axis. The defaults describe the plain case: a minimum distance, no
// distribution and a fixed number of 1. The tests pass a count of their own where the type is
// kFixedNumber.
Record Repeat(Support::RepeatType type, double distance, bool distribute = false,
              Support::DistanceType distanceType = Support::kMinimumDistance, int32_t fixed = 1) {
    Record r;
    r.repeatType = type;
    r.distance = distance;
    r.distribute = distribute;
    r.distanceType = distanceType;
    r.fixedNumber = fixed;
    return r;
}

// The square of 20 repeated over the region (50 50 150 150), the block's bottom-left corner on
// the region's: the copies are where the repeat rules put them, a copy touching the ignore
// region (along an edge too) is left out, and each copy has a group id of its own.
TEST_F(PlacementTest, CopiesFollowTheRepeatRulesAndSkipTheIgnoreRegion) {
    // Stands in where useIgnore is false. It could not hide a wrongly applied ignore region's
    // effect by accident of position, since the copies start at (50, 50) and never touch it.
    const GRectBase<double> none(0, 0, 0, 0);
    // The expected status is 0 when copies were placed, 1 when too many were asked for, 2 when
    // distributing would make them overlap and 3 when the ignore region left none. With any status
    // but 0 the boxes are empty.
    struct Case {
        const char* what;
        Record horizontal;
        Record vertical;
        bool useIgnore;
        GRectBase<double> ignore;
        bool foreground;
        int32_t status;
        // The boxes of the copies in drawing order, "x0 y0 x1 y1".
        std::vector<std::string> boxes;
    };
    const Record once = Repeat(Support::kNoRepeat, 0);
    // With an object 20 wide and a distance of 10 the step is 30, so copies start at 50, 80 and
    // 110. A fourth would start at 140 and end at 160, past the region's edge at 150.
    const Record fill = Repeat(Support::kFillRegion, 10);
    // With a maximum distance, copies are added until the gap is small enough. Three copies leave
    // (100 - 60) / 2 = 20, which is over 10. Four leave (100 - 80) / 3 = 6.667, so the step is
    // 26.667. With a maximum of -1, five copies leave a gap of 0, still over -1, and six would
    // need (100 - 120) / 5 = -4, an overlap, hence status 2. In the two-by-two case the vertical
    // repeat is the inner loop: both rows at x 50 come before those at x 80.
    const Case cases[] = {
        {"region 100, object 20, distance 10: three copies 30 apart",
         fill,
         once,
         false,
         none,
         true,
         0,
         {"50.000 50.000 70.000 70.000", "80.000 50.000 100.000 70.000",
          "110.000 50.000 130.000 70.000"}},
        {"at a maximum distance, distributed: four copies",
         Repeat(Support::kFillRegion, 10, true, Support::kMaximumDistance),
         once,
         false,
         none,
         true,
         0,
         {"50.000 50.000 70.000 70.000", "76.667 50.000 96.667 70.000",
          "103.333 50.000 123.333 70.000", "130.000 50.000 150.000 70.000"}},
        {"two rows of each column, columns outside",
         Repeat(Support::kFixedNumber, 10, false, Support::kMinimumDistance, 2),
         Repeat(Support::kFixedNumber, 5, false, Support::kMinimumDistance, 2),
         false,
         none,
         true,
         0,
         {"50.000 50.000 70.000 70.000", "50.000 75.000 70.000 95.000",
          "80.000 50.000 100.000 70.000", "80.000 75.000 100.000 95.000"}},
        {"the middle copy meets the ignore region",
         fill,
         once,
         true,
         GRectBase<double>(85, 40, 95, 60),
         true,
         0,
         {"50.000 50.000 70.000 70.000", "110.000 50.000 130.000 70.000"}},
        {"an ignore region from the middle copy's right edge on",
         fill,
         once,
         true,
         GRectBase<double>(100, 0, 105, 200),
         true,
         0,
         {"50.000 50.000 70.000 70.000", "110.000 50.000 130.000 70.000"}},
        {"every copy in the ignore region",
         fill,
         once,
         true,
         GRectBase<double>(0, 0, 200, 200),
         true,
         3,
         {}},
        {"a sixth copy that would overlap",
         Repeat(Support::kFillRegion, -1, true, Support::kMaximumDistance),
         once,
         false,
         none,
         true,
         2,
         {}},
        {"more copies than one placement makes",
         Repeat(Support::kFixedNumber, 0, false, Support::kMinimumDistance, (1 << 20) + 1),
         once,
         false,
         none,
         true,
         1,
         {}},
        // Each copy goes before everything there, so the later copy is drawn first.
        {"behind the page content",
         Repeat(Support::kFixedNumber, 10, false, Support::kMinimumDistance, 2),
         once,
         false,
         none,
         false,
         0,
         {"80.000 50.000 100.000 70.000", "50.000 50.000 70.000 70.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = NextOut();
        // Neither -1 is an expected value, so a status or count that was never set cannot pass for
        // a good one.
        int32_t status = -1;
        int32_t added = -1;
        {
            // Each case opens the target anew, so copies placed by one case are not on the page of
            // the next.
            GODocument document(pikepdffixtures::PathOf(In("target.pdf")));
            std::vector<GSharedObject<GOPage>> pages{document.GetPage(0)};
            // The table below holds only a plain pointer to the square, so this owner has to live
            // through the placement.
            std::unique_ptr<GOPath> square = Square(document);
            GTable<GOContentObject*> objects;
            objects.Append(square.get());
            GTable<GOContentObject*> placed;
            GOVPlaceGraphicElements::PlaceGraphicElements(
                *pages[0], objects, GMatrix(), GRectBase<double>(50, 50, 150, 150), c.useIgnore,
                c.ignore, c.foreground, c.horizontal, c.vertical, true, 1, 1, placed, status);
            // Copied out because the table of placed objects ends with this block, while the count
            // is compared after the file has been saved.
            added = placed.GetCount();
            for (int32_t i = 0; i < placed.GetCount(); ++i)
                EXPECT_NE(placed[i]->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
            // The prepared object is not consumed, nor marked.
            EXPECT_EQ(square->GetOwnerContent(), nullptr);
            // Were the flag set on the prepared square, each later placement of it would start
            // from an object that already counts as added.
            EXPECT_EQ(square->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
            // The file is saved for the refused cases too. Reading it back then shows that nothing
            // but the background is painted.
            Save(document, pages, out);
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(added, int32_t(c.boxes.size()));
        std::vector<std::string> lines = Painted(out);
        // One line per copy plus one for the background. This is an ASSERT because the lines are
        // indexed below.
        ASSERT_EQ(lines.size(), c.boxes.size() + 1);
        // The grey background comes first, or last when the copies go behind it.
        const std::string background = "path 0.000 0.000 200.000 200.000 f";
        const size_t first = c.foreground ? 1 : 0;
        EXPECT_EQ(lines[c.foreground ? 0 : lines.size() - 1], background);
        std::set<std::string> groups;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            const std::string& line = lines[first + i];
            // Only the front of the line is compared: the 5 characters of "path " and the box. The
            // rest holds the group id, which is new in each run and cannot be written into the
            // table.
            EXPECT_EQ(line.compare(0, 5 + c.boxes[i].size(), "path " + c.boxes[i]), 0) << line;
            const std::vector<std::string> levels = WordsFrom(line, 6);
            ASSERT_EQ(levels.size(), 1u) << line;
            EXPECT_EQ(levels[0].compare(0, 2, "G:"), 0) << line;
            EXPECT_NE(levels[0], kPreparedGroup);
            groups.insert(levels[0]);
        }
        // The set drops duplicates, so it is as large as the list of boxes only if no two copies
        // share a group id.
        EXPECT_EQ(groups.size(), c.boxes.size());
    }
}

// The ignore region's test: touching along an edge or at a corner counts, apart does not.
TEST(GOVPlaceGraphicElementsTest, TouchingTheIgnoreRegionAlongAnEdgeOrACornerCounts) {
    // This is the middle copy of the repeat test above. Only geometry is tested here, so the test
    // does without the fixture and its external tools.
    const GRectBase<double> copy(80, 50, 100, 70);
    struct Case {
        const char* what;
        GRectBase<double> ignore;
        bool touches;
    };
    // The last two regions miss the copy by 0.001. They pin down that whatever tolerance the
    // comparison has must be smaller than that.
    const Case cases[] = {
        {"overlapping", GRectBase<double>(90, 60, 120, 90), true},
        {"along the right edge", GRectBase<double>(100, 0, 105, 200), true},
        {"along the left edge", GRectBase<double>(60, 0, 80, 200), true},
        {"along the top edge", GRectBase<double>(0, 70, 200, 80), true},
        {"at the bottom-left corner", GRectBase<double>(70, 40, 80, 50), true},
        {"inside", GRectBase<double>(85, 55, 95, 65), true},
        {"just right of it", GRectBase<double>(100.001, 0, 105, 200), false},
        {"just below it", GRectBase<double>(0, 0, 200, 49.999), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GOVPlaceGraphicElements::Touches(copy, c.ignore), c.touches) << c.what;
}

// Every selected content the adder enters gets its own clone: the page's, and the content of
// the form the page paints at twice its size, where the clone is mapped back so that it lands
// on the same spot of the page. Each clone has a fresh group id and no other marked content.
TEST_F(PlacementTest, AContentObjectIsAddedToEveryContentMappedIntoItsSpace) {
    for (const int32_t position : {GOVAddContentObject::kFront, GOVAddContentObject::kBack}) {
        SCOPED_TRACE(position);
        const std::string out = NextOut();
        {
            GODocument document(pikepdffixtures::PathOf(In("target_form.pdf")));
            GOVAddContentObject add;
            add.SetPosition(position);
            std::unique_ptr<GOPath> square = Square(document);
            // The path itself starts at the origin and the matrix moves it, so on the page it
            // covers (10 10 30 30). Inside the form, which is drawn at twice its size, the clone
            // has to be 10 wide to come out 20 wide again.
            square->SetMatrix(GMatrix(1, 0, 0, 1, 10, 10));
            add.SetObject(std::move(square));
            // SetObject took the square over, so a plain pointer is kept to check after the run
            // that the prepared object still belongs to no content. The adder is declared outside
            // the run and keeps it alive.
            const GOContentObject* prepared = add.GetObjects()->objects[0].get();
            Entries entries;
            runlistfixture::Expand({&add}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            GOContent* content = pages[0]->GetContent();
            // The page held one object, the form, and now holds the clone as well. The clone put
            // inside the form is not counted here, as it belongs to the form's own content.
            ASSERT_EQ(content->GetCount(), 2);
            // Objects are drawn in list order, so the front is the last index and the back is
            // index 0.
            const GOContentObject* clone =
                content->GetAt(position == GOVAddContentObject::kFront ? 1 : 0);
            EXPECT_NE(clone->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
            EXPECT_EQ(prepared->GetOwnerContent(), nullptr);
            auto* adder = runlistfixture::EntryOf<GOVAddContentObject>(entries);
            ASSERT_NE(adder, nullptr);
            // One instance for the page's content and one for the form's.
            EXPECT_EQ(Instances(document, adder->GetRecordConfiguration()), 2);
            Save(document, pages, out);
        }
        const std::vector<std::string> lines = Painted(out);
        // The form, the green path inside it and the two squares.
        ASSERT_EQ(lines.size(), 4u);
        const std::string square = "path 10.000 10.000 30.000 30.000 f";
        const std::string form = "form 50.000 50.000 130.000 130.000 ca=1 CA=1";
        const std::string green = "path 50.000 50.000 130.000 130.000 f";
        // The group ids are cut off because they differ from run to run. On a line without one,
        // find gives npos and substr keeps the whole line.
        std::vector<std::string> kinds;
        for (const std::string& line : lines)
            kinds.push_back(line.substr(0, line.find(" G:")));
        // The probe lists a form's line first and then what is inside it. In front, the form's
        // square follows green and the page's square comes after the whole form. At the back, the
        // page's square comes first and the form's square comes between the form's line and green.
        if (position == GOVAddContentObject::kFront)
            EXPECT_EQ(kinds, (std::vector<std::string>{form, green, square, square}));
        else
            EXPECT_EQ(kinds, (std::vector<std::string>{square, form, square, green}));
        std::set<std::string> groups;
        for (const std::string& line : lines) {
            if (line.compare(0, square.size(), square) != 0)
                continue;
            const std::vector<std::string> levels = WordsFrom(line, 6);
            ASSERT_EQ(levels.size(), 1u) << line;
            EXPECT_NE(levels[0], kPreparedGroup);
            groups.insert(levels[0]);
        }
        // The two clones come from one prepared object, yet their ids differ: ids are renewed per
        // content, not once per run.
        EXPECT_EQ(groups.size(), 2u);
    }
}

TEST_F(PlacementTest, TheContentObjectAdderNamesItselfAndSharesItsObjects) {
    // Declared first so that it is destroyed last: the square's group properties are created in
    // this document.
    GODocument document(pikepdffixtures::PathOf(In("target.pdf")));
    GOVAddContentObject add;
    GString name;
    add.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Add object");
    EXPECT_EQ(add.GetID(), -1);
    EXPECT_EQ(add.GetKind(), 6);
    EXPECT_EQ(add.GetPosition(), GOVAddContentObject::kFront);
    add.SetObject(Square(document));
    GOVAddContentObject other;
    other.ShareObjects(add.GetObjects());
    std::unique_ptr<GOVisitorBase> copy(other.Clone());
    // Comparing the addresses of the holders shows that sharing and cloning pass on the same set
    // of objects and do not copy it. A change made through one adder is therefore seen by the
    // others.
    EXPECT_EQ(static_cast<GOVAddContentObject&>(*copy).GetObjects().get(), add.GetObjects().get());
    ASSERT_EQ(add.GetObjects()->objects.size(), 1u);
}

// A page placed as a form with fit flags 5 and anchor 0 renders as pikepdf's overlay of the
// same page into the same rectangle, upright and turned by its /Rotate.
TEST_F(PlacementTest, APagePlacedAsAFormRendersAsPikepdfsOverlay) {
    // The index counts the pages of source.pdf from 0: the first is upright, the second has the
    // /Rotate.
    for (const auto& [index, expected] :
         {std::pair<int32_t, const char*>(0, "overlay-upright.pdf"),
          std::pair<int32_t, const char*>(1, "overlay-turned.pdf")}) {
        SCOPED_TRACE(expected);
        const std::string out = NextOut();
        {
            GODocument source(pikepdffixtures::PathOf(In("source.pdf")));
            GODocument document(pikepdffixtures::PathOf(In("target.pdf")));
            // The arguments after the fit flags are the page box, the anchor, the opacity and
            // whether the form goes behind the content. The null at the end leaves the visitor to
            // make its own clone strategy.
            GOVAddPageAsForm place(&source, index, GRectBase<double>(20, 30, 180, 130), 5,
                                   GOPage::kMediaBox, 0, 1, false, nullptr);
            std::vector<GSharedObject<GOPage>> pages{document.GetPage(0)};
            GOVAdd::AddedObjects added;
            int32_t result = 0;
            {
                // The visitor is called directly and not through a run list, so the test itself
                // has to make the target the current document for the length of the call.
                finding::ContextScope scope;
                scope.Add(GOContextStack::SetCurrentDocument(&document));
                result = place.AddOnVisitPage(pages[0].Get(), added);
            }
            EXPECT_EQ(result, 1);
            ASSERT_EQ(added.GetCount(), 1);
            // The form is reported twice, in the list and by GetLastForm, and both have to name
            // the same object.
            EXPECT_EQ(added[0], place.GetLastForm());
            Save(document, pages, out);
        }
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/geometry/compare_renders.py '" +
                                               out + "' 1 72 '" + In(expected) + "' 1 72 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream words(output);
        double share = 1;
        words >> share;
        // A share of up to 0.01 passes, so the two renders may differ slightly, for instance along
        // edges, but not in position or turn.
        EXPECT_LE(share, 0.01) << output;
    }
}

// Where the placed page lands for each fit, with the source page of 100 x 200 and the target
// rectangle (20 30 180 130): width ratio 1.6, height ratio 0.5.
TEST_F(PlacementTest, FitFlagsAnchorsOpacityAndClipOfAPagePlacedAsAForm) {
    // The form string is the rest of the probe's line after "form ": the box on the page, then the
    // fill and stroke opacity. The opacity cases show that values outside 0 to 1 are limited to
    // that range: 1.5 becomes 1 and -1 becomes 0.
    struct Case {
        const char* what;
        GRectBase<double> target;
        int32_t fit;
        int32_t anchor;
        double opacity;
        bool behind;
        const char* form;
    };
    // Its centre is (100, 80). At ratio 0.5 the page is 50 x 100 and, with anchor 0, centred: x
    // from 75 to 125, y from 30 to 130. At 1.6 it is 160 x 320 and reaches from y -80 to 240, so a
    // fitted page is not cut to the rectangle.
    const GRectBase<double> rect(20, 30, 180, 130);
    // The fit value is a set of bits, as the cases show. 1 fits and on its own stretches each axis
    // by its own ratio; 4 keeps the proportions; 2 limits a ratio to 1; 8 takes the width, 16 the
    // height and 32 the larger ratio. So 39 = 32 + 4 + 2 + 1 picks 1.6, limits it to 1 and centres
    // 100 x 200. For 3 only the horizontal 1.6 is limited, giving 100 x 100. With 0 the page keeps
    // its size and is cut to the rectangle.
    const Case cases[] = {
        {"the smaller ratio", rect, 5, 0, 1, false, "75.000 30.000 125.000 130.000 ca=1 CA=1"},
        {"the larger ratio", rect, 37, 0, 1, false, "20.000 -80.000 180.000 240.000 ca=1 CA=1"},
        {"the width ratio", rect, 13, 0, 1, false, "20.000 -80.000 180.000 240.000 ca=1 CA=1"},
        {"the height ratio", rect, 21, 0, 1, false, "75.000 30.000 125.000 130.000 ca=1 CA=1"},
        {"the larger ratio, never enlarged", rect, 39, 0, 1, false,
         "50.000 -20.000 150.000 180.000 ca=1 CA=1"},
        {"stretched", rect, 1, 0, 1, false, "20.000 30.000 180.000 130.000 ca=1 CA=1"},
        {"stretched, never enlarged", rect, 3, 0, 1, false,
         "50.000 30.000 150.000 130.000 ca=1 CA=1"},
        {"top right anchor", rect, 5, 4, 1, false, "130.000 30.000 180.000 130.000 ca=1 CA=1"},
        {"no fit: the page's corner on the rectangle's, cut to it", rect, 0, 1, 1, false,
         "20.000 30.000 120.000 130.000 ca=1 CA=1"},
        {"no fit: a rectangle smaller than the page cuts it", GRectBase<double>(20, 30, 70, 80), 0,
         0, 1, false, "20.000 30.000 70.000 80.000 ca=1 CA=1"},
        {"half opaque", rect, 5, 0, 0.5, false, "75.000 30.000 125.000 130.000 ca=0.5 CA=0.5"},
        {"above opaque", rect, 5, 0, 1.5, false, "75.000 30.000 125.000 130.000 ca=1 CA=1"},
        {"below transparent", rect, 5, 0, -1, false, "75.000 30.000 125.000 130.000 ca=0 CA=0"},
        {"behind", rect, 5, 0, 1, true, "75.000 30.000 125.000 130.000 ca=1 CA=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = NextOut();
        {
            GODocument source(pikepdffixtures::PathOf(In("source.pdf")));
            GODocument document(pikepdffixtures::PathOf(In("target.pdf")));
            GOVAddPageAsForm place(&source, 0, c.target, c.fit, GOPage::kMediaBox, c.anchor,
                                   c.opacity, c.behind, nullptr);
            std::vector<GSharedObject<GOPage>> pages{document.GetPage(0)};
            GOVAdd::AddedObjects added;
            {
                finding::ContextScope scope;
                scope.Add(GOContextStack::SetCurrentDocument(&document));
                EXPECT_EQ(place.AddOnVisitPage(pages[0].Get(), added), 1);
            }
            ASSERT_NE(place.GetLastForm(), nullptr);
            EXPECT_NE(place.GetLastForm()->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag, 0u);
            // In a transparency group the page is composed first and the opacity applied to the
            // result, so overlapping objects do not show through each other at 0.5. The form is a
            // group at full opacity too.
            EXPECT_TRUE(place.GetLastForm()->IsTransparencyGroup());
            Save(document, pages, out);
        }
        const std::vector<std::string> lines = Painted(out);
        ASSERT_EQ(lines.size(), 5u);
        const std::string form = std::string("form ") + c.form;
        EXPECT_EQ(lines[c.behind ? 0 : 1], form);
        EXPECT_EQ(lines[c.behind ? 4 : 0], "path 0.000 0.000 200.000 200.000 f");
    }
}

TEST_F(PlacementTest, APageAsFormWithoutSourceOrPageAddsNothing) {
    GODocument source(pikepdffixtures::PathOf(In("source.pdf")));
    GODocument document(pikepdffixtures::PathOf(In("target.pdf")));
    GSharedObject<GOPage> page = document.GetPage(0);
    const int32_t before = page->GetContent()->GetCount();
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    // The two ways to have no page: no source document at all, and an index past the source's last
    // page. Both have to return 0 and leave the list and the target's content as they were.
    for (const auto& [doc, index] : {std::pair<GODocument*, int32_t>(nullptr, 0),
                                     std::pair<GODocument*, int32_t>(&source, 7)}) {
        GOVAddPageAsForm place(doc, index, GRectBase<double>(0, 0, 10, 10), 5, 1, 0, 1, false,
                               nullptr);
        GOVAdd::AddedObjects added;
        EXPECT_EQ(place.AddOnVisitPage(page.Get(), added), 0);
        EXPECT_EQ(added.GetCount(), 0);
    }
    EXPECT_EQ(page->GetContent()->GetCount(), before);
}

// A copy of a visitor that made its own clone strategy outlives it and still places the page.
TEST_F(PlacementTest, ACopyOfAPageAsFormOutlivesTheStrategyOfItsOriginal) {
    GODocument source(pikepdffixtures::PathOf(In("source.pdf")));
    GODocument document(pikepdffixtures::PathOf(In("target.pdf")));
    GSharedObject<GOPage> page = document.GetPage(0);
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    // Held by pointer so that it can be destroyed while its copy lives on.
    auto original =
        std::make_unique<GOVAddPageAsForm>(&source, 0, GRectBase<double>(20, 30, 180, 130), 5,
                                           GOPage::kMediaBox, 0, 1, false, nullptr);
    GOVAdd::AddedObjects added;
    // Placing once before cloning gives the original a last form, so that the check for null on
    // the copy below means something.
    EXPECT_EQ(original->AddOnVisitPage(page.Get(), added), 1);
    std::unique_ptr<GOVisitorBase> copy(original->Clone());
    // This has to come before the copy is used. If the copy only borrowed the strategy, it would
    // now work with a destroyed object.
    original.reset();
    auto& again = static_cast<GOVAddPageAsForm&>(*copy);
    // A clone starts without a last form. It does not inherit the one its original placed.
    EXPECT_EQ(again.GetLastForm(), nullptr);
    EXPECT_EQ(again.AddOnVisitPage(page.Get(), added), 1);
    // The same list went into both calls, so this also shows that AddOnVisitPage appends and does
    // not clear what is there.
    EXPECT_EQ(added.GetCount(), 2);
    EXPECT_NE(again.GetLastForm(), nullptr);
}

// The marks of a two-up sheet with the trim box (0 0 100 200): mutool traces six lines at the
// fold and the inner trim lines, from 6 to 21 points off the box, first white and 1.25 wide,
// then in every ink and 0.25 wide.
TEST_F(PlacementTest, TheSheetMarksStandSixPointsOffTheTrimBox) {
    // With a gap of 0 the three positions coincide; with 20 they are 10 points apart.
    for (const double gap : {0.0, 20.0}) {
        SCOPED_TRACE(gap);
        const std::string out = NextOut();
        {
            GODocument document(pikepdffixtures::PathOf(In("target.pdf")));
            std::vector<GSharedObject<GOPage>> pages{document.GetPage(0)};
            // The media box leaves 30 points around the trim box, so marks that end 21 points off
            // it still lie on the page.
            pages[0]->SetBox(GOPage::kMediaBox, GRectBase<double>(-30, -30, 130, 230), false);
            pages[0]->SetBox(GOPage::kTrimBox, GRectBase<double>(0, 0, 100, 200), false);
            GOVAddImpositionSpecificMarks marks(gap);
            GOVAdd::AddedObjects added;
            {
                finding::ContextScope scope;
                scope.Add(GOContextStack::SetCurrentDocument(&document));
                // The result is 0 although two objects are added, unlike the page placed as a
                // form, which returns 1. Only the list tells what was added.
                EXPECT_EQ(marks.AddOnVisitPage(pages[0].Get(), added), 0);
            }
            // Two objects, not twelve: each one is a single path holding all six lines.
            EXPECT_EQ(added.GetCount(), 2);
            Save(document, pages, out);
        }
        std::string trace;
        ASSERT_EQ(shellcommand::RunCommand("mutool trace '" + out + "' 2>&1", &trace), 0);
        // The two stroked paths: their widths, colours and points, in order.
        std::vector<std::string> widths;
        std::vector<std::string> points;
        std::vector<std::string> colours;
        for (const std::string& line : SplitLines(trace)) {
            // Reads one attribute of a trace line, or gives an empty string if it is missing. The
            // space before the key and the =" after it are part of the search, so "color" does not
            // match "colorspace" and "x" does not match a longer name ending in x.
            const auto attribute = [&line](const std::string& key) {
                const size_t at = line.find(" " + key + "=\"");
                if (at == std::string::npos)
                    return std::string();
                // The 3 stands for the space, the equals sign and the opening quote. For x="50"
                // the value starts 4 characters after the space, since the key is one character
                // long.
                const size_t from = at + key.size() + 3;
                return line.substr(from, line.find('"', from) - from);
            };
            if (line.find("<stroke_path") != std::string::npos) {
                widths.push_back(attribute("linewidth"));
                colours.push_back(attribute("colorspace") + " " + attribute("color"));
            } else if (line.find("<moveto") != std::string::npos ||
                       line.find("<lineto") != std::string::npos) {
                // Points count only once a stroke has been seen. This keeps out the corners of the
                // grey background, which is filled before the marks are drawn.
                if (!widths.empty())
                    points.push_back(attribute("x") + " " + attribute("y"));
            }
        }
        ASSERT_EQ(widths.size(), 2u) << trace;
        EXPECT_DOUBLE_EQ(std::stod(widths[0]), 1.25);
        EXPECT_DOUBLE_EQ(std::stod(widths[1]), 0.25);
        // In the separation named All a tint of 0 puts no ink on any plate and a tint of 1 full
        // ink on every plate. The wide white line goes first and clears the ground, so (1.25 -
        // 0.25) / 2 = 0.5 points stay free on each side of the thin one.
        EXPECT_EQ(colours[0], "Separation(DeviceGray,All) 0");
        EXPECT_EQ(colours[1], "Separation(DeviceGray,All) 1");
        // The points in the page's user space.
        std::vector<std::string> expected;
        // The fold is at half the trim width, 50. For a gap of 20 the inner trim lines are at 40
        // and 60.
        for (const double x : {50 - gap / 2, 50.0, 50 + gap / 2}) {
            // A stream prints 50 as "50", the way the trace writes it, where std::to_string would
            // give "50.000000".
            std::ostringstream a;
            a << x;
            // Below the box from 0 - 6 to 0 - 21, above it from 200 + 6 to 200 + 21. Each line
            // starts near the box and runs outward.
            for (const char* y : {"-6", "-21", "206", "221"})
                expected.push_back(a.str() + " " + y);
        }
        // Three positions with four points each make 12 per path. The first half belongs to the
        // white path and the second to the one in every ink; both have to run over the same
        // points.
        const std::vector<std::string> first(points.begin(),
                                             points.begin() + long(points.size() / 2));
        const std::vector<std::string> second(points.begin() + long(points.size() / 2),
                                              points.end());
        EXPECT_EQ(first, expected);
        EXPECT_EQ(second, expected);
    }
}

// The marker of added pages marks every object of the pages in its set, whatever they were, and
// leaves the others as they are; it has no id of its own.
TEST_F(PlacementTest, TheAddedPagesMarkerMarksOnlyThePagesOfItsSet) {
    // The marker keeps this set and does not copy it: the page added further down, after the
    // marker was built, still reaches the marker's clone.
    const auto set = std::make_shared<GOVSetLastAddedPages::PageSet>();
    GOVSetLastAddedPages marker(set);
    EXPECT_EQ(marker.GetID(), -1);
    EXPECT_EQ(marker.GetKind(), 7);
    GString name;
    marker.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Unknown action");
    // The set is never cleared between the rounds. That works because the first round adds
    // nothing, so the second sees page 1 alone.
    for (const std::vector<int32_t>& members : {std::vector<int32_t>{}, std::vector<int32_t>{1}}) {
        SCOPED_TRACE(members.size());
        GODocument document(pikepdffixtures::PathOf(In("two_pages.pdf")));
        std::vector<GSharedObject<GOPage>> pages{document.GetPage(0), document.GetPage(1)};
        // Page 0's first object already carries the mark, its second not.
        pages[0]->GetContent()->GetAt(0)->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        for (const int32_t member : members)
            set->Add(member);
        Entries entries;
        // The entry takes ownership of what it is given, so it gets a clone and not the marker on
        // the stack.
        entries.emplace_back(marker.Clone());
        Run(entries, document, pages);
        // Tests the one bit, so other flags on the object do not matter.
        const auto marked = [&pages](int32_t page, int32_t index) {
            return (pages[size_t(page)]->GetContent()->GetAt(index)->GetUserFlags() &
                    GOVSetLastAdded::kLastAddedFlag) != 0;
        };
        // Page 0 is in neither round's set. Its first object keeps the mark it had, and its second
        // does not gain one.
        EXPECT_TRUE(marked(0, 0));
        EXPECT_FALSE(marked(0, 1));
        EXPECT_EQ(marked(1, 0), !members.empty());
    }
}

// The innermost group marker of the object, or null.
const GOMarkedContentProperty* GroupMarkerOf(const GOContentObject& object) {
    // The last level is the innermost, so the search runs backwards. The object's level owns the
    // marker returned, so the pointer should not be kept across a call that replaces the levels.
    const GOMarkedContentLevels& levels = object.GetMarkedContent();
    for (int32_t i = levels.GetCount() - 1; i >= 0; --i)
        if (!levels[i].IsNull() && levels[i]->GetTag() == GBuffer("TOLK:Group"))
            return levels[i].Get();
    return nullptr;
}

// Objects without a group give "none", which cannot be confused with the ids "g1" and "g2" used
// below.
std::string GroupIdOf(const GOContentObject& object) {
    const GOMarkedContentProperty* marker = GroupMarkerOf(object);
    if (marker == nullptr)
        return "none";
    const GBuffer id = GAName(GADict(marker->GetPropertyList()).Get(GName("GroupID"))).GetValue();
    // The length is passed along, so an id containing a zero byte would not be cut short.
    return std::string(id.Data(), size_t(id.Length()));
}

// Fresh group ids: equal old ids get one new marker within a map (inside forms too), another
// map gives others; only group levels survive the strip.
TEST_F(PlacementTest, FreshGroupIdsKeepObjectsGroupedTogetherAndOnlyGroupLevelsStay) {
    GODocument document(pikepdffixtures::PathOf(In("groups.pdf")));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GSharedObject<GOPage> page = document.GetPage(0);
    GOContent* content = page->GetContent();
    // Objects 0 and 1 are in "g1", 2 is in "g2" and also has a second level, 3 is a form with an
    // object of "g1" inside, and 4 has no group.
    ASSERT_EQ(content->GetCount(), 6);
    GOContentObject* first = content->GetAt(0);
    GOContentObject* second = content->GetAt(1);
    GOContentObject* spanned = content->GetAt(2);
    auto* form = dynamic_cast<GOForm*>(content->GetAt(3));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetContent()->GetCount(), 1);
    GOContentObject* inForm = form->GetContent()->GetAt(0);
    EXPECT_EQ(GroupIdOf(*first), "g1");
    EXPECT_EQ(GroupIdOf(*inForm), "g1");
    {
        GOGroupIdMap map;
        // The cast gives all the elements of the list one type, without which its type could not
        // be deduced. The object inside the form is not listed: renewing the form has to reach it.
        for (GOContentObject* object :
             {first, second, spanned, static_cast<GOContentObject*>(form)})
            object->RenewGroupIDs(map);
        // One entry for each old id, "g1" and "g2", however many objects carry it.
        EXPECT_EQ(map.GetCount(), 2);
    }
    EXPECT_NE(GroupIdOf(*first), "g1");
    // These compare addresses, not ids: objects of one old group now share one marker object.
    EXPECT_EQ(GroupMarkerOf(*first), GroupMarkerOf(*second));
    EXPECT_EQ(GroupMarkerOf(*first), GroupMarkerOf(*inForm));
    EXPECT_NE(GroupMarkerOf(*first), GroupMarkerOf(*spanned));
    EXPECT_NE(GroupIdOf(*spanned), "g2");
    const std::string renewed = GroupIdOf(*first);
    {
        GOGroupIdMap other;
        // Only the second object is renewed again. That the first keeps its id shows that renewing
        // gives an object another marker and does not change the shared one in place.
        second->RenewGroupIDs(other);
    }
    EXPECT_NE(GroupIdOf(*second), renewed);
    EXPECT_EQ(GroupIdOf(*first), renewed);
    // Ids are names a file can hold: no zero byte (a raw 16-byte id has one now and then).
    {
        GOGroupIdMap many;
        // One id could lack a zero byte by luck. Sixty-four raw random ids would be 1024 bytes,
        // with about 4 zero bytes to be expected, so a return to raw ids would almost surely be
        // noticed. The 32 characters fit 16 bytes written in hex.
        for (int i = 0; i < 64; ++i) {
            const GSharedObject<GOMarkedContentProperty> marker =
                many.MarkerFor(GBuffer(std::to_string(i).c_str()), document.GetPDFDoc());
            const GBuffer id =
                GAName(GADict(marker->GetPropertyList()).Get(GName("GroupID"))).GetValue();
            const std::string text(id.Data(), size_t(id.Length()));
            EXPECT_EQ(text.find('\0'), std::string::npos);
            EXPECT_EQ(text.size(), 32u) << text;
        }
    }
    // The object without a group keeps its levels.
    EXPECT_EQ(GroupIdOf(*content->GetAt(4)), "none");

    ASSERT_EQ(spanned->GetMarkedContent().GetCount(), 2);
    spanned->StripMarkedContent();
    ASSERT_EQ(spanned->GetMarkedContent().GetCount(), 1);
    EXPECT_EQ(spanned->GetMarkedContent()[0]->GetTag(), GBuffer("TOLK:Group"));
    // The document is a local, so it has to leave the context stack before the function ends.
    GOContextStack::Pop(token);
}

// Goes down the first member of each group only; later members are not looked at. A null clip
// fails both casts and gives null, as does an empty group.
const GOClipPath* FirstClipPathOf(const GOClippingObject* clip) {
    if (const auto* path = dynamic_cast<const GOClipPath*>(clip))
        return path;
    if (const auto* group = dynamic_cast<const GOClippingGroup*>(clip))
        return group->GetMemberCount() > 0 ? FirstClipPathOf(group->GetMember(0)) : nullptr;
    return nullptr;
}

// An object made in page space, mapped into a content drawn at twice its size at (50, 50): its
// matrix and its clip's are followed by the inverse; the clip it shared with another object is
// copied first, so the other keeps its own. Under the identity or a singular matrix nothing moves.
TEST_F(PlacementTest, MappingIntoTheCurrentContentMovesTheObjectAndItsOwnClip) {
    struct Case {
        const char* what;
        GMatrix context;
        GMatrix expected;
    };
    // The inverse of x' = 2x + 50 is x = 0.5x' - 25, so the page's point (50, 50) becomes the
    // content's origin. The singular matrix is not zero, but its determinant is about 1e-40, too
    // small to invert usefully, and the object has to stay as it is.
    const Case cases[] = {
        {"twice at (50, 50)", GMatrix(2, 0, 0, 2, 50, 50), GMatrix(0.5, 0, 0, 0.5, -25, -25)},
        {"identity", GMatrix(), GMatrix()},
        {"singular", GMatrix(1e-20, 0, 0, 1e-20, 0, 0), GMatrix()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GODocument document(pikepdffixtures::PathOf(In("groups.pdf")));
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        GSharedObject<GOPage> page = document.GetPage(0);
        GOContent* content = page->GetContent();
        auto* moved = dynamic_cast<GOElement*>(content->GetAt(4));
        auto* other = dynamic_cast<GOElement*>(content->GetAt(5));
        ASSERT_NE(moved, nullptr);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(moved->GetClipState(), nullptr);
        // The test rests on this: both objects start with one and the same clip, so moving it in
        // place would also move the clip of the other.
        ASSERT_EQ(moved->GetClipState(), other->GetClipState());
        const GOClipPath* shared = FirstClipPathOf(other->GetClipState());
        ASSERT_NE(shared, nullptr);
        {
            // Pushed on top of the document and popped before it, as the stack requires the
            // reverse order. The matrix is needed only while the object is being mapped.
            const GOContextStack::Token matrix = GOContextStack::PushMatrix(c.context);
            moved->MapIntoCurrentContext();
            GOContextStack::Pop(matrix);
        }
        EXPECT_TRUE(moved->GetMatrix().IsNearlyEqual(c.expected));
        const GOClipPath* own = FirstClipPathOf(moved->GetClipState());
        ASSERT_NE(own, nullptr);
        // The clip has a matrix of its own. If only the object moved, it would slide out from
        // under a clip left at the old place.
        EXPECT_TRUE(own->GetMatrix().IsNearlyEqual(c.expected));
        EXPECT_TRUE(other->GetMatrix().IsNearlyEqual(GMatrix()));
        // The other object still has the very same clip path, not an equal copy, and the next
        // check shows that its matrix is untouched.
        EXPECT_EQ(FirstClipPathOf(other->GetClipState()), shared);
        EXPECT_TRUE(shared->GetMatrix().IsNearlyEqual(GMatrix()));
        GOContextStack::Pop(token);
    }
}

} // namespace govplacementtest
