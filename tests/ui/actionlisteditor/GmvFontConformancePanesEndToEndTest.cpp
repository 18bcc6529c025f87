// The panes of the font conformance actions as the action-list editor shows them: each action
// added from the library gets its own pane inside the decorations; one setting changed through
// its widget is saved with the list and found again when it is reopened. The width check set to a
// tolerance of 2 through its pane, saved and reopened, then reports the text whose font declares
// a width 5 off its program's advance, which the default tolerance lets pass.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/ui/WidgetDriving.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/conformance/GOVCheckFontWidths.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvfontconformancepanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

std::function<void(GMOvVisitorPane*)> PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (QComboBox* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

std::function<void(GMOvVisitorPane*)> Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QAbstractButton* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

std::function<void(GMOvVisitorPane*)> Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

template <typename T>
std::function<void(const GOVisitorBase&)> Expect(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value);
    };
}

class GmvFontConformancePanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        sFixtures.reset();
    }

protected:
    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvFontConformancePanesEndToEndTest::sFixtures;

TEST_F(GmvFontConformancePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
    };
    const Case cases[] = {
        // The fix and the two width actions start with vertical metrics on.
        {4508, "GMOvChangeFontWidth", Click("FixVerticalWidth"),
         Expect<bool>("FixVerticalWidth", false)},
        {4507, "GMOvCheckFontWidth", Type("Tolerance", "2.5"), Expect<double>("Tolerance", 2.5)},
        {4506, "GMOvSelectFontWidth", Click("CheckVerticalWidth"),
         Expect<bool>("CheckVerticalWidth", false)},
        {4603, "GMOvCheckFontEncoding", PickItem("PDFAVersion", 4),
         Expect<int32_t>("PDFAVersion", 4)},
        {4748, "GMOvCheckFontToUnicode", PickItem("PDFAVersion", 4),
         Expect<int32_t>("PDFAVersion", 4)},
        // Every operation starts asked for.
        {4523, "GMOvCheckFontLicense", Click("Outline"), Expect<bool>("Outline", false)},
        {4407, "GMOvCheckInvalidCharacters", Click("CheckCompositeTrueType"),
         Expect<bool>("CheckCompositeTrueType", true)},
        {4378, "GMOvSelectPDFXTrueTypeFont", PickItem("PDFXVersion", 3),
         Expect<int32_t>("PDFXVersion", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto saved = AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
    }
}

// The instances the check files on the first page of the file, with the record's message.
int FirstPageInstances(const GOVisitorBase& action, const std::string& file, int32_t& message) {
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    int count = -1;
    {
        GODocument document(pikepdffixtures::PathOf(file));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        auto* check = runlistfixture::EntryOf<GOVCheckFontWidths>(entries);
        EXPECT_NE(check, nullptr);
        if (!check)
            return count;
        check->CreateSharedState();
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunOverPages(entries, document, pages);
        message = check->GetRecordConfiguration()->GetContext()->GetMessageID();
        GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
        const GSharedObject<GrRDBSlicePage> page =
            slice ? slice->GetPageSlice(pages.at(0).Get()) : GSharedObject<GrRDBSlicePage>();
        const GrRecord* record =
            page.IsNull() ? nullptr : page->GetRecord(check->GetRecordConfiguration());
        count = int(finding::IDsUnder(record, "Instances").size());
    }
    scope.End();
    return count;
}

TEST_F(GmvFontConformancePanesEndToEndTest, WidthCheckSetThroughItsPaneReportsAWidthFiveOff) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    if (!sFixtures) {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/conformance/make_font_width_fixtures.py", sFixtures));
    }
    ASSERT_TRUE(sFixtures);
    const std::string file = sFixtures->Path("fw-used5.pdf");
    // fontTools reads the embedded program's advance of "*" 5 thousandths of the em off the
    // width the font dictionary declares.
    std::string probe;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/output/font_width_probe.py '" +
                                           file + "' 2>&1",
                                       &probe),
              0)
        << probe;
    std::istringstream lines(probe);
    std::string tag, resource, object;
    double difference = -1;
    lines >> tag >> resource >> object >> difference;
    ASSERT_EQ(tag, "font") << probe;
    EXPECT_DOUBLE_EQ(difference, 5);

    const auto saved = AddConfigureAndReopen(4507, "GMOvCheckFontWidth", Type("Tolerance", "2"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(StoredSetting<double>(*saved, "Tolerance"), 2.0);

    const std::unique_ptr<GOVisitorBase> byDefault(CreateVisitor(4507));
    ASSERT_NE(byDefault, nullptr);
    ASSERT_EQ(StoredSetting<double>(*byDefault, "Tolerance"), 5.0);
    const struct {
        const GOVisitorBase* action;
        int reported;
    } runs[] = {{saved.get(), 1}, {byDefault.get(), 0}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.reported);
        int32_t message = 0;
        EXPECT_EQ(FirstPageInstances(*run.action, file, message), run.reported);
        // "Font contains corrupt widths for used characters".
        EXPECT_EQ(message, 4310203);
    }
}

} // namespace gmvfontconformancepanesendtoendtest
