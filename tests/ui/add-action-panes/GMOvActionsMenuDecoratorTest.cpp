/*
 * Checks the decorator that gives a pane an actions menu: which entries the menu gets for a
 * visitor, and how its clear entry follows the visitor's custom message texts. The fixture wraps a
 * plain pane in a decorator, and the tests trigger the menu's actions and then look at the
 * visitor, the actions and the VisitorChanged signal. Test, pane and decorator share one visitor,
 * so a test that writes to it directly also emits the pane's signal itself. Modal dialogs are
 * answered by a driver that is set up before the action that opens them is triggered.
 */
#include "ui/add-action-panes/GMOvActionsMenuDecorator.h"

#include "tests/ui/ModalDriver.h"
#include "tests/ui/add-action-panes/CustomisableVisitor.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIActionsMenu.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUITextEdit.h"
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using dialogtest::CustomisableVisitor;
using dialogtest::kSizeMessage;
using uitest::ModalDriver;

namespace {

const QString kCustomise = QStringLiteral("Customize report message...");
const QString kClear = QStringLiteral("Clear customized report message");
const QString kToggle = QStringLiteral("<toggle>");

// The toggle is recognised by its class and listed as a fixed mark, so the expected lists do not
// depend on its label. A decorator without a button gives the same empty list as a button with an
// empty menu; the first test tells the two apart by checking the button as well.
QStringList MenuEntries(const GMOvActionsMenuDecorator& decorator) {
    QStringList entries;
    if (!decorator.GetMenuButton())
        return entries;
    for (QAction* action : decorator.GetMenuButton()->menu()->actions())
        entries << (qobject_cast<GvvVariablesEnablerToggleAction*>(action) ? kToggle
                                                                           : action->text());
    return entries;
}

class GMOvActionsMenuDecoratorTest : public panetest::PaneModuleTest {
protected:
    void SetUp() override { dialogtest::RegisterMessages(); }

    // A text pane, with a variable-capable check box when asked, inside the decorator.
    std::unique_ptr<GMOvActionsMenuDecorator> Decorate(GOVisitorBase* visitor,
                                                       bool variableWidget) {
        // The decorator comes first because the content takes its content holder as parent. The
        // check box gets its enabler before SetContentPane, so the variable widget is already
        // there when the decorator receives the pane.
        auto decorator = std::make_unique<GMOvActionsMenuDecorator>(nullptr);
        auto* content = new GMOvUnknown(visitor, decorator->GetContentHolder(), QString());
        if (variableWidget)
            (new GvvCheckBoxWithVariable(content))->SetEnabler(content);
        decorator->SetContentPane(content);
        return decorator;
    }

    static void AddCustomText(GOVisitorBase& visitor, const char* text) {
        // The container has to exist before GetCustomMessages() is dereferenced. Nothing here
        // emits a signal, so a caller that wants the menu to follow the new text must emit
        // VisitorChanged itself.
        visitor.EnsureCustomMessages();
        GRDBCustomMessage message(kSizeMessage);
        message.mTexts.Set(GString(kDefaultLanguageCode), GString(text));
        visitor.GetCustomMessages()->Append(message);
    }
};

TEST_F(GMOvActionsMenuDecoratorTest, MenuEntriesFollowKindIdAndVariableWidgets) {
    const struct {
        int32_t kind;
        int32_t id;
        bool variableWidget;
        QStringList entries;
    } cases[] = {
        {GOVisitorBase::kCheck, 17, false, {kCustomise, kClear}},
        {GOVisitorBase::kChange, 17, true, {kToggle, kCustomise, kClear}},
        {GOVisitorBase::kRemove, 17, false, {kCustomise, kClear}},
        {GOVisitorBase::kAdd, 17, false, {kCustomise, kClear}},
        {GOVisitorBase::kSelect, 17, true, {kToggle}},
        {GOVisitorBase::kSelect, 17, false, {}},
        {GOVisitorBase::kInform, 17, false, {}},
        // The report-context action is a settings action, yet its messages can be customised.
        {GOVisitorBase::kControl, 4326, false, {kCustomise, kClear}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " id " << c.id);
        CustomisableVisitor visitor({}, c.kind, c.id);
        auto decorator = Decorate(&visitor, c.variableWidget);
        EXPECT_EQ(MenuEntries(*decorator), c.entries);
        // No entries means no button: kSelect without a variable widget expects an empty list and
        // a null button, while with one the toggle alone is enough to bring the button.
        EXPECT_EQ(decorator->GetMenuButton() != nullptr, !c.entries.isEmpty());
        EXPECT_EQ(decorator->GetVisitor(), &visitor);
        if (decorator->GetClearAction()) {
            EXPECT_FALSE(decorator->GetClearAction()->isEnabled());
        }
    }
}

TEST_F(GMOvActionsMenuDecoratorTest, TheVariablesSwitchIsAnnouncedAsAChange) {
    CustomisableVisitor visitor({}, GOVisitorBase::kSelect);
    auto decorator = Decorate(&visitor, true);
    QSignalSpy changed(decorator.get(), SIGNAL(VisitorChanged()));
    const bool before = decorator->GetVisitorPane()->IsEnabled();
    // The toggle is the only entry for kSelect with a variable widget, so it sits at index 0.
    decorator->GetMenuButton()->menu()->actions().at(0)->trigger();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(decorator->GetVisitorPane()->IsEnabled(), before);
}

TEST_F(GMOvActionsMenuDecoratorTest, ClearFollowsTheCustomTextsAndRemovesThem) {
    CustomisableVisitor visitor({});
    auto decorator = Decorate(&visitor, false);
    QAction* clear = decorator->GetClearAction();
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isEnabled());

    AddCustomText(visitor, "Too small");
    emit decorator->GetVisitorPane()->VisitorChanged();
    EXPECT_TRUE(clear->isEnabled());

    // Set up after the signal emitted by hand above, so the count of 0 below speaks for the
    // clearing alone.
    QSignalSpy changed(decorator.get(), SIGNAL(VisitorChanged()));
    clear->trigger();
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(visitor.HasCustomMessages());
    EXPECT_EQ(visitor.GetCustomMessages()->Count(), 1) << "the entry and its constants stay";
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GMOvActionsMenuDecoratorTest, CancellingTheDialogKeepsTheClearEntryAsItWas) {
    for (const bool customised : {false, true}) {
        SCOPED_TRACE(customised ? "customised" : "not customised");
        CustomisableVisitor visitor({{kSizeMessage, 6}});
        auto decorator = Decorate(&visitor, false);
        if (customised) {
            // The driver must be in place before trigger(): the dialog is modal, so the test gets
            // no further chance to act until it has closed.
            ModalDriver<GMOvCustomiseRDBMessagesDialog> first(
                [](GMOvCustomiseRDBMessagesDialog* dialog) {
                    dialog->GetNewMessage()->setPlainText(QStringLiteral("Too small"));
                    dialog->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
                });
            decorator->GetCustomiseAction()->trigger();
        }
        EXPECT_EQ(decorator->GetClearAction()->isEnabled(), customised);
        ModalDriver<GMOvCustomiseRDBMessagesDialog> driver(
            [](GMOvCustomiseRDBMessagesDialog* dialog) {
                dialog->GetNewMessage()->setPlainText(QStringLiteral("Other"));
                dialog->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
            });
        decorator->GetCustomiseAction()->trigger();
        // Cancel drops "Other" in both rounds: the customised visitor keeps "Too small" with the
        // clear entry enabled, the other one has no text and the entry stays disabled.
        EXPECT_EQ(decorator->GetClearAction()->isEnabled(), customised);
        EXPECT_EQ(visitor.CustomText(kSizeMessage),
                  customised ? QStringLiteral("Too small") : QString());
    }
}

} // namespace
