// The device-parameter checks and removals over files pikepdf wrote: what each object-type
// variant reports and removes, the rewrite of the page tree's graphics-state dictionaries as
// qpdf reads them afterwards, renders that stay the same, and the records that rebuild the
// variant from the id.
#include "visitors/output/GOVChangeRemoveBG.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVChangeRemoveUCR.h"
#include "visitors/output/GOVChangeSmoothness.h"
#include "visitors/output/GOVCheckBlackGeneration.h"
#include "visitors/output/GOVCheckHalftone.h"
#include "visitors/output/GOVCheckUnderColorRemoval.h"
#include "visitors/output/GOVPageTreeWalk.h"
#include "visitors/output/GOVSelectBlackGeneration.h"
#include "visitors/output/GOVSelectHalftone.h"
#include "visitors/output/GOVSelectTransfer.h"
#include "visitors/output/GOVSelectUnderColorRemoval.h"

#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govdeviceparameterstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

using outputtestsupport::Slurp;

// Both fixture folders are static and shared by the tests of this suite. The tests also save their
// output files and rendered pages into them, beside the fixtures, so an output name must not
// repeat a fixture's name, and a later step can read back what an earlier one saved.
class DeviceParametersTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The null pointer is the sign that the fixtures have yet to be written, so the Python
        // scripts run for the first test and later tests reuse the folders. A fatal failure while
        // writing returns from SetUp before the base class is set up.
        if (!sPress) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_press_fixtures.py", sPress));
        }
        if (!sDevice) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_device_parameter_fixtures.py", sDevice));
        }
        // Press and Device dereference these pointers without a check, so a test body must not
        // start while either is null.
        ASSERT_TRUE(sPress && sDevice);
        RunListTest::SetUp();
    }
    // Emptying the pointers destroys the folders at the end of the suite instead of at program
    // exit. It also restores the state SetUp tests for, so a repeated run in one process writes
    // fresh fixtures.
    static void TearDownTestSuite() {
        sPress.reset();
        sDevice.reset();
    }
    static std::string Press(const std::string& name) { return sPress->Path(name); }
    static std::string Device(const std::string& name) { return sDevice->Path(name); }

    // Standard error is joined to the returned text, so a test that compares the whole output also
    // fails on a stray warning. A non-zero exit is recorded but does not stop the caller. The name
    // hides the Run of the base class, which is why the run-list calls below are qualified with
    // RunListTest.
    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // What one run recorded: the instances on each page in page order, those that belong to no
    // page, the message id, and the string id of the ObjectType constant, which stays 0 when the
    // record has no such constant.
    struct Outcome {
        std::vector<int> pages;
        int document = 0;
        int32_t message = 0;
        int32_t objectType = 0;
    };

    // Runs the action behind a select-all over every page and out of the document; with an
    // output path, commits the pages and saves the document there.
    Outcome RunAction(const GOVisitorBase& action, const std::string& input,
                      const std::string& output = std::string()) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        // The selects are kept out of the log, so the instances counted below come from the action
        // alone.
        for (const auto& entry : entries)
            entry->SetSeverity(entry->GetKind() == GOVisitorBase::kSelect
                                   ? GrDefaultLogging::kDoNotLog
                                   : GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        // The entry taken as the action is the last but one of a longer list and the second of a
        // list of two: four entries give index 2, three or two give index 1. With fewer than two
        // entries, at() throws instead of reading past the end.
        GOVisitorBase* run = entries.at(entries.size() > 2 ? entries.size() - 2 : 1).get();
        // The document is selected while it is left, and the Pop below undoes this push. Leaving
        // comes after the pages have run and before the instances are counted, so whatever the
        // action reports for the document as a whole is in the total.
        document.PushSelection(true);
        {
            const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
            run->LeaveDocument(&document);
            GOContextStack::Pop(token);
        }
        document.Pop();
        // The configuration is asked of the entry that ran, not of the action the caller passed
        // in. If there is none, the test is marked failed and the outcome returns with an empty
        // page list, before anything is saved.
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        if (!configuration) {
            ADD_FAILURE() << "no record configuration";
            return outcome;
        }
        outcome.pages = PageInstances(document, configuration);
        // Instances outside the pages are found by subtraction: with 5 in all and pages of 4, 0
        // and 0, one is left for the document.
        int total = Instances(document, configuration);
        for (int count : outcome.pages)
            total -= count;
        outcome.document = total;
        outcome.message = configuration->GetContext()->GetMessageID();
        const GrValue* type = configuration->GetConstants()->GetValue(GName("ObjectType"));
        // The cast gives null both for a missing constant and for one of another value type, and
        // objectType then keeps its 0. The tests expect that 0 from the variants that are not
        // limited to an object type.
        if (const auto* id = dynamic_cast<const GrValueStringID*>(type))
            outcome.objectType = id->GetID();
        // Page contents are committed before the save, since edits still held by the page objects
        // would otherwise be absent from the file that is checked afterwards. The save goes to the
        // output path, so the input fixture keeps its bytes for the next case of a loop.
        if (!output.empty()) {
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        return outcome;
    }

    // What the select picks of the page's content objects, in content order.
    static std::vector<bool> PicksOf(const std::string& file, int32_t pageIndex,
                                     GOVSelect& select) {
        return outputtestsupport::PicksOnPage(file, pageIndex, select);
    }

    // The fixed file passes qpdf and renders as the input does (pdftoppm prints with none of
    // the parameters removed).
    void ExpectCheckedAndRenderedAlike(const std::string& input, const std::string& output) {
        // Run expects exit code 0, and qpdf ends with another code for warnings as well as for
        // errors, so a file that qpdf can read but complains about fails here too.
        Run("qpdf --check '" + output + "'");
        // pdftoppm adds the page number and the extension to the given prefix, so page 1 of the
        // input ends up in a file named after the output with -before-1.ppm behind it. The loop
        // below reads three such pages, so this helper suits inputs of three pages.
        Run("pdftoppm -r 36 '" + input + "' '" + output + "-before'");
        Run("pdftoppm -r 36 '" + output + "' '" + output + "-after'");
        for (const char* page : {"-1.ppm", "-2.ppm", "-3.ppm"}) {
            SCOPED_TRACE(page);
            const std::string before = Slurp(output + "-before" + page);
            // Two empty strings would compare equal, so the first image must have bytes before the
            // comparison means anything. A failure here leaves this helper only, and the calling
            // test goes on with its next case.
            ASSERT_FALSE(before.empty());
            // Comparing inside EXPECT_TRUE keeps the raw image bytes out of the failure message,
            // where EXPECT_EQ would print them.
            EXPECT_TRUE(before == Slurp(output + "-after" + page));
        }
    }

    static std::unique_ptr<scratch::ScratchFolder> sPress;
    static std::unique_ptr<scratch::ScratchFolder> sDevice;
};

std::unique_ptr<scratch::ScratchFolder> DeviceParametersTest::sPress;
std::unique_ptr<scratch::ScratchFolder> DeviceParametersTest::sDevice;

using Maker = std::function<GOVisitorBase*(int32_t)>;

// The string ids expected in a record's ObjectType constant: the first for variant 1, the second
// for variant 2. Variant 0 records none and is expected as 0.
const int32_t kTextOrLineArt = 4309550;
const int32_t kImage = 4309404;

// press.pdf, page 1: a plain square, then a square, text, an inline image and a shading, all
// four with black generation, a halftone, undercolour removal and transfer functions.
TEST_F(DeviceParametersTest, ChecksReportTheObjectsOfTheirVariant) {
    // The first message belongs to variant 0 and the second is shared by variants 1 and 2, which
    // differ in their object type alone. That is why the loop checks both values.
    struct Case {
        const char* name;
        Maker make;
        int32_t messages[2];
    };
    const Case cases[] = {
        {"black generation",
         [](int32_t v) { return new GOVCheckBlackGeneration(v); },
         {4301136, 4301106}},
        {"halftone", [](int32_t v) { return new GOVCheckHalftone(v); }, {4301134, 4301102}},
        {"undercolour removal",
         [](int32_t v) { return new GOVCheckUnderColorRemoval(v); },
         {4301138, 4301110}},
    };
    // Indexed by variant. Variant 0 counts the square, the text, the inline image and the shading;
    // variant 1 counts the square and the text; variant 2 counts the image. The shading belongs to
    // neither narrow variant, so 2 and 1 do not add up to 4.
    const std::vector<int> expected[] = {{4, 0, 0}, {2, 0, 0}, {1, 0, 0}};
    const int32_t objectTypes[] = {0, kTextOrLineArt, kImage};
    for (const Case& c : cases)
        for (int32_t variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(variant));
            std::unique_ptr<GOVisitorBase> check(c.make(variant));
            const Outcome outcome = RunAction(*check, Press("press.pdf"));
            EXPECT_EQ(outcome.pages, expected[variant]);
            EXPECT_EQ(outcome.message, c.messages[variant == 0 ? 0 : 1]);
            EXPECT_EQ(outcome.objectType, objectTypes[variant]);
        }
}

// transfers.pdf, page 2: a square whose soft mask's group paints with BG, UCR and a halftone.
TEST_F(DeviceParametersTest, OnlyTheHalftoneCheckLeavesSoftMasksOut) {
    // All three checks use variant 0, so the different count on page 2 cannot come from a limit on
    // object types.
    GOVCheckBlackGeneration blackGeneration(0);
    GOVCheckUnderColorRemoval removal(0);
    GOVCheckHalftone halftone(0);
    EXPECT_EQ(RunAction(blackGeneration, Device("transfers.pdf")).pages, (std::vector<int>{0, 1}));
    EXPECT_EQ(RunAction(removal, Device("transfers.pdf")).pages, (std::vector<int>{0, 1}));
    EXPECT_EQ(RunAction(halftone, Device("transfers.pdf")).pages, (std::vector<int>{0, 0}));
}

// Each removal starts from the untouched press.pdf, saves its result, and is then judged from the
// saved file: by a select over page 1, by qpdf and by the rendered pages.
TEST_F(DeviceParametersTest, RemovalsTakeTheirVariantsFunctionsAndRenderTheSame) {
    struct Case {
        const char* name;
        Maker make;
        std::function<GOVSelect*(int32_t)> select;
        int32_t messages[2];
    };
    const Case cases[] = {
        {"black generation",
         [](int32_t v) { return new GOVChangeRemoveBG(v); },
         [](int32_t v) { return new GOVSelectBlackGeneration(v); },
         {4301137, 4301108}},
        {"undercolour removal",
         [](int32_t v) { return new GOVChangeRemoveUCR(v); },
         [](int32_t v) { return new GOVSelectUnderColorRemoval(v); },
         {4301139, 4301112}},
    };
    // These counts and the table of kept functions complete each other. Of the four objects with a
    // function, variant 0 takes 4 and keeps 0, variant 1 takes 2 and keeps 2, and variant 2 takes
    // 1 and keeps 3. The first entry of each kept list is the plain square, which has no function
    // to begin with.
    const std::vector<int> expected[] = {{4, 0, 0}, {2, 0, 0}, {1, 0, 0}};
    // What keeps its function afterwards.
    const std::vector<bool> kept[] = {{false, false, false, false, false},
                                      {false, false, false, true, true},
                                      {false, true, true, false, true}};
    const int32_t objectTypes[] = {0, kTextOrLineArt, kImage};
    for (const Case& c : cases)
        for (int32_t variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(variant));
            std::unique_ptr<GOVisitorBase> fix(c.make(variant));
            // The name depends on the variant alone, so the undercolour cases overwrite the files
            // of the black-generation cases. This works because each file is fully judged within
            // its own pass of the loop.
            const std::string output = Press("removed-" + std::to_string(variant) + ".pdf");
            const Outcome outcome = RunAction(*fix, Press("press.pdf"), output);
            EXPECT_EQ(outcome.pages, expected[variant]);
            EXPECT_EQ(outcome.message, c.messages[variant == 0 ? 0 : 1]);
            EXPECT_EQ(outcome.objectType, objectTypes[variant]);
            // The select is built with variant 0 whatever the removal's variant was, so it also
            // sees the functions left on objects the removal had to pass over.
            std::unique_ptr<GOVSelect> remaining(c.select(0));
            EXPECT_EQ(PicksOf(output, 0, *remaining), kept[variant]);
            ExpectCheckedAndRenderedAlike(Press("press.pdf"), output);
        }
}

TEST_F(DeviceParametersTest, TransferRemovalTakesElementFunctionsByVariant) {
    struct Case {
        int32_t variant;
        std::vector<int> pages;
        int32_t message;
        int32_t objectType;
        std::vector<bool> kept;
    };
    // On press.pdf the first variant and the last two take the same four objects, so the message
    // id is what tells them apart here. The text and image variants share a message and differ in
    // the object type.
    const Case cases[] = {
        {GOVChangeRemoveTR::kPaintingElements, {4, 0, 0}, 4301133, 0, {0, 0, 0, 0, 0}},
        {GOVChangeRemoveTR::kTextAndLineArt, {2, 0, 0}, 4301100, kTextOrLineArt, {0, 0, 0, 1, 1}},
        {GOVChangeRemoveTR::kImages, {1, 0, 0}, 4301100, kImage, {0, 1, 1, 0, 1}},
        {GOVChangeRemoveTR::kAllTransfers, {4, 0, 0}, 4309957, 0, {0, 0, 0, 0, 0}},
        {GOVChangeRemoveTR::kNonDefaultTransfers, {4, 0, 0}, 4309958, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        GOVChangeRemoveTR fix(c.variant);
        const std::string output = Press("transfer-" + std::to_string(c.variant) + ".pdf");
        const Outcome outcome = RunAction(fix, Press("press.pdf"), output);
        EXPECT_EQ(outcome.pages, c.pages);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.objectType, c.objectType);
        GOVSelectTransfer remaining(GOVSelectTransfer::kAllTransfers);
        const std::vector<bool> picks = PicksOf(output, 0, remaining);
        EXPECT_EQ(picks, std::vector<bool>(c.kept.begin(), c.kept.end()));
        ExpectCheckedAndRenderedAlike(Press("press.pdf"), output);
    }
}

// halftones.pdf ends with a form drawn under a TR state and a square under it: only the
// variants of all transfer functions take the form itself.
TEST_F(DeviceParametersTest, OnlyTheAllTransfersVariantsTakeAFormsTransferFunctions) {
    // The counts are kept in the order of the variants below. No output path is given, so each run
    // reads the unchanged fixture. The first count has only a lower bound, and the test rests on
    // the difference of exactly one, which is the form.
    std::vector<int> counts;
    for (int32_t variant : {GOVChangeRemoveTR::kPaintingElements, GOVChangeRemoveTR::kAllTransfers,
                            GOVChangeRemoveTR::kNonDefaultTransfers}) {
        GOVChangeRemoveTR fix(variant);
        const std::vector<int> pages = RunAction(fix, Press("halftones.pdf")).pages;
        ASSERT_EQ(pages.size(), 1u);
        counts.push_back(pages[0]);
    }
    EXPECT_GE(counts[0], 1);
    EXPECT_EQ(counts[1], counts[0] + 1);
    EXPECT_EQ(counts[2], counts[1]);
}

// transfers.pdf, page 1: TF holds a TR function and TR2 /Default, TD only TR2 /Default, TT a
// TR2 function; a shading pattern's state has TR; typed states with TR hang under JT, Parent
// and a trap-network appearance's P, and one more under that appearance's Q.
TEST_F(DeviceParametersTest, AllTransfersVariantsRewriteThePageTreesStates) {
    const std::string probe = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/visitors/output/transfer_probe.py";
    // The fixture is probed first, so that the lines expected after the rewrite have a known
    // start. An entry that is a name is printed with its value and a function by its key alone; a
    // dash stands for a state with no transfer entry left. The text is compared as a whole, so the
    // order of the lines counts.
    EXPECT_EQ(Run(probe + " '" + Device("transfers.pdf") + "'"),
              "Resources.ExtGState.TF /TR /TR2=/Default\n"
              "Resources.ExtGState.TD /TR2=/Default\n"
              "Resources.ExtGState.TT /TR2\n"
              "Resources.Pattern.SP.ExtGState /TR=/Identity\n"
              "Resources.Properties.MC0.JT /TR=/Identity\n"
              "Resources.XObject.Fm0.Parent /TR=/Identity\n"
              "Annots.0.AP.N.P /TR=/Identity\n"
              "Annots.0.AP.N.Q /TR=/Identity\n");
    // The states under JT, Parent and P keep their TR because the walk does not go through those
    // keys, while the one under Q is reached and emptied. None of the four holds a /Default, so
    // the same lines hold for both cases.
    const char* kUnfollowed = "Resources.Properties.MC0.JT /TR=/Identity\n"
                              "Resources.XObject.Fm0.Parent /TR=/Identity\n"
                              "Annots.0.AP.N.P /TR=/Identity\n"
                              "Annots.0.AP.N.Q -\n";
    struct Case {
        bool keepDefault;
        std::string expected;
    };
    // With keepDefault, TF loses its TR but keeps TR2 /Default, and TD stays whole. The function
    // in TT and the /Identity of the pattern's state go in both cases.
    const Case cases[] = {
        {false, std::string("Resources.ExtGState.TF -\n"
                            "Resources.ExtGState.TD -\n"
                            "Resources.ExtGState.TT -\n"
                            "Resources.Pattern.SP.ExtGState -\n") +
                    kUnfollowed},
        {true, std::string("Resources.ExtGState.TF /TR2=/Default\n"
                           "Resources.ExtGState.TD /TR2=/Default\n"
                           "Resources.ExtGState.TT -\n"
                           "Resources.Pattern.SP.ExtGState -\n") +
                   kUnfollowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepDefault);
        const std::string output = Device(c.keepDefault ? "states-4.pdf" : "states-3.pdf");
        {
            GODocument document(pikepdffixtures::PathOf(Device("transfers.pdf")));
            EXPECT_TRUE(
                GOVChangeRemoveTR::RemoveTransfersInPageTree(document.GetPDFDoc(), c.keepDefault));
            // A second pass finds nothing left to remove.
            EXPECT_FALSE(
                GOVChangeRemoveTR::RemoveTransfersInPageTree(document.GetPDFDoc(), c.keepDefault));
            // The question is put with true in both cases, because after the keepDefault rewrite
            // the /Default entries are still there by design and must not count.
            EXPECT_FALSE(GOVSelectTransfer::HasTransferInPageTree(document.GetPDFDoc(), true));
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Run("qpdf --check '" + output + "'");
        EXPECT_EQ(Run(probe + " '" + output + "'"), c.expected);
    }
}

TEST_F(DeviceParametersTest, TheDocumentRewriteReportsOnceAndOnlyForTheAllTransfersVariants) {
    struct Case {
        int32_t variant;
        int document;
    };
    // Pairs of variant and expected document instances. Variants 3 and 4 change several
    // dictionaries, yet the rewrite is reported as one instance.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        GOVChangeRemoveTR fix(c.variant);
        const std::string output = Device("transfers-" + std::to_string(c.variant) + ".pdf");
        const Outcome outcome = RunAction(fix, Device("transfers.pdf"), output);
        // The squares under TF and TT and the shading-pattern fill carry transfer functions;
        // a TR2 /Default counts as one too.
        EXPECT_EQ(outcome.document, c.document);
        Run("qpdf --check '" + output + "'");
    }
    // Nothing left to remove: no instance at the end.
    GOVChangeRemoveTR again(GOVChangeRemoveTR::kAllTransfers);
    // This reads the file the loop above saved for variant 3, so it depends on both the order of
    // the steps and the output name.
    EXPECT_EQ(RunAction(again, Device("transfers-3.pdf")).document, 0);
    // Without transfer functions anywhere the walk reports nothing.
    GOVChangeRemoveTR plain(GOVChangeRemoveTR::kAllTransfers);
    EXPECT_EQ(RunAction(plain, Device("intents.pdf")).document, 0);
}

// smoothness.pdf: squares under SM 0.5 filled with SP (its state SM 0.02, twice), with SE (SM
// 0.5) and with SQ (no state), then a plain square without SM.
TEST_F(DeviceParametersTest, SmoothnessReplacesShadingPatternsAndCountsTheirUsers) {
    const std::string probe = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/visitors/output/smoothness_probe.py";
    const std::string input = Device("smoothness.pdf");
    const std::string output = Device("smoothness-fixed.pdf");
    std::istringstream before(Run(probe + " '" + input + "'"));
    std::vector<std::string> patterns;
    for (std::string line; std::getline(before, line);)
        patterns.push_back(line);
    // One line for each use of a pattern: two for SP, then SE and SQ. The text before the blank
    // identifies the pattern and the text after it is the smoothness, with a dash for a pattern
    // without a state.
    ASSERT_EQ(patterns.size(), 4u);
    EXPECT_EQ(patterns[0], patterns[1]);
    EXPECT_EQ(patterns[0].substr(patterns[0].find(' ')), " 0.02");

    GOVChangeSmoothness fix(0.5);
    // The two users of the replaced pattern and the plain square; the pattern adds nothing.
    EXPECT_EQ(RunAction(fix, input, output).pages, std::vector<int>{3});
    Run("qpdf --check '" + output + "'");
    std::istringstream after(Run(probe + " '" + output + "'"));
    std::vector<std::string> fixed;
    for (std::string line; std::getline(after, line);)
        fixed.push_back(line);
    ASSERT_EQ(fixed.size(), 4u);
    // Both users of SP take one new pattern; SE and SQ stay as they were.
    EXPECT_EQ(fixed[0], fixed[1]);
    EXPECT_EQ(fixed[0].substr(fixed[0].find(' ')), " 0.5");
    EXPECT_EQ(fixed[2].substr(fixed[2].find(' ')), " 0.5");
    EXPECT_EQ(fixed[3].substr(fixed[3].find(' ')), " -");
    Run("pdftoppm -r 36 '" + input + "' '" + output + "-before'");
    Run("pdftoppm -r 36 '" + output + "' '" + output + "-after'");
    const std::string rendered = Slurp(output + "-before-1.ppm");
    ASSERT_FALSE(rendered.empty());
    EXPECT_TRUE(rendered == Slurp(output + "-after-1.ppm"));
    // Nothing is left to change.
    GOVChangeSmoothness again(0.5);
    EXPECT_EQ(RunAction(again, output).pages, std::vector<int>{0});
}

TEST_F(DeviceParametersTest, SmoothnessCopiesThePatternInsteadOfEditingIt) {
    // The document is opened here instead of through RunAction, because the pattern's handle has
    // to come from the same document the action works on. It is taken before the run, since
    // afterwards the name SP could lead to the replacement.
    GODocument document(pikepdffixtures::PathOf(Device("smoothness.pdf")));
    const GADict pattern = document.GetPage(0)
                               ->GetPageDict()
                               .GetDict(GName("Resources"))
                               .GetDict(GName("Pattern"))
                               .GetDict(GName("SP"));
    Entries entries;
    GOVChangeSmoothness fix(0.5);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    runlistfixture::Expand({&fix}, entries);
    RunListTest::Run(entries, document);
    const GAObject smoothness = pattern.GetDict(GName("ExtGState")).Get(GName("SM"));
    // The type is checked first because an absent or replaced entry is not a number, and the test
    // must stop before reading it as one.
    ASSERT_EQ(smoothness.GetType(), GAObjectImp::kNumber);
    EXPECT_DOUBLE_EQ(GANumber(smoothness).GetReal(), 0.02);
}

// Two forms of a missing page tree are tried: no Pages key at all, then a Pages entry that is a
// name instead of a dictionary. Both must return false without an exception.
TEST(GOVChangeRemoveTRTest, ACatalogWithoutAPagesDictionaryChangesNothing) {
    GADoc doc(GAMakeInMemoryDocument());
    EXPECT_FALSE(GOVChangeRemoveTR::RemoveTransfersInPageTree(doc, false));
    doc.GetRoot().Put(GName("Pages"), GAName(doc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
    EXPECT_FALSE(GOVChangeRemoveTR::RemoveTransfersInPageTree(doc, true));
    doc.Close();
}

// The dictionary separates the ways to miss: B differs in case, C has the right letters but is a
// string, and D was not put in at all.
TEST(GOVPageTreeWalkTest, IsNameDefaultTakesOnlyTheNameDefault) {
    GADoc doc(GAMakeInMemoryDocument());
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(GName("A"), GAName(doc, GBuffer("Default"), GAObjectImp::kCreateDirect));
    dict.Put(GName("B"), GAName(doc, GBuffer("default"), GAObjectImp::kCreateDirect));
    dict.Put(GName("C"), GAString(doc, GBuffer("Default"), GAObjectImp::kCreateDirect));
    EXPECT_TRUE(IsNameDefault(dict.Get(GName("A"))));
    EXPECT_FALSE(IsNameDefault(dict.Get(GName("B"))));
    EXPECT_FALSE(IsNameDefault(dict.Get(GName("C"))));
    EXPECT_FALSE(IsNameDefault(dict.Get(GName("D"))));
    doc.Close();
}

class DeviceParameterRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

// A stored check holds only its header; reading it rebuilds the select for the id's variant.
TEST_F(DeviceParameterRecordsTest, ReadingACheckRecordRebuildsItsSelectFromTheId) {
    struct Case {
        int32_t id;
        int32_t purpose;
    };
    // Each class has a run of three ids, and the purpose is the distance from the first: 1176 is 2
    // above 1174, and 1173 is 2 above 1171. The id 9999 belongs to no run, and is expected to give
    // a select with purpose -1 instead of no select.
    const Case cases[] = {{1174, 0}, {1175, 1}, {1176, 2}, {1171, 0},
                          {1173, 2}, {1177, 0}, {1178, 1}, {9999, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const GOTaggedRecord record = NewRecord();
        GOVCheckBlackGeneration written(0);
        written.WriteHeader(record);
        // Writing the tag again replaces the id that WriteHeader stored, so one black-generation
        // header can stand in for the records of all three classes.
        record.WriteLong(GOTaggedRecord::kTagID, c.id);
        std::unique_ptr<GOVCheck> read;
        if (c.id >= 1177 && c.id <= 1179)
            read.reset(new GOVCheckUnderColorRemoval(0));
        else if (c.id >= 1171 && c.id <= 1173)
            read.reset(new GOVCheckHalftone(0));
        else
            read.reset(new GOVCheckBlackGeneration(0));
        ASSERT_TRUE(read->ReadHeader(record));
        EXPECT_EQ(read->GetID(), c.id);
        const GOVSelect* select = read->GetSelectVisitor();
        ASSERT_NE(select, nullptr);
        // No case expects -2, so a select of some other class fails the comparison, even for the
        // unknown id whose purpose is -1.
        int32_t purpose = -2;
        if (const auto* bg = dynamic_cast<const GOVSelectBlackGeneration*>(select))
            purpose = bg->GetPurpose();
        else if (const auto* ht = dynamic_cast<const GOVSelectHalftone*>(select))
            purpose = ht->GetPurpose();
        else if (const auto* ucr = dynamic_cast<const GOVSelectUnderColorRemoval*>(select))
            purpose = ucr->GetPurpose();
        EXPECT_EQ(purpose, c.purpose);
        // Only the header is stored.
        EXPECT_FALSE(record.Has(1));
        // A clone carries its own select of the same variant.
        std::unique_ptr<GOVisitorBase> clone(read->Clone());
        const GOVSelect* cloned = dynamic_cast<GOVCheck&>(*clone).GetSelectVisitor();
        ASSERT_NE(cloned, nullptr);
        // The two pointers must differ because the check and its clone are destroyed separately,
        // each with its own select.
        EXPECT_NE(cloned, select);
    }
}

TEST_F(DeviceParameterRecordsTest, ReadingAFixRecordTakesTheVariantOfItsId) {
    struct Case {
        int32_t id;
        int32_t variant;
    };
    // The reader below starts as variant 4, so the first four ids must really change it. The last
    // id, 1028, is not one of this class's, and the 4 expected there is the starting variant left
    // alone.
    const Case cases[] = {{1022, 0}, {1023, 1}, {1024, 2}, {4787, 3}, {4788, 4}, {1028, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const GOTaggedRecord record = NewRecord();
        GOVChangeRemoveTR(0).WriteHeader(record);
        record.WriteLong(GOTaggedRecord::kTagID, c.id);
        GOVChangeRemoveTR read(4);
        ASSERT_TRUE(read.ReadHeader(record));
        EXPECT_EQ(read.GetVariant(), c.variant);
        EXPECT_EQ(std::unique_ptr<GOVChangeRemoveTR>(static_cast<GOVChangeRemoveTR*>(read.Clone()))
                      ->GetVariant(),
                  c.variant);
    }
    // One record serves the three reads that follow, with its id replaced before each. The readers
    // start from variants 2 and 0, so the 1 expected from both has to come from the ids 1029 and
    // 1032.
    const GOTaggedRecord record = NewRecord();
    GOVChangeRemoveBG(0).WriteHeader(record);
    record.WriteLong(GOTaggedRecord::kTagID, 1029);
    GOVChangeRemoveBG bg(2);
    ASSERT_TRUE(bg.ReadHeader(record));
    EXPECT_EQ(bg.GetVariant(), 1);
    record.WriteLong(GOTaggedRecord::kTagID, 1032);
    GOVChangeRemoveUCR ucr(0);
    ASSERT_TRUE(ucr.ReadHeader(record));
    EXPECT_EQ(ucr.GetVariant(), 1);
    // An id outside the class's table leaves the variant.
    GOVChangeRemoveUCR kept(2);
    // 1029 stands for variant 1 in the black-generation class. Had this class accepted it, the
    // variant would have become 1 instead of staying 2.
    record.WriteLong(GOTaggedRecord::kTagID, 1029);
    ASSERT_TRUE(kept.ReadHeader(record));
    EXPECT_EQ(kept.GetVariant(), 2);
}

} // namespace govdeviceparameterstest
