// The key-phrase selection pane over the text module's real action: the defaults shown, the
// phrase and the case switch stored, rebuilt and read back from the stored record; phrases of any
// content kept as typed; a variable bound to the phrase; the row and the phrase field's minimum
// width; a case switch held as another type.
#include "ui/select-action-panes/GMOvSelectFindText.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/textedit/GtxModule.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovselectfindtexttest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using panetest::SettingOf;

// Builds the pane for the action with this number and follows a phrase and a case switch from the
// widgets into the visitor's settings, on to a rebuilt pane and to a copy read back from the
// record. Further tests cover binding a variable, the layout and the refusal of a wrongly typed
// setting. They rely on the pane framework and the text module both running. The last test stops
// and restarts the two, so it has to leave both started for whatever runs after it.
constexpr int32_t kSelectFindTextId = 4767;

class GMOvSelectFindTextTest : public panetest::LandedPaneTest {};

// Converted to QString so that it compares directly with the text of a widget.
QString Stored(const GOVisitorBase& visitor) {
    return QStringFromGString(SettingOf<GString>(visitor, "TextToFind"));
}

TEST_F(GMOvSelectFindTextTest, DefaultsShownAndEachWidgetStoresItsValue) {
    {
        // Nothing is stored beforehand, so this shows the action's own defaults, first in its
        // settings and then in the widgets.
        const auto visitor = Create<GOVisitorBase>(kSelectFindTextId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectFindText");
        EXPECT_TRUE(Stored(*visitor).isEmpty());
        EXPECT_FALSE(SettingOf<bool>(*visitor, "CaseSensitive"));
        EXPECT_TRUE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextToFind"))
                        ->text()
                        .isEmpty());
        EXPECT_FALSE(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CaseSensitive"))
                         ->isChecked());
    }
    // The phrase passes unchanged: outside the basic plane, right to left, placeholders and
    // percent signs that are no format.
    const struct {
        // The texts are UTF-16, where a character outside the basic plane takes two units: U+1D11E
        // becomes a surrogate pair that must not be split or lost on the way.
        const char* name;
        const char16_t* text;
    } cases[] = {
        {"plain", u"total amount"},
        {"outside the basic plane", u"\U0001D11E clef \U0001F600"},
        {"placeholders", u"%1 of %2 %s %%"},
        {"right to left", u"\u0641\u0627\u062A\u0648\u0631\u0629"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a length, fromUtf16 reads up to the terminating null, so a phrase in this table
        // cannot contain one.
        const QString text = QString::fromUtf16(c.text);
        const auto visitor = Create<GOVisitorBase>(kSelectFindTextId);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // Setting the text is enough to store it; no Return key or loss of focus is needed.
            Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextToFind"))->setText(text);
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(Stored(*visitor), text);
        }
        // The first pane is gone by now, so the text shown here can come only from the visitor.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(
            Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("TextToFind"))->text(),
            text);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Stored(*read), text);
        // The description names the phrase as typed.
        GString description;
        // Taken from the copy that was read back, so the description depends on the stored phrase.
        // Placeholders in it must not be filled in: "%1 of %2 %s %%" has to appear literally after
        // the opening words.
        read->GetDescription(description);
        EXPECT_EQ(QStringFromGString(description),
                  QStringLiteral("Select text containing ") + text);
    }
    // A new visitor, so the phrase is still empty when the case switch is stored. The last check
    // uses this to show that the click changes nothing else.
    const auto visitor = Create<GOVisitorBase>(kSelectFindTextId);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CaseSensitive"))->click();
    }
    EXPECT_TRUE(SettingOf<bool>(*visitor, "CaseSensitive"));
    const auto rebuilt = Build(visitor.get());
    EXPECT_TRUE(
        Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("CaseSensitive"))->isChecked());
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(SettingOf<bool>(*read, "CaseSensitive"));
    EXPECT_TRUE(Stored(*read).isEmpty());
}

TEST_F(GMOvSelectFindTextTest, ThePhraseTakesAVariable) {
    const auto visitor = Create<GOVisitorBase>(kSelectFindTextId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
    ASSERT_NE(visitorPane, nullptr);
    visitorPane->SetEnabled(true);
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextToFind"));
    field->SetVariable(QStringLiteral("phrase"));
    const GString* bound = visitor->GetVariableBindings().Find(GName("TextToFind"));
    // Find gives a null pointer when the key has no binding, which is also how the removal is
    // checked at the end.
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(QStringFromGString(*bound), QStringLiteral("phrase"));
    // An empty name removes the binding altogether; no entry with an empty variable stays behind.
    field->SetVariable(QString());
    EXPECT_EQ(visitor->GetVariableBindings().Find(GName("TextToFind")), nullptr);
}

// One row: the label, the phrase field, the case switch and a stretch; the field keeps its
// minimum width when the pane narrows.
TEST_F(GMOvSelectFindTextTest, OneRowWithAPhraseFieldOfMinimumWidth) {
    const auto visitor = Create<GOVisitorBase>(kSelectFindTextId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* column = qobject_cast<QVBoxLayout*>(pane->layout());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->contentsMargins(), QMargins(0, 0, 0, 0));
    // Two items: the row of widgets and, below it, a stretch that takes the spare height.
    ASSERT_EQ(column->count(), 2);
    auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(0)->layout());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 4);
    auto* label = qobject_cast<QLabel*>(row->itemAt(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Select text containing"));
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextToFind"));
    auto* caseSensitive =
        Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CaseSensitive"));
    // Comparing pointers ties each place in the row to the widget of that name, so swapped widgets
    // would fail even with the right count.
    EXPECT_EQ(row->itemAt(1)->widget(), field);
    EXPECT_EQ(row->itemAt(2)->widget(), caseSensitive);
    // spacerItem is null for an item that holds a widget, so this proves the last place is a
    // stretch.
    EXPECT_NE(row->itemAt(3)->spacerItem(), nullptr);
    EXPECT_EQ(caseSensitive->text(), QStringLiteral("Case sensitive"));
    EXPECT_NE(column->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(field->minimumWidth(), 250);
    pane->resize(900, 200);
    // Layouts settle the real widths once the widget is shown, so the pane has to be shown before
    // a width means anything.
    pane->show();
    QCoreApplication::processEvents();
    // 120 is less than the field's minimum of 250, so the layout is pressed to shrink the field
    // and has to refuse.
    pane->resize(120, 200);
    QCoreApplication::processEvents();
    // Carries out a layout pass that may still be pending, so that the width read next is current.
    pane->layout()->activate();
    EXPECT_GE(field->width(), 250);
}

TEST_F(GMOvSelectFindTextTest, ACaseSwitchOfAnotherTypeRefusesThePane) {
    const auto action = Create<GOVisitorBase>(kSelectFindTextId);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // An int32_t of 1 is not taken for true: the setting has to be held as a bool.
    visitor->DeclareValue("CaseSensitive",
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // Left at 0 if the constructor does not throw, which the check for 2450 then reports.
    int32_t errorId = 0;
    try {
        GMOvSelectFindText pane(visitor.get(), nullptr);
    } catch (const GException& e) {
        errorId = e.GetErrorId();
    }
    EXPECT_EQ(errorId, 2450);
    // Serves as parent of the pane the factory makes, so Qt deletes that pane with the window and
    // the test does not. It is declared after the visitor and so is destroyed before it.
    QWidget window;
    GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
    auto* unknown = qobject_cast<GMOvUnknown*>(shown);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
}

// The suite starts the pane framework before the text module; the panes of the module's actions
// come the same way when the module starts first.
TEST_F(GMOvSelectFindTextTest, PanesOfTheTextModuleWhicheverStartsFirst) {
    // Stopped in the reverse of the suite's order of starting: the text module first, then the
    // pane framework.
    GtxModuleStop();
    GMOvModuleTerm();
    // Starts of the text module are counted. Were the count not 0 here, the next start would not
    // be a first one and the test would prove nothing about the order.
    ASSERT_EQ(GtxGetModuleStartCount(), 0);
    ASSERT_TRUE(GtxModuleStart());
    ASSERT_TRUE(GMOvModuleInit());
    // Two actions of the module are tried, so the pane is not found for just one of them. Both
    // panes have a field named TextToFind.
    const struct {
        int32_t id;
        const char* paneClass;
    } cases[] = {{4909, "GMOvChangeFindAndReplaceText"}, {kSelectFindTextId, "GMOvSelectFindText"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paneClass);
        // Visitor and pane live only within one round, so none is left when the modules are
        // stopped below.
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.paneClass);
        EXPECT_NE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextToFind")), nullptr);
    }
    // Again the one started last stops first. Both are then started in the suite's usual order,
    // which later tests count on.
    GMOvModuleTerm();
    GtxModuleStop();
    ASSERT_TRUE(GMOvModuleInit());
    ASSERT_TRUE(GtxModuleStart());
}

} // namespace gmovselectfindtexttest
