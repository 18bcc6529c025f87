// The selections by press parameters over files pikepdf wrote: which content objects each
// select picks under each of its settings, the document-wide scans of graphics-state
// dictionaries, and the stored records with their version lists.
#include "visitors/output/GOVChangeRemoveNonPDFXHT.h"
#include "visitors/output/GOVSelectBlackGeneration.h"
#include "visitors/output/GOVSelectBlendModes.h"
#include "visitors/output/GOVSelectByTilingPatternSpace.h"
#include "visitors/output/GOVSelectExtGState.h"
#include "visitors/output/GOVSelectHalftone.h"
#include "visitors/output/GOVSelectHalftoneOrigin.h"
#include "visitors/output/GOVSelectHalftonePhase.h"
#include "visitors/output/GOVSelectOPM.h"
#include "visitors/output/GOVSelectTilingPatternContentsFromParent.h"
#include "visitors/output/GOVSelectTransfer.h"
#include "visitors/output/GOVSelectUnderColorRemoval.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpressparameterselectstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Picks = std::vector<bool>;
using outputtestsupport::Slurp;

// The selections are tested against files that a Python script writes into one static folder. The
// first SetUp to find the folder pointer empty makes the files, and the other tests of the suite
// reuse them. A test here must therefore leave the fixture files as they are, or the tests that
// run after it read changed input.
class PressSelectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sFolder) {
            // A fatal assertion inside a helper only returns from that helper. The macro around
            // the call makes SetUp return as well, and GoogleTest then skips the test body, so no
            // test goes on to use a folder that was not filled.
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_press_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
    }
    // Emptying the pointer after the last test, and not at program exit, also lets a repeated run
    // in the same process start from newly written files, since SetUp tests this pointer.
    static void TearDownTestSuite() { sFolder.reset(); }
    // Dereferences the shared folder, so it may be called only once SetUp has passed.
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // What the select picks of the page's content objects, in content order.
    static Picks PicksOf(const std::string& file, int32_t pageIndex, GOVSelect& select) {
        // The page index counts from zero: page 1 of press.pdf is index 0, and the page with the
        // tiling patterns is index 2.
        return outputtestsupport::PicksOnPage(Fixture(file), pageIndex, select);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> PressSelectsTest::sFolder;

// One row of a selection table: the number handed to the select's constructor and one flag per
// content object. Whole vectors are compared, so an object too many or too few on the page fails
// the row even where the other flags agree.
struct GroupCase {
    int32_t purpose;
    Picks expected;
};

// Page 1 holds, in order: a plain square, a square, text, an inline image and a shading; the
// last four all carry black generation, a halftone, undercolour removal and transfer.
const GroupCase kGroupCases[] = {
    {0, {false, true, true, true, true}},
    {1, {false, true, true, false, false}},
    {2, {false, false, false, true, false}},
    {3, {false, false, false, false, false}},
};

// One table serves three selects because the same four objects carry all three parameters. Group 1
// takes the square and the text, group 2 the inline image, and only group 0 also takes the
// shading. The value 3 is no group here and must select nothing.
TEST_F(PressSelectsTest, BlackGenerationHalftoneAndUndercolourRemovalSelectByGroup) {
    for (const GroupCase& c : kGroupCases) {
        SCOPED_TRACE(c.purpose);
        GOVSelectBlackGeneration blackGeneration(c.purpose);
        EXPECT_EQ(PicksOf("press.pdf", 0, blackGeneration), c.expected);
        GOVSelectHalftone halftone(c.purpose);
        EXPECT_EQ(PicksOf("press.pdf", 0, halftone), c.expected);
        GOVSelectUnderColorRemoval removal(c.purpose);
        EXPECT_EQ(PicksOf("press.pdf", 0, removal), c.expected);
    }
}

TEST_F(PressSelectsTest, TransferSelectsByGroupAndItsDocumentGroupsTakeEveryElement) {
    // The shared table does not fit, because 3 and 4 are valid for transfers: asked object by
    // object, these document groups pick the same four objects as group 0. The first value without
    // a meaning is 5, which picks nothing.
    const GroupCase cases[] = {
        {0, {false, true, true, true, true}},    {1, {false, true, true, false, false}},
        {2, {false, false, false, true, false}}, {3, {false, true, true, true, true}},
        {4, {false, true, true, true, true}},    {5, {false, false, false, false, false}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.purpose);
        GOVSelectTransfer select(c.purpose);
        EXPECT_EQ(PicksOf("press.pdf", 0, select), c.expected);
    }
}

TEST_F(PressSelectsTest, HalftonePhaseSelectsByKindAndIgnoresAZeroPhase) {
    // The row for kEverything is the sum of the text and the image rows. The square is missing
    // from it, as from the kPaths row, because a phase of zero counts as no phase, and the shading
    // is not picked under any value.
    const GroupCase cases[] = {
        {GOVSelectHalftonePhase::kPaths, {false, false, false, false, false}},
        {GOVSelectHalftonePhase::kText, {false, false, true, false, false}},
        {GOVSelectHalftonePhase::kImages, {false, false, false, true, false}},
        {GOVSelectHalftonePhase::kEverything, {false, false, true, true, false}},
        {1, {false, false, false, false, false}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.purpose);
        GOVSelectHalftonePhase select(c.purpose);
        EXPECT_EQ(PicksOf("press.pdf", 0, select), c.expected);
    }
}

// The graphics-state dictionaries reachable from the page tree, used or not.
TEST_F(PressSelectsTest, DocumentScansFindTransferAndPhaseInReachableStates) {
    QZV_NEED_TOOLS("qpdf");
    // The unused states hold what the fixture says, as qpdf reads them.
    std::string json;
    ASSERT_EQ(shellcommand::RunCommand(
                  "qpdf --json=2 --json-key=qpdf '" + Fixture("unused.pdf") + "'", &json),
              0);
    // The searched text follows the layout of qpdf's JSON, with one space after the colon. It
    // proves that the entries really are in the file, so the result for unused.pdf that no
    // transfer other than the default exists cannot come from a fixture that lacks TR2 altogether.
    EXPECT_NE(json.find("\"/TR2\": \"/Default\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"/HTP\""), std::string::npos) << json;
    // The expected answers of the three document scans for one file. The first two differ only
    // where each transfer found is the default one: in unused.pdf TR2 is /Default, which counts
    // for the first scan and not for the second.
    struct Case {
        const char* file;
        bool allTransfers;
        bool nonDefaultTransfers;
        bool phase;
    };
    const Case cases[] = {
        {"press.pdf", true, true, true},
        // TR2 /Default and HTP in states no content uses.
        {"unused.pdf", true, false, true},
        {"trapnet.pdf", true, true, false},
        // Only trap-network and printer's-mark appearances are looked at.
        {"widget.pdf", false, false, false},
        // The Kids cycle ends; the page's TR is found.
        {"kidscycle.pdf", true, true, false},
        // Null entries in Kids and Annots are passed over; the trap network's TR is found.
        {"nullentries.pdf", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        // The second argument narrows the scan to transfers other than the default; with false, a
        // /Default entry is enough for a hit.
        EXPECT_EQ(GOVSelectTransfer::HasTransferInPageTree(document.GetPDFDoc(), false),
                  c.allTransfers);
        EXPECT_EQ(GOVSelectTransfer::HasTransferInPageTree(document.GetPDFDoc(), true),
                  c.nonDefaultTransfers);
        EXPECT_EQ(GOVSelectHalftonePhase::HasPhaseInPageTree(document.GetPDFDoc()), c.phase);
        GOVSelectTransfer all(GOVSelectTransfer::kAllTransfers);
        GOVSelectTransfer nonDefault(GOVSelectTransfer::kNonDefaultTransfers);
        GOVSelectTransfer images(GOVSelectTransfer::kImages);
        GOVSelectHalftonePhase phase(GOVSelectHalftonePhase::kEverything);
        GOVSelectHalftonePhase paths(GOVSelectHalftonePhase::kPaths);
        // On leaving the document, the selects made for a document group must give the same
        // answers as the static scans above.
        EXPECT_EQ(all.SelectOnLeaveDocument(&document), c.allTransfers);
        EXPECT_EQ(nonDefault.SelectOnLeaveDocument(&document), c.nonDefaultTransfers);
        // Groups of objects are decided object by object, so leaving the document selects nothing
        // for them, not even in press.pdf, where the image does carry a transfer function.
        EXPECT_FALSE(images.SelectOnLeaveDocument(&document));
        EXPECT_EQ(phase.SelectOnLeaveDocument(&document), c.phase);
        EXPECT_FALSE(paths.SelectOnLeaveDocument(&document));
    }
}

TEST_F(PressSelectsTest, OverprintModeSelectsWhatOverprintsInTheChosenMode) {
    // The mode is compared only for objects that overprint. Inverting the test for mode 0
    // therefore gives the same picks as asking for mode 1, and the plain first square, which does
    // not overprint, stays out of both. The image is picked even with both paint flags off, so
    // these flags do not govern it, while the text needs the stroke flag.
    struct Case {
        const char* name;
        bool fill;
        bool stroke;
        int32_t mode;
        bool inverted;
        Picks expected;
    };
    // The square overprints in mode 1, the text strokes with overprint in mode 0, the image
    // fills with overprint in mode 0, the shading in mode 1.
    const Case cases[] = {
        {"defaults", true, true, 0, false, {false, false, true, true, false}},
        {"mode 1", true, true, 1, false, {false, true, false, false, true}},
        {"inverted", true, true, 0, true, {false, true, false, false, true}},
        {"fill only", true, false, 0, false, {false, false, false, true, false}},
        {"neither paint", false, false, 0, false, {false, false, false, true, false}},
    };
    // The fill overprint and mode in force per painting operation, as mutool reads them.
    QZV_NEED_TOOLS("mutool");
    std::string trace;
    ASSERT_EQ(shellcommand::RunCommand("mutool trace '" + Fixture("press.pdf") + "' 1", &trace), 0);
    std::vector<std::string> states;
    // The leading space in the search text keeps longer attribute names that end in op from
    // matching. The offsets 5 and 6 are the lengths of the two search texts, so each substr takes
    // the first character of the value: op 1 with opm 0 becomes "10". The loop relies on opm
    // following op within the same element.
    for (size_t at = trace.find(" op=\""); at != std::string::npos;
         at = trace.find(" op=\"", at + 1)) {
        const size_t mode = trace.find(" opm=\"", at);
        states.push_back(trace.substr(at + 5, 1) + trace.substr(mode + 6, 1));
    }
    // The five entries stand for the five objects in content order. The text shows "00" although
    // it overprints, because it does so in its stroke and the trace is read for the fill.
    EXPECT_EQ(states, (std::vector<std::string>{"00", "11", "00", "10", "11"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectOPM select(c.fill, c.stroke, c.mode, c.inverted);
        EXPECT_EQ(PicksOf("press.pdf", 0, select), c.expected);
    }
}

TEST_F(PressSelectsTest, BlendModesSelectByTheChosenList) {
    // An object without a blend mode counts as Normal. For the array [Foo Normal] the known second
    // name does not help, so it is not standard, and names are compared with their case, which
    // makes multiply a different name from Multiply.
    GOVSelectBlendModes standard(false);
    // No blend mode, Multiply, [Foo Normal], Normal, multiply.
    EXPECT_EQ(PicksOf("press.pdf", 0, standard), (Picks{true, true, false, true, false}));
    GOVSelectBlendModes nonStandard(true);
    // The other switch value gives the exact complement on this page: each object falls under one
    // of the two and none under both.
    EXPECT_EQ(PicksOf("press.pdf", 0, nonStandard), (Picks{false, false, true, false, true}));

    // Each mode is a boolean setting of its own. All are set first, with only index 1 true, and
    // LoadSettings then turns them into the list of chosen modes. The picks show that index 1 is
    // Normal: the object with Normal and the one without a mode stay, and Multiply drops out.
    GOVSelectBlendModes onlyNormal(false);
    for (int32_t i = 0; i < GOVSelectBlendModes::kBlendModeCount; ++i)
        onlyNormal.SetSetting(GBuffer(GOVSelectBlendModes::BlendModeKey(i)),
                              GSharedObject<GValueImp>(new GConcreteValueImp<bool>(i == 1)));
    onlyNormal.LoadSettings();
    ASSERT_EQ(onlyNormal.GetChosenModes().GetCount(), 1);
    EXPECT_EQ(PicksOf("press.pdf", 0, onlyNormal), (Picks{true, false, false, true, false}));
}

TEST_F(PressSelectsTest, HalftoneOriginSelectsByPresenceAndByPointOnThePage) {
    // Method 0 asks for the presence of an origin, 1 for its absence, and 2 compares it with the
    // point x, y. For method 2, predicate 1 means equal and 0 means different, while a value such
    // as 5 selects nothing. An object without an origin is picked by neither comparison: under
    // "differs" only the image at (5, 15) is left. On page 2 the corner of the media box is taken
    // off first, so (10, 20) less (5, 5) is compared as (5, 15).
    struct Case {
        const char* name;
        int32_t page;
        int32_t method;
        int32_t predicate;
        double x;
        double y;
        Picks expected;
    };
    // On page 1 the square's origin is (10, 20) and the image's (5, 15); page 2's media box
    // starts at (5, 5) and its square's origin is (10, 20).
    const Case cases[] = {
        {"has origin", 0, 0, 0, 0, 0, {false, true, false, true, false}},
        {"has none", 0, 1, 0, 0, 0, {true, false, true, false, true}},
        {"equal", 0, 2, 1, 10, 20, {false, true, false, false, false}},
        {"equal within tolerance", 0, 2, 1, 10.00001, 20, {false, true, false, false, false}},
        {"differs", 0, 2, 0, 10, 20, {false, false, false, true, false}},
        {"other predicate", 0, 2, 5, 10, 20, {false, false, false, false, false}},
        {"from the media box corner", 1, 2, 1, 5, 15, {true}},
        {"not from the page origin", 1, 2, 1, 10, 20, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectHalftoneOrigin select(c.method, c.predicate, c.x, c.y,
                                       GOVSelectHalftoneOrigin::kPageSpace);
        EXPECT_EQ(PicksOf("press.pdf", c.page, select), c.expected);
    }
    // The square has exactly this origin, but it lies on the page and not in a form, so the form
    // space finds nothing to measure from and selects nothing.
    GOVSelectHalftoneOrigin noForm(2, 1, 10, 20, GOVSelectHalftoneOrigin::kFormSpace);
    EXPECT_EQ(PicksOf("press.pdf", 0, noForm), (Picks{false, false, false, false, false}));
}

// In page space the select works alone. In form space it needs one selection that marks the form,
// and the level change of 1 shows that this operand still lies on the stack beneath the new
// result. The expansion therefore adds a roll and a removal of the top entry after the select,
// which leaves the result alone on the stack. The order of the three entries matters, as a removal
// without the roll would drop the result.
TEST(GOVSelectHalftoneOriginTest, TheFormModeConsumesTheSelectionThatMarksTheForm) {
    GOVSelectHalftoneOrigin page(2, 1, 0, 0, GOVSelectHalftoneOrigin::kPageSpace);
    GOVSelectHalftoneOrigin form(2, 1, 0, 0, GOVSelectHalftoneOrigin::kFormSpace);
    EXPECT_EQ(page.OperandCount(), 0);
    EXPECT_EQ(form.OperandCount(), 1);
    EXPECT_EQ(form.StackLevelChange(), 1);
    GTable<GOVisitorBase*> list;
    form.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_NE(dynamic_cast<GOVSelectHalftoneOrigin*>(list[0]), nullptr);
    EXPECT_NE(dynamic_cast<GOVSelectOperatorRoll*>(list[1]), nullptr);
    auto* remove = dynamic_cast<GOVSelectOperator*>(list[2]);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->GetCode(), GOVSelectOperator::kRemoveTop);
    // The expansion fills the table with raw pointers that belong to the caller, so the test
    // deletes them itself.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
    GTable<GOVisitorBase*> single;
    page.ExpandInto(single);
    EXPECT_EQ(single.GetCount(), 1);
    for (int32_t i = 0; i < single.GetCount(); ++i)
        delete single[i];
}

// The select takes settings of the exact type only. Predicate is stored as int32_t and loads,
// while the coordinate HTOX is refused when it comes as an int32_t of 3, although the number
// itself would fit.
TEST(GOVSelectHalftoneOriginTest, LoadingAMissingOrMistypedValueRaises) {
    GOVSelectHalftoneOrigin select;
    select.SetSetting(GBuffer("Predicate"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    EXPECT_NO_THROW(select.LoadSettings());
    select.SetSetting(GBuffer("HTOX"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    try {
        select.LoadSettings();
        // Reached only when LoadSettings returns normally, so a load that raises nothing is
        // reported as a failure.
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GOVSelectHalftoneOrigin::kBadSettings);
    }
}

TEST_F(PressSelectsTest, TilingPatternSpaceSelectsByPaintAndPatternKind) {
    // An object must pass both the flag of its paint and the flag of its pattern's kind. In the
    // order of the array, index 1 is the stroke, 2 the image, 3 the coloured and 4 the uncoloured
    // pattern. Turning off coloured patterns thus drops the stroke and the image mask together,
    // and only the uncoloured fill is left. The gray image uses no pattern and is not picked in
    // any row.
    struct Case {
        const char* name;
        bool flags[5];
        Picks expected;
    };
    // An uncoloured pattern fill, a coloured pattern stroke over a red fill, an image mask in
    // the coloured pattern, a gray image.
    const Case cases[] = {
        {"defaults", {true, true, true, true, true}, {true, true, true, false}},
        {"no uncoloured", {true, true, true, true, false}, {false, true, true, false}},
        {"no stroke", {true, false, true, true, true}, {true, false, true, false}},
        {"no image", {true, true, false, true, true}, {true, true, false, false}},
        {"no coloured", {true, true, true, false, true}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectByTilingPatternSpace select(c.flags[0], c.flags[1], c.flags[2], c.flags[3],
                                             c.flags[4]);
        EXPECT_EQ(PicksOf("press.pdf", 2, select), c.expected);
    }
    // Neither shadings nor plain paints are tiling patterns.
    GOVSelectByTilingPatternSpace defaults(true, true, true, true, true);
    EXPECT_EQ(PicksOf("press.pdf", 0, defaults), (Picks{false, false, false, false, false}));
}

// The objects on this page are not inside a pattern cell, so there is no parent to take a
// selection from and the constructor's action decides for all of them: 1 selects and 0 deselects.
// The operand count of 1 means that a selection must already be on the stack when this select
// runs.
TEST_F(PressSelectsTest, PatternContentsSelectionOutsidePatternsFollowsTheAction) {
    GOVSelectTilingPatternContentsFromParent select(1);
    EXPECT_EQ(select.OperandCount(), 1);
    EXPECT_EQ(PicksOf("press.pdf", 2, select), (Picks{true, true, true, true}));
    GOVSelectTilingPatternContentsFromParent deselect(0);
    EXPECT_EQ(PicksOf("press.pdf", 2, deselect), (Picks{false, false, false, false}));
}

// The halftone file holds, in order, squares with: no halftone; an unnamed type 1; a type 6; a
// named type 1; a type 5 whose spot component has a transfer function; the same without it; a
// type 5 with a type 6 component; a phase (0 4); then a form and a square under a TR state.
TEST_F(PressSelectsTest, GraphicsStateSelectionAppliesTheHalftoneTransferAndPhaseRules) {
    // The type 5 halftone whose spot component has a transfer function passes the rule, and the
    // same one without it is picked, as are the type 6, the named type 1 and the type 5 with a
    // type 6 component. The values 0 and 4 are none of the three named rules and select nothing.
    const GroupCase cases[] = {
        {GOVSelectExtGState::kHalftoneRule,
         {false, false, true, true, false, true, true, false, false, false}},
        {GOVSelectExtGState::kTransferFunctions,
         {false, false, false, false, false, false, false, false, false, true}},
        {GOVSelectExtGState::kHalftonePhase,
         {false, false, false, false, false, false, false, true, false, false}},
        {0, {false, false, false, false, false, false, false, false, false, false}},
        {4, {false, false, false, false, false, false, false, false, false, false}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.purpose);
        GOVSelectExtGState select(c.purpose);
        EXPECT_EQ(PicksOf("halftones.pdf", 0, select), c.expected);
    }
}

// Supplies the run list helpers under a suite name of its own. The shared folder of the selection
// tests belongs to another class, so the test below makes its own.
class HalftoneRemovalTest : public runlistfixture::RunListTest {
protected:
};

// Runs the removal over a page, saves the result and judges it in three ways: qpdf accepts the
// file, the rendering is unchanged to the byte, and the rule that picked the halftones finds
// nothing when the saved file is opened again.
TEST_F(HalftoneRemovalTest, ForbiddenHalftonesGoAndThePageRendersTheSame) {
    QZV_NEED_TOOLS("qpdf", "pdftoppm");
    // Local to the test because the fixed file is written into it next to the input.
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/visitors/output/make_press_fixtures.py", folder));
    const std::string input = folder->Path("halftones.pdf");
    const std::string output = folder->Path("halftones-fixed.pdf");
    GOVChangeRemoveNonPDFXHT fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    runlistfixture::Entries entries;
    std::vector<GSharedObject<GOPage>> pages;
    {
        // The inner scope ends the life of the document before the saved file is checked, rendered
        // and opened again.
        GODocument document(pikepdffixtures::PathOf(input));
        runlistfixture::Expand({&fix}, entries);
        Run(entries, document, pages);
        auto* run = runlistfixture::EntryOf<GOVChangeRemoveNonPDFXHT>(entries);
        ASSERT_NE(run, nullptr);
        // The type 6, the named one and the two failing type 5 halftones.
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), (std::vector<int>{4}));
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4309941);
        // The removal changes the content objects in memory. Without this step the page would keep
        // its old content stream, and the saved file would still hold the forbidden halftones.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The vector is declared outside the scope and would otherwise keep its page references
        // beyond the life of the document.
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    std::string log;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &log), 0) << log;
    for (const std::string& file : {input, output})
        ASSERT_EQ(
            shellcommand::RunCommand("pdftoppm -r 36 '" + file + "' '" + file + "-page'", &log), 0);
    const std::string before = Slurp(input + "-page-1.ppm");
    // Without this check two missing images would both read as empty and compare as equal.
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == Slurp(output + "-page-1.ppm"));
    // What stays is what the rule accepts: no halftone selects any more.
    GODocument fixed(pikepdffixtures::PathOf(output));
    GOContent* content = fixed.GetPage(0)->GetContent();
    ASSERT_NE(content, nullptr);
    GOVSelectExtGState rule(GOVSelectExtGState::kHalftoneRule);
    for (int32_t i = 0; i < content->GetCount(); ++i) {
        SCOPED_TRACE(i);
        GOContentObject* object = content->GetAt(i);
        // The pushed false is the starting selection, and Process puts the result of the rule on
        // top of it, which IsSelected then reads. The two Pops take off the result and the pushed
        // value, so the object's stack ends as deep as it began.
        object->PushSelection(false);
        GOVSelect& base = rule;
        object->Process(base);
        EXPECT_FALSE(object->IsSelected());
        object->Pop();
        object->Pop();
    }
}

// Records written to an in-memory document and read back.
class PressRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(PressRecordsTest, OverprintModeRecordsCarryTheVersionOlderReadersKnow) {
    // The version follows from what a reader must understand. Both paints without inversion need
    // only version 1, inversion needs 2, and leaving out one of the paints needs 3, with or
    // without inversion, as the last row shows.
    struct Case {
        bool fill;
        bool stroke;
        bool inverted;
        int32_t version;
    };
    const Case cases[] = {{true, true, false, 1},
                          {true, true, true, 2},
                          {true, false, false, 3},
                          {false, true, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVSelectOPM written(c.fill, c.stroke, 1, c.inverted);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), std::vector<int32_t>{c.version});
        // Starts with both paints off and mode 0, so the paints that are on and the mode 1 checked
        // below can only come from the record.
        GOVSelectOPM read(false, false, 0, false);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetSelectFill(), c.fill);
        EXPECT_EQ(read.GetSelectStroke(), c.stroke);
        EXPECT_EQ(read.GetOverprintMode(), 1);
        EXPECT_EQ(read.GetSelectIfNotEqual(), c.inverted);
    }
    // A first-version record knows no inversion and no paints.
    const GOTaggedRecord old = NewRecord();
    // The record carries tags for inversion and fill, yet its version list holds only 1, so both
    // tags must be ignored. The reading select starts with the opposite values, which shows that
    // reading resets them to both paints and no inversion and does not just leave them alone.
    old.WriteLong(GOVSelectOPM::kOPMStateTag, 1);
    old.WriteBool(GOVSelectOPM::kSelectIfNotEqualTag, true);
    old.WriteBool(GOVSelectOPM::kSelectFillTag, false);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVSelectOPM read(false, false, 0, true);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_TRUE(read.GetSelectFill());
    EXPECT_TRUE(read.GetSelectStroke());
    EXPECT_FALSE(read.GetSelectIfNotEqual());
    EXPECT_EQ(read.GetOverprintMode(), 1);
}

TEST_F(PressRecordsTest, BlendModeRecordsListOnlyAChangedChoice) {
    // With all modes chosen, the list is not stored and the record stays at version 1. A reader
    // that finds no list takes the full set, and the switch comes back as 1 even though the
    // reading select was made with false.
    GOVSelectBlendModes full(true);
    const GOTaggedRecord fullRecord = NewRecord();
    full.WriteHeader(fullRecord);
    full.WriteSettings(fullRecord);
    EXPECT_FALSE(fullRecord.Has(GOVSelectBlendModes::kBlendModesTag));
    EXPECT_EQ(Versions(fullRecord), std::vector<int32_t>{1});
    GOVSelectBlendModes readFull(false);
    ASSERT_TRUE(readFull.ReadSettings(fullRecord));
    EXPECT_EQ(readFull.GetSwitch(), 1);
    EXPECT_EQ(readFull.GetChosenModes().GetCount(), GOVSelectBlendModes::kBlendModeCount);

    GOVSelectBlendModes fewer(false);
    fewer.SetSetting(GBuffer("BlendScreen"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    fewer.LoadSettings();
    const GOTaggedRecord fewerRecord = NewRecord();
    fewer.WriteSettings(fewerRecord);
    EXPECT_EQ(Versions(fewerRecord), std::vector<int32_t>{2});
    GAObject list;
    ASSERT_TRUE(fewerRecord.Get(GOVSelectBlendModes::kBlendModesTag, list));
    ASSERT_EQ(list.GetType(), GAObjectImp::kArray);
    // Leaving out Screen makes the choice differ from the full set, so the remaining 16 modes are
    // written out. The check of index 3, counted from zero, also pins their order.
    EXPECT_EQ(GAArray(list).GetCount(), 16);
    EXPECT_TRUE(GAString(GAArray(list).Get(3)).GetBytes() == GBuffer("Overlay"));

    // A list element that gives no text ends the list.
    const GOTaggedRecord damaged = NewRecord();
    const GAArray names(mDoc, GAObjectImp::kCreateDirect);
    names.Append(damaged.MakeString(GBuffer("Normal")));
    // The number stands between two valid names: Normal before it is kept, and Screen after it is
    // lost, since reading stops here and does not skip to the next name.
    names.Append(damaged.MakeLong(3));
    names.Append(damaged.MakeString(GBuffer("Screen")));
    damaged.Set(GOVSelectBlendModes::kBlendModesTag, names);
    damaged.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    GOVSelectBlendModes read(true);
    ASSERT_TRUE(read.ReadSettings(damaged));
    ASSERT_EQ(read.GetChosenModes().GetCount(), 1);
    EXPECT_TRUE(read.GetChosenModes()[0] == GBuffer("Normal"));
    // The reading select was made with true and the record holds no switch, so the 0 shows that a
    // missing switch is read as 0 and does not keep the earlier value.
    EXPECT_EQ(read.GetSwitch(), 0);
}

TEST_F(PressRecordsTest, TransferRecordsKeepTheSecondVersionForNonDefaultTransfersOnly) {
    // Covers each valid purpose. Only 4, the transfers other than the default, needs version 2; a
    // record with 0 to 3 stays at version 1.
    for (int32_t purpose = 0; purpose <= 4; ++purpose) {
        SCOPED_TRACE(purpose);
        GOVSelectTransfer written(purpose);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), std::vector<int32_t>{purpose == 4 ? 2 : 1});
        GOVSelectTransfer read(0);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPurpose(), purpose);
    }
}

TEST_F(PressRecordsTest, PurposeSelectsAndTheOriginSelectReadWhatTheyWrite) {
    const GOTaggedRecord record = NewRecord();
    GOVSelectHalftonePhase(GOVSelectHalftonePhase::kText).WriteSettings(record);
    GOVSelectHalftonePhase phase(GOVSelectHalftonePhase::kEverything);
    ASSERT_TRUE(phase.ReadSettings(record));
    EXPECT_EQ(phase.GetPurpose(), GOVSelectHalftonePhase::kText);
    GOVSelectBlackGeneration blackGeneration(2);
    // The purpose is read as an int32_t. A double is ignored without an exception and the 2 from
    // the constructor stays, unlike in the halftone origin select, which raises on a wrong type.
    blackGeneration.SetSetting(GBuffer("Purpose"),
                               GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.0)));
    blackGeneration.LoadSettings();
    EXPECT_EQ(blackGeneration.GetPurpose(), 2);

    const GOTaggedRecord origin = NewRecord();
    // The last argument chooses form space, and that choice has to survive the record: the select
    // read back, made with defaults, must consume a selection. Both coordinates are exact in
    // binary, which is why they can be compared directly.
    GOVSelectHalftoneOrigin(2, 1, 10.5, -3, 1).WriteSettings(origin);
    double x = 0;
    double y = 0;
    EXPECT_TRUE(origin.ReadDoublePair(GOVSelectHalftoneOrigin::kOriginTag, x, y));
    EXPECT_EQ(x, 10.5);
    EXPECT_EQ(y, -3);
    GOVSelectHalftoneOrigin read;
    ASSERT_TRUE(read.ReadSettings(origin));
    EXPECT_EQ(read.ConsumesSelection(), 1);

    const GOTaggedRecord tiling = NewRecord();
    GOVSelectByTilingPatternSpace(true, false, true, false, true).WriteSettings(tiling);
    // This select writes no version list, so its settings must be readable without one.
    EXPECT_FALSE(tiling.Has(GOTaggedRecord::kTagVersions));
    // Starts as true, so the false checked below can only have come from the record.
    bool stroke = true;
    EXPECT_TRUE(tiling.ReadBool(GOVSelectByTilingPatternSpace::kSelectStrokeTag, stroke));
    EXPECT_FALSE(stroke);
}

} // namespace govpressparameterselectstest
