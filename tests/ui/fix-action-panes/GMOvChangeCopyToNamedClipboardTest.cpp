// The copy-to-clipboard pane over the real action: the sentence shown, copy or cut and the name
// driven, rebuilt and read back from the stored record; the name field keeps its width; settings
// of another type refuse the pane.
#include "ui/fix-action-panes/GMOvChangeCopyToNamedClipboard.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QLabel>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangecopytonamedclipboardtest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using panetest::SettingOf;

// Drives the clipboard pane's widgets and checks the settings they leave in the visitor behind it.
// Tests take the real action by its id, or a Mimic of it whose settings can be declared anew,
// build a pane over it and find the widgets by object name. A widget writes through to the visitor
// at once, so a second pane over the same visitor and a copy read from its stored record must both
// show the change. The pane is handed a raw visitor pointer, so each test creates the visitor
// first and lets it outlive the pane.
constexpr int32_t kCopyToClipboardId = 4840;

class GMOvChangeCopyToNamedClipboardTest : public panetest::LandedPaneTest {};

// Reads the name from the visitor, not from the widget, so comparing it with the field's text
// checks both ends of the binding.
QString StoredName(const GOVisitorBase& visitor) {
    return QStringFromGString(SettingOf<GString>(visitor, "ClipboardName"));
}

TEST_F(GMOvChangeCopyToNamedClipboardTest, DefaultsShownAndEachWidgetStoresItsValue) {
    const auto visitor = Create<GOVisitorBase>(kCopyToClipboardId);
    ASSERT_NE(visitor, nullptr);
    // U+1D11E takes two UTF-16 units, so the name survives only if the conversions and the record
    // keep surrogate pairs together.
    const QString name = QStringLiteral("Logo \u00e9t\u00e9 \U0001D11E");
    {
        // The block destroys this pane before the next is built, so the rebuilt pane can take its
        // values only from the visitor.
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // Build also returns a pane for settings it can't show, a GMOvUnknown, so a non-null
        // result alone wouldn't prove that the right pane came up.
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeCopyToNamedClipboard");
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  QStringLiteral("selected objects to clipboard"));
        auto* mode = Find<QComboBox>(pane.get(), QStringLiteral("CopyOrCut"));
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ClipboardName"));
        ASSERT_TRUE(mode && field);
        ASSERT_EQ(mode->count(), 2);
        EXPECT_EQ(mode->itemText(0), QStringLiteral("Copy"));
        EXPECT_EQ(mode->itemText(1), QStringLiteral("Cut"));
        // The item's index is the stored number: 0 is "Copy" and 1 is "Cut". Reordering the items
        // would change what stored actions do.
        EXPECT_EQ(mode->currentIndex(), 0);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "CopyOrCut"), 0);
        // Compared with the stored default, not with a literal, so the test doesn't depend on what
        // the default name is.
        EXPECT_EQ(field->text(), StoredName(*visitor));

        mode->setCurrentIndex(1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "CopyOrCut"), 1);
        field->setText(name);
        EXPECT_EQ(StoredName(*visitor), name);
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("CopyOrCut"))->currentText(),
              QStringLiteral("Cut"));
    EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("ClipboardName"))->text(),
              name);
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "CopyOrCut"), 1);
    EXPECT_EQ(StoredName(*read), name);
}

// A stored cut shows "Cut" and choosing "Copy" stores 0; a mode no item stands for shows none and
// is kept until an item is chosen.
TEST_F(GMOvChangeCopyToNamedClipboardTest, StoredModesAndTheItemsThatStoreThem) {
    // The popup signals only a change of index, so each case chooses an item other than the one
    // shown. In {2, -1, 1, 1} the stored 2 has no item, the popup stands at -1, and choosing item
    // 1 stores 1.
    const struct {
        int32_t stored;
        int shown;
        int chosen;
        int32_t afterChoice;
    } cases[] = {{1, 1, 0, 0}, {0, 0, 1, 1}, {2, -1, 1, 1}, {-1, -1, 0, 0}};
    const auto action = Create<GOVisitorBase>(kCopyToClipboardId);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh copy for each case starts with a write count of zero; Declare below sets the
        // mode without adding to it.
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("CopyOrCut", c.stored);
        const auto pane = Build(visitor.get());
        auto* mode = Find<QComboBox>(pane.get(), QStringLiteral("CopyOrCut"));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->currentIndex(), c.shown);
        // Matters most for 2 and -1: a pane that corrected them while building would alter an
        // action merely by being opened.
        EXPECT_EQ(visitor->mWriteCount, 0) << "building writes nothing";
        mode->setCurrentIndex(c.chosen);
        EXPECT_EQ(visitor->Get<int32_t>("CopyOrCut"), c.afterChoice);
    }
}

// The name field is 250 pixels wide however wide the pane grows.
TEST_F(GMOvChangeCopyToNamedClipboardTest, TheNameFieldKeepsItsWidth) {
    const auto visitor = Create<GOVisitorBase>(kCopyToClipboardId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ClipboardName"));
    ASSERT_NE(field, nullptr);
    // Two widths, one double the other, show that the field takes no share of the extra space.
    for (const int width : {700, 1400}) {
        SCOPED_TRACE(width);
        pane->resize(width, 120);
        pane->show();
        // The layout does its work through events, so they must run before the width is measured.
        QApplication::processEvents();
        EXPECT_EQ(field->width(), 250);
        EXPECT_EQ(field->minimumWidth(), 250);
        EXPECT_EQ(field->maximumWidth(), 250);
    }
}

// A variable may stand for the clipboard's name.
TEST_F(GMOvChangeCopyToNamedClipboardTest, TheNameTakesAVariable) {
    const auto visitor = Create<GOVisitorBase>(kCopyToClipboardId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
    ASSERT_NE(visitorPane, nullptr);
    visitorPane->SetEnabled(true);
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ClipboardName"));
    ASSERT_NE(field, nullptr);
    field->SetVariable(QStringLiteral("job"));
    // The binding is kept apart from the setting's value, in a table from the setting's key to the
    // variable's name.
    const GString* bound = visitor->GetVariableBindings().Find(GName("ClipboardName"));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(QStringFromGString(*bound), QStringLiteral("job"));
    // An empty variable name removes the entry altogether; it doesn't leave a binding to an empty
    // name.
    field->SetVariable(QString());
    EXPECT_EQ(visitor->GetVariableBindings().Find(GName("ClipboardName")), nullptr);
}

// Checks the refusal twice: the constructor throws, and Build turns the same failure into the pane
// without options.
TEST_F(GMOvChangeCopyToNamedClipboardTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(kCopyToClipboardId);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // The pane reads this key as int32_t. The type alone decides, so a bool is refused although
    // true could pass for 1.
    visitor->Declare<bool>("CopyOrCut", true);
    // Stays 0 if nothing is thrown, which fails the comparison with 2450 below.
    int32_t errorId = 0;
    try {
        GMOvChangeCopyToNamedClipboard(visitor.get(), nullptr);
    } catch (const GException& e) {
        errorId = e.GetErrorId();
    }
    EXPECT_EQ(errorId, 2450);
    // The refusal comes before any write, so the action keeps its settings as they were.
    EXPECT_EQ(visitor->mWriteCount, 0);
    const auto pane = Build(visitor.get());
    auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
}

} // namespace gmovchangecopytonamedclipboardtest
