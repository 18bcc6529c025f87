/*
 * Checks the dialog that edits one rule for renaming a spot colour, a pair of from and to names.
 * One test runs it modally through EditRule, with a ModalDriver callback that reads the fields and
 * presses a button; the others build the window directly and inspect its widgets. An installed
 * SelectionHook supplies the SelectionColors provider whose colours the grab actions work on, so
 * it has to be in place before the window is built. Widgets are found by object name, and the
 * resulting names are compared as bytes rather than as decoded text.
 */
#include "ui/paneframework/widgets/GMOvRenameSpotSubRule.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovrenamespotsubruletest {

using uitest::ModalDriver;

GMOvRenameSpotRule Rule(const char* from, const char* to) {
    GMOvRenameSpotRule rule;
    rule.mFrom = GBuffer(from);
    rule.mTo = GBuffer(to);
    return rule;
}

// Takes the length from the buffer instead of stopping at a null byte, so two names compare equal
// only if all their bytes do.
std::string Bytes(const GBuffer& buffer) {
    return std::string(buffer.Data(), buffer.Length());
}

// The search goes through all levels of children, so a field inside a group box is found as well.
// The result is null if there is none of that name.
GvvLineEditWithVariable* Field(GMOvRenameSpotSubRule* window, const char* name) {
    return window->findChild<GvvLineEditWithVariable*>(QString::fromLatin1(name));
}

// click() runs the button's normal signals, so the dialog ends as it would for a user. The button
// must exist, since button() returns null for one that the box lacks.
void Press(GMOvRenameSpotSubRule* window, QDialogButtonBox::StandardButton which) {
    window->findChild<QDialogButtonBox*>()->button(which)->click();
}

// A host's current selection: a fill and a stroke colour.
class SelectionColors : public GCurrentColorProvider {
public:
    int32_t GetFillState() const override { return 1; }
    int32_t GetStrokeState() const override { return 1; }
    // Hands out the address of a member, so a test can assign another colour and call Notify
    // without replacing the provider.
    const GOColorSpec* GetFillColor() const override { return &mFill; }
    const GOColorSpec* GetStrokeColor() const override { return &mStroke; }
    void GetUsedColorSpaces(int32_t, GTable<GSharedObject<GOColorSpaceResource>>&) const override {}

    GOColorSpec mFill;
    GOColorSpec mStroke;
};

// Installed for one test only.
class SelectionHook : public GCurrentColorHook {
public:
    // Registering here and clearing in the destructor keeps the two calls paired even when an
    // ASSERT leaves the test early. The destructor sets null and does not bring back an earlier
    // hook, so two of these must not overlap.
    SelectionHook() { SetCurrentColorHook(this); }
    ~SelectionHook() override { SetCurrentColorHook(nullptr); }
    GCurrentColorProvider* CreateProvider(bool& owned) override {
        // The provider is a member of the hook, so the caller is told not to delete it.
        owned = false;
        return &mProvider;
    }
    SelectionColors mProvider;
};

class GMOvRenameSpotSubRuleTest : public panetest::PaneModuleTest {};

// What EditRule opens with and what it returns after OK and after Cancel.
TEST_F(GMOvRenameSpotSubRuleTest, EditRuleOpensWithTheRuleAndReturnsByTheButton) {
    // An empty from name empties the whole rule: given "" and "X", both fields open empty and OK
    // returns two empty names. Cancel also returns two empty names, not the rule that was given,
    // so a caller sees the same result in both cases.
    const struct {
        const char* name;
        GMOvRenameSpotRule given;
        const char* shownFrom;
        const char* shownTo;
        const char* typedTo; // null: leave the field
        bool ok;
        const char* from;
        const char* to;
    } cases[] = {
        {"empty from name, OK", Rule("", "X"), "", "", nullptr, true, "", ""},
        {"a rule, OK", Rule("Gold", "Silver"), "Gold", "Silver", nullptr, true, "Gold", "Silver"},
        {"a rule retyped, OK", Rule("Gold", "Silver"), "Gold", "Silver", "Brass", true, "Gold",
         "Brass"},
        {"a rule retyped, Cancel", Rule("Gold", "Silver"), "Gold", "Silver", "Brass", false, "",
         ""},
        {"equal names pass unchecked", Rule("Gold", "Gold"), "Gold", "Gold", nullptr, true, "Gold",
         "Gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The driver has to be set up before EditRule is called, because that call returns only
        // once the dialog has been closed, and it is this callback that presses the button.
        ModalDriver<GMOvRenameSpotSubRule> driver([&c](GMOvRenameSpotSubRule* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Rename Spot Color Rule"));
            GvvLineEditWithVariable* from = Field(window, "FromName");
            GvvLineEditWithVariable* to = Field(window, "ToName");
            ASSERT_NE(from, nullptr);
            ASSERT_NE(to, nullptr);
            EXPECT_EQ(from->text(), QString::fromUtf8(c.shownFrom));
            EXPECT_EQ(to->text(), QString::fromUtf8(c.shownTo));
            EXPECT_GE(from->minimumWidth(), 180);
            if (c.typedTo)
                to->setText(QString::fromUtf8(c.typedTo));
            Press(window, c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
        const GMOvRenameSpotRule result = GMOvRenameSpotSubRule::EditRule(c.given);
        EXPECT_EQ(Bytes(result.mFrom), c.from);
        EXPECT_EQ(Bytes(result.mTo), c.to);
    }
}

// Without a current-colour hook: the two group boxes with a label and a field each, OK and
// Cancel, and no pick or grab button.
TEST_F(GMOvRenameSpotSubRuleTest, WithoutAHookOnlyLabelsFieldsAndButtons) {
    // No SelectionHook exists in this test, so the window finds no provider to grab from.
    GMOvRenameSpotSubRule window(Rule("Gold", "Silver"));
    // The fields' own variable buttons aside, no tool button and no grab action.
    for (const char* name : {"FromPick", "ToPick", "FromGrab", "ToGrab"})
        EXPECT_EQ(window.findChild<QToolButton*>(QString::fromLatin1(name)), nullptr) << name;
    // Each name field brings a tool button of its own, so the check is on the parent: a button
    // that sits anywhere but directly in such a field is one too many.
    for (QToolButton* button : window.findChildren<QToolButton*>())
        EXPECT_NE(qobject_cast<GvvLineEditWithVariable*>(button->parentWidget()), nullptr);
    for (const char* name : {"FromGrabFill", "FromGrabStroke", "ToGrabFill", "ToGrabStroke"})
        EXPECT_EQ(window.findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // findChildren lists children in the order in which they were added, so the checks by position
    // need the From box to be created before the To box.
    const QList<QGroupBox*> boxes = window.findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0]->title(), QStringLiteral("From"));
    EXPECT_EQ(boxes[1]->title(), QStringLiteral("To"));
    for (QGroupBox* box : boxes) {
        const QList<QLabel*> inBox = box->findChildren<QLabel*>();
        ASSERT_FALSE(inBox.isEmpty());
        EXPECT_EQ(inBox[0]->text(), QStringLiteral("Name"));
    }
    QDialogButtonBox* buttons = window.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->buttons().size(), 2);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

// With a provider the grab actions follow whether its colours are Separation colours; a grabbed
// colorant named outside ASCII shows decoded and is kept as its UTF-8 bytes.
TEST_F(GMOvRenameSpotSubRuleTest, GrabbingFollowsTheSelectionsSeparationColours) {
    // Declared first and so destroyed last: the Separation space below is created in this
    // document, and both the hook's colours and the window may refer to it until they are gone.
    GODocument host(true);
    SelectionHook hook;
    hook.mProvider.mFill = GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                       std::make_unique<GOCMYKValue>(0, 0, 0, 1));
    // The bytes C3 BC are one character in UTF-8, so this name has 12 characters but 13 bytes.
    // Handling it as Latin-1 would show 13 characters and fail the text comparison further down.
    const GBuffer green("Gr\xC3\xBCn Spezial");
    GOColorSpaceResource* separation =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), green, 0.8, 0, 0.9, 0);
    hook.mProvider.mStroke = GOColorSpec(separation, std::make_unique<GOTintValue>(1.0));

    GMOvRenameSpotSubRule window(Rule("", ""));
    auto* fromFill = window.findChild<QAction*>(QStringLiteral("FromGrabFill"));
    auto* toFill = window.findChild<QAction*>(QStringLiteral("ToGrabFill"));
    auto* fromStroke = window.findChild<QAction*>(QStringLiteral("FromGrabStroke"));
    auto* toStroke = window.findChild<QAction*>(QStringLiteral("ToGrabStroke"));
    ASSERT_TRUE(fromFill && toFill && fromStroke && toStroke);
    // The fill is DeviceCMYK and the stroke a Separation colour, so the fill actions start
    // disabled and the stroke actions enabled, on the From and the To side alike.
    EXPECT_FALSE(fromFill->isEnabled());
    EXPECT_FALSE(toFill->isEnabled());
    EXPECT_TRUE(fromStroke->isEnabled());
    EXPECT_TRUE(toStroke->isEnabled());
    // No colour-lookup callback: the pick buttons stay hidden.
    ASSERT_NE(window.findChild<QToolButton*>(QStringLiteral("FromPick")), nullptr);
    // isHidden is asked rather than isVisible because the window is not shown in this test;
    // isVisible would be false for every button in it, hidden on purpose or not.
    EXPECT_TRUE(window.findChild<QToolButton*>(QStringLiteral("FromPick"))->isHidden());
    EXPECT_TRUE(window.findChild<QToolButton*>(QStringLiteral("ToPick"))->isHidden());
    EXPECT_FALSE(window.findChild<QToolButton*>(QStringLiteral("FromGrab"))->isHidden());

    // A DeviceCMYK colour grabbed changes nothing.
    fromFill->trigger();
    EXPECT_TRUE(Field(&window, "FromName")->text().isEmpty());

    // The assignment by itself tells the window nothing, as mFill is a plain member. Notify is
    // what makes it look at the colours again.
    hook.mProvider.mFill = hook.mProvider.mStroke;
    hook.mProvider.Notify();
    EXPECT_TRUE(fromFill->isEnabled());
    EXPECT_TRUE(toFill->isEnabled());

    toStroke->trigger();
    EXPECT_EQ(Field(&window, "ToName")->text(), QString::fromUtf8("Gr\xC3\xBCn Spezial"));
    EXPECT_EQ(Bytes(window.GetRule().mTo), Bytes(green));
    // The window opened with two empty names, so an empty from name here shows that grabbing for
    // To leaves From alone.
    EXPECT_TRUE(window.GetRule().mFrom.Length() == 0);
    // The same action did nothing while the fill was DeviceCMYK; now that the fill is a Separation
    // colour, it takes over the colorant name.
    fromFill->trigger();
    EXPECT_EQ(Bytes(window.GetRule().mFrom), Bytes(green));
    // Typing replaces the name with the typed text's UTF-8 bytes.
    Field(&window, "FromName")->setText(QString::fromUtf8("\xC3\x85land"));
    EXPECT_EQ(Bytes(window.GetRule().mFrom), "\xC3\x85land");
}

} // namespace gmovrenamespotsubruletest
