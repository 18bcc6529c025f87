// The colour-space select's pane over its real action: the three rows' boxes and pop-ups store
// their values and read back; the component-count widget belongs to ICC tagged, DeviceN and
// NChannel only, and the pane itself stores the pop-up index and the count, -1 for any count.
#include "ui/select-action-panes/GMOvSelectByColorSpace.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovselectbycolorspacetest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Keeps no action as a member. Each test creates action 2104 itself, because the stored settings
// have to be in place before the pane is built and they differ from test to test.
class GMOvSelectByColorSpaceTest : public panetest::LandedPaneTest {};

// The position in this list is the pop-up index and the text is that index in decimal, the form
// ValueText gives for a stored int32_t. The entries can therefore be compared with a setting
// directly, for example "9" for item 9, NChannel.
const std::vector<std::string> kSpaces = {"0", "1", "2", "3", "4",  "5",
                                          "6", "7", "8", "9", "10", "11"};

// Puts a whole number into the action the way a stored setting would arrive. SetSetting alone only
// changes the setting, and LoadSettings then makes the action take it in, so the order matters.
// The value has to be an int32_t, as a setting of another type can make the pane refuse to open.
void Store(GOVisitorBase& visitor, const char* key, int32_t value) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
    visitor.LoadSettings();
}

// Finds the container that is shown or hidden as a whole. Its object name is the count's key plus
// "Widget", as in "TextFillNrOfComponentsWidget", while the number field carries the bare key.
QWidget* ComponentsOf(const QWidget* pane, const char* countKey) {
    return Find<QWidget>(pane, QString::fromLatin1(countKey) + QStringLiteral("Widget"));
}

// The box deciding between a definite count and any count is named after the same key plus
// "Check". Renaming a count setting in the pane breaks this lookup and the one above together.
GvvCheckBoxWithVariable* ComponentsBoxOf(const QWidget* pane, const char* countKey) {
    return Find<GvvCheckBoxWithVariable>(pane,
                                         QString::fromLatin1(countKey) + QStringLiteral("Check"));
}

// Works in two passes over one action: first the untouched defaults are compared with what the
// pane shows, then each widget is driven in turn. Changes add up from one widget to the next, so
// each step starts from the value currently stored, not from a default.
TEST_F(GMOvSelectByColorSpaceTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    // The boxes need no list of values, while the pop-ups get all twelve indices.
    const std::vector<Bound> bound = {{"CheckTextFill", Kind::kBox, "CheckTextFill", {}},
                                      {"CheckTextStroke", Kind::kBox, "CheckTextStroke", {}},
                                      {"CheckImageFill", Kind::kBox, "CheckImageFill", {}},
                                      {"PopupTextFill", Kind::kCombo, "PopupTextFill", kSpaces},
                                      {"PopupTextStroke", Kind::kCombo, "PopupTextStroke", kSpaces},
                                      {"PopupImageFill", Kind::kCombo, "PopupImageFill", kSpaces}};
    const auto visitor = Create<GOVisitorBase>(2104);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectByColorSpace");
        for (const Bound& b : bound) {
            SCOPED_TRACE(b.widget);
            EXPECT_EQ(Shown(pane.get(), b), ValueText(*visitor, b.key));
        }
        // Spot checks at both ends of the list and at 9 to 11, where the order counts: the index
        // itself is what gets stored, so a moved item would change the meaning of existing
        // settings.
        const auto* popup = Find<QComboBox>(pane.get(), QStringLiteral("PopupTextFill"));
        ASSERT_EQ(popup->count(), 12);
        EXPECT_EQ(popup->itemText(0), QStringLiteral("Device gray"));
        EXPECT_EQ(popup->itemText(9), QStringLiteral("NChannel"));
        EXPECT_EQ(popup->itemText(10), QStringLiteral("Indexed"));
        EXPECT_EQ(popup->itemText(11), QStringLiteral("Shading"));
    }
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
        // Declared outside the block because the driven pane is destroyed at its end, and the
        // expectation must outlive it to be compared with a freshly built pane and with the
        // record.
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // Drive gets the current value as a starting point and returns the text the setting
            // should hold afterwards.
            expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
            // Asks for at least one signal, not exactly one, so a change that makes the pane store
            // more than one setting still passes.
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
}

// What the pane shows and stores on opening for a stored pop-up index and component count.
TEST_F(GMOvSelectByColorSpaceTest, ComponentWidgetFollowsTheColorSpace) {
    // The first two columns are stored before the pane opens, and the rest is what must be found
    // afterwards. With {7, 4} the widget appears, checked, with "4" and both values kept. With {8,
    // 3} the widget is hidden and the count becomes -1. With {12, 3} there is no such item, so
    // both index and count become -1. The field reads "1" whenever the stored count is -1.
    const struct {
        int32_t popup;
        int32_t count;
        int shownIndex;
        bool widgetShown;
        bool boxChecked;
        const char* text;
        bool fieldEnabled;
        int32_t storedPopup;
        int32_t storedCount;
    } cases[] = {
        {8, 3, 8, false, false, "1", false, 8, -1},
        {7, 4, 7, true, true, "4", true, 7, 4},
        {7, -1, 7, true, false, "1", false, 7, -1},
        {6, 2, 6, true, true, "2", true, 6, 2},
        {9, 5, 9, true, true, "5", true, 9, 5},
        {2, 5, 2, false, false, "1", false, 2, -1},
        {10, 3, 10, false, false, "1", false, 10, -1},
        {11, 3, 11, false, false, "1", false, 11, -1},
        {12, 3, -1, false, false, "1", false, -1, -1},
        {-2, 3, -1, false, false, "1", false, -1, -1},
        {0, 3, 0, false, false, "1", false, 0, -1},
    };
    // All three rows must follow the same rules, so every case runs on each of them: eleven cases
    // times three rows, each with a new action and pane.
    const struct {
        const char* popupKey;
        const char* countKey;
    } rows[] = {{"PopupTextFill", "TextFillNrOfComponents"},
                {"PopupTextStroke", "TextStrokeNrOfComponents"},
                {"PopupImageFill", "ImageFillNrOfComponents"}};
    for (const auto& row : rows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << row.popupKey << " " << c.popup << " " << c.count);
            const auto visitor = Create<GOVisitorBase>(2104);
            // Both values go in before Build, since the corrections under test happen while the
            // pane opens, without a click or an edit.
            Store(*visitor, row.popupKey, c.popup);
            Store(*visitor, row.countKey, c.count);
            const auto pane = Build(visitor.get());
            EXPECT_EQ(
                Find<QComboBox>(pane.get(), QString::fromLatin1(row.popupKey))->currentIndex(),
                c.shownIndex);
            // isHidden reports the widget's own state. isVisible would also be false for a child
            // whose parent is not on screen, and could not tell the cases apart.
            EXPECT_EQ(!ComponentsOf(pane.get(), row.countKey)->isHidden(), c.widgetShown);
            EXPECT_EQ(ComponentsBoxOf(pane.get(), row.countKey)->isChecked(), c.boxChecked);
            auto* field =
                Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(row.countKey));
            EXPECT_EQ(field->text(), QString::fromLatin1(c.text));
            // The field's enabled state is checked only where the user can see it. For a hidden
            // widget this test leaves it open.
            if (c.widgetShown) {
                EXPECT_EQ(field->isEnabled(), c.fieldEnabled);
            }
            EXPECT_EQ(ValueText(*visitor, row.popupKey), std::to_string(c.storedPopup));
            EXPECT_EQ(ValueText(*visitor, row.countKey), std::to_string(c.storedCount));
            // The record keeps a colour space in four bits: -1 reads back as 15, no item either.
            const auto read = ReadBackStored(*visitor);
            EXPECT_EQ(ValueText(*read, row.popupKey),
                      std::to_string(c.storedPopup == -1 ? 15 : c.storedPopup));
            // Unlike the colour space, the count keeps its sign in the record, so -1 for any count
            // comes back as -1.
            EXPECT_EQ(ValueText(*read, row.countKey), std::to_string(c.storedCount));
        }
    }
}

// The component box: checked with any count it stores 1, a typed count is stored, unchecked it
// stores -1 and the text goes back to 1 without the field writing it.
TEST_F(GMOvSelectByColorSpaceTest, ComponentBoxStoresTheCount) {
    // Index 7 shows the component widget and -1 leaves its box unchecked, so the first click below
    // checks it.
    const auto visitor = Create<GOVisitorBase>(2104);
    Store(*visitor, "PopupTextStroke", 7);
    Store(*visitor, "TextStrokeNrOfComponents", -1);
    const auto pane = Build(visitor.get());
    auto* box = ComponentsBoxOf(pane.get(), "TextStrokeNrOfComponents");
    auto* field =
        Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextStrokeNrOfComponents"));
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    // click() goes the way of a user's click and emits clicked as well as toggled, whereas
    // setChecked would emit only toggled.
    box->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ValueText(*visitor, "TextStrokeNrOfComponents"), "1");
    EXPECT_TRUE(field->isEnabled());
    // setText emits textChanged but not textEdited, so the field has to store on the former for
    // this to work.
    field->setText(QStringLiteral("3"));
    EXPECT_EQ(ValueText(*visitor, "TextStrokeNrOfComponents"), "3");
    EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "TextStrokeNrOfComponents"), "3");
    box->click();
    EXPECT_EQ(ValueText(*visitor, "TextStrokeNrOfComponents"), "-1");
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "TextStrokeNrOfComponents"), "-1");
    // Choosing Indexed, then Shading, hides the widget again.
    auto* popup = Find<QComboBox>(pane.get(), QStringLiteral("PopupTextStroke"));
    // The same pane is used throughout, so the later checks also show that hiding and showing the
    // widget does not bring back the earlier count of 3.
    popup->setCurrentIndex(10);
    EXPECT_EQ(ValueText(*visitor, "PopupTextStroke"), "10");
    EXPECT_TRUE(ComponentsOf(pane.get(), "TextStrokeNrOfComponents")->isHidden());
    popup->setCurrentIndex(11);
    EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "PopupTextStroke"), "11");
    // NChannel shows it again with the box unchecked.
    popup->setCurrentIndex(9);
    EXPECT_FALSE(ComponentsOf(pane.get(), "TextStrokeNrOfComponents")->isHidden());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(ValueText(*visitor, "TextStrokeNrOfComponents"), "-1");
}

// An unchecked row disables its pop-up and component widget and leaves their settings alone.
TEST_F(GMOvSelectByColorSpaceTest, UncheckedRowIsDisabled) {
    const auto visitor = Create<GOVisitorBase>(2104);
    // This value is set without loading it. The Store calls that follow run LoadSettings, which
    // takes it in together with theirs, so it must stay ahead of them.
    visitor->SetSetting(GBuffer("CheckTextFill"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    Store(*visitor, "PopupTextFill", 6);
    // A definite count with index 6 keeps the component widget in use, so its disabling below can
    // only come from the row's box.
    Store(*visitor, "TextFillNrOfComponents", 3);
    const auto pane = Build(visitor.get());
    auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CheckTextFill"));
    auto* popup = Find<QComboBox>(pane.get(), QStringLiteral("PopupTextFill"));
    ASSERT_TRUE(box->isChecked());
    EXPECT_TRUE(popup->isEnabled());
    EXPECT_TRUE(ComponentsOf(pane.get(), "TextFillNrOfComponents")->isEnabled());
    box->click();
    EXPECT_EQ(ValueText(*visitor, "CheckTextFill"), "false");
    EXPECT_FALSE(popup->isEnabled());
    EXPECT_FALSE(ComponentsOf(pane.get(), "TextFillNrOfComponents")->isEnabled());
    // Disabling must not be mistaken for choosing any count: the 3 stays and does not turn into
    // -1, so checking the row again can find its old choice.
    EXPECT_EQ(ValueText(*visitor, "PopupTextFill"), "6");
    EXPECT_EQ(ValueText(*visitor, "TextFillNrOfComponents"), "3");
    const auto read = ReadBackStored(*visitor);
    EXPECT_EQ(ValueText(*read, "CheckTextFill"), "false");
    EXPECT_EQ(ValueText(*read, "TextFillNrOfComponents"), "3");
}

// The row boxes are backed by bool settings. Each case redeclares one of them as a number, and the
// constructor must throw instead of converting it.
TEST_F(GMOvSelectByColorSpaceTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(2104);
    ASSERT_NE(action, nullptr);
    const struct {
        const char* key;
        bool asBool;
    } cases[] = {{"CheckTextFill", false}, {"CheckImageFill", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        {
            // The stand-in as it is builds the pane.
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvSelectByColorSpace(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        if (c.asBool)
            visitor->Declare<bool>(c.key, true);
        else
            visitor->Declare<int32_t>(c.key, 1);
        // Stays 0 if nothing is thrown, so a pane that opens after all fails the comparison with
        // 2450 below.
        int32_t errorId = 0;
        try {
            GMOvSelectByColorSpace pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // Constructing the pane directly lets the exception out, while Build on the same action
        // answers with the GMOvUnknown pane.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovselectbycolorspacetest
