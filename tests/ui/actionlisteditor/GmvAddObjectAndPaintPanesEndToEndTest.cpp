// The panes of the simple-object addition, the copied graphics, the page number, the traced
// paths, the fill and stroke switch, the fill rule, the varnish, the page scaling factor and the
// colour-plate count check as the action-list editor shows them: each action added from the library
// gets its own pane; one setting changed through its widget is saved with the list and found again
// when it is reopened. Four of them, set through their panes, then run over pikepdf's pages: the
// rectangle against the filled paths mutool trace reports, the page number grabbed from a sample
// against the text pdftotext reads, the varnish against the plates Ghostscript's tiffsep device
// separates, the scaling factor against the /UserUnit qpdf reads.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/localization/GTriState.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrReportDatabase.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/paneframework/HostSelectionSource.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvaddobjectandpaintpanesendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), index) << "the pick changes the setting";
        combo->setCurrentIndex(index);
    };
}

Change ClickButton(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

Change TypeText(const char* key, const char* text) {
    return [key, text](GMOvVisitorPane* pane) {
        auto* field = PaneChild<GvvLineEditWithVariable>(pane, key);
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromLatin1(text));
    };
}

Change SetLength(const char* key, double points) {
    return [key, points](GMOvVisitorPane* pane) {
        auto* box = PaneChild<GvvUnitSpinBoxWithVariable>(pane, key);
        ASSERT_NE(box, nullptr);
        box->setValue(points);
    };
}

template <typename T>
Expect ExpectValue(const char* key, const T& value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_TRUE(StoredSetting<T>(saved, key) == value) << key;
    };
}

std::vector<std::string> ShellLines(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class GmvAddObjectAndPaintPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    // The editing family holds the four fixes and the addition, the ink family the check.
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallEditingVisitors();
        GOVInstallInkVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveInkVisitors();
        GOVRemoveEditingVisitors();
        sSimpleObjects.reset();
        sPageNumbers.reset();
        sVarnish.reset();
        sScaling.reset();
    }

protected:
    static std::string Fixture(std::unique_ptr<scratch::ScratchFolder>& folder,
                               const char* generator, const char* name) {
        if (!folder)
            pikepdffixtures::WriteFixtures(generator, folder);
        EXPECT_TRUE(folder);
        return folder ? folder->Path(name) : std::string();
    }

    // The saved action run as an action list over the file, the result saved; with pageByPage
    // each page goes through the whole list, as an action whose clone feeds its companions needs.
    void RunAndSave(const GOVisitorBase& saved, const std::string& source,
                    const std::string& target, bool pageByPage = false) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand({&saved}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            if (pageByPage)
                runlistfixture::RunPageByPage(entries, document, pages);
            else
                runlistfixture::RunOverPages(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(target));
            ASSERT_NO_THROW(document.Save(nullptr));
        }
        scope.End();
        ShellLines("qpdf --check '" + target + "'");
    }

    static std::unique_ptr<scratch::ScratchFolder> sSimpleObjects;
    static std::unique_ptr<scratch::ScratchFolder> sPageNumbers;
    static std::unique_ptr<scratch::ScratchFolder> sVarnish;
    static std::unique_ptr<scratch::ScratchFolder> sScaling;
};

std::unique_ptr<scratch::ScratchFolder> GmvAddObjectAndPaintPanesEndToEndTest::sSimpleObjects;
std::unique_ptr<scratch::ScratchFolder> GmvAddObjectAndPaintPanesEndToEndTest::sPageNumbers;
std::unique_ptr<scratch::ScratchFolder> GmvAddObjectAndPaintPanesEndToEndTest::sVarnish;
std::unique_ptr<scratch::ScratchFolder> GmvAddObjectAndPaintPanesEndToEndTest::sScaling;

TEST_F(GmvAddObjectAndPaintPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        {2058,
         "GMOvChangeAddSimpleObject",
         PickItem("Object", 2),
         {ExpectValue<int32_t>("Object", 3)}},
        {2013,
         "GMOvChangeAddArbitraryObj",
         ClickButton("UsePageScaling"),
         {ExpectValue("UsePageScaling", false)}},
        {4896,
         "GMOvAddTracePath",
         TypeText("Resolution", "600"),
         {ExpectValue<int32_t>("Resolution", 600)}},
        {2015,
         "GMOvChangeAddPageNumber",
         ClickButton("UsePDFPageNumber#1"),
         {ExpectValue("UsePDFPageNumber", false)}},
        // Unchecking "Set stroke" leaves the stroke as it is.
        {1007,
         "GMOvChangeFillStroke",
         ClickButton("SetStroke"),
         {ExpectValue("StrokeSetting", kTriStateAsk), ExpectValue("FillSetting", kTriStateYes)}},
        {2001,
         "GMOvChangeFillType",
         ClickButton("NewFillType#1"),
         {ExpectValue<int32_t>("NewFillType", 1)}},
        {2060,
         "GMOvChangeCreateVarnish",
         TypeText("VarnishName", "Varnish"),
         {ExpectValue("VarnishName", GBuffer("Varnish"))}},
        {4872,
         "GMOvChangeScalingFactor",
         TypeText("ScalingFactorSet", "2"),
         {ExpectValue("ScalingFactorSet", 2.0), ExpectValue<int32_t>("ScalingFactorOptions", 0)}},
        {4851,
         "GMOvCheckNumberOfColorPlates",
         PickItem("Operator", 4),
         {ExpectValue<int32_t>("Operator", 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        EXPECT_TRUE(LibraryOffers(c.id));
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        for (const Expect& expect : c.expect)
            expect(*saved);
    }
}

// A filled 200 x 100 rectangle without stroke, its lower left at the media box's lower left, set
// through the pane: mutool trace finds it after the page's own square, in the default grey.
TEST_F(GmvAddObjectAndPaintPanesEndToEndTest, TheRectangleSetThroughThePaneIsWhereMutoolFindsIt) {
    QZV_NEED_TOOLS("mutool", "qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(2058, "GMOvChangeAddSimpleObject", [](GMOvVisitorPane* pane) {
            PickItem("Object", 1)(pane);
            PickItem("ObjectRelative", 1)(pane);
            SetLength("Width", 200)(pane);
            SetLength("Height", 100)(pane);
            ClickButton("HasFillColor")(pane);
            ClickButton("HasStrokeColor")(pane);
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "Object"), 2);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "ObjectRelative"), 1);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "BoxRelative"), 1);
    EXPECT_EQ(StoredSetting<GOPage::PageBoxType>(*saved, "Box"), GOPage::kMediaBox);
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*saved, "Width"), 200);
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*saved, "Height"), 100);
    EXPECT_TRUE(StoredSetting<bool>(*saved, "HasFillColor"));
    EXPECT_FALSE(StoredSetting<bool>(*saved, "HasStrokeColor"));

    const std::string source = Fixture(
        sSimpleObjects, "tests/visitors/editing/make_simple_object_fixtures.py", "plain.pdf");
    const std::string target = mFolder.Path("plain-rectangle.pdf");
    const std::string probe = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/trace_fill_boxes.py ";
    ASSERT_EQ(ShellLines(probe + "'" + source + "'"),
              std::vector<std::string>({"DeviceGray .5 300 10 320 30"}));
    RunAndSave(*saved, source, target);
    EXPECT_EQ(
        ShellLines(probe + "'" + target + "'"),
        std::vector<std::string>({"DeviceGray .5 300 10 320 30", "DeviceGray 0 0 0 200 100"}));
}

// A "Page 3 of 12" sample grabbed from the host's selection through the pane, its first number
// chosen: pdftotext reads each page's own number in the sample's words.
TEST_F(GmvAddObjectAndPaintPanesEndToEndTest,
       ThePageNumberGrabbedThroughThePaneIsWhatPdftotextReads) {
    QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
    const char* const generator = "tests/ui/fix-action-panes/make_page_number_samples.py";
    const std::string sample = Fixture(sPageNumbers, generator, "page-3-of-12.pdf");
    const std::string source = Fixture(sPageNumbers, generator, "blank3.pdf");
    const std::vector<std::string> sampleLines = ShellLines("pdftotext '" + sample + "' -");
    ASSERT_FALSE(sampleLines.empty());
    ASSERT_EQ(sampleLines[0], "Page 3 of 12");
    // Declared first, so that the grabbed copies' document outlives the actions holding them.
    hostselection::SampleFiles samples;
    hostselection::TestSelectionSource selection;
    selection.mHasText = true;
    selection.mSample = samples.Grab(sample);
    std::unique_ptr<GOVisitorBase> saved;
    {
        hostselection::ScopedPreviewHook hook(&selection);
        saved = AddConfigureAndReopen(2015, "GMOvChangeAddPageNumber", [](GMOvVisitorPane* pane) {
            ClickButton("GrabSample")(pane);
            PickItem("VariableNumberSequence", 1)(pane);
        });
    }
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(selection.mCopies, 1);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "VariableNumberSequence"), 1);

    const std::string target = mFolder.Path("numbered.pdf");
    RunAndSave(*saved, source, target, true);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const std::vector<std::string> lines =
            ShellLines("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                       " '" + target + "' -");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "Page " + std::to_string(page) + " of 12");
    }
}

// A varnish named "Varnish" set through the pane: Ghostscript separates a plate of that name on
// every page, inked where the page's objects ink.
TEST_F(GmvAddObjectAndPaintPanesEndToEndTest, TheVarnishSetThroughThePaneIsASeparationOfItsName) {
    QZV_NEED_TOOLS("gs", "qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(2060, "GMOvChangeCreateVarnish", TypeText("VarnishName", "Varnish"));
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(StoredSetting<GBuffer>(saved.operator*(), "VarnishName") == GBuffer("Varnish"));

    const std::string source =
        Fixture(sVarnish, "tests/visitors/editing/make_varnish_fixtures.py", "varnish.pdf");
    const std::string target = mFolder.Path("varnished.pdf");
    RunAndSave(*saved, source, target);
    const std::string work = mFolder.Path("plates");
    const std::vector<std::string> pages =
        ShellLines(std::string(pikepdffixtures::kPython) +
                   " " QZV_SOURCE_DIR "/tests/visitors/editing/varnish_plates.py '" + source +
                   "' '" + target + "' Varnish '" + work + "'");
    ASSERT_EQ(pages.size(), 8u);
    // The last page's objects are clipped away; the others ink their varnish.
    for (size_t page = 0; page + 1 < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        std::istringstream fields(pages[page]);
        int varnish = 0;
        ASSERT_TRUE(fields >> varnish) << pages[page];
        EXPECT_GT(varnish, 0);
        std::string last;
        for (std::string word; fields >> word;)
            last = word;
        EXPECT_EQ(last, "Varnish");
    }
}

// A scaling factor of 2 set through the pane: qpdf reads /UserUnit 2 on the page, whose media box
// stays as it was since the effective values are not kept.
TEST_F(GmvAddObjectAndPaintPanesEndToEndTest, TheScalingFactorSetThroughThePaneIsTheUserUnit) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4872, "GMOvChangeScalingFactor", TypeText("ScalingFactorSet", "2"));
    ASSERT_NE(saved, nullptr);
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*saved, "ScalingFactorSet"), 2);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "ScalingFactorOptions"), 0);
    EXPECT_FALSE(StoredSetting<bool>(*saved, "KeepEffectiveValuesConstant"));

    const std::string source =
        Fixture(sScaling, "tests/visitors/editing/make_scaling_fixtures.py", "plain.pdf");
    const std::string target = mFolder.Path("plain-unit2.pdf");
    const auto page = [](const std::string& path) {
        return ShellLines("qpdf --json=2 --json-key=pages --json-key=qpdf '" + path + "' | " +
                          pikepdffixtures::kPython +
                          " -c \"import json,sys\n"
                          "d=json.load(sys.stdin)\n"
                          "p=d['qpdf'][1]['obj:'+d['pages'][0]['object']]['value']\n"
                          "print('UserUnit', p.get('/UserUnit', '-'))\n"
                          "print('MediaBox', ' '.join('%g' % float(n) for n in p['/MediaBox']))\"");
    };
    ASSERT_EQ(page(source), std::vector<std::string>({"UserUnit -", "MediaBox 0 0 300 300"}));
    RunAndSave(*saved, source, target);
    EXPECT_EQ(page(target), std::vector<std::string>({"UserUnit 2", "MediaBox 0 0 300 300"}));
}

} // namespace gmvaddobjectandpaintpanesendtoendtest
