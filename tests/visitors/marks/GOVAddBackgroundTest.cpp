// Backgrounds added by action lists over a page pikepdf wrote (make_background_fixtures.py):
// the outputs pass qpdf --check and pdftoppm renders them at 150 dpi like the pages with the
// expected rectangle written in by hand (at most 1 % of pixels off by more than 24 of 255); the
// measuring visitor, the record and its defaults, expansion and registration.
#include "visitors/marks/GOVAddBackground.h"
#include "core/memory/GConcreteValueImp.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/marks/GOVGetBackgroundInfo.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govaddbackgroundtest {

using runlistfixture::Entries;

// Gives UTF-8 text that can be compared with a literal.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Three components for the three channels of device RGB, full red and green without blue. It
// differs from the default white, so the background shows in the renderings and the colour gets
// written to records.
GOColorSpec Yellow() {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{1.0, 1.0, 0.0}));
}

// The object kind handed to GOVSelectType to select just the images of the page.
const int32_t kImageKind = 52;

// Works on files in one shared folder. RunAndSave runs actions over an input PDF and writes the
// result beside it, then OffPixels renders two of those files and measures how far they differ.
// Inputs and references come from the Python script, so outputs must not take their names.
class AddBackgroundTest : public runlistfixture::RunListTest {
protected:
    static void SetUpTestSuite() { GOVInstallMarksVisitors(); }
    static void TearDownTestSuite() {
        sFolder.reset();
        GOVRemoveMarksVisitors();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The fixtures are written once and then shared; the tests save their results under other
        // names.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/marks/make_background_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Standard error is merged into the output, so a failing tool's message appears in the test
    // log. EXPECT is used because gtest's ASSERT macros need a function that returns void.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The actions run over the input and saved; the page's object count afterwards and the
    // instances of the background's record.
    std::pair<int32_t, int> RunAndSave(const std::vector<const GOVisitorBase*>& actions,
                                       const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        // Done after Expand, because the expanded entries are what runs, not the actions passed
        // in.
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        int instances = 0;
        // An action list without a background entry counts as 0 instances.
        if (auto* entry = runlistfixture::EntryOf<GOVAddBackground>(entries))
            instances = Instances(document, entry->GetRecordConfiguration());
        const int32_t count = pages[0]->GetContent()->GetCount();
        // The run changed the page object in memory, so its content is committed before Save
        // writes the document.
        pages[0]->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // Shell expects exit code 0, and qpdf returns another code for warnings as well as for
        // errors, so both fail the test.
        Shell("qpdf --check '" + Fixture(output) + "'");
        return {count, instances};
    }

    // Returns the share of pixels, from 0 to 1, whose largest channel difference is above 24. A
    // difference of (3, 30, 0) counts through its 30, as the histogram is summed from index 25;
    // (24, 24, 24) does not count. Pages of unequal size stop the script with an error, which
    // Shell reports.
    static double OffPixels(const std::string& a, const std::string& b) {
        // With -singlefile pdftoppm adds only .ppm to the given root, so page.pdf becomes
        // page.pdf-page.ppm, the name the script is given below.
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 150 -singlefile '" + Fixture(file) + "' '" + Fixture(file) +
                  "-page'");
        // The script sits inside double quotes on the command line, so its own strings must use
        // single quotes.
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "r,g,bl=ImageChops.difference(a,b).split()\n"
            "h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
            "print(sum(h[25:])/float(a.size[0]*a.size[1]))\" '" +
            Fixture(a) + "-page.ppm' '" + Fixture(b) + "-page.ppm'");
        return std::stod(out);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> AddBackgroundTest::sFolder;

TEST_F(AddBackgroundTest, BackgroundsRenderLikeTheirHandWrittenPages) {
    const struct {
        const char* name;
        int32_t boxSize;
        bool imagesOnly;
        const char* reference;
    } kCases[] = {
        {"trim box below everything", GOVAddBackground::kTrimBoxArea, false, "ref-trim.pdf"},
        {"union of everything", GOVAddBackground::kSelectionArea, false, "ref-all.pdf"},
        // The square before the first image stays below the background.
        {"union of the images, before the first", GOVAddBackground::kSelectionArea, true,
         "ref-images.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddBackground add;
        add.mBoxSize = c.boxSize;
        add.mColor = Yellow();
        add.PublishValues();
        // Built for every case but put in the list only for the images case, where it has to come
        // before the background that measures the selection.
        GOVSelectType images{GOObjectKindSet(kImageKind)};
        std::vector<const GOVisitorBase*> actions;
        if (c.imagesOnly)
            actions.push_back(&images);
        actions.push_back(&add);
        // The prefix keeps the result from overwriting its reference: ref-trim.pdf is compared
        // with out-ref-trim.pdf.
        const std::string output = std::string("out-") + c.reference;
        const auto outcome = RunAndSave(actions, "page.pdf", output);
        // The page starts with three elements, as the next test shows, and the background is the
        // fourth.
        EXPECT_EQ(outcome.first, 4);
        EXPECT_EQ(outcome.second, 1);
        EXPECT_LE(OffPixels(output, c.reference), 0.01);
        // The check itself tells a background from none.
        EXPECT_GT(OffPixels(output, "page.pdf"), 0.05);
    }
}

TEST_F(AddBackgroundTest, NothingIsAddedWithoutAnArea) {
    // Each row takes away the area in another way: no selection, a trim box without size, a box
    // size that names no area. The page must keep its 3 elements and no record may be filed.
    const struct {
        const char* name;
        int32_t boxSize;
        const char* input;
        bool clear;
    } kCases[] = {
        {"nothing selected", GOVAddBackground::kSelectionArea, "page.pdf", true},
        {"trim box of no size", GOVAddBackground::kTrimBoxArea, "zero-trim.pdf", false},
        {"box size outside the list", 9, "page.pdf", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddBackground add;
        add.mBoxSize = c.boxSize;
        add.mColor = Yellow();
        add.PublishValues();
        // Needed for the first row because a run starts with everything selected, as the union of
        // everything above relies on.
        GOVSelectOperator clear(GOVSelectOperator::kClear);
        std::vector<const GOVisitorBase*> actions;
        if (c.clear)
            actions.push_back(&clear);
        actions.push_back(&add);
        const auto outcome = RunAndSave(actions, c.input, "unchanged.pdf");
        EXPECT_EQ(outcome.first, 3);
        EXPECT_EQ(outcome.second, 0);
    }
}

TEST_F(AddBackgroundTest, TheMeasureUnitesTheSelectedElements) {
    GODocument document(pikepdffixtures::PathOf(Fixture("page.pdf")));
    GSharedObject<GOPage> page = document.GetPage(0);
    // The measure counts selected elements only, so this pass has to come before it.
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    page->Process(all);
    GOVGetBackgroundInfo info(page.Get());
    page->Process(info);
    const GRectBase<double>& box = info.GetUnion();
    // The union runs from (90, 50) to (240, 140), so it is 150 wide and 90 high.
    EXPECT_NEAR(box.mX0, 90, 1e-6);
    EXPECT_NEAR(box.mY0, 50, 1e-6);
    EXPECT_NEAR(box.mX1, 240, 1e-6);
    EXPECT_NEAR(box.mY1, 140, 1e-6);
    EXPECT_EQ(info.GetFirstTopLevelObject(), page->GetContent()->GetAt(0));
    std::unique_ptr<GOVisitorBase> copy(info.Clone());
    const auto* fresh = dynamic_cast<GOVGetBackgroundInfo*>(copy.get());
    ASSERT_NE(fresh, nullptr);
    // A clone starts unmeasured: it takes over neither the first object nor the union of the
    // visitor it came from.
    EXPECT_EQ(fresh->GetFirstTopLevelObject(), nullptr);
    EXPECT_EQ(fresh->GetUnion().mX1, 0);
}

TEST_F(AddBackgroundTest, RecordsCarryTheBoxAndColourOnlyWhenTheyDiffer) {
    GODocument document(pikepdffixtures::PathOf(Fixture("page.pdf")));
    // Declared before the records that point to it, so it outlives them.
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    // Any value other than the default raises the version to 2, and then both tags are written:
    // the trim box row keeps the default colour and still has both. With defaults alone there is
    // version 1 and neither tag.
    const struct {
        const char* name;
        int32_t boxSize;
        bool yellow;
        int32_t version;
    } kCases[] = {
        {"defaults", 0, false, 1},
        {"trim box", GOVAddBackground::kTrimBoxArea, false, 2},
        {"yellow", 0, true, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddBackground written;
        written.mBoxSize = c.boxSize;
        if (c.yellow)
            written.mColor = Yellow();
        GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                              false);
        record.SetRepository(&repository);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(GOVAddBackground::kBoxSizeTag), c.version == 2);
        EXPECT_EQ(record.Has(GOVisitorIdentity::kMaxID), c.version == 2);
        GOVAddBackground read;
        // Filled with values that no row expects for the box, and with yellow, so the defaults row
        // passes only if ReadSettings sets them itself when the tags are absent.
        read.mBoxSize = 5;
        read.mColor = Yellow();
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mBoxSize, c.boxSize);
        ASSERT_NE(read.mColor.GetColorSpace(), nullptr);
        // The default colour comes back as white in device gray, not in RGB.
        EXPECT_EQ(read.mColor.GetColorSpace()->GetType(),
                  c.yellow ? GOColorSpaceResource::kDeviceRGB : GOColorSpaceResource::kDeviceGray);
        EXPECT_EQ(GOVAddBackground::IsWhite(read.mColor), !c.yellow);
    }
}

TEST_F(AddBackgroundTest, SettingsExpansionAndRegistration) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(GOVAddBackground::kVisitorID));
    ASSERT_NE(visitor, nullptr);
    const auto* prototype = dynamic_cast<const GOVAddBackground*>(visitor.get());
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetVersion(), 2);
    EXPECT_EQ(prototype->GetFlags(), 20480u);
    EXPECT_EQ(prototype->GetKind(), GOVisitorBase::kAdd);
    EXPECT_EQ(prototype->mBoxSize, 0);
    EXPECT_TRUE(GOVAddBackground::IsWhite(prototype->mColor));
    GString text;
    prototype->GetName(text);
    EXPECT_EQ(Text(text), "Add background");
    for (const char* key : {"BoxSize", "BackgroundColor", "BackgroundColor_Gray",
                            "BackgroundColor_Cyan", "BackgroundColor_Tint"})
        EXPECT_TRUE(prototype->HasSetting(GBuffer(key))) << key;

    // A box size of another value type loads as 0.
    GOVAddBackground loaded;
    // Starts at 3 so that the 0 below proves a reset. The setting is also 3 but a double, and its
    // type alone makes it unusable.
    loaded.mBoxSize = 3;
    loaded.SetSetting(GBuffer("BoxSize"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.mBoxSize, 0);

    // ExpandInto fills the list with raw pointers; the loop below moves them into unique_ptrs,
    // which delete them.
    GTable<GOVisitorBase*> list;
    prototype->ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        owned.emplace_back(list[i]);
    ASSERT_EQ(owned.size(), 13u);
    EXPECT_NE(dynamic_cast<GOVAddBackground*>(owned[11].get()), nullptr);
    // Pairs of position and operator code. The background itself stands at 11, and positions 1, 4,
    // 7 and 9 are not checked here. A step added to the expansion shifts all later positions in
    // this table.
    const int32_t operators[][2] = {{0, 1}, {2, 7}, {3, 8},  {5, 5},
                                    {6, 4}, {8, 4}, {10, 3}, {12, 7}};
    for (const auto& op : operators) {
        // The cast gives null for an entry of another class, so the ASSERT also checks the order
        // of classes.
        const auto* entry = dynamic_cast<GOVSelectOperator*>(owned[size_t(op[0])].get());
        ASSERT_NE(entry, nullptr) << op[0];
        EXPECT_EQ(entry->GetCode(), op[1]) << op[0];
    }
}

} // namespace govaddbackgroundtest
