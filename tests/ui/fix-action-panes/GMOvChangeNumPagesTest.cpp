// The page-insertion fix pane over its real action: both stacked pages show the settings they
// share, every bound widget writes its setting, the sentence rows fall back to English, the
// stride and span fields validate, and Browse writes the path and the file name together.
#include "ui/fix-action-panes/GMOvChangeNumPages.h"
#include "actiontool/GOVOpenDocumentChecker.h"
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "tests/visitors/framework/RecordFile.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GQUIStrictlyPositiveIntValidator.h"
#include "ui/profileitempanes/SentenceLayoutBuilder.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangenumpagestest {

// Drives the two stacked pages of the pane, one for empty pages and one for pages from a document,
// whose twin widgets stand for the same settings; the twin on the document page has "#2" after its
// name. The usual path is visitor, Build, a widget changed by name through Child or Field, then
// the setting read with SettingOf. Rebuilt panes, a record read back and a saved action list show
// whether the value lasts beyond the first pane. Widgets are found by object name, so renaming one
// in the pane breaks the lookups here.
class GMOvChangeNumPagesTest : public panetest::LandedPaneTest {};

// No parent is given, so the unique_ptr alone deletes the pane. The visitor must outlive it, which
// the tests ensure by declaring the visitor first or closing the pane's block early.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// A missing widget is reported by name but does not stop the test, since EXPECT_NE is not fatal
// and a function with a return value cannot use ASSERT. The caller then holds null.
template <class W>
W* Child(const QWidget* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

GvvLineEditWithVariable* Field(const QWidget* pane, const char* name) {
    return Child<GvvLineEditWithVariable>(pane, name);
}

// What a widget shows, as one text, so that one table serves fields, switches and popups.
QString Shown(const QWidget* pane, const char* name) {
    // The lookup is by QObject because the names in one table belong to different widget classes;
    // the casts below sort them out. A missing or unexpected widget gives a marker text, so the
    // comparison fails with a readable message instead of a null access.
    QObject* widget = pane->findChild<QObject*>(QString::fromLatin1(name));
    if (!widget)
        return QStringLiteral("<missing>");
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text();
    // QAbstractButton covers check boxes and radio buttons alike, so both read as "on" or "off".
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return QString::number(combo->currentIndex());
    return QStringLiteral("<unknown>");
}

// Reports exactly one path as open, which lets a test choose between a refused and an accepted
// file without opening a document.
class FakeOpenDocuments : public GOVOpenDocumentChecker {
public:
    explicit FakeOpenDocuments(const GPathName& open) : mOpen(open) {}
    bool IsOpen(const GPathName& path) override { return path == mOpen; }

private:
    GPathName mOpen;
};

void ChooseInDialog(QPushButton* browse, const QString& file, bool accept) {
    // The driver has to exist before the click that opens the dialog and stay alive until the
    // click returns, hence a local declared ahead of browse->click().
    uitest::ModalDriver<QFileDialog> pick([file, accept](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select PDF document"));
        if (accept) {
            dialog->selectFile(file);
            // QFileDialog::accept is protected, so it is called by name through the meta-object.
            // Queuing it lets this handler return before the dialog closes.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        }
    });
    browse->click();
}

TEST_F(GMOvChangeNumPagesTest, BuildShowsTheActionsDefaultsOnBothPages) {
    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeNumPages");
    // Twins such as "NumOfPages" and "NumOfPages#2" are both listed, because the page out of sight
    // must be filled from the same settings as the one in view.
    const struct {
        const char* widget;
        const char* shown;
    } cases[] = {
        {"InsertEmptyPages", "on"},
        {"InsertFromDocument", "off"},
        {"Until", "on"},
        {"AfterPage", "on"},
        {"Exact", "off"},
        {"Indicated", "off"},
        {"CompareOperator", "0"},
        {"CompareOperator#2", "0"},
        {"NumOfPages", "1"},
        {"NumOfPages#2", "1"},
        {"ExactNumber", "1"},
        {"ExactNumber#2", "1"},
        {"FixedDocument", "on"},
        {"FilePath", "off"},
        {"SourceFile", ""},
        {"AllPages", "on"},
        {"PageRange", "off"},
        {"AfterLastPage", "on"},
        {"BeforeLastPage", "off"},
        {"BeforeNthPageStride", "2"},
        {"AfterNthPageFirst", "1"},
        {"BeforeSelectedPages", "off"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(pane.get(), c.widget), QString::fromLatin1(c.shown)) << c.widget;
    // isVisibleTo asks whether the page would be visible if the pane were shown, so it works on a
    // pane that is not on screen and still tells the stacked pages apart.
    EXPECT_EQ(Child<QWidget>(pane.get(), "EmptyPagesPage")->isVisibleTo(pane.get()), true);
    EXPECT_FALSE(Field(pane.get(), "SourceFile")->isEnabled()) << "a fixed document is chosen";
    EXPECT_FALSE(Field(pane.get(), "SourceFileName")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(pane.get(), "PathBrowse")->isEnabled());
    // The range and stride fields go with check boxes that are off by default, and are disabled
    // until those are checked.
    EXPECT_FALSE(Field(pane.get(), "BeforePagesRange")->isEnabled());
    EXPECT_FALSE(Field(pane.get(), "AfterNthPageStride")->isEnabled());
}

// Every bound widget driven once: the setting it stores, the rebuilt pane and the pane over the
// stored record read back show it.
TEST_F(GMOvChangeNumPagesTest, EachWidgetWritesItsSetting) {
    // The rows run in order over one pane and one visitor, so a row sees what the earlier ones
    // left. "InsertFromDocument" has to come before "ExactNumber#2", whose field writes the count
    // only while documents are the source. Clicks toggle check boxes, so the expected flag depends
    // on the default: BeforeLastPage goes from off to true, AfterLastPage from on to false.
    enum Kind { kText, kClick, kItem };
    struct Case {
        const char* widget;
        Kind kind;
        const char* text;
        int item;
        std::function<void(const GOVisitorBase&)> stored;
        const char* shown;
    };
    // These helpers build the check that runs right after a row's widget is driven. They capture
    // the key by value, since the lambda they return outlives the call; the key itself is a string
    // literal and stays valid.
    const auto flag = [](const char* key, bool value) {
        return [key, value](const GOVisitorBase& v) { EXPECT_EQ(SettingOf<bool>(v, key), value); };
    };
    const auto number = [](const char* key, int32_t value) {
        return
            [key, value](const GOVisitorBase& v) { EXPECT_EQ(SettingOf<int32_t>(v, key), value); };
    };
    const auto text = [](const char* key, const char* value) {
        return [key, value](const GOVisitorBase& v) {
            EXPECT_EQ(QStringFromGString(SettingOf<GString>(v, key)), QString::fromLatin1(value));
        };
    };
    // For the page range rows only the shown text is checked, after the rebuild.
    const auto none = [](const GOVisitorBase&) {};
    const Case cases[] = {
        {"Exact", kClick, nullptr, 0, flag("HasStopCondition", false), "on"},
        {"Until", kClick, nullptr, 0, flag("HasStopCondition", true), "on"},
        {"Indicated", kClick, nullptr, 0, flag("HasStopCondition", false), "on"},
        {"CompareOperator", kItem, nullptr, 1, number("CompareOperator", 2), "1"},
        {"CompareOperator#2", kItem, nullptr, 3, number("CompareOperator", 4), "3"},
        {"NumOfPages", kText, "12", 0, number("NumOfPages", 12), "12"},
        {"NumOfPages#2", kText, "14", 0, number("NumOfPages", 14), "14"},
        {"ExactNumber", kText, "3", 0, number("ExactNumber", 3), "3"},
        {"BeforePages", kClick, nullptr, 0, flag("BeforePages", true), "on"},
        {"BeforePagesRange", kText, "2-4", 0, none, "2-4"},
        {"AfterPages", kClick, nullptr, 0, flag("AfterPages", true), "on"},
        {"AfterPagesRange", kText, "R2", 0, none, "R2"},
        {"BeforeLastPage", kClick, nullptr, 0, flag("BeforeLastPage", true), "on"},
        {"AfterLastPage", kClick, nullptr, 0, flag("AfterLastPage", false), "off"},
        {"BeforeNthPageEnabled", kClick, nullptr, 0, flag("BeforeNthPageEnabled", true), "on"},
        {"BeforeNthPageStride", kText, "3", 0, number("BeforeNthPageStride", 3), "3"},
        {"BeforeNthPageFirst", kText, "2", 0, text("BeforeNthPageFirst", "2"), "2"},
        {"BeforeNthPageLast", kText, "R2", 0, text("BeforeNthPageLast", "R2"), "R2"},
        {"AfterNthPageEnabled", kClick, nullptr, 0, flag("AfterNthPageEnabled", true), "on"},
        {"AfterNthPageStride", kText, "4", 0, number("AfterNthPageStride", 4), "4"},
        {"AfterNthPageFirst", kText, "3", 0, text("AfterNthPageFirst", "3"), "3"},
        {"AfterNthPageLast", kText, "9", 0, text("AfterNthPageLast", "9"), "9"},
        {"BeforeSelectedPages", kClick, nullptr, 0, flag("BeforeSelectedPages", true), "on"},
        {"AfterSelectedPages", kClick, nullptr, 0, flag("AfterSelectedPages", true), "on"},
        {"PageRange", kClick, nullptr, 0, flag("SourceFileAllPages", false), "on"},
        {"SourceFilePageRange", kText, "1-3", 0, none, "1-3"},
        {"InsertFromDocument", kClick, nullptr, 0, flag("InsertFromDocument", true), "on"},
        // The count of the pages from a document is given on their page, shown once chosen.
        {"ExactNumber#2", kText, "5", 0, number("ExactNumber", 5), "5"},
    };
    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.widget);
            QObject* widget = pane->findChild<QObject*>(QString::fromLatin1(c.widget));
            ASSERT_NE(widget, nullptr);
            // setText and setCurrentIndex work on hidden or disabled widgets, but click() does
            // nothing on a disabled button. A button row whose target is disabled would therefore
            // leave the setting as it was.
            if (c.kind == kText)
                qobject_cast<QLineEdit*>(widget)->setText(QString::fromLatin1(c.text));
            else if (c.kind == kClick)
                qobject_cast<QAbstractButton*>(widget)->click();
            else
                qobject_cast<QComboBox*>(widget)->setCurrentIndex(c.item);
            // Checked at once, because later rows may overwrite a shared setting: NumOfPages is 12
            // here and then 14 once its twin has been driven.
            c.stored(*visitor);
        }
    }
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    // The same expectations run on the visitor that was driven and on the one read back from its
    // record, so a value lost in storing fails only in the second round.
    for (GOVisitorBase* shown : {visitor.get(), read.get()}) {
        const auto rebuilt = Build(shown);
        for (const Case& c : cases) {
            // The two pages show the last value written to a shared setting.
            const std::string name(c.widget);
            // These rows were overwritten by a later one, so their own shown text no longer holds.
            // "Until" was replaced by "Indicated", and ExactNumber went from 3 to 5. The twins
            // driven last are not skipped.
            if (name == "Exact" || name == "Until" || name == "CompareOperator" ||
                name == "NumOfPages" || name == "ExactNumber")
                continue;
            EXPECT_EQ(Shown(rebuilt.get(), c.widget), QString::fromLatin1(c.shown)) << c.widget;
        }
        // "Exact" is on although "Until" was clicked after it: clicking "Indicated" on the other
        // page stored HasStopCondition as false again, and both pages read that flag.
        EXPECT_EQ(Shown(rebuilt.get(), "Exact"), QStringLiteral("on"));
        EXPECT_EQ(Shown(rebuilt.get(), "CompareOperator"), QStringLiteral("3"));
        EXPECT_EQ(Shown(rebuilt.get(), "NumOfPages"), QStringLiteral("14"));
        EXPECT_EQ(Shown(rebuilt.get(), "ExactNumber"), QStringLiteral("5"));
        EXPECT_TRUE(Child<QWidget>(rebuilt.get(), "DocumentPage")->isVisibleTo(rebuilt.get()));
    }
}

TEST_F(GMOvChangeNumPagesTest, SwitchingPagesShowsTheCountWrittenOnTheOther) {
    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // The value crosses to the twin field as soon as it is typed, before any page switch. The
    // later switch must then show the same 8 without loading it anew from elsewhere.
    Field(pane.get(), "ExactNumber")->setText(QStringLiteral("8"));
    EXPECT_EQ(Field(pane.get(), "ExactNumber#2")->text(), QStringLiteral("8"))
        << "the hidden page never keeps an older count, which saving would write back";
    Child<QComboBox>(pane.get(), "CompareOperator")->setCurrentIndex(1);
    EXPECT_EQ(Shown(pane.get(), "CompareOperator#2"), QStringLiteral("1"));
    // "Exact" and "Indicated" are the same choice on two pages, both standing for HasStopCondition
    // being false, so clicking one must check the other.
    Child<QRadioButton>(pane.get(), "Exact")->click();
    EXPECT_TRUE(Child<QRadioButton>(pane.get(), "Indicated")->isChecked());
    EXPECT_FALSE(SettingOf<bool>(*visitor, "HasStopCondition"));
    Child<QRadioButton>(pane.get(), "InsertFromDocument")->click();
    EXPECT_EQ(Field(pane.get(), "ExactNumber#2")->text(), QStringLiteral("8"));
    EXPECT_TRUE(Child<QWidget>(pane.get(), "DocumentPage")->isVisibleTo(pane.get()));
    EXPECT_FALSE(Child<QWidget>(pane.get(), "EmptyPagesPage")->isVisibleTo(pane.get()));
}

// Only the count field of the mode in force writes "ExactNumber": the field of the hidden page,
// changed there, neither writes the setting nor passes its text on, and the count given
// survives the action list saved on disk and opened again.
TEST_F(GMOvChangeNumPagesTest, TheCountOfTheModeInForceSurvivesTheSavedList) {
    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // Choosing the document source first puts the "#2" field in charge of the count. Set in the
    // other order, 6 would come from the field that does not count yet.
    Child<QRadioButton>(pane.get(), "InsertFromDocument")->click();
    Field(pane.get(), "ExactNumber#2")->setText(QStringLiteral("6"));
    // Stands for a change on the page out of sight: the 2 stays in its own field, while the
    // setting and the twin keep 6.
    Field(pane.get(), "ExactNumber")->setText(QStringLiteral("2"));
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "ExactNumber"), 6);
    EXPECT_EQ(Field(pane.get(), "ExactNumber#2")->text(), QStringLiteral("6"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("pages.oal")).toStdString();
    {
        GmActionListFile file(recordfile::PathOf(path), true);
        ASSERT_NE(file.GetActionList(), nullptr);
        GmtVisitorNode root;
        // The node tree serves only to write the visitor into the action list. Its children are
        // deleted once that is done; the visitor itself belongs to the smart pointer above.
        root.AppendChild(visitor.get());
        WriteVisitorTree(root, *file.GetActionList());
        GmtVisitorNode::DeleteChildren(root);
        ASSERT_TRUE(file.Save());
    }
    // A second file object is opened on the path after the first has gone out of scope, so the
    // count checked below comes from disk and not from the list built above.
    GmActionListFile reopened(recordfile::PathOf(path), false);
    ASSERT_TRUE(reopened.IsValid());
    GmtVisitorNode root;
    ASSERT_EQ(BuildTree(*reopened.GetActionList(), root, nullptr), 0);
    ASSERT_EQ(root.GetChildren().GetCount(), 1);
    // This pointer is taken from the tree, so it is used only until DeleteTree at the end of the
    // test. The block below closes the pane over it before that.
    GOVisitorBase* read = root.GetChildren()[0]->GetVisitor();
    EXPECT_EQ(SettingOf<int32_t>(*read, "ExactNumber"), 6);
    EXPECT_TRUE(SettingOf<bool>(*read, "InsertFromDocument"));
    {
        const auto rebuilt = Build(read);
        // Both fields start from the one stored setting, so the 2 typed into the unused field is
        // gone and each shows 6.
        EXPECT_EQ(Field(rebuilt.get(), "ExactNumber#2")->text(), QStringLiteral("6"));
        EXPECT_EQ(Field(rebuilt.get(), "ExactNumber")->text(), QStringLiteral("6"));
        // Back to empty pages, the field of their page writes the count.
        Child<QRadioButton>(rebuilt.get(), "InsertEmptyPages")->click();
        Field(rebuilt.get(), "ExactNumber")->setText(QStringLiteral("4"));
        EXPECT_EQ(SettingOf<int32_t>(*read, "ExactNumber"), 4);
        EXPECT_EQ(Field(rebuilt.get(), "ExactNumber#2")->text(), QStringLiteral("4"));
    }
    GmtVisitorNode::DeleteTree(root);
}

TEST_F(GMOvChangeNumPagesTest, CountsShowOnlyForTheCountedConditions) {
    // The stored value is the item's index plus one. Only the first two conditions take a count.
    // The last row goes back to item 0 to show that the count fields return after having been
    // hidden.
    const struct {
        int item;
        int32_t stored;
        bool countsShown;
    } cases[] = {{0, 1, true}, {1, 2, true}, {2, 3, false}, {3, 4, false}, {0, 1, true}};
    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // Either popup must steer both pages, so the inner loop checks the count widgets of both
    // whichever popup was changed. The second round starts from item 0, where the first one ended.
    for (const char* combo : {"CompareOperator", "CompareOperator#2"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << combo << " " << c.item);
            Child<QComboBox>(pane.get(), combo)->setCurrentIndex(c.item);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "CompareOperator"), c.stored);
            for (const char* name : {"NumOfPages", "NumOfPages#2", "UntilPages", "AfterPagePages"})
                EXPECT_EQ(!Child<QWidget>(pane.get(), name)->isHidden(), c.countsShown) << name;
        }
    }
    // Here the condition comes from the stored setting and no popup is touched, so the new pane
    // has to hide the counts while it is being built. Value 3 is item 2, the first without a
    // count.
    visitor->SetSetting(GBuffer("CompareOperator"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    visitor->LoadSettings();
    const auto odd = Build(visitor.get());
    EXPECT_EQ(Shown(odd.get(), "CompareOperator#2"), QStringLiteral("2"));
    EXPECT_TRUE(Child<QWidget>(odd.get(), "NumOfPages#2")->isHidden());
    EXPECT_TRUE(Child<QWidget>(odd.get(), "UntilPages")->isHidden());
}

TEST_F(GMOvChangeNumPagesTest, StrideAndSpanFieldsValidate) {
    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // Intermediate means the text may become valid with more typing, Invalid that the key press is
    // refused. So "0" and "R0" can be typed but not finished, while "-1" and "x" cannot be
    // entered. Blanks, a plus sign and leading zeros are accepted for a stride, and the "R" may be
    // lower case.
    const struct {
        const char* field;
        const char* text;
        QValidator::State state;
    } cases[] = {
        {"BeforeNthPageStride", " +007 ", QValidator::Acceptable},
        {"AfterNthPageStride", "0", QValidator::Intermediate},
        {"AfterNthPageStride", "12", QValidator::Acceptable},
        {"AfterNthPageStride", "-1", QValidator::Invalid},
        {"BeforeNthPageFirst", "r3", QValidator::Acceptable},
        {"AfterNthPageLast", "R12", QValidator::Acceptable},
        {"BeforeNthPageLast", "R0", QValidator::Intermediate},
        {"AfterNthPageFirst", "x", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " '" << c.text << "'");
        GvvLineEditWithVariable* field = Field(pane.get(), c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->validator(), nullptr);
        // validate takes its text and position by non-const reference and may change them, so each
        // row works on its own copies.
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        EXPECT_EQ(field->validator()->validate(text, position), c.state);
    }
    const QValidator* stride = Field(pane.get(), "BeforeNthPageStride")->validator();
    EXPECT_NE(dynamic_cast<const GQUIStrictlyPositiveIntValidator*>(stride), nullptr);
    // QLineEdit calls fixup when editing ends on an intermediate text. A stride left at "0" is
    // thus turned into 1, the smallest value the validator accepts.
    QString unfinished = QStringLiteral("0");
    stride->fixup(unfinished);
    EXPECT_EQ(unfinished, QStringLiteral("1"));
}

// A broken translation falls back to the English sentence; the first piece is a check box even
// when the sentence begins with a placeholder.
TEST_F(GMOvChangeNumPagesTest, SentenceRowsKeepTheirThreeFields) {
    // A sentence needs %1, %2 and %3 exactly once. The second and fourth rows lack %3 and the
    // third has %1 twice, so these fall back. In the last row %4 lies beyond the three fields
    // asked for and is ignored, so the sentence is kept.
    const struct {
        const char* text;
        bool fallsBack;
    } cases[] = {
        {"Avant chaque %1 pages de %2 a %3", false},
        {"Avant chaque %1 pages de %2", true},
        {"Avant %1 %1 de %2 a %3", true},
        {"Avant %1 de %2 a %4", true},
        {"%1 %2 %3 %4 Avant", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SentencePlaceholders found =
            CheckSentencePlaceholders(QString::fromLatin1(c.text), 3);
        // Three placeholders give three bits, and 7 means all of them were found. Bits alone
        // cannot show a repeat, which is why mSeenTwice is checked as well.
        EXPECT_EQ(found.mBits != 7 || found.mSeenTwice, c.fallsBack);
    }
    GvvCheckBoxWithVariable* lead = nullptr;
    GvvLineEditWithVariable* fields[3] = {};
    QHBoxLayout row;
    SentenceLayoutBuilder<SentenceLead::kCheckBox, GvvLineEditWithVariable, GvvLineEditWithVariable,
                          GvvLineEditWithVariable>::Build(QStringLiteral("%1 %2 %3 %4 Avant"), &row,
                                                          lead, fields[0], fields[1], fields[2]);
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->text(), QString());
    EXPECT_EQ(row.itemAt(0)->widget(), lead);
    // Five entries: the check box with empty text, the three fields and one label for the rest.
    // The single blanks between the placeholders get no label, and "%4" stays in the last one as
    // plain text.
    ASSERT_EQ(row.count(), 5);
    EXPECT_EQ(qobject_cast<QLabel*>(row.itemAt(4)->widget())->text(), QStringLiteral("%4 Avant"));
    // This layout is on no widget, so nothing else deletes the widgets placed in it. takeAt hands
    // over the item, and deleting an item leaves its widget alive, so both are deleted, the widget
    // first because it is reached through the item.
    while (QLayoutItem* item = row.takeAt(0)) {
        delete item->widget();
        delete item;
    }

    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // In the real pane the words before the first placeholder become the text of the check box,
    // with no separate label.
    EXPECT_EQ(Child<GvvCheckBoxWithVariable>(pane.get(), "BeforeNthPageEnabled")->text(),
              QStringLiteral("Before every"));
    EXPECT_EQ(Child<GvvCheckBoxWithVariable>(pane.get(), "AfterNthPageEnabled")->text(),
              QStringLiteral("After every"));
}

TEST_F(GMOvChangeNumPagesTest, BrowseWritesPathAndNameTogether) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("Insert me.pdf"));
    const QString open = folder.filePath(QStringLiteral("Open.pdf"));
    for (const QString& file : {chosen, open}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4\n%%EOF\n");
    }
    const auto visitor = Create<GOVisitorBase>(3114);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    Child<QRadioButton>(pane.get(), "InsertFromDocument")->click();

    // A cancelled dialog must leave the settings untouched. It comes first, while the name is
    // still empty, so any write would show.
    ChooseInDialog(Child<QPushButton>(pane.get(), "FixedBrowse"), chosen, false);
    EXPECT_TRUE(SettingOf<GString>(*visitor, "SourceFileName").IsEmpty()) << "cancelled";

    FakeOpenDocuments checker(GPathNameFromQString(open, false));
    // The checker is a local registered by address, so it is unregistered again below, before it
    // goes out of scope.
    GOVOpenDocumentChecker::SetInstance(&checker);
    {
        QString alert;
        // The error box opens while the click inside ChooseInDialog is still running, so its
        // driver must be in place beforehand. Two drivers are then active at once, told apart by
        // the dialog type they wait for. Title and text are joined with "|" so that one comparison
        // covers both.
        uitest::ModalDriver<QMessageBox> error([&alert](QMessageBox* box) {
            alert = box->windowTitle() + QLatin1Char('|') + box->text();
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        });
        ChooseInDialog(Child<QPushButton>(pane.get(), "FixedBrowse"), open, true);
        EXPECT_EQ(alert, QStringLiteral("Error inserting document|The document could not be "
                                        "inserted, the file is already open."));
    }
    GOVOpenDocumentChecker::SetInstance(nullptr);
    // A refused file writes neither setting, so path and name cannot end up belonging to different
    // files.
    EXPECT_TRUE(SettingOf<GString>(*visitor, "SourceFileName").IsEmpty()) << "the file is open";
    EXPECT_TRUE(SettingOf<GPathName>(*visitor, "SourceFile").IsEmpty());

    ChooseInDialog(Child<QPushButton>(pane.get(), "FixedBrowse"), chosen, true);
    EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "SourceFileName")),
              QStringLiteral("Insert me.pdf"));
    EXPECT_EQ(QStringFromGPathName(SettingOf<GPathName>(*visitor, "SourceFile")), chosen);
    EXPECT_EQ(Field(pane.get(), "SourceFileName")->text(), QStringLiteral("Insert me.pdf"));
    // The path is stored, as checked above, but its field stays empty while the fixed document is
    // chosen. Only the field of the chosen kind shows the file.
    EXPECT_EQ(Field(pane.get(), "SourceFile")->text(), QString()) << "a fixed document";

    // Switching to the path swaps the two fields: the path field and its button become enabled,
    // and the name field is disabled and emptied.
    Child<QRadioButton>(pane.get(), "FilePath")->click();
    EXPECT_FALSE(SettingOf<bool>(*visitor, "UseEmbeddedFile"));
    EXPECT_TRUE(Field(pane.get(), "SourceFile")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(pane.get(), "PathBrowse")->isEnabled());
    EXPECT_FALSE(Field(pane.get(), "SourceFileName")->isEnabled());
    EXPECT_EQ(Field(pane.get(), "SourceFileName")->text(), QString());
}

// Keys of another type stop the build with the general exception; the factory shows the action
// without its options.
TEST_F(GMOvChangeNumPagesTest, KeysOfAnotherTypeStopTheBuild) {
    const char* const bools[] = {
        "InsertFromDocument",   "HasStopCondition",    "UseEmbeddedFile",     "SourceFileAllPages",
        "BeforePages",          "AfterPages",          "BeforeLastPage",      "AfterLastPage",
        "BeforeNthPageEnabled", "AfterNthPageEnabled", "BeforeSelectedPages", "AfterSelectedPages"};
    const char* const longs[] = {"ExactNumber", "CompareOperator", "NumOfPages",
                                 "BeforeNthPageStride", "AfterNthPageStride"};
    const char* const texts[] = {"SourceFileName",    "SourceFilePageRange", "BeforePagesRange",
                                 "AfterPagesRange",   "BeforeNthPageFirst",  "BeforeNthPageLast",
                                 "AfterNthPageFirst", "AfterNthPageLast"};
    // Declares each key with the type the pane expects except the one named wrong: a bool key gets
    // a number, a number key a bool, and SourceFile a bool. With one deviation per visitor, the
    // failure can be put down to that key. The text keys keep their type throughout.
    const auto declare = [&](PaneTestVisitor& visitor, const std::string& wrong) {
        for (const char* key : bools)
            wrong == key ? visitor.Declare(key, int32_t(1)) : visitor.Declare(key, false);
        for (const char* key : longs)
            wrong == key ? visitor.Declare(key, true) : visitor.Declare(key, int32_t(1));
        for (const char* key : texts)
            visitor.Declare(key, GString());
        wrong == "SourceFile" ? visitor.Declare("SourceFile", true)
                              : visitor.Declare("SourceFile", GPathName());
    };
    for (const char* wrong : {"InsertFromDocument", "UseEmbeddedFile", "HasStopCondition",
                              "CompareOperator", "NumOfPages", "SourceFile"}) {
        SCOPED_TRACE(wrong);
        PaneTestVisitor visitor(3114);
        declare(visitor, wrong);
        // Stays 0 when the constructor does not throw, so a pane that accepts the wrong type fails
        // the comparison below. Catching the exception here also lets the loop go on to the next
        // key.
        int32_t errorId = 0;
        try {
            GMOvChangeNumPages pane(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The same visitor goes through the factory now, which must not let the exception out but
        // return the substitute pane, so a caller still gets something to show.
        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangenumpagestest
