// The general page of the action-list editor: opening it writes nothing, and any edit writes
// the name, author, company and description back into the list.

#include "ui/actionlisteditor/GmvGeneralActionPane.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GString.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/core/files/ScratchFolder.h"
#include "ui/GQUITextEdit.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

namespace {

// Converts to UTF-8 bytes so that gtest compares and prints plain std::string values.
std::string GmvGeneralActionPaneText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

struct Values {
    std::string name, author, company, description;
};

// The getters fill output parameters, so the texts are gathered in locals first and then
// converted. The initializer order must match the member order of Values, since all four have the
// same type and a swap would still compile.
Values Read(const GmActionList& list) {
    GString name, author, company, description;
    list.GetName(name);
    list.GetAuthor(author);
    list.GetCompany(company);
    list.GetDescription(description);
    return {GmvGeneralActionPaneText(name), GmvGeneralActionPaneText(author),
            GmvGeneralActionPaneText(company), GmvGeneralActionPaneText(description)};
}

// A saved list with all four texts, opened again so that it starts unchanged.
class GmvGeneralActionPaneTest : public ::testing::Test {
public:
    // Runs once before the first test, so the module is up before SetUp creates a tool.
    static void SetUpTestSuite() { ASSERT_TRUE(GmtModuleInit()); }
    static void TearDownTestSuite() { GmtModuleTerm(); }

protected:
    void SetUp() override {
        const std::string path = mFolder.Path("general.oal");
        GPathName where;
        where.SetNativePath(GString::FromStdString(path, GUtf8EncodingGet()));
        {
            // The inner scope destroys the writer before the same path is opened again below.
            GmtActionListEditorTool writer;
            GmActionList& list = writer.GetList();
            list.SetName(GString("Fix lines"));
            list.SetAuthor(GString("Ann"));
            list.SetCompany(GString("Prepress Ltd"));
            // The mixed CRLF and lone CR line ends are deliberate: the editor gives back LF only,
            // so a description written back from the pane differs from the stored one even when no
            // word changed.
            list.SetDescription(GString("first\r\nsecond\rthird"));
            // The path has to be set before Save, which takes no path itself. The static_cast is
            // unchecked and relies on the tool holding a GmAcquiredActionList.
            static_cast<GmAcquiredActionList*>(writer.GetAcquiredFile())->SetSourcePath(where);
            ASSERT_TRUE(writer.Save());
        }
        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(where));
        mTool = std::make_unique<GmtActionListEditorTool>(acquired);
        ASSERT_FALSE(List().IsModified());
    }
    void TearDown() override { mTool.reset(); }
    GmActionList& List() { return mTool->GetList(); }

    // Declared before mTool, so it is destroyed after it and the folder outlives the tool.
    scratch::ScratchFolder mFolder;
    std::unique_ptr<GmtActionListEditorTool> mTool;
};

TEST_F(GmvGeneralActionPaneTest, OpeningShowsTheTextsAndChangesNothing) {
    GmvGeneralActionPane pane(nullptr, mTool.get());
    EXPECT_EQ(pane.GetNameField()->text().toStdString(), "Fix lines");
    EXPECT_EQ(pane.GetAuthorField()->text().toStdString(), "Ann");
    EXPECT_EQ(pane.GetCompanyField()->text().toStdString(), "Prepress Ltd");
    EXPECT_EQ(pane.GetDescriptionEditor()->toPlainText().toStdString(), "first\nsecond\nthird");
    EXPECT_FALSE(List().IsModified());
    // Checks the stored text as well as the flag: a silent write-back would have turned it into
    // "first\nsecond\nthird".
    EXPECT_EQ(Read(List()).description, "first\r\nsecond\rthird");
    // Text the program sets is no edit of the user's.
    pane.GetAuthorField()->setText(QStringLiteral("Bob"));
    EXPECT_FALSE(List().IsModified());
    EXPECT_EQ(Read(List()).author, "Ann");
}

TEST_F(GmvGeneralActionPaneTest, AnyEditWritesAllFourTexts) {
    struct Case {
        const char* field;
        Values expected;
    };
    // The description comes back with LF line ends after any edit, whichever field it was.
    const Case cases[] = {
        {"name", {"Fix linesX", "Ann", "Prepress Ltd", "first\nsecond\nthird"}},
        {"author", {"Fix lines", "AnnX", "Prepress Ltd", "first\nsecond\nthird"}},
        {"company", {"Fix lines", "Ann", "Prepress LtdX", "first\nsecond\nthird"}},
        {"description", {"Fix lines", "Ann", "Prepress Ltd", "first\nsecond\nthirdX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // gtest calls these two only once around the whole test body, so each case repeats them to
        // start from an unmodified list. The scratch folder stays, and general.oal is written
        // again at the same path.
        TearDown();
        SetUp();
        // Local to the loop body, so the pane is gone before the next TearDown destroys the tool
        // it points to.
        GmvGeneralActionPane pane(nullptr, mTool.get());
        const std::string field = c.field;
        QWidget* target = pane.GetDescriptionEditor();
        if (field == "name")
            target = pane.GetNameField();
        else if (field == "author")
            target = pane.GetAuthorField();
        else if (field == "company")
            target = pane.GetCompanyField();
        // The cursor goes to the end so that the key is appended: "Ann" becomes "AnnX", not
        // "XAnn". Passing false to end() moves without selecting text that the key would replace.
        if (target == pane.GetDescriptionEditor())
            pane.GetDescriptionEditor()->moveCursor(QTextCursor::End);
        else
            static_cast<QLineEdit*>(target)->end(false);
        // Key events make a line edit report a user's edit, which setText does not, as the test
        // above relies on.
        QTest::keyClicks(target, QStringLiteral("X"));
        EXPECT_TRUE(List().IsModified());
        const Values values = Read(List());
        EXPECT_EQ(values.name, c.expected.name);
        EXPECT_EQ(values.author, c.expected.author);
        EXPECT_EQ(values.company, c.expected.company);
        EXPECT_EQ(values.description, c.expected.description);
    }
}

TEST_F(GmvGeneralActionPaneTest, FieldsAreNeverBoundToVariables) {
    GmvGeneralActionPane pane(nullptr, mTool.get());
    for (GvvLineEditWithVariable* field :
         {pane.GetNameField(), pane.GetAuthorField(), pane.GetCompanyField()}) {
        // Even with variables switched on, each field must keep an empty variable id and show its
        // text normally.
        field->SetVariablesEnabled(true);
        EXPECT_TRUE(field->GetVariableId().isEmpty());
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    }
}

} // namespace
