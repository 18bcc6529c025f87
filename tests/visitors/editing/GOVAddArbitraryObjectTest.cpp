// Copied graphics run as action lists over pages pikepdf wrote: pdftoppm renders each output like
// the page with the expected copies drawn independently by reportlab (within 1 % of pixels off by
// more than 24 of 255); the region problems and their records, the source file, the form
// wrapping, the record's versions and the object table in the settings document's repository,
// validation.
#include "visitors/editing/GOVAddArbitraryObject.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace govaddarbitraryobjecttest {

using runlistfixture::Entries;
using Support = GOVAddGraphicElementsAndRepeatSupport;

// Tests compare the result with plain string literals, so the text goes through UTF-8 into a
// std::string, which gtest can also print when a comparison fails.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Answers that one file is open in the host.
class OneOpenFile : public GOVOpenDocumentChecker {
public:
    // Takes the one path that counts as open; the test that uses it installs the object as the
    // global checker and keeps it alive for as long as it is installed.
    explicit OneOpenFile(const GPathName& path) : mPath(path) {}
    // The comparison is between path strings, not files: the same file spelled in another way
    // would count as closed. The test therefore gives the action and this checker the same
    // GPathName.
    bool IsOpen(const GPathName& path) override {
        return path.GetPathString() == mPath.GetPathString();
    }

private:
    GPathName mPath;
};

// Holds what the tests over real PDF files share. One scratch folder serves the whole suite and
// takes both the fixtures and the files the runs write, while the sample documents, the run
// counter and the flags belong to a single test, because gtest builds a new fixture object for
// each.
class AddArbitraryObjectTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // Writing the fixtures starts a Python script, so only the first test that gets here does
        // it; later tests find the folder set.
        if (!sFolder)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/editing/make_copied_graphics_fixtures.py", sFolder);
        // Fixture dereferences this pointer, so a failed write has to end the test here, before
        // any path is built.
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVEditVisitorsStartup());
        RunListTest::SetUp();
    }
    // Undoes SetUp in reverse. The sample documents are closed by hand before the visitors shut
    // down; left alone they would live until the fixture object is destroyed, which gtest does
    // after TearDown.
    void TearDown() override {
        RunListTest::TearDown();
        mSamples.clear();
        GOVEditVisitorsShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    // Inputs, references and outputs all resolve into the same folder, so an output must never be
    // given the name of a fixture that a later case still reads.
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Runs a command that must succeed and returns what it printed. Standard error is merged in,
    // so a failure shows the tool's own message; a caller that parses the text relies on the tool
    // printing nothing else.
    static std::string Shell(const std::string& command) {
        std::string output;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The objects of the fixture's first page, grabbed as a sample; the document stays open for
    // the test.
    GSmartPtr<GOObjectTable> Grab(const std::string& name) {
        mSamples.push_back(std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture(name))));
        GODocument& source = *mSamples.back();
        GSharedObject<GOPage> page = source.GetPage(0);
        GOContent* content = page->GetContent();
        GSmartPtr<GOObjectTable> table(new GOObjectTable);
        GOCloneStrategyDeepClipping strategy(source.GetPDFDoc());
        // Objects are cloned in content order, which keeps their stacking order in the sample.
        // release() ends the unique_ptr's hold on each clone and leaves the object to the table.
        for (int32_t i = 0; i < content->GetCount(); ++i)
            table->Append(content->GetAt(i)->Clone(strategy).release());
        return table;
    }

    // What one run left behind, as the number of instances under each of the action's four
    // records. A run that worked has only added above 0; a region problem shows up in one of the
    // other three.
    struct Outcome {
        int added = 0;
        int margins = 0;
        int region = 0;
        int overlap = 0;
    };

    // The action run over the input and saved to the output (a name of its own when none is
    // given), which qpdf checks.
    Outcome RunAndSave(const GOVAddArbitraryObject& add, const std::string& input,
                       const std::string& named) {
        // The counter starts again with each test, so unnamed outputs of an earlier test are
        // overwritten: two unnamed runs in one test give run-1.pdf and run-2.pdf, and the next
        // test begins at run-1.pdf again. Tests that need their output afterwards pass a name.
        const std::string output =
            named.empty() ? "run-" + std::to_string(++mRuns) + ".pdf" : named;
        // The input is opened anew for each run and saved under another name, so cases that share
        // blank.pdf do not see each other's copies.
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Entries entries;
        runlistfixture::Expand({&add}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Outcome outcome;
        // The records belong to the expanded entry, not to the add object passed in, so the entry
        // is looked up by its type. If there is none, all four counts stay 0.
        if (auto* entry = runlistfixture::EntryOf<GOVAddArbitraryObject>(entries)) {
            outcome.added = Instances(document, entry->GetRecordConfiguration());
            outcome.margins = Instances(document, entry->GetMarginsRecord());
            outcome.region = Instances(document, entry->GetRegionRecord());
            outcome.overlap = Instances(document, entry->GetOverlapRecord());
        }
        // A test can call this several times, so the flags of the previous run go first. They are
        // read from the content objects in memory, before the commit and the save, and cover the
        // first page only.
        mFlags.clear();
        GOContent* content = pages.at(0)->GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i)
            mFlags.push_back(
                (content->GetAt(i)->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) != 0);
        // The content of all pages is committed before Save, so that the file handed to qpdf and
        // pdftoppm holds the result of the run.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // Shell expects exit status 0, so a file that qpdf accepts with warnings (status 3) fails
        // as well.
        Shell("qpdf --check '" + Fixture(output) + "'");
        return outcome;
    }

    // Renders the first page of both files and returns the share of differing pixels, from 0 to 1.
    // At 72 dpi a point is a pixel, so on a page of 400 by 300 points, 120000 pixels, the limit of
    // 0.01 used below allows fewer than 1200.
    static double OffPixels(const std::string& a, const std::string& b) {
        // With -singlefile pdftoppm adds no page number, which makes the name of the image
        // predictable: a.pdf becomes a.pdf-page.ppm. The quotes matter because some outputs have
        // spaces in their names.
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 72 -singlefile '" + Fixture(file) + "' '" + Fixture(file) +
                  "-page'");
        // The two lighter calls keep the largest of the three channel differences per pixel, so a
        // pixel that is off in several channels counts once. Entries 25 to 255 of the histogram
        // are the differences above 24. Images of unequal size stop the script with an error,
        // which Shell reports.
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "r,g,bl=ImageChops.difference(a,b).split()\n"
            "h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
            "print(sum(h[25:])/float(a.size[0]*a.size[1]))\" '" +
            Fixture(a) + "-page.ppm' '" + Fixture(b) + "-page.ppm'");
        // stod throws when the text does not begin with a number, so a script that printed no
        // share cannot pass as a match.
        return std::stod(out);
    }

    // Copies from the sample's lower left placed at (50, 50) of the crop box.
    GOVAddArbitraryObject Placed(const GSmartPtr<GOObjectTable>& sample) {
        // The common starting point of the tests that run the action; each changes only the
        // settings it is about. PublishValues comes after the members are set, and a test that
        // changes members afterwards calls it again before the run.
        GOVAddArbitraryObject add;
        add.mObjects = sample;
        add.mRelativeToObject = 1;
        add.mRelativeToPage = 1;
        add.mLeftMargin = 50;
        add.mBottomMargin = 50;
        add.PublishValues();
        return add;
    }

    // Held through pointers, so a document keeps its address when a further Grab makes the vector
    // grow.
    std::vector<std::unique_ptr<GODocument>> mSamples;
    int mRuns = 0;
    // Per object of the first page's content after the run: whether it carries the last-added
    // mark.
    std::vector<bool> mFlags;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> AddArbitraryObjectTest::sFolder;

// Each case starts from the same placement, changes a few settings and is checked twice: by the
// number of objects added and by comparing the rendered page with a reference drawn without the
// action. The count catches copies that are hidden or doubled in place, which the picture alone
// would not show.
TEST_F(AddArbitraryObjectTest, CopiesRenderLikeTheirIndependentDrawings) {
    const struct {
        const char* name;
        const char* sample;
        const char* input;
        std::function<void(GOVAddArbitraryObject&)> set;
        const char* reference;
        // Counts objects, not copies. The sample from paths.pdf has two objects, so one copy adds
        // 2, while the same copy wrapped into a form adds 1.
        int added;
    } kCases[] = {
        {"path pair", "paths.pdf", "blank.pdf", [](GOVAddArbitraryObject&) {}, "ref-paths.pdf", 2},
        {"single image", "image.pdf", "blank.pdf", [](GOVAddArbitraryObject&) {}, "ref-image.pdf",
         1},
        {"grid of four", "paths.pdf", "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             // Two across and two up make four copies of two objects each, hence 8.
             a.mHorizontal.repeatType = Support::kFixedNumber;
             a.mHorizontal.fixedNumber = 2;
             a.mVertical.repeatType = Support::kFixedNumber;
             a.mVertical.fixedNumber = 2;
         },
         "ref-paths-grid.pdf", 8},
        // The upper right copy touches the ignore region (250, 150)-(260, 160).
        {"grid with ignore region", "paths.pdf", "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             a.mHorizontal.repeatType = Support::kFixedNumber;
             a.mHorizontal.fixedNumber = 2;
             a.mVertical.repeatType = Support::kFixedNumber;
             a.mVertical.fixedNumber = 2;
             // The ignore margins are measured inwards from the page edges. On a page of 400 by
             // 300 the right edge of the region lies at 400 - 140 = 260 and the top at 300 - 140 =
             // 160. One of the four copies drops out, which leaves 3 * 2 = 6 objects.
             a.mUseIgnoreRegion = true;
             a.mIgnoreLeftMargin = 250;
             a.mIgnoreRightMargin = 140;
             a.mIgnoreBottomMargin = 150;
             a.mIgnoreTopMargin = 140;
         },
         "ref-paths-gap.pdf", 6},
        {"turned and scaled", "paths.pdf", "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             // The scale is a percentage, with 100 leaving the size alone, so this sample comes
             // out turned and half as large again.
             a.mDegrees = 90;
             a.mScale = 150;
         },
         "ref-paths-turned.pdf", 2},
        // Placed and shown upright in the turned page's displayed orientation.
        {"rotated page", "paths.pdf", "rotated.pdf", [](GOVAddArbitraryObject&) {}, "ref-paths.pdf",
         2},
        // Margins and objects in user units of 2: half of everything in page space.
        {"user unit 2", "paths.pdf", "unit2.pdf", [](GOVAddArbitraryObject&) {},
         "ref-paths-unit2.pdf", 2},
        // The left margin measured to the block's centre.
        {"margin to the centre", "paths.pdf", "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             // The block is 130 wide, so with its centre at 100 it begins at 100 - 65 = 35, where
             // a margin to its edge would have put it at 100.
             a.mLeftMargin = 100;
             a.mUseCenterForMarginHorizontal = true;
         },
         "ref-paths-centre.pdf", 2},
        // The pair wrapped into one form: one copy.
        {"as one form", "paths.pdf", "blank.pdf",
         [](GOVAddArbitraryObject& a) { a.mEnsurePasteAsXObject = true; }, "ref-paths.pdf", 1},
        {"from the source file", nullptr, "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             // No sample is grabbed here. The objects come from the file the other cases grab
             // from, so the result must match the same reference as the plain path pair.
             a.mGraphicsSource = GOVAddArbitraryObject::kSourceFile;
             // Fixture is a static member, which lets the lambda call it without capturing the
             // test.
             a.mSourceFilePath = pikepdffixtures::PathOf(Fixture("paths.pdf"));
         },
         "ref-paths.pdf", 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddArbitraryObject add = Placed(c.sample ? Grab(c.sample) : GSmartPtr<GOObjectTable>());
        c.set(add);
        // Placed has already published the values from before c.set, so the case's own changes
        // need a second call.
        add.PublishValues();
        GString why;
        EXPECT_TRUE(add.Validate(why)) << Text(why);
        const std::string output = std::string("copied-") + c.name + ".pdf";
        const Outcome outcome = RunAndSave(add, c.input, output);
        EXPECT_EQ(outcome.added, c.added);
        // The counts cannot be negative, so a sum of 0 means that none of the three problems was
        // recorded.
        EXPECT_EQ(outcome.margins + outcome.region + outcome.overlap, 0);
        EXPECT_LT(OffPixels(output, c.reference), 0.01);
    }
}

// Copies go behind the page content or in front of it.
TEST_F(AddArbitraryObjectTest, CopiesGoInFrontOrBehind) {
    for (const bool foreground : {true, false}) {
        SCOPED_TRACE(foreground);
        GOVAddArbitraryObject add = Placed(Grab("paths.pdf"));
        add.mForeground = foreground;
        add.PublishValues();
        // The input is the page the sample came from. It holds two objects of its own, so the
        // content has four after the run, and only the flags tell the copies from the originals.
        EXPECT_EQ(RunAndSave(add, "paths.pdf", "").added, 2);
        // Content is painted in list order: objects at the end lie in front. Foreground copies are
        // therefore the last two entries, background copies the first two.
        const std::vector<bool> expected = foreground ? std::vector<bool>{false, false, true, true}
                                                      : std::vector<bool>{true, true, false, false};
        EXPECT_EQ(mFlags, expected);
    }
}

TEST_F(AddArbitraryObjectTest, RegionProblemsAreReportedPerPageAndAddNothing) {
    const struct {
        const char* name;
        const char* input;
        std::function<void(GOVAddArbitraryObject&)> set;
        // Expected instances of the margins, region and overlap records. Each case sets exactly
        // one of them to 1, so a problem filed under the wrong record fails too.
        int margins;
        int region;
        int overlap;
    } kCases[] = {
        // A crop box 300 wide cannot take margins of 200 on either side.
        {"margins too large", "crop300.pdf",
         [](GOVAddArbitraryObject& a) {
             a.mLeftMargin = 200;
             a.mRightMargin = 200;
         },
         1, 0, 0},
        {"ignore margins too large", "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             // The page is 300 high, so 200 from the bottom and 200 from the top cross over. This
             // is recorded under margins, like crossing page margins, and not under region.
             a.mUseIgnoreRegion = true;
             a.mIgnoreBottomMargin = 200;
             a.mIgnoreTopMargin = 200;
         },
         1, 0, 0},
        // Filling a region 100 wide with a block 130 wide.
        {"region too small", "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             // The page is 400 wide, so a left margin of 300 leaves the 100 that cannot hold even
             // one block.
             a.mLeftMargin = 300;
             a.mHorizontal.repeatType = Support::kFillRegion;
         },
         0, 1, 0},
        // Distributing at the greatest distance over 150: one copy leaves room for a second,
        // which would overlap.
        {"overlap at maximum distance", "blank.pdf",
         [](GOVAddArbitraryObject& a) {
             // The region is 400 - 250 = 150 wide and one block takes 130 of it. A second copy
             // pushed to the far end would begin 20 after the first and cover 110 of it.
             a.mLeftMargin = 250;
             a.mHorizontal.repeatType = Support::kFillRegion;
             a.mHorizontal.distribute = true;
             a.mHorizontal.distanceType = Support::kMaximumDistance;
         },
         0, 0, 1},
        // Every copy touches the ignore region.
        {"all copies ignored", "blank.pdf",
         [](GOVAddArbitraryObject& a) { a.mUseIgnoreRegion = true; }, 0, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddArbitraryObject add = Placed(Grab("paths.pdf"));
        c.set(add);
        add.PublishValues();
        const Outcome outcome = RunAndSave(add, c.input, "");
        EXPECT_EQ(outcome.added, 0);
        EXPECT_EQ(outcome.margins, c.margins);
        EXPECT_EQ(outcome.region, c.region);
        EXPECT_EQ(outcome.overlap, c.overlap);
        // These inputs have no content of their own, so an empty list confirms that the page
        // itself was left alone, beyond what the record counts say.
        EXPECT_TRUE(mFlags.empty());
    }
}

// Three sources that cannot be used, in two groups: a missing file and a file that is no PDF are
// passed over in silence, while a file open in the host ends the run with an exception.
TEST_F(AddArbitraryObjectTest, SourceFiles) {
    GOVAddArbitraryObject add = Placed(GSmartPtr<GOObjectTable>());
    add.mGraphicsSource = GOVAddArbitraryObject::kSourceFile;
    // A file that does not exist gives nothing to add and nothing to report.
    add.mSourceFilePath = pikepdffixtures::PathOf(Fixture("no-such-file.pdf"));
    add.PublishValues();
    const Outcome missing = RunAndSave(add, "blank.pdf", "");
    EXPECT_EQ(missing.added + missing.margins + missing.region + missing.overlap, 0);
    EXPECT_TRUE(mFlags.empty());

    // A file the host has open stops the run.
    const GPathName source = pikepdffixtures::PathOf(Fixture("paths.pdf"));
    add.mSourceFilePath = source;
    add.PublishValues();
    // The checker lives on the stack and is installed as a plain pointer, so it has to be taken
    // out again before this function returns.
    OneOpenFile checker(source);
    GOVOpenDocumentChecker::SetInstance(&checker);
    try {
        RunAndSave(add, "blank.pdf", "");
        // ADD_FAILURE records the failure but does not return, so the test still reaches the line
        // that removes the checker.
        ADD_FAILURE() << "the run went on";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 4311468);
    }
    // Left in place, the pointer would dangle after this test, and the next run that asks whether
    // a file is open would use it.
    GOVOpenDocumentChecker::SetInstance(nullptr);

    // A file that is no PDF document gives nothing to add.
    std::FILE* junk = std::fopen(Fixture("junk.pdf").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    // The text starts with a PDF header but has no objects, cross-reference table or trailer, so a
    // look at the first bytes is not enough to turn it down.
    std::fputs("%PDF-1.4\nnot a document\n", junk);
    // Closing flushes the buffered text, so the action finds the whole file on disk.
    std::fclose(junk);
    add.mSourceFilePath = pikepdffixtures::PathOf(Fixture("junk.pdf"));
    add.PublishValues();
    const Outcome junkOutcome = RunAndSave(add, "blank.pdf", "");
    EXPECT_EQ(junkOutcome.added + junkOutcome.margins + junkOutcome.region, 0);
    EXPECT_TRUE(mFlags.empty());
}

// A single image or form is placed as it is; anything else is wrapped into one form first.
TEST_F(AddArbitraryObjectTest, OnlySeveralObjectsAreWrappedIntoAForm) {
    const struct {
        const char* sample;
        bool wrapped;
    } kCases[] = {{"image.pdf", false}, {"paths.pdf", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sample);
        GODocument document(pikepdffixtures::PathOf(Fixture("blank.pdf")));
        GOVAddArbitraryObject add = Placed(Grab(c.sample));
        add.mEnsurePasteAsXObject = true;
        // PrepareRun is called directly here and not through a run list, so the test makes the
        // target document current itself and takes it off the stack with the same token
        // afterwards.
        const GOContextStack::Token scope = GOContextStack::SetCurrentDocument(&document);
        add.PrepareRun();
        GOContextStack::Pop(scope);
        ASSERT_FALSE(add.GetRunObjects().IsNull());
        // Both cases must end with a single object, so the count cannot tell them apart; the type
        // of that object does.
        ASSERT_EQ(add.GetRunObjects()->GetCount(), 1);
        GOObject* only = add.GetRunObjects()->GetAt(0);
        if (c.wrapped)
            EXPECT_NE(dynamic_cast<GOForm*>(only), nullptr);
        else
            EXPECT_NE(dynamic_cast<GOImage*>(only), nullptr);
        // The sample itself is left as it was.
        EXPECT_EQ(add.mObjects->GetCount(), c.wrapped ? 2 : 1);
        // Closes what PrepareRun began. It comes after the last use of the prepared object, which
        // belongs to the run.
        add.FinishRun();
    }
}

// Needs neither fixtures nor outside tools, so it is a plain TEST that starts and shuts down the
// library itself.
TEST(AddArbitraryObjectSettingsTest, RecordsListTheVersionsTheirSettingsNeed) {
    ASSERT_TRUE(GOVLibraryStartup());
    const GADoc doc(GAMakeInMemoryDocument());
    const struct {
        const char* name;
        std::function<void(GOVAddArbitraryObject&)> set;
        // Version 1 is in every list, and each group of settings adds its number only when it is
        // used: 2 another page box, 3 the scale, 4 page scaling switched off, 5 margins,
        // repetition or an ignore region, 6 the form, 7 centre margins, 8 a source file.
        GTable<int32_t> versions;
    } kCases[] = {
        {"defaults", [](GOVAddArbitraryObject&) {}, {1}},
        {"media box", [](GOVAddArbitraryObject& a) { a.mPageBox = GOPage::kMediaBox; }, {1, 2}},
        {"scale", [](GOVAddArbitraryObject& a) { a.mScale = 50; }, {1, 3}},
        {"scale nearly 100", [](GOVAddArbitraryObject& a) { a.mScale = 100.000001; }, {1}},
        {"no page scaling", [](GOVAddArbitraryObject& a) { a.mUsePageScaling = false; }, {1, 4}},
        // Margins that are one offset need no version 5.
        {"offset",
         [](GOVAddArbitraryObject& a) {
             // A left margin of 10 with a right one of -10 moves both edges by the same amount and
             // keeps the width, which the left value alone can express.
             a.mLeftMargin = 10;
             a.mRightMargin = -10;
         },
         {1}},
        {"margins", [](GOVAddArbitraryObject& a) { a.mLeftMargin = 10; }, {1, 5}},
        {"repeat",
         [](GOVAddArbitraryObject& a) { a.mVertical.repeatType = Support::kFillRegion; },
         {1, 5}},
        {"form", [](GOVAddArbitraryObject& a) { a.mEnsurePasteAsXObject = true; }, {1, 6}},
        {"centre", [](GOVAddArbitraryObject& a) { a.mUseCenterForMarginVertical = true; }, {1, 7}},
        {"source file and box",
         [](GOVAddArbitraryObject& a) {
             // Several groups at once: the source file brings 8, the trim box 2 and the ignore
             // region 5. The list is expected in ascending order.
             a.mGraphicsSource = GOVAddArbitraryObject::kSourceFile;
             a.mSourceFilePath = GPathName("/tmp/source.pdf");
             a.mPageBox = GOPage::kTrimBox;
             a.mUseIgnoreRegion = true;
         },
         {1, 2, 5, 8}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddArbitraryObject add;
        c.set(add);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        add.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        // ASSERT, because the loop below indexes both tables up to this count.
        ASSERT_EQ(versions.GetCount(), c.versions.GetCount());
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            EXPECT_EQ(versions[i], c.versions[i]) << i;
        // What the record holds reads back, whatever the reader held before.
        GOVAddArbitraryObject read;
        // Values unlike the defaults, so that a setting missing from the record must be reset and
        // not merely skipped. In the first case the record holds no scale, and the 3 has to turn
        // back into 100.
        read.mLeftMargin = 77;
        read.mRightMargin = 77;
        read.mScale = 3;
        read.mGraphicsSource = GOVAddArbitraryObject::kSourceFile;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mPageBox, add.mPageBox);
        // A scale within 1.6e-5 of 100 is not stored.
        EXPECT_NEAR(read.mScale, add.mScale, 1.6e-5);
        EXPECT_EQ(read.mUsePageScaling, add.mUsePageScaling);
        EXPECT_DOUBLE_EQ(read.mLeftMargin, add.mLeftMargin);
        EXPECT_DOUBLE_EQ(read.mRightMargin, add.mRightMargin);
        EXPECT_EQ(read.mVertical.repeatType, add.mVertical.repeatType);
        EXPECT_EQ(read.mEnsurePasteAsXObject, add.mEnsurePasteAsXObject);
        EXPECT_EQ(read.mUseCenterForMarginVertical, add.mUseCenterForMarginVertical);
        EXPECT_EQ(read.mGraphicsSource, add.mGraphicsSource);
        EXPECT_EQ(Text(read.mSourceFilePath.GetPathString()),
                  Text(add.mSourceFilePath.GetPathString()));
        EXPECT_TRUE(read.mObjects.IsNull());
    }

    // Below version 5 the right and top margins are read from the left and bottom ones.
    const GOTaggedRecord legacy(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // The record lists versions 1 and 4 but not 5, so its right margin of 30 is passed over. The
    // right margin becomes the negated left one, -10, and the top margin, which is not stored at
    // all, the negated bottom one, -4: a pure offset again.
    legacy.WriteDouble(GOVAddArbitraryObject::kLeftMarginTag, 10);
    legacy.WriteDouble(GOVAddArbitraryObject::kBottomMarginTag, 4);
    legacy.WriteDouble(GOVAddArbitraryObject::kRightMarginTag, 30);
    legacy.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1, 4});
    GOVAddArbitraryObject read;
    ASSERT_TRUE(read.ReadSettings(legacy));
    EXPECT_DOUBLE_EQ(read.mRightMargin, -10);
    EXPECT_DOUBLE_EQ(read.mTopMargin, -4);
    GOVLibraryShutdown();
}

// The grabbed sample travels through the settings document's object repository.
TEST_F(AddArbitraryObjectTest, TheSampleTravelsThroughTheRepository) {
    GODocument document(pikepdffixtures::PathOf(Fixture("blank.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GOVAddArbitraryObject written = Placed(Grab("paths.pdf"));
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    // The repository has to be attached before WriteSettings. The objects themselves go there, and
    // the record keeps only the key under which they can be found.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    GBuffer key;
    ASSERT_TRUE(record.ReadString(GOVAddArbitraryObject::kObjectsTag, key));
    // rfind with position 0 can match only at the start, so this tests the prefix. The string is
    // built from data and length and does not depend on a terminating zero.
    EXPECT_EQ(std::string(key.Data(), size_t(key.Length())).rfind("2013__", 0), 0u);
    GOVAddArbitraryObject read;
    ASSERT_TRUE(read.ReadSettings(record));
    ASSERT_FALSE(read.mObjects.IsNull());
    EXPECT_EQ(read.mObjects->GetCount(), 2);
    // Written again under the same key.
    written.WriteSettings(record);
    GBuffer again;
    ASSERT_TRUE(record.ReadString(GOVAddArbitraryObject::kObjectsTag, again));
    // An equal key shows that saving unchanged settings again does not pile up new entries under
    // new names.
    EXPECT_TRUE(again == key);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.mObjects->GetCount(), 2);
    // Without a sample the tag goes.
    written.mObjects = GSmartPtr<GOObjectTable>();
    written.WriteSettings(record);
    EXPECT_FALSE(record.Has(GOVAddArbitraryObject::kObjectsTag));
    ASSERT_TRUE(read.ReadSettings(record));
    // The reader still held the two objects from the read before, so this also shows that a
    // missing tag clears an old sample.
    EXPECT_TRUE(read.mObjects.IsNull());
}

TEST(AddArbitraryObjectSettingsTest, ValidationNamesAndSettings) {
    ASSERT_TRUE(GOVLibraryStartup());
    // The table is empty but not null, and the valid case below passes with it: validation asks
    // whether there is a sample, not whether it holds anything.
    const GSmartPtr<GOObjectTable> sample(new GOObjectTable);
    const struct {
        const char* name;
        std::function<void(GOVAddArbitraryObject&)> set;
        // The message expected from Validate, where an empty text stands for settings that pass.
        // The %1 is still in the text, so filling in the line is left to whoever shows it.
        const char* message;
    } kCases[] = {
        {"no sample", [](GOVAddArbitraryObject& a) { a.mObjects = GSmartPtr<GOObjectTable>(); },
         "Line %1: No sample was grabbed"},
        {"no source file",
         [](GOVAddArbitraryObject& a) { a.mGraphicsSource = GOVAddArbitraryObject::kSourceFile; },
         "Line %1: No source file specified"},
        {"different corners",
         [](GOVAddArbitraryObject& a) {
             a.mHorizontal.repeatType = Support::kFixedNumber;
             // The action here has default settings, not those of Placed, so changing only the
             // object's corner makes it differ from the page's. The repetition is set as well
             // because the message concerns multiple copies.
             a.mRelativeToObject = 2;
         },
         "Line %1: When adding multiple copies, the same corner should be used to position the "
         "graphic elements in the region."},
        {"no distance between centres",
         [](GOVAddArbitraryObject& a) {
             a.mVertical.repeatType = Support::kFillRegion;
             a.mVertical.betweenType = Support::kBetweenCenters;
             a.mVertical.distance = 0;
         },
         "Line %1: When adding multiple copies, the distance between centers should be larger "
         "than 0."},
        {"valid", [](GOVAddArbitraryObject&) {}, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddArbitraryObject add;
        add.mObjects = sample;
        c.set(add);
        GString why;
        EXPECT_EQ(add.Validate(why), std::string(c.message).empty());
        if (!std::string(c.message).empty()) {
            EXPECT_EQ(Text(why), c.message);
        }
    }
    GOVAddArbitraryObject add;
    GString text;
    add.GetName(text);
    EXPECT_EQ(Text(text), "Add copied graphics");
    add.GetDescription(text);
    EXPECT_EQ(Text(text), "Add copied graphics");
    EXPECT_EQ(add.GetVersion(), 8);
    EXPECT_EQ(add.GetFlags(), 0x0C01F080u);
    EXPECT_EQ(add.OperandCount(), 1);

    // Settings of their own type are taken; one of another type leaves the member.
    add.SetSetting(GBuffer("Scale"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(50)));
    // Degrees is held as a double, so this int32_t value is of the wrong type and is not
    // converted: the member is still 0 after LoadSettings, not 45.
    add.SetSetting(GBuffer("Degrees"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(45)));
    add.SetSetting(
        GBuffer("GraphicsSource"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOVAddArbitraryObject::GraphicsSource>(
            GOVAddArbitraryObject::kSourceFile)));
    add.SetSetting(
        GBuffer("Objects"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GSmartPtr<GOObjectTable>>(sample)));
    // SetSetting only hands the values over; the members are checked after this call has applied
    // them.
    add.LoadSettings();
    EXPECT_DOUBLE_EQ(add.mScale, 50);
    EXPECT_DOUBLE_EQ(add.mDegrees, 0);
    EXPECT_EQ(add.mGraphicsSource, GOVAddArbitraryObject::kSourceFile);
    EXPECT_EQ(add.mObjects.Get(), sample.Get());
    // A clone shares the sample.
    std::unique_ptr<GOVisitorBase> clone(add.Clone());
    // The pointers are compared, not the contents, so a deep copy would fail. The cast to a
    // reference throws std::bad_cast if the clone were of another type.
    EXPECT_EQ(dynamic_cast<GOVAddArbitraryObject&>(*clone).mObjects.Get(), sample.Get());
    GOVLibraryShutdown();
}

} // namespace govaddarbitraryobjecttest
