// The variable-set editor window: its entries, adding, duplicating and removing variables, the
// key of an entry (never its text), problem marks, the lock, and Save through the tool.
#include "ui/variableviews/GvvVariableSetEditorWindow.h"

#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/UITestEnvironment.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GBQLabel.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIUserMessage.h"
#include "ui/variableviews/GvvAuthorizePane.h"
#include "ui/variableviews/GvvVariableDefinitionPane.h"
#include "ui/variableviews/GvvVariableEditorStack.h"
#include "ui/variableviews/GvvVariableSetEditorPane.h"
#include "ui/variableviews/GvvVariableValuePane.h"
#include "variables/GvVariableSet.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

namespace {

using vvtest::ConstantOperator;
using vvtest::Text;
using vvtest::VariableReference;
using Window = GvvVariableSetEditorWindow;

// Drives the editor window through its own buttons and list, then checks the set held by the tool,
// the entries shown and the saved file. Show stores the tool and the window that the other helpers
// read, so a test calls it first. A closed window is deleted later through a posted event, so
// tests deliver DeferredDelete events by hand before they look at mWindow. Message handlers are
// installed before the click that raises a question, because the click returns only after the
// answer.
class GvvVariableSetEditorWindowTest : public vvtest::VariableViewsTest {
protected:
    void TearDown() override {
        // mWindow is a QPointer, so it is already null when the test itself closed the window and
        // delivered its deletion.
        if (mWindow)
            mWindow->reject();
        // No event loop runs between tests, so the deferred deletion has to be delivered here. The
        // window then goes before the tool handle is dropped and the base class cleans up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mToolHandle = GSmartPtr<GvVariableSetEditorTool>();
        vvtest::VariableViewsTest::TearDown();
    }
    Window* Show(const GSmartPtr<GvVariableSetEditorTool>& tool) {
        mToolHandle = tool;
        // The window has no parent and mWindow only observes it; closing it is what leads to its
        // deletion.
        mWindow = new Window(tool);
        mWindow->show();
        return mWindow;
    }
    QStringList Entries() const {
        QStringList texts;
        for (int row = 0; row < mWindow->GetList()->count(); ++row)
            texts << mWindow->GetList()->item(row)->text();
        return texts;
    }
    // An empty answer can mean that no entry is current or that the blank spacer entry is.
    QString Current() const {
        QListWidgetItem* item = mWindow->GetList()->currentItem();
        return item ? item->text() : QString();
    }
    void Select(const char* name) {
        mWindow->GetList()->setCurrentItem(mWindow->FindVariableItem(Text(name)));
    }

    GvVariableSetEditorTool& Tool() const { return *mToolHandle; }

    QPointer<Window> mWindow;
    GSmartPtr<GvVariableSetEditorTool> mToolHandle;
};

// Ids count up from 1, so {"X", "Y"} takes 1 and 2. Variables that a test appends need ids beyond
// these, which is why they start at 10.
std::vector<vvtest::VariableXml> Constants(std::initializer_list<const char*> names) {
    std::vector<vvtest::VariableXml> variables;
    int id = 1;
    for (const char* name : names) {
        variables.push_back({name, "Number", "inline", id, ConstantOperator(id, "1", "Number")});
        ++id;
    }
    return variables;
}

} // namespace

// Answers every yes-or-no question with a fixed answer in the interface's convention (0 Yes,
// 1 No) and counts the questions; the core deletes it when the next handler is installed.
class FixedYesNo : public uitest::ScriptedUserMessage {
public:
    explicit FixedYesNo(int32_t answer) : mAnswer(answer) {}
    int32_t AskYesNo(const GString&, const GString& text) override {
        ++mAsked;
        // Holds the latest question only; an earlier text is overwritten.
        mText = QStringFromGString(text);
        return mAnswer;
    }
    int32_t mAnswer;
    int mAsked = 0;
    QString mText;
};

// Cancel with unsaved changes asks first: No keeps the window and its edits, Yes discards them;
// without changes Cancel asks nothing.
TEST_F(GvvVariableSetEditorWindowTest, CancelWithChangesAsksBeforeDiscarding) {
    Show(OpenSet("asked", Constants({"Width"})));
    QPushButton* cancel = mWindow->GetButtonBox()->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    // Opening the set must not count as a change, or the question below would not prove that the
    // added variable caused it.
    ASSERT_FALSE(Tool().GetVariableSet().IsModified());
    mWindow->GetAddButton()->click();
    ASSERT_TRUE(Tool().GetVariableSet().IsModified());

    auto* keep = new FixedYesNo(1);
    SetUserMessageHandler(keep);
    cancel->click();
    EXPECT_EQ(keep->mAsked, 1);
    EXPECT_TRUE(keep->mText.contains(QStringLiteral("\"asked\""))) << keep->mText.toStdString();
    // Had Cancel closed the window, its deletion would run here and mWindow would turn null, so
    // the next check shows that No kept it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(mWindow.isNull());
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_TRUE(Tool().GetVariableSet().HasVariable(Text("New Variable")));
    // The window's close box asks the same.
    mWindow->close();
    // The same handler is still installed, so its count goes from 1 to 2.
    EXPECT_EQ(keep->mAsked, 2);
    EXPECT_TRUE(mWindow->isVisible());

    auto* discard = new FixedYesNo(0);
    // Installing this handler deletes keep, so its counter must not be read from here on.
    SetUserMessageHandler(discard);
    cancel->click();
    EXPECT_EQ(discard->mAsked, 1);
    // Puts an ordinary handler back so that the test's own does not stay installed; discard is
    // gone after this, which is why its count is read first.
    SetUserMessageHandler(new GQUIUserMessage);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The null test must come first, since the window may already have been deleted.
    EXPECT_TRUE(mWindow.isNull() || !mWindow->isVisible());
}

TEST_F(GvvVariableSetEditorWindowTest, CancelWithoutChangesAsksNothing) {
    Show(OpenSet("untouched", Constants({"Width"})));
    // The answer is No, so an unwanted question would also keep the window open and fail the last
    // check.
    auto* never = new FixedYesNo(1);
    SetUserMessageHandler(never);
    mWindow->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(never->mAsked, 0);
    SetUserMessageHandler(new GQUIUserMessage);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mWindow.isNull() || !mWindow->isVisible());
}

TEST_F(GvvVariableSetEditorWindowTest, AnEmptySetShowsTheFixedEntries) {
    Show(OpenSet("empty", {}));
    // Four fixed entries come before the variables: two headings, General and a blank spacer. The
    // first variable is therefore at row 4, an offset other tests build on.
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("SETUP"), QStringLiteral("General"), QString(),
                                      QStringLiteral("VARIABLES")}));
    EXPECT_EQ(Current(), QStringLiteral("General"));
    // Page 0 of the right stack belongs to General; page 1 is shown when a variable is current.
    EXPECT_EQ(mWindow->GetRightStack()->currentIndex(), 0);
    EXPECT_TRUE(mWindow->GetAddButton()->isEnabled());
    // Duplicate and Remove need a variable as the current entry, and General is not one.
    EXPECT_FALSE(mWindow->GetCopyButton()->isEnabled());
    EXPECT_FALSE(mWindow->GetRemoveButton()->isEnabled());
    EXPECT_EQ(mWindow->windowTitle(), QStringLiteral("Ostrivo Variable Set Editor - empty"));
    EXPECT_EQ(mWindow->minimumSize(), QSize(970, 470));
    // Without flags the heading can be neither selected nor enabled.
    EXPECT_EQ(mWindow->GetList()->item(0)->flags(), Qt::NoItemFlags);
}

TEST_F(GvvVariableSetEditorWindowTest, AddAndDuplicateNameVariablesUniquely) {
    Show(OpenSet("names", Constants({"Width"})));
    // The first free name carries no number and counting starts at 2, so three clicks give the
    // plain name, then 2, then 3.
    for (const char* expected : {"New Variable", "New Variable 2", "New Variable 3"}) {
        SCOPED_TRACE(expected);
        mWindow->GetAddButton()->click();
        EXPECT_EQ(Current(), QString::fromLatin1(expected));
        EXPECT_EQ(mWindow->GetRightStack()->currentIndex(), 1);
        EXPECT_TRUE(mWindow->GetRemoveButton()->isEnabled());
    }
    for (const char* expected : {"Width copy", "Width copy 2"}) {
        SCOPED_TRACE(expected);
        // Duplicating makes the copy current, so Width is selected again; otherwise the second
        // round would copy "Width copy".
        Select("Width");
        mWindow->GetCopyButton()->click();
        EXPECT_EQ(Current(), QString::fromLatin1(expected));
    }
    // New entries go to the end in the order they were made, so a copy does not stand next to its
    // source.
    EXPECT_EQ(Entries().mid(4),
              (QStringList{QStringLiteral("Width"), QStringLiteral("New Variable"),
                           QStringLiteral("New Variable 2"), QStringLiteral("New Variable 3"),
                           QStringLiteral("Width copy"), QStringLiteral("Width copy 2")}));
}

TEST_F(GvvVariableSetEditorWindowTest, RemovingAUsedVariableAsksWithFiveNames) {
    std::vector<vvtest::VariableXml> variables = Constants({"X", "Y"});
    // U1 to U7 get the ids 10 to 70, clear of the 1 and 2 used by X and Y.
    for (int i = 1; i <= 7; ++i)
        variables.push_back({"U" + std::to_string(i), "Number", "calculationbased", 10 * i,
                             VariableReference(10 * i, "X")});
    Show(OpenSet("users", variables));
    Select("X");
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", uitest::Press::No);
        mWindow->GetRemoveButton()->click();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Remove Variable"));
        // Seven variables use X; the first five are named and the dots stand for U6 and U7.
        EXPECT_EQ(messages->Requests()[0].text,
                  QStringLiteral("This variable is used by other variables. Removing it will "
                                 "invalidate the following variables:\n\nU1, U2, U3, U4, U5, ..."
                                 "\n\nAre you sure you wish to remove 'X'?"));
    }
    EXPECT_TRUE(Tool().GetVariableSet().HasVariable(Text("X")));
    // Four fixed entries plus X, Y and the seven users: nothing was removed.
    EXPECT_EQ(Entries().size(), 4 + 9);
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", uitest::Press::Yes);
        mWindow->GetRemoveButton()->click();
    }
    EXPECT_FALSE(Tool().GetVariableSet().HasVariable(Text("X")));
    // The selection moves to the entry that followed the removed one.
    EXPECT_EQ(Current(), QStringLiteral("Y"));
    // Nobody uses Y: no question.
    mWindow->GetRemoveButton()->click();
    EXPECT_EQ(Current(), QStringLiteral("U1"));
}

TEST_F(GvvVariableSetEditorWindowTest, RemovingTheLastVariablesWalksUpToGeneral) {
    Show(OpenSet("last", Constants({"A", "B"})));
    Select("B");
    mWindow->GetRemoveButton()->click();
    // B was the last entry, so with nothing below it the selection goes up instead.
    EXPECT_EQ(Current(), QStringLiteral("A"));
    mWindow->GetRemoveButton()->click();
    // The entries directly above A are the VARIABLES heading and the blank spacer; the selection
    // passes over both.
    EXPECT_EQ(Current(), QStringLiteral("General"));
    EXPECT_EQ(mWindow->GetRightStack()->currentIndex(), 0);
}

TEST_F(GvvVariableSetEditorWindowTest, EntriesAreFoundByTheirKeyNotTheirText) {
    // A variable named like the fixed entry must not be confused with it.
    Show(OpenSet("general", Constants({"General", "SETUP"})));
    QListWidgetItem* fixed = mWindow->GetList()->item(1);
    // The item type tells the fixed entry from a variable whose text is also General.
    ASSERT_EQ(fixed->type(), Window::kSetItemType);
    Tool().GetVariableSet().RenameVariable(Text("General"), Text("Renamed"));
    // A rename matched by text would have changed this entry as well.
    EXPECT_EQ(fixed->text(), QStringLiteral("General"));
    QListWidgetItem* renamed = mWindow->FindVariableItem(Text("Renamed"));
    ASSERT_NE(renamed, nullptr);
    // The key stored under Qt::UserRole has to follow the rename together with the text.
    EXPECT_EQ(renamed->data(Qt::UserRole).toString(), QStringLiteral("Renamed"));
    // Duplicate acts on the new key.
    mWindow->GetList()->setCurrentItem(renamed);
    mWindow->GetCopyButton()->click();
    EXPECT_EQ(Current(), QStringLiteral("Renamed copy"));
}

TEST_F(GvvVariableSetEditorWindowTest, ProblemsMarkEntriesAndTheLabel) {
    Show(OpenSet("problems",
                 {{"A", "Number", "calculationbased", 1, VariableReference(1, "Missing")}}));
    // This pointer is used again after a variable is added, so the list must update its entries in
    // place rather than rebuild them.
    QListWidgetItem* entry = mWindow->FindVariableItem(Text("A"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->toolTip().isEmpty());
    EXPECT_TRUE(mWindow->GetErrorLabel()->GetText().startsWith(QStringLiteral("A: ")));
    Tool().GetVariableSet().AddVariable(Text("Missing"), GName(kGvSourceTypeInline), 0);
    // The calculation type has no checker of its own in this program: it stays marked, but
    // no longer for the missing variable.
    EXPECT_FALSE(entry->toolTip().contains(QStringLiteral("Missing")));
}

// The same question through the widget library's handler and its real buttons: No (answered 1)
// keeps the variable, also in the file the save writes; Yes (0) removes it.
TEST_F(GvvVariableSetEditorWindowTest, RemovingAUsedVariableGoesOnlyAfterTheRealYes) {
    // MessageBoxPress needs a real message box, so the widget handler is installed unless it
    // already is the current one.
    if (!dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()))
        SetUserMessageHandler(new GQUIUserMessage);
    const std::string count =
        "count(" + vvtest::LocalPath({"VariableSet", "Variables", "Variable"}) + ")";
    // Each round opens its own file under a different stem, so the removal in one cannot affect
    // the count in the other.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::string stem = yes ? "remove-yes" : "remove-no";
        std::vector<vvtest::VariableXml> variables = Constants({"X", "Y"});
        variables.push_back({"U", "Number", "calculationbased", 10, VariableReference(10, "X")});
        Show(OpenSet(stem, variables));
        // X, Y and U are in the file before anything is pressed.
        ASSERT_EQ(vvtest::XPath(mLastPath, count), "3");
        Select("X");
        {
            // Must exist before the click, which blocks inside the modal box until a button is
            // pressed.
            uitest::MessageBoxPress press(yes ? QMessageBox::Yes : QMessageBox::No);
            mWindow->GetRemoveButton()->click();
            EXPECT_TRUE(press.Ran());
            EXPECT_EQ(press.Title(), QStringLiteral("Remove Variable"));
            EXPECT_EQ(press.Buttons(), QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(Tool().GetVariableSet().HasVariable(Text("X")), !yes);
        // The save: what the file holds afterwards.
        mWindow->GetButtonBox()->button(QDialogButtonBox::Save)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(mWindow.isNull());
        // Yes leaves Y and U, so 2; No leaves all three. U is still written although the variable
        // it refers to is gone.
        EXPECT_EQ(vvtest::XPath(mLastPath, count), yes ? "2" : "3");
        // Releases this round's tool before the next set is opened.
        mToolHandle = GSmartPtr<GvVariableSetEditorTool>();
    }
}

TEST_F(GvvVariableSetEditorWindowTest, SaveWritesTheFileAndCloses) {
    Show(OpenSet("save", Constants({"Width"})));
    // The signal is counted before the deferred deletion is delivered, while the dialog still
    // exists.
    QSignalSpy finished(mWindow.data(), &QDialog::finished);
    QPushButton* save = mWindow->GetButtonBox()->button(QDialogButtonBox::Save);
    ASSERT_TRUE(save->isEnabled());
    mWindow->GetSetPane()->GetNameEdit()->setText(QStringLiteral("save"));
    mWindow->GetAddButton()->click();
    save->click();
    ASSERT_EQ(finished.count(), 1);
    // 1 is QDialog::Accepted, which separates a save from a cancelled window.
    EXPECT_EQ(finished.at(0).at(0).toInt(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mWindow.isNull());
    EXPECT_EQ(vvtest::XmlLintStatus(mLastPath), 0);
    // Width and the variable added by the click make 2.
    EXPECT_EQ(
        vvtest::XPath(mLastPath,
                      "count(" + vvtest::LocalPath({"VariableSet", "Variables", "Variable"}) + ")"),
        "2");
}

TEST_F(GvvVariableSetEditorWindowTest, ALockedSetIsReadOnlyUntilUnlocked) {
    GSmartPtr<GvVariableSetEditorTool> unlocked = OpenSet("locked", Constants({"A"}));
    unlocked->GetVariableSet().SetPassword(Text("secret"));
    unlocked->GetVariableSet().SetLocked(true);
    // The lock has to reach the file, because the window below works on a set read back from it.
    ASSERT_EQ(unlocked->Commit(), 0);
    // Drops the first tool so that the one opened next is the only one this test holds.
    unlocked = GSmartPtr<GvVariableSetEditorTool>();
    Show(Open(mLastPath));
    GvvVariableSetEditorPane* properties = mWindow->GetSetPane();
    EXPECT_EQ(properties->GetLocking()->currentIndex(), 1);
    EXPECT_FALSE(properties->GetNameEdit()->isEnabled());
    EXPECT_FALSE(mWindow->GetAddButton()->isEnabled());
    EXPECT_FALSE(mWindow->GetButtonBox()->button(QDialogButtonBox::Save)->isEnabled());
    EXPECT_FALSE(properties->GetAuthorizePane()->isHidden());
    Select("A");
    GvvVariableEditorPane* editor = mWindow->GetEditorStack()->FindPane(Text("A"));
    ASSERT_NE(editor, nullptr);
    // A variable's value pane shows the authorize page in place of its editor while the set cannot
    // be edited.
    EXPECT_NE(qobject_cast<GvvAuthorizePane*>(editor->GetValuePane()->GetShownPage()), nullptr);
    // Makes the tool editable directly, without typing a password; the open window has to follow
    // the change by itself.
    Tool().SetEditable(true);
    EXPECT_TRUE(properties->GetNameEdit()->isEnabled());
    // isHidden() reports the pane's own state. Selecting A has switched the right side to the
    // variable's page, so isVisible() would be false here whether or not the pane was hidden.
    EXPECT_TRUE(properties->GetAuthorizePane()->isHidden());
    EXPECT_TRUE(mWindow->GetAddButton()->isEnabled());
    // The set itself remains locked; editing is merely allowed for this tool, so the locking
    // choice does not change.
    EXPECT_EQ(properties->GetLocking()->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<GvvAuthorizePane*>(editor->GetValuePane()->GetShownPage()), nullptr);
}

TEST_F(GvvVariableSetEditorWindowTest, NamesFromTheFileAreShownAsText) {
    // A variable named like markup, whose problem quotes another such name.
    Show(OpenSet("markup", {{"&lt;b&gt;Bold&lt;/b&gt;", "Number", "calculationbased", 1,
                             VariableReference(1, "&lt;i&gt;gone")}}));
    // The entities above are XML escapes, so the name read from the file is the literal text
    // <b>Bold</b>.
    QListWidgetItem* entry = mWindow->FindVariableItem(Text("<b>Bold</b>"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("<b>Bold</b>"));
    // Qt may render a tooltip as rich text, so the quoted name must stay escaped there to appear
    // as typed.
    EXPECT_TRUE(entry->toolTip().contains(QStringLiteral("&lt;i&gt;gone")));
    EXPECT_TRUE(mWindow->GetErrorLabel()->GetText().startsWith(QStringLiteral("<b>Bold</b>: ")));
    // A QLabel's default format guesses whether its text is markup, so each inner label has to be
    // set to plain text explicitly.
    for (QLabel* inner : mWindow->GetErrorLabel()->findChildren<QLabel*>())
        EXPECT_EQ(inner->textFormat(), Qt::PlainText);
}

namespace {

// A handler of the window that fails is reported through the event guard as an unexpected
// error with its text; the window stays open with its set, and the file is not touched.
TEST_F(GvvVariableSetEditorWindowTest, AFailingHandlerIsReportedAndTheSetStaysAsItWas) {
    Show(OpenSet("guarded", Constants({"Width"})));
    // Taken before anything happens, to be compared byte for byte at the end.
    const std::string before = scratch::ReadFile(mLastPath);
    uitest::ScopedEventGuard guard;
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    // A zero timer runs the throwing lambda inside processEvents(), so the exception comes out of
    // event delivery, as one from a real handler would. The window is its context object, so the
    // timer would not fire after the window's deletion.
    QTimer::singleShot(0, mWindow.data(), [] { throw std::runtime_error("the handler fails"); });
    QCoreApplication::processEvents();
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Unexpected Error"));
    // Only the start is compared, so any text that follows the exception's message is left open.
    EXPECT_TRUE(messages->Requests()[0].text.startsWith(
        QStringLiteral("The command could not be completed: the handler fails")));
    ASSERT_FALSE(mWindow.isNull());
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_TRUE(Tool().GetVariableSet().HasVariable(Text("Width")));
    // The window goes on answering the user.
    mWindow->GetAddButton()->click();
    EXPECT_TRUE(Tool().GetVariableSet().HasVariable(Text("New Variable")));
    // The added variable exists in memory only; without Save the file keeps its old content.
    EXPECT_EQ(scratch::ReadFile(mLastPath), before);
}

} // namespace
