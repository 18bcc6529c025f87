// "Select a Variable": what it lists under each filter and switch, which row it opens on, and
// what each way of closing it gives back; the set picked with "Select..." and a file that cannot
// be read.
#include "ui/variableviews/GvvSelectVariableWindow.h"

#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/variableviews/AppliedSetFixture.h"
#include "tests/ui/variableviews/SwitchesGuard.h"

#include "core/files/GFileTypeTable.h"
#include "core/text/GBuffer.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmModule.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/variableviews/GvvModule.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using variableviewstest::AppliedSetFixture;
using variableviewstest::SwitchesGuard;

namespace {

// Looks for a descendant at any depth that has both this object name and type T, so the names the
// window gives its children are part of what these tests depend on. The check is EXPECT_NE because
// the ASSERT macros cannot be used in a function that returns a value; a failed lookup is recorded
// under the name looked for.
template <class T>
T* GvvSelectVariableWindowChild(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QTreeWidget* Tree(QWidget* window) {
    return GvvSelectVariableWindowChild<QTreeWidget>(window, "mVariablesTree");
}

// The button is reached by its standard role in the box, so neither its caption nor an object name
// matters here.
QPushButton* OkButton(QWidget* window) {
    return GvvSelectVariableWindowChild<QDialogButtonBox>(window, "mButtonBox")->button(QDialogButtonBox::Ok);
}

// The rows in the order shown, by one column.
QStringList Column(QTreeWidget* tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(column));
    return texts;
}

// Reads the selection, not the current item, and gives an empty string unless exactly one row is
// selected. A match with a variable's name therefore also proves that nothing else is selected.
QString CurrentName(QTreeWidget* tree) {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.size() == 1 ? selected.first()->text(0) : QString();
}

// Runs the choice with the action on the window; the action closes it.
bool Select(int resultType, QString& name,
            const std::function<void(GvvSelectVariableWindow*)>& act) {
    // The driver has to exist before the call below, because SelectVariable does not return until
    // the window has been closed. The name goes in as the current variable and comes back as the
    // answer, so callers check both the result and the string.
    uitest::ModalDriver<GvvSelectVariableWindow> driver(act);
    return GvvSelectVariableWindow::SelectVariable(resultType, name);
}

class GvvSelectVariableWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GvvRegisterTexts(); }
};

} // namespace

// Covers the window with both switches off. The second switch governs whether variable names are
// shown, the first whether the set can be chosen.
TEST_F(GvvSelectVariableWindowTest, EditorSwitchesShowReadableNamesOnlyAndNoSetChoice) {
    AppliedSetFixture applied;
    SwitchesGuard switches(false, false);
    // This name is not in the applied set. It serves twice: the window has to fall back to its
    // first row, and rejecting has to leave the string as it was.
    QString name = QStringLiteral("kept");
    const bool accepted = Select(-1, name, [](GvvSelectVariableWindow* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("GvvSelectVariableWindow"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Select a Variable"));
        EXPECT_EQ(window->minimumSize(), QSize(400, 450));
        EXPECT_TRUE(window->isModal());
        QTreeWidget* tree = Tree(window);
        EXPECT_TRUE(tree->header()->isHidden());
        EXPECT_TRUE(tree->isColumnHidden(0));
        // isHidden tells whether the widget itself was hidden, whatever the state of its parents,
        // which is what the switch decides.
        EXPECT_TRUE(GvvSelectVariableWindowChild<QLineEdit>(window, "mVarSetLineEdit")->isHidden());
        EXPECT_TRUE(GvvSelectVariableWindowChild<QPushButton>(window, "mSelectVarSetButton")->isHidden());
        EXPECT_EQ(GvvSelectVariableWindowChild<QRadioButton>(window, "mUseVariableRadio")->text(),
                  QStringLiteral("Use a Variable"));
        EXPECT_TRUE(GvvSelectVariableWindowChild<QRadioButton>(window, "mUseVariableRadio")->isChecked());
        EXPECT_EQ(GvvSelectVariableWindowChild<QRadioButton>(window, "mNoVariableRadio")->text(),
                  QStringLiteral("Do not use a Variable"));
        // Ordered by the variables' names, which the user does not see.
        EXPECT_EQ(Column(tree, 1),
                  (QStringList{"Any value", "Bleed", "Copies", "Job name", "", "Add bleed"}));
        // Column 0 can still be read while it is hidden. Row by row it pairs with the list above:
        // margin has the empty readable name, and useBleed comes last although "Add bleed" would
        // be second if the readable names were sorted.
        EXPECT_EQ(Column(tree, 0),
                  (QStringList{"alpha", "bleed", "copies", "jobName", "margin", "useBleed"}));
        // Not in the list: the first row is selected and OK is offered.
        EXPECT_EQ(CurrentName(tree), QStringLiteral("alpha"));
        EXPECT_TRUE(OkButton(window)->isEnabled());
        // Each action must close the window itself, or the modal call would not come back to the
        // test.
        window->reject();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(name, QStringLiteral("kept"));
}

TEST_F(GvvSelectVariableWindowTest, BothSwitchesOnShowNamesHeaderAndTheSet) {
    AppliedSetFixture applied;
    SwitchesGuard switches(true, true);
    // useBleed is the last row, so finding it selected cannot be mistaken for the fallback to the
    // first row.
    QString name = QStringLiteral("useBleed");
    Select(-1, name, [](GvvSelectVariableWindow* window) {
        QTreeWidget* tree = Tree(window);
        EXPECT_FALSE(tree->header()->isHidden());
        EXPECT_FALSE(tree->isColumnHidden(0));
        EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Variable"));
        EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("User Readable Name"));
        EXPECT_EQ(GvvSelectVariableWindowChild<QRadioButton>(window, "mUseVariableRadio")->text(),
                  QStringLiteral("Use a Variable from the selected Variable Set:"));
        EXPECT_FALSE(GvvSelectVariableWindowChild<QLineEdit>(window, "mVarSetLineEdit")->isHidden());
        EXPECT_EQ(GvvSelectVariableWindowChild<QLineEdit>(window, "mVarSetLineEdit")->text(),
                  QStringLiteral("Print shop"));
        EXPECT_EQ(GvvSelectVariableWindowChild<QPushButton>(window, "mSelectVarSetButton")->text(),
                  QStringLiteral("Select..."));
        EXPECT_EQ(CurrentName(tree), QStringLiteral("useBleed"));
        EXPECT_EQ(GvvSelectVariableWindowChild<QPlainTextEdit>(window, "mDescriptionEdit")->toPlainText(),
                  QStringLiteral("Whether to add bleed."));
        window->reject();
    });
}

TEST_F(GvvSelectVariableWindowTest, FilterListsItsTypeAndVariants) {
    AppliedSetFixture applied;
    SwitchesGuard switches(false, true);
    struct Case {
        int resultType;
        QStringList names;
    };
    // -1 lists everything. Under 0 to 3, alpha appears each time as the variant, while each other
    // variable appears exactly once: copies under 0, bleed and margin under 1, jobName under 2,
    // useBleed under 3.
    const Case cases[] = {
        {-1, {"alpha", "bleed", "copies", "jobName", "margin", "useBleed"}},
        {0, {"alpha", "copies"}},
        {1, {"alpha", "bleed", "margin"}},
        {2, {"alpha", "jobName"}},
        {3, {"alpha", "useBleed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resultType);
        QString name;
        Select(c.resultType, name, [&](GvvSelectVariableWindow* window) {
            EXPECT_EQ(Column(Tree(window), 0), c.names);
            window->reject();
        });
    }
}

TEST_F(GvvSelectVariableWindowTest, EachWayOfClosingGivesItsAnswer) {
    AppliedSetFixture applied;
    SwitchesGuard switches(false, true);
    // current is the name handed in, act is what the user does, and accepted and name are the
    // result and the string expected afterwards.
    struct Case {
        const char* what;
        QString current;
        std::function<void(GvvSelectVariableWindow*)> act;
        bool accepted;
        QString name;
    };
    const Case cases[] = {
        {"double-click accepts the row", QString(),
         [](GvvSelectVariableWindow* window) {
             QTreeWidget* tree = Tree(window);
             // value(0) gives null when nothing matches, where taking the first element of an
             // empty list would not be allowed.
             QTreeWidgetItem* row =
                 tree->findItems(QStringLiteral("bleed"), Qt::MatchExactly, 0).value(0);
             ASSERT_NE(row, nullptr);
             // visualItemRect is in viewport coordinates, so the mouse events below go to the
             // viewport and not to the tree.
             const QPoint at = tree->visualItemRect(row).center();
             // The single click makes bleed the selected row; the double-click on the same spot
             // then has to accept it.
             QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
             // If the double-click did not close the window, rejecting it here lets the modal call
             // return, and the case fails on its result instead of hanging.
             if (window->isVisible())
                 window->reject();
         },
         true, QStringLiteral("bleed")},
        {"do not use and OK", QStringLiteral("bleed"),
         [](GvvSelectVariableWindow* window) {
             // click() acts as the user's press does, signals included, which setChecked alone
             // would not fully imitate. Choosing no variable has to disable the tree.
             GvvSelectVariableWindowChild<QRadioButton>(window, "mNoVariableRadio")->click();
             EXPECT_FALSE(Tree(window)->isEnabled());
             OkButton(window)->click();
         },
         true, QString()},
        {"OK keeps the current variable", QStringLiteral("copies"),
         [](GvvSelectVariableWindow* window) { OkButton(window)->click(); }, true,
         QStringLiteral("copies")},
        {"Cancel leaves the name", QStringLiteral("copies"),
         [](GvvSelectVariableWindow* window) {
             // Moves the selection from copies to the first row, alpha, before cancelling. That
             // shows a changed selection being discarded, and not merely an untouched one being
             // kept.
             Tree(window)->setCurrentItem(Tree(window)->topLevelItem(0));
             GvvSelectVariableWindowChild<QDialogButtonBox>(window, "mButtonBox")
                 ->button(QDialogButtonBox::Cancel)
                 ->click();
         },
         false, QStringLiteral("copies")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString name = c.current;
        // The result and the name are needed together: "do not use" gives true with an empty name,
        // whereas Cancel gives false and keeps "copies".
        EXPECT_EQ(Select(-1, name, c.act), c.accepted);
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(GvvSelectVariableWindowTest, WithoutASetOnlyDoNotUseCanBeConfirmed) {
    SwitchesGuard switches(false, false);
    // The test means something only while no set is applied, so it stops here if one is. The null
    // check comes first so that the second half is evaluated only when there is a global object.
    ASSERT_TRUE(GvAppliedVariableSet::GetGlobal() == nullptr ||
                GvAppliedVariableSet::GetGlobal()->GetVariableSet() == nullptr);
    // Starts from a name that is not empty, so the empty string at the end must come from the "do
    // not use" choice.
    QString name = QStringLiteral("bleed");
    EXPECT_TRUE(Select(-1, name, [](GvvSelectVariableWindow* window) {
        EXPECT_EQ(Tree(window)->topLevelItemCount(), 0);
        // The empty list says why it is empty.
        QLabel* notice = window->GetNoVariablesLabel();
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(notice->text().startsWith(QStringLiteral("No Variable Set is applied")))
            << notice->text().toStdString();
        // With "Use a Variable" checked and no row to select, there is nothing to confirm. The
        // clicks below go to the other choice, back and over again, to show that OK is worked out
        // anew on every change and not only on opening.
        EXPECT_FALSE(OkButton(window)->isEnabled());
        GvvSelectVariableWindowChild<QRadioButton>(window, "mNoVariableRadio")->click();
        EXPECT_TRUE(OkButton(window)->isEnabled());
        GvvSelectVariableWindowChild<QRadioButton>(window, "mUseVariableRadio")->click();
        EXPECT_FALSE(OkButton(window)->isEnabled());
        GvvSelectVariableWindowChild<QRadioButton>(window, "mNoVariableRadio")->click();
        OkButton(window)->click();
    }));
    EXPECT_EQ(name, QString());
}

TEST_F(GvvSelectVariableWindowTest, RememberedSetIsUsedOverTheAppliedOne) {
    AppliedSetFixture applied;
    SwitchesGuard switches(true, true);
    const std::string other = applied.Folder("Other.ovs");
    // A single variable of type 1, matching the filter used below, under a name the applied set
    // does not have. The list therefore shows which of the two sets was read.
    AppliedSetFixture::Save(other, {{"width", 1, "Width", ""}}, "Other set");
    GvvSetRememberedVariableSetPath(QString::fromStdString(other));
    // The second run shows that opening and rejecting the window does not forget the remembered
    // path.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QString name;
        Select(1, name, [](GvvSelectVariableWindow* window) {
            EXPECT_EQ(Column(Tree(window), 0), QStringList{"width"});
            EXPECT_FALSE(window->GetNoVariablesLabel()->isVisible());
            // The field shows the name saved in the set, "Other set", and not the file name,
            // Other.ovs.
            EXPECT_EQ(GvvSelectVariableWindowChild<QLineEdit>(window, "mVarSetLineEdit")->text(),
                      QStringLiteral("Other set"));
            window->reject();
        });
    }
    // A remembered file that cannot be read lists nothing, and says nothing.
    const std::string broken = applied.Folder("Broken.ovs");
    // The start tag is never closed, so this is not well-formed XML and no set can be read from
    // it.
    scratch::WriteFile(broken, "<?xml version=\"1.0\"?><nothing");
    GvvSetRememberedVariableSetPath(QString::fromStdString(broken));
    QString name;
    Select(-1, name, [](GvvSelectVariableWindow* window) {
        EXPECT_EQ(Tree(window)->topLevelItemCount(), 0);
        window->reject();
    });
}

TEST_F(GvvSelectVariableWindowTest, SelectButtonAsksTheFileManagerForAVariableSet) {
    AppliedSetFixture applied;
    SwitchesGuard switches(true, true);
    uitest::UseMemoryPreferencesWhereMissing();
    GfmModuleInit();
    const FileTypeEntry* kind = FindFileType(42);
    // Remembers whether this kind already had a file manager set, so that the end of the test
    // takes away only what the test itself added.
    const bool registered = GfmFileManagerSet::Find(kind) != nullptr;
    std::unique_ptr<GfmFileManagerSet> files;
    if (!registered) {
        // The test keeps ownership and registers a plain pointer, so the object has to outlive its
        // registration.
        files = std::make_unique<GfmFileManagerSet>(kind, 0, GBuffer());
        GfmFileManagerSet::Register(kind, files.get());
    }
    QString title;
    QString name;
    Select(-1, name, [&](GvvSelectVariableWindow* window) {
        // The driver for the second window must be in place before the click, because the click
        // opens that window modally and returns only once it is closed.
        uitest::ModalDriver<GfmvSelectFileWindow> chooser([&](GfmvSelectFileWindow* files) {
            title = files->windowTitle();
            files->reject();
        });
        GvvSelectVariableWindowChild<QPushButton>(window, "mSelectVarSetButton")->click();
        // Nothing was picked: the applied set is still listed.
        EXPECT_EQ(Tree(window)->topLevelItemCount(), 6);
        window->reject();
    });
    // The title is filled in only by the inner action, so this also proves that the button opened
    // the file window.
    EXPECT_EQ(title, QStringLiteral("Select Variable Set"));
    // Giving up the file window must not leave a remembered path behind.
    EXPECT_EQ(GvvGetRememberedVariableSetPath(), QString());
    if (!registered)
        GfmFileManagerSet::Register(kind, nullptr);
    // Destroyed only after the registration has been replaced by null above, so the registry does
    // not keep a pointer to a deleted object.
    files.reset();
    GfmModuleExit();
}
