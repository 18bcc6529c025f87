// The panes of the font conformance actions as the action-list editor shows them: each action
// added from the library gets its own pane inside the decorations; one setting changed through
// its widget is saved with the list and found again when it is reopened. The width check set to a
// tolerance of 2 through its pane, saved and reopened, then reports the text whose font declares
// a width 5 off its program's advance, which the default tolerance lets pass.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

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

template <typename T>
T Stored(const GOVisitorBase& action, const char* key) {
    // The saved action's keyed settings as its pane would see them.
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : T();
}

template <class W>
W* Child(GMOvVisitorPane* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

std::function<void(GMOvVisitorPane*)> PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (QComboBox* combo = Child<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

std::function<void(GMOvVisitorPane*)> Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QAbstractButton* button = Child<QAbstractButton>(pane, name))
            button->click();
    };
}

std::function<void(GMOvVisitorPane*)> Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = Child<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

template <typename T>
std::function<void(const GOVisitorBase&)> Expect(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) { EXPECT_EQ(Stored<T>(saved, key), value); };
}

class GmvFontConformancePanesEndToEndTest : public windowtest::EditorWindowTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallConformanceVisitors();
        windowtest::EditorWindowTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::EditorWindowTest::TearDownTestSuite();
        GOVRemoveConformanceVisitors();
        sFixtures.reset();
    }

protected:
    // Adds the action from the library to a list that holds a line-width fix, changes its pane,
    // saves the list with OK and reopens the file: the reopened action of the id.
    std::unique_ptr<GOVisitorBase>
    AddChangeAndReopen(int32_t id, const char* paneClass,
                       const std::function<void(GMOvVisitorPane*)>& change) {
        const std::string path = mFolder.Path(std::to_string(id) + ".oal");
        const std::string tree = "#1010 #" + std::to_string(id);
        windowtest::WriteListFile(path, "Scratch", "One fix", {new GOVChangeLineWidth(0.5)});
        OpenFile(path);
        mWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

        GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
        EXPECT_NE(library, nullptr);
        if (!library)
            return nullptr;
        library->expandAll();
        const QModelIndex row = uitest::FindLibraryAction(library, id);
        EXPECT_TRUE(row.isValid()) << "the library offers no action " << id;
        if (!row.isValid())
            return nullptr;
        library->scrollTo(row);
        library->setCurrentIndex(row);
        emit library->doubleClicked(row);
        EXPECT_EQ(Tree(), tree);

        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        EXPECT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer ? outer->GetVisitorPane() : nullptr;
        EXPECT_NE(pane, nullptr);
        if (!pane)
            return nullptr;
        EXPECT_STREQ(pane->metaObject()->className(), paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        change(pane);

        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        EXPECT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), tree);
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        EXPECT_NE(saved, nullptr);
        if (!saved)
            return nullptr;
        EXPECT_EQ(saved->GetID(), id);
        return std::unique_ptr<GOVisitorBase>(saved->Clone());
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
    scratch::ScratchFolder mFolder;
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
        const auto saved = AddChangeAndReopen(c.id, c.paneClass, c.change);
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

    const auto saved = AddChangeAndReopen(4507, "GMOvCheckFontWidth", Type("Tolerance", "2"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Stored<double>(*saved, "Tolerance"), 2.0);

    const std::unique_ptr<GOVisitorBase> byDefault(CreateVisitor(4507));
    ASSERT_NE(byDefault, nullptr);
    ASSERT_EQ(Stored<double>(*byDefault, "Tolerance"), 5.0);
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
