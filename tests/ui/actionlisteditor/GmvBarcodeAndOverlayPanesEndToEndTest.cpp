// The add-barcode and overlay actions as the action-list editor shows them: each added from the
// library gets its own pane, one change through a widget is saved and found again (the barcode
// action is offered only while a barcode support is available, so the tests install one). The
// overlay set through its pane, a one-page source repeated at half opacity, then runs over three
// pikepdf pages: pdftotext reads the source's text on every page, and qpdf finds the graphics
// state with the opacity.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestRegex.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"
#include "ui/paneframework/widgets/GQUISliderGrid.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/marks/GOVAddBarcode.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvbarcodeandoverlaypanesendtoendtest {

// An encoder in name only: enough for the library to offer the barcode action.
class NamedBarcodeSupport : public GOVBarcodeSupport {
public:
    NamedBarcodeSupport() {
        for (int32_t i = 0; i < 124; ++i)
            mTypeNames.Append(GString(("Code " + std::to_string(i)).c_str()));
    }
    bool IsAvailable() const override { return true; }
};

std::vector<windowtest::PaneCase> PaneCases() {
    return {
        {4881, "GMOvAddBarcode",
         [](GMOvVisitorPane* pane) {
             auto* rotation = windowtest::PaneChild<QComboBox>(pane, "Rotation");
             ASSERT_NE(rotation, nullptr);
             ASSERT_EQ(rotation->currentIndex(), 0);
             rotation->setCurrentIndex(2);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(windowtest::StoredSetting<GOVAddBarcode::RotationType>(saved, "Rotation"),
                       GOVAddBarcode::kRotate180);
         }},
        {4900, "GMOvAddOverlayPDF",
         [](GMOvVisitorPane* pane) {
             auto* repeat = windowtest::PaneChild<QAbstractButton>(pane, "RepetitionPolicy#2");
             ASSERT_NE(repeat, nullptr);
             repeat->click();
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(windowtest::StoredSetting<int32_t>(saved, "RepetitionPolicy"), 2);
         }},
    };
}

class GmvBarcodeAndOverlayPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
protected:
    static void SetUpTestSuite() {
        GOVInstallMarksVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveMarksVisitors();
        sFixtures.reset();
    }
    void SetUp() override {
        LibraryPaneEditorTest::SetUp();
        GOVBarcodeSupport::SetInstance(new NamedBarcodeSupport);
    }
    void TearDown() override {
        GOVBarcodeSupport::SetInstance(new GOVBarcodeSupport);
        LibraryPaneEditorTest::TearDown();
    }

    // The saved action run over the file page by page, the result saved and checked.
    void RunAndSave(const GOVisitorBase& saved, const std::string& source,
                    const std::string& target) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand({&saved}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunPageByPage(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(target));
            ASSERT_NO_THROW(document.Save(nullptr));
        }
        scope.End();
        std::string log;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &log), 0) << log;
    }

    static std::string Fixture(const char* name) {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_overlay_pages.py",
                                           sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvBarcodeAndOverlayPanesEndToEndTest::sFixtures;

TEST_F(GmvBarcodeAndOverlayPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    ExpectRoundTrips(PaneCases());
}

TEST_F(GmvBarcodeAndOverlayPanesEndToEndTest, ARepeatedHalfOpaqueOverlayIsOnEveryPage) {
    QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
    const std::string source = Fixture("overlay-source.pdf");
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4900, "GMOvAddOverlayPDF", [&source](GMOvVisitorPane* pane) {
            auto* path = windowtest::PaneChild<GvvLineEditWithVariable>(pane, "SourcePath");
            auto* repeat = windowtest::PaneChild<QAbstractButton>(pane, "RepetitionPolicy#1");
            auto* alpha = windowtest::PaneChild<GQUISliderGrid>(pane, "AlphaPercentage");
            ASSERT_TRUE(path && repeat && alpha);
            path->setText(QString::fromStdString(source));
            repeat->click();
            auto* field = alpha->findChild<GQUIDoubleSpinBox*>();
            ASSERT_NE(field, nullptr);
            field->setValue(50);
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(windowtest::StoredSetting<int32_t>(*saved, "RepetitionPolicy"), 1);
    EXPECT_DOUBLE_EQ(windowtest::StoredSetting<double>(*saved, "AlphaPercentage"), 0.5);

    const std::string target = mFolder.Path("overlaid.pdf");
    RunAndSave(*saved, Fixture("overlay-target.pdf"), target);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        std::string text;
        ASSERT_EQ(shellcommand::RunCommand("pdftotext -f " + std::to_string(page) + " -l " +
                                               std::to_string(page) + " '" + target + "' - 2>&1",
                                           &text),
                  0)
            << text;
        EXPECT_NE(text.find("WATERMARK SOURCE"), std::string::npos) << text;
        EXPECT_NE(text.find("Target page " + std::to_string(page)), std::string::npos) << text;
    }
    std::string json;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --json '" + target + "' 2>&1", &json), 0);
    const testregex::Regex alpha("\"/ca\": *0\\.5\\b");
    EXPECT_TRUE(alpha.Search(json)) << "no graphics state with /ca 0.5";
}

} // namespace gmvbarcodeandoverlaypanesendtoendtest
