// The simple-object pane over the real action: its defaults, each bound widget driven once and
// read back, the pages and controls the object type shows, the corners and their radius, the
// width and height choices, the Italian layer row, the font picked through the font picker and
// what it leaves of the text entry, and keys holding another type of value.
#include "ui/fix-action-panes/GMOvChangeAddSimpleObject.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfoCached.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GovFontPickerDocumentTab.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVAddSimpleObject.h"
#include "visitors/framework/GotFontPickerToolFactory.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeaddsimpleobjecttest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Handed to Create to make the action under test. The first test asserts that the pane built for
// it is a GMOvChangeAddSimpleObject, so an id that leads to another action fails there before the
// widgets are looked at.
constexpr int32_t kSimpleObjectId = 2058;
// The picker fixture reads this file from disk, so those tests need the font installed at this
// path; without it their SetUp stops at its assertion on the record count.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GMOvChangeAddSimpleObjectTest : public panetest::LandedPaneTest {
protected:
    // A new action with the settings given over its defaults, its members loaded from them.
    static std::unique_ptr<GOVisitorBase>
    Action(std::initializer_list<std::pair<const char*, GValueImp*>> values) {
        // The raw pointers in the list are wrapped in a GSharedObject as they are stored. Callers
        // therefore pass a fresh value made in place and keep no pointer to it themselves.
        auto action = Create<GOVisitorBase>(kSimpleObjectId);
        for (const auto& value : values)
            action->SetSetting(GBuffer(value.first), GSharedObject<GValueImp>(value.second));
        // Comes after the whole loop, so that the members are loaded from the complete set of
        // given values and not from a half-written one.
        action->LoadSettings();
        return action;
    }
    // Returns a value without an owner, meant to be written straight into Action's list. The type
    // has to match the key: "Object" takes an int32_t and "HasFillColor" a bool, and
    // KeysOfAnotherTypeStopTheBuild shows what a mismatch does.
    static GValueImp* Long(int32_t value) { return new GConcreteValueImp<int32_t>(value); }
    static GValueImp* Bool(bool value) { return new GConcreteValueImp<bool>(value); }
    // Hidden itself or on a page the pane does not show.
    static bool Hidden(const QWidget* pane, const char* name) {
        // isVisibleTo tells whether the widget would show if the pane did, so the answer does not
        // depend on the pane being on screen. A name that is not found counts as hidden too; a
        // misspelt name therefore shows up only where a test expects the control to be visible.
        const auto* widget = Find<QWidget>(pane, QString::fromLatin1(name));
        return !widget || !widget->isVisibleTo(pane);
    }
};

// The indices of a combo with that many items, as text: Numbers(3) gives "0", "1", "2". A count of
// zero gives an empty list.
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i)
        values.push_back(std::to_string(i));
    return values;
}

// Runs in two passes over one action. The first compares the untouched widgets with the stored
// defaults; the second drives them row by row, so a later row meets the values that earlier rows
// have already written.
TEST_F(GMOvChangeAddSimpleObjectTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    // The value lists follow the order of the widget's own items or buttons. Object starts at "1"
    // because its first item stands for type 1, so item 3 is "4"; the UseBox rows list "false"
    // first because button #0 is the one checked for false.
    const std::vector<Bound> bound = {
        {"Object", Kind::kCombo, "Object", {"1", "2", "3", "4"}},
        {"Foreground", Kind::kCombo, "Foreground", {"true", "false"}},
        {"ObjectRelative", Kind::kCombo, "ObjectRelative", Numbers(9)},
        {"BoxRelative", Kind::kCombo, "BoxRelative", Numbers(9)},
        {"UseBoxWidth", Kind::kRadio, "UseBoxWidth", {"false", "true"}},
        {"UseBoxHeight", Kind::kRadio, "UseBoxHeight", {"false", "true"}},
        {"FontSize", Kind::kField, "FontSize", {"14.5", "d 14.5"}},
        {"HasStrokeColor", Kind::kBox, "HasStrokeColor", {}},
        {"UsePageRotation", Kind::kBox, "UsePageRotation", {}},
        {"UsePageScaling", Kind::kBox, "UsePageScaling", {}},
    };
    const auto visitor = Create<GOVisitorBase>(kSimpleObjectId);
    ASSERT_NE(visitor, nullptr);
    {
        // The pane works on a raw pointer to the action. The action is declared outside this scope
        // so that it outlives the pane, and the scope ends the pane before another is built on the
        // same action.
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeAddSimpleObject");
        for (const Bound& b : bound) {
            SCOPED_TRACE(b.widget);
            const std::string stored = ValueText(*visitor, b.key);
            ASSERT_NE(stored, "?");
            EXPECT_EQ(Shown(pane.get(), b), stored);
        }
    }
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            // The spy counts only what is emitted after it is made, so it has to stand between the
            // build and the driving. Signals sent while the pane is being built are not counted.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        // A second pane starts with no widget state from the first, so what it shows can only come
        // from the action. The read-back below then checks that the value also survives being
        // stored.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
}

// The lengths, in points, the three box choices, the corner style and the text.
TEST_F(GMOvChangeAddSimpleObjectTest, LengthsBoxesCornerAndTextReadBack) {
    // The shown values double as a check that the rows are independent: the action is shared, so
    // if typing Width as 144 altered Height, the Height row would no longer find its default of
    // 100. The negative entries for FromY and BoxOffsetY check that the boxes accept values below
    // zero.
    const struct {
        const char* key;
        double shown; // the action's default
        double typed;
    } lengths[] = {
        {"FromX", 0, 12.5},    {"FromY", 0, -7},      {"ToX", 100, 250},   {"ToY", 100, 80.25},
        {"Width", 200, 144},   {"Height", 100, 72},   {"Radius", 10, 4.5}, {"BoxOffsetX", 0, 18},
        {"BoxOffsetY", 0, -9}, {"StrokeWidth", 1, 4},
    };
    // A rounded corner makes the action store its box choices and radius too.
    const auto visitor = Action(
        {{"CornerStyle",
          new GConcreteValueImp<GOVAddSimpleObject::CornerStyle>(GOVAddSimpleObject::kRounded)}});
    ASSERT_NE(visitor, nullptr);
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.key);
        {
            const auto pane = Build(visitor.get());
            auto* box = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.key));
            ASSERT_NE(box, nullptr);
            EXPECT_DOUBLE_EQ(box->value(), c.shown);
            // This is the widget's own width in pixels and has nothing to do with the key: in the
            // "Width" row value() is 200 while the spin box is still 80 wide.
            EXPECT_EQ(box->width(), 80);
            box->setValue(c.typed);
            // Read while the pane is still alive and with no closing step in between, so setValue
            // by itself has to carry the number into the action.
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.key), c.typed);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_DOUBLE_EQ(
            Find<GvvUnitSpinBoxWithVariable>(rebuilt.get(), QString::fromLatin1(c.key))->value(),
            c.typed);
        const auto read = ReadBackStored(*visitor);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*read, c.key), c.typed);
    }
    const QStringList boxTexts = {"media box", "crop box", "art box", "trim box", "bleed box"};
    for (const char* key : {"Box", "WidthBox", "HeightBox"}) {
        SCOPED_TRACE(key);
        {
            const auto pane = Build(visitor.get());
            auto* combo = Find<QComboBox>(pane.get(), QString::fromLatin1(key));
            ASSERT_NE(combo, nullptr);
            // The whole list is compared, order included, because the test goes on to choose by
            // index: index 3 is "trim box", and the action must then hold kTrimBox.
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            EXPECT_EQ(items, boxTexts);
            EXPECT_EQ(combo->currentIndex(), 0);
            // The new index has to differ from the current one, since QComboBox reports no change
            // when the same index is set again. The combo stands at 0 here, so 3 is a real change.
            combo->setCurrentIndex(3);
            EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*visitor, key), GOPage::kTrimBox);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QString::fromLatin1(key))->currentIndex(), 3);
        EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*ReadBackStored(*visitor), key), GOPage::kTrimBox);
    }
    {
        const auto pane = Build(visitor.get());
        // The number after # is the corner style's position among the buttons. The action was made
        // with kRounded, so #1 starts out checked, and clicking #3 has to store kChamfered.
        EXPECT_TRUE(Find<QToolButton>(pane.get(), QStringLiteral("CornerStyle#1"))->isChecked());
        Find<QToolButton>(pane.get(), QStringLiteral("CornerStyle#3"))->click();
        EXPECT_EQ(SettingOf<GOVAddSimpleObject::CornerStyle>(*visitor, "CornerStyle"),
                  GOVAddSimpleObject::kChamfered);
        // Setting the text is enough to store it; no Enter or loss of focus is needed. "%page%"
        // has to reach the action letter for letter, as the variable's text and not as a page
        // number.
        Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Text"))
            ->setText(QStringLiteral("Page %page%"));
        EXPECT_EQ(SettingOf<GString>(*visitor, "Text"), GString("Page %page%"));
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_TRUE(Find<QToolButton>(rebuilt.get(), QStringLiteral("CornerStyle#3"))->isChecked());
    EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("Text"))->text(),
              QStringLiteral("Page %page%"));
    const auto read = ReadBackStored(*visitor);
    EXPECT_EQ(SettingOf<GOVAddSimpleObject::CornerStyle>(*read, "CornerStyle"),
              GOVAddSimpleObject::kChamfered);
    EXPECT_EQ(SettingOf<GString>(*read, "Text"), GString("Page %page%"));
}

// The tabs, the object items with their pages, and the controls each object leaves visible.
TEST_F(GMOvChangeAddSimpleObjectTest, TheObjectTypeChoosesItsPageAndControls) {
    // The labels are listed beside their fields because they are separate widgets: hiding a field
    // would leave its label standing unless the pane hides that as well.
    const char* const positionControls[] = {"ObjectRelativeLabel", "ObjectRelative", "OffsetLabel",
                                            "OffsetXLabel",        "OffsetYLabel",   "BoxOffsetX",
                                            "BoxOffsetY"};
    // Rectangle and ellipse share ShapePage, so switching the page cannot hide the corners for the
    // ellipse; the pane has to hide those controls one by one. The last two columns keep that
    // apart from the position controls, which are missing for the line alone.
    const struct {
        int32_t object;
        QString page; // the page shown
        bool position;
        bool corners;
    } cases[] = {
        {1, "LinePage", false, false},
        {2, "ShapePage", true, true},
        {3, "ShapePage", true, false},
        {4, "TextPage", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const auto visitor = Action({{"Object", Long(c.object)}});
        const auto pane = Build(visitor.get());
        auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Object and position"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fill"));
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("Stroke"));
        auto* object = Find<QComboBox>(pane.get(), QStringLiteral("Object"));
        // Types count from 1 and items from 0, so type 3 is item 2, "ellipse". Text and current
        // index are checked separately, which catches a reordered list as well as a wrong
        // selection.
        EXPECT_EQ(object->itemText(c.object - 1),
                  (QStringList{"line", "rectangle", "ellipse", "text"})[c.object - 1]);
        EXPECT_EQ(object->currentIndex(), c.object - 1);
        // The page stack shows the object's page only.
        for (const char* page : {"LinePage", "ShapePage", "TextPage"})
            EXPECT_EQ(Hidden(pane.get(), page), c.page != QLatin1String(page)) << page;
        for (const char* name : positionControls)
            EXPECT_EQ(Hidden(pane.get(), name), !c.position) << name;
        EXPECT_EQ(Hidden(pane.get(), "CornerStyleLabel"), !c.corners);
        for (int style = 0; style < 4; ++style)
            EXPECT_EQ(Hidden(pane.get(), ("CornerStyle#" + std::to_string(style)).c_str()),
                      !c.corners);
        // The rectangular corner of a new action never shows the radius.
        EXPECT_TRUE(Hidden(pane.get(), "RadiusLabel"));
        EXPECT_TRUE(Hidden(pane.get(), "Radius"));
        // A line is never filled; the box and the colour wait for another object.
        EXPECT_EQ(Find<QWidget>(pane.get(), QStringLiteral("HasFillColor"))->isEnabled(),
                  c.object != 1);
        // Disabled for the rectangle, ellipse and text as well, though their fill box is enabled:
        // a new action has its fill switched off, and the colour follows the box's check mark
        // rather than the object type.
        EXPECT_FALSE(Find<QWidget>(pane.get(), QStringLiteral("FillColor"))->isEnabled());
    }
}

// Choosing the line writes that it is not filled; back on a rectangle the box is offered again,
// still unchecked.
TEST_F(GMOvChangeAddSimpleObjectTest, ALineDropsTheFillAndTheRectangleOffersItAgain) {
    // The fill is switched on beforehand so that choosing the line has something to take away.
    // With the default, which is off, the checks after the change would hold even if the pane did
    // nothing.
    const auto visitor = Action({{"Object", Long(2)}, {"HasFillColor", Bool(true)}});
    const auto pane = Build(visitor.get());
    auto* object = Find<QComboBox>(pane.get(), QStringLiteral("Object"));
    auto* fill = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("HasFillColor"));
    auto* colour = Find<GMOvMutatorColorPane>(pane.get(), QStringLiteral("FillColor"));
    ASSERT_TRUE(object && fill && colour);
    EXPECT_TRUE(fill->isChecked());
    EXPECT_TRUE(fill->isEnabled());
    EXPECT_TRUE(colour->isEnabled());
    EXPECT_FALSE(Hidden(pane.get(), "BoxOffsetX"));

    // The same pane is kept through all the steps, so these checks cover how living widgets follow
    // the combo and not how a new pane is set up.
    object->setCurrentIndex(0);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Object"), 1);
    // The action itself has to lose the fill, not just the check box its mark. That is why the way
    // back to the rectangle finds nothing to restore.
    EXPECT_FALSE(SettingOf<bool>(*visitor, "HasFillColor"));
    EXPECT_FALSE(fill->isChecked());
    EXPECT_FALSE(fill->isEnabled());
    EXPECT_FALSE(colour->isEnabled());
    EXPECT_TRUE(Hidden(pane.get(), "ObjectRelative"));
    EXPECT_TRUE(Hidden(pane.get(), "BoxOffsetX"));
    EXPECT_TRUE(Hidden(pane.get(), "OffsetLabel"));
    EXPECT_FALSE(Hidden(pane.get(), "LinePage"));
    EXPECT_TRUE(Hidden(pane.get(), "ShapePage"));

    object->setCurrentIndex(1);
    EXPECT_TRUE(fill->isEnabled());
    EXPECT_FALSE(fill->isChecked());
    EXPECT_FALSE(colour->isEnabled());
    EXPECT_FALSE(SettingOf<bool>(*visitor, "HasFillColor"));
    EXPECT_FALSE(Hidden(pane.get(), "ObjectRelative"));

    // Checking the fill enables its colour, which then holds a colour.
    fill->click();
    // click() does nothing on a disabled button, so a stored true also confirms that the box was
    // really usable again after the line.
    EXPECT_TRUE(SettingOf<bool>(*visitor, "HasFillColor"));
    EXPECT_TRUE(colour->isEnabled());
}

// An enabled colour pane holds a colour: a new action strokes without a stroke colour, which the
// built pane makes DeviceGray 0; the fill, off, keeps what it had until it is switched on.
TEST_F(GMOvChangeAddSimpleObjectTest, AnEnabledColourPaneHoldsAColour) {
    const auto visitor = Action({{"Object", Long(2)}});
    // Neither colour may have a colour space before the build; otherwise the checks below could
    // not tell a colour given by the pane from one that was there already.
    ASSERT_FALSE(SettingOf<GOColorSpec>(*visitor, "StrokeColor").HasColorSpace());
    ASSERT_FALSE(SettingOf<GOColorSpec>(*visitor, "FillColor").HasColorSpace());
    const auto pane = Build(visitor.get());
    // Nothing has been clicked yet, so this colour was written by building the pane. Opening the
    // pane on a new action therefore changes the action's settings.
    const GOColorSpec stroke = SettingOf<GOColorSpec>(*visitor, "StrokeColor");
    ASSERT_TRUE(stroke.HasColorSpace());
    EXPECT_EQ(stroke.GetColorSpace(), GOObjectFactory::Instance()->GetDeviceGraySpace());
    EXPECT_FALSE(SettingOf<GOColorSpec>(*visitor, "FillColor").HasColorSpace());
    // Switching the fill on enables its colour pane, and at that moment the empty fill colour gets
    // its colour space, just as the stroke did during the build.
    Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("HasFillColor"))->click();
    const GOColorSpec fill = SettingOf<GOColorSpec>(*visitor, "FillColor");
    ASSERT_TRUE(fill.HasColorSpace());
    EXPECT_EQ(fill.GetColorSpace(), GOObjectFactory::Instance()->GetDeviceGraySpace());
}

// The radius goes with every corner but the rectangular one; the ellipse shows no corners.
TEST_F(GMOvChangeAddSimpleObjectTest, TheRadiusFollowsTheCorner) {
    // Rows with a click check the change, the others the first state. {2, 0, 1, true} starts
    // rectangular and brings the radius in with the rounded corner; {2, 2, 0, false} goes the
    // other way. {3, 1, -1, false} has a rounded corner stored, yet the ellipse hides the radius:
    // the object type outweighs the corner.
    const struct {
        int32_t object;
        int32_t storedCorner;
        int click; // -1: none
        bool radiusShown;
    } cases[] = {
        {2, 0, -1, false}, {2, 0, 1, true},   {2, 1, -1, true},  {2, 2, 0, false},
        {2, 3, -1, true},  {3, 1, -1, false}, {4, 2, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.storedCorner << " " << c.click);
        // The number is turned into the CornerStyle enum before it is wrapped. A plain int32_t
        // under this key would make the pane's constructor throw, even with the same number in it.
        const auto visitor =
            Action({{"Object", Long(c.object)},
                    {"CornerStyle", new GConcreteValueImp<GOVAddSimpleObject::CornerStyle>(
                                        GOVAddSimpleObject::CornerStyle(c.storedCorner))}});
        const auto pane = Build(visitor.get());
        if (c.click >= 0)
            Find<QToolButton>(pane.get(), QStringLiteral("CornerStyle#") + QString::number(c.click))
                ->click();
        EXPECT_EQ(Hidden(pane.get(), "Radius"), !c.radiusShown);
        EXPECT_EQ(Hidden(pane.get(), "RadiusLabel"), !c.radiusShown);
        if (c.object == 3) {
            EXPECT_TRUE(Hidden(pane.get(), "CornerStyleLabel"));
        }
    }
    // The corners show their pictures, and the tooltips name them; the buttons are one group.
    const auto visitor = Action({{"Object", Long(2)}});
    const auto pane = Build(visitor.get());
    const QStringList tips = {"Rectangular Corner", "Rounded Corner", "Inverted Corner",
                              "Chamfered Corner"};
    // Stays null for the first button, which then sets the group the other three are compared
    // with.
    const QButtonGroup* group = nullptr;
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(style);
        auto* button =
            Find<QToolButton>(pane.get(), QStringLiteral("CornerStyle#") + QString::number(style));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), tips[style]);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_TRUE(button->isCheckable());
        ASSERT_NE(button->group(), nullptr);
        // The id within the group equals the style's number, which ties a button to the style it
        // stands for; the tooltip list above runs in the same order.
        EXPECT_EQ(button->group()->id(button), style);
        if (group) {
            EXPECT_EQ(button->group(), group);
        }
        group = button->group();
    }
}

// An edited width or height uses the fixed value; a chosen box uses the box, whatever was
// chosen before.
TEST_F(GMOvChangeAddSimpleObjectTest, EditsChooseBetweenFixedAndBoxSize) {
    // The stored choice is the opposite of what the edit has to write, so each row needs a real
    // change: with UseBoxWidth true, finishing an edit in Width must turn it to false, and with it
    // false, choosing a box must turn it to true.
    const struct {
        const char* useKey;
        const char* field;
        const char* box;
        bool stored;
        bool editField; // else a box item is activated
        bool written;
    } cases[] = {
        {"UseBoxWidth", "Width", "WidthBox", true, true, false},
        {"UseBoxWidth", "Width", "WidthBox", false, false, true},
        {"UseBoxHeight", "Height", "HeightBox", true, true, false},
        {"UseBoxHeight", "Height", "HeightBox", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useKey << " " << c.editField);
        const auto visitor = Action({{"Object", Long(2)}, {c.useKey, Bool(c.stored)}});
        const auto pane = Build(visitor.get());
        const QString use = QString::fromLatin1(c.useKey);
        EXPECT_TRUE(Find<QRadioButton>(pane.get(), use + (c.stored ? "#1" : "#0"))->isChecked());
        // The signals are raised by name because the setters do not send them: setValue emits no
        // editingFinished and setCurrentIndex no activated. No number or selection changes here,
        // so the act of editing or choosing must be enough to switch the setting; the 2 is just
        // the signal's argument and does not move the combo.
        if (c.editField)
            QMetaObject::invokeMethod(
                Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.field)),
                "editingFinished");
        else
            QMetaObject::invokeMethod(Find<QComboBox>(pane.get(), QString::fromLatin1(c.box)),
                                      "activated", Q_ARG(int, 2));
        EXPECT_EQ(SettingOf<bool>(*visitor, c.useKey), c.written);
        // The radio buttons have to follow the setting without a rebuild, or the pane would show
        // one choice while the action held the other.
        EXPECT_TRUE(Find<QRadioButton>(pane.get(), use + (c.written ? "#1" : "#0"))->isChecked());
        EXPECT_EQ(SettingOf<bool>(*ReadBackStored(*visitor), c.useKey), c.written);
    }
}

// Italian puts the layer without "in" between the two choices.
TEST_F(GMOvChangeAddSimpleObjectTest, ItalianLeavesOutTheWordIn) {
    // Both languages get the same one-entry table, so that they can be selected at all. German is
    // the counter-check: it differs from Italian in nothing but its code, so a label hidden for
    // Italian alone cannot be put down to the sparse table.
    const GStringTableBuiltInEntry other[] = {{471521, "-"}};
    for (const char* code : {"itIT", "deDE"})
        RegisterStringTable(code, "UTF8Encoding", other, 1, false);
    const struct {
        const char* language;
        bool hidden;
    } cases[] = {{"itIT", true}, {"deDE", false}, {kDefaultLanguageCode, false}};
    const auto visitor = Create<GOVisitorBase>(kSimpleObjectId);
    ASSERT_NE(visitor, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language has to be set before the pane is made. Each case builds its own pane on the
        // shared action, so no label state carries over from the language before.
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        GMOvChangeAddSimpleObject pane(visitor.get(), nullptr);
        EXPECT_EQ(Hidden(&pane, "InLabel"), c.hidden);
    }
    // The current language belongs to no pane or action and would stay set after this test, so the
    // default is put back for the tests that follow.
    SetCurrentLanguage(GString(kDefaultLanguageCode));
}

// The font picker lists its fonts with the text as sample; the picked font's resource is kept
// under "Font", and a font without a program, installed or embedded, takes the text entry away.
class GMOvChangeAddSimpleObjectPickerTest : public GMOvChangeAddSimpleObjectTest {
protected:
    void SetUp() override {
        // One font file can yield several records, so the call fills a table; the first record is
        // the one used.
        GTable<GSharedObject<GFFileInfoCached>> records;
        GFFileInfoCached::CreateInfos(GPathName(kDejaVu), records, nullptr);
        ASSERT_GT(records.GetCount(), 0);
        mDejaVu = records[0];
        // The two fonts differ in what stands behind them: DejaVuSans carries a file record and
        // the embed flag, the other has a name and nothing else. The tests rely on this to get a
        // font resource from the first and none from the second.
        SetFontPickerToolFactory(new fontpickertest::TestToolFactory(
            {GotFont(GString("No-Such-Font-Anywhere"), 0, nullptr, nullptr),
             GotFont(GString("DejaVuSans"), GotFont::kEmbed, nullptr, mDejaVu.Get())},
            {}, false));
    }
    void TearDown() override {
        // The factory is set globally, so it is taken out again here, before the base class tears
        // down; otherwise a later test's picker would still list these two fonts.
        SetFontPickerToolFactory(nullptr);
        GMOvChangeAddSimpleObjectTest::TearDown();
    }
    // Has to return void, because ASSERT macros return from the function they stand in. A failure
    // ends this helper alone, and the caller still goes on to click OK in the modal window.
    static void SelectRow(GovFontPickerWindow* picker, const char* name) {
        ASSERT_NE(picker->GetPageTab(), nullptr);
        QTreeWidget* list = picker->GetPageTab()->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QString::fromLatin1(name))
                list->setCurrentItem(list->topLevelItem(i));
        }
        ASSERT_NE(list->currentItem(), nullptr) << name;
    }

    // Holds the record for the length of the test, since the factory's font is given it as a bare
    // pointer.
    GSharedObject<GFFileInfoCached> mDejaVu;
};

TEST_F(GMOvChangeAddSimpleObjectPickerTest, PickedFontIsKeptAndDecidesTheTextEntry) {
    ASSERT_NE(GODocument::ScratchDocument(), nullptr);
    // A picked font with a program becomes a font resource; one known by name only makes none,
    // which leaves the text to be typed.
    const struct {
        const char* font;
        bool resource;
    } cases[] = {{"DejaVuSans", true}, {"No-Such-Font-Anywhere", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const auto visitor = Action({{"Object", Long(4)}});
        const auto pane = Build(visitor.get());
        auto* text = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Text"));
        auto* status = Find<QLabel>(pane.get(), QStringLiteral("FontStatus"));
        auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontName"));
        ASSERT_TRUE(text && status && name);
        // No font yet: the text can be typed.
        EXPECT_TRUE(text->isEnabled());
        EXPECT_TRUE(status->text().isEmpty());
        EXPECT_FALSE(name->isEnabled());
        // Depends on no text variable source being installed, which is why the test that installs
        // one removes it again before it ends.
        EXPECT_TRUE(Hidden(pane.get(), "TextVariable")) << "no pick-button hook is installed";
        // The text is 43 characters long, and the picker is expected to show its first 25 as the
        // sample, which cuts "twenty" after the n. A shorter text would not reach that limit.
        text->setText(QStringLiteral("A sample longer than twenty-five characters"));
        // Made after the text was set, so that edit is not counted and the signal checked below
        // has to come from picking the font.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        {
            // Has to exist before the button is clicked: the picker is modal, so click() does not
            // return until the window is closed, and the steps in this function run while it is
            // open.
            uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
                EXPECT_EQ(window->GetPreviewText(), GString("A sample longer than twen"));
                SelectRow(window, c.font);
                window->GetOkButton()->click();
            });
            Find<QPushButton>(pane.get(), QStringLiteral("FontButton"))->click();
            // If the picker had not opened, the checks inside the driver would have been skipped
            // without a failure; this makes sure they ran.
            EXPECT_TRUE(driver.Ran());
        }
        EXPECT_GE(changed.count(), 1);
        const GSharedObject<GOFontResource> font =
            SettingOf<GSharedObject<GOFontResource>>(*visitor, "Font");
        // For the font known by name only, the setting stays null, yet the change is signalled and
        // the name is shown. With no font resource there is nothing to lack a program, so the text
        // stays open and the status empty.
        EXPECT_EQ(font.IsNull(), !c.resource);
        EXPECT_EQ(name->text(), QString::fromLatin1(c.font));
        EXPECT_TRUE(text->isEnabled());
        EXPECT_TRUE(status->text().isEmpty());
        // The name-only font is left out because it keeps nothing under "Font" from which a
        // rebuilt pane could take the name.
        if (c.resource) {
            // The rebuilt pane shows the kept font.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(
                Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("FontName"))->text(),
                QStringLiteral("DejaVuSans"));
        }
    }
}

// A kept font without a program, neither installed nor embedded: the text cannot be typed and
// the pane says why.
TEST_F(GMOvChangeAddSimpleObjectTest, AFontWithoutProgramTakesTheTextAway) {
    GODocument* scratch = GODocument::ScratchDocument();
    ASSERT_NE(scratch, nullptr);
    const GADoc doc = scratch->GetPDFDoc();
    // Built by hand because the picker makes no resource for a font known only by name. The
    // dictionary has no font descriptor, so nothing is embedded, and the invented BaseFont matches
    // no installed font; together they give a resource without a program.
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(doc, GBuffer("Font"), GAObjectImp::kCreateDirect));
    dict.Put("Subtype", GAName(doc, GBuffer("Type1"), GAObjectImp::kCreateDirect));
    dict.Put("BaseFont", GAName(doc, GBuffer("No-Such-Font-Anywhere"), GAObjectImp::kCreateDirect));
    const GSharedObject<GOFontResource> font(
        dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(dict)));
    // A dynamic_cast to the wrong type gives null, so this also confirms that the factory returned
    // a GOFontResource. The check after it secures the condition on which the whole test rests.
    ASSERT_FALSE(font.IsNull());
    ASSERT_FALSE(font->HasFontProgram());
    const auto visitor =
        Action({{"Object", Long(4)},
                {"Font", new GConcreteValueImp<GSharedObject<GOFontResource>>(font)}});
    const auto pane = Build(visitor.get());
    EXPECT_FALSE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Text"))->isEnabled());
    EXPECT_EQ(Find<QLabel>(pane.get(), QStringLiteral("FontStatus"))->text(),
              QStringLiteral("(font not installed or embedded)"));
    EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontName"))->text(),
              QStringLiteral("No-Such-Font-Anywhere"));
    // The size stays open.
    EXPECT_TRUE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontSize"))->isEnabled());
}

// A host's single text variable, its name its own text.
class OneVariableSource : public GOVTextVariableSource {
public:
    // Lists a single variable. The test accepts the picker without selecting anything, so the
    // result has to be this one.
    void ListVariables(GTable<GString>& variables) override {
        variables.Append(GString("%Page Number%"));
    }
    // Returns a fixed value unlike the variable's text. If the pane stored the evaluated text
    // instead of the variable, the test would find "3" where it expects "%Page Number%".
    void Evaluate(GString& text) override { text = GString("3"); }
    // Parsing and composing both copy the text unchanged and leave the options alone, so a
    // variable comes out of the picker exactly as it was listed.
    void ParseVariable(const GString& text, GString& name, Options&) override { name = text; }
    void ComposeVariable(const GString& name, const Options&, GString& text) override {
        text = name;
    }
};

// With a host's pick-button hook the "Variable" button inserts a variable into the text, which
// is stored; without the hook there is no such button.
TEST_F(GMOvChangeAddSimpleObjectTest, TheVariableButtonComesWithThePickButtonHook) {
    OneVariableSource source;
    // Installing returns the source that was there before. Null shows that no other test left one
    // behind, and the source has to be in place before the pane is built for the button to appear.
    ASSERT_EQ(InstallTextVariableSource(&source), nullptr);
    const auto visitor = Action({{"Object", Long(4)}});
    {
        const auto pane = Build(visitor.get());
        auto* button = Find<QPushButton>(pane.get(), QStringLiteral("TextVariable"));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(Hidden(pane.get(), "TextVariable"));
        EXPECT_TRUE(button->isEnabled());
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        uitest::ModalDriver<GQUIVariablePickerWindow> driver([](GQUIVariablePickerWindow* window) {
            auto* buttons = window->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            // The window is accepted as it opens, without choosing a row, so the picker must
            // already offer the listed variable.
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        button->click();
        EXPECT_TRUE(driver.Ran());
        EXPECT_GE(changed.count(), 1);
        EXPECT_EQ(SettingOf<GString>(*visitor, "Text"), GString("%Page Number%"));
    }
    // The hook holds the address of a local object, so it has to be removed before the test
    // returns. The returned pointer confirms that it was still the one installed.
    EXPECT_EQ(InstallTextVariableSource(nullptr), &source);
    const auto pane = Build(visitor.get());
    EXPECT_TRUE(Hidden(pane.get(), "TextVariable"));
    EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Text"))->text(),
              QStringLiteral("%Page Number%"));
}

// A key holding another type of value stops the pane's build with the general exception, and
// the factory shows the action without its options instead.
TEST_F(GMOvChangeAddSimpleObjectTest, KeysOfAnotherTypeStopTheBuild) {
    // Each value is a valid one of the wrong type. The int32_t rows for Box and CornerStyle show
    // that an enum's bare number is not accepted in place of the enum, nor a 1 in place of a bool.
    // The pointers have no owner until the loop takes them over.
    const struct {
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {"Font", new GConcreteValueImp<GString>(GString("Helvetica"))},
        {"Object", new GConcreteValueImp<bool>(true)},
        {"Foreground", new GConcreteValueImp<int32_t>(1)},
        {"Box", new GConcreteValueImp<int32_t>(1)},
        {"CornerStyle", new GConcreteValueImp<int32_t>(1)},
        {"UseBoxWidth", new GConcreteValueImp<int32_t>(1)},
        {"Width", new GConcreteValueImp<bool>(true)},
        {"HasFillColor", new GConcreteValueImp<int32_t>(1)},
    };
    const auto action = Create<GOVisitorBase>(kSimpleObjectId);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(c.key);
        // A new visitor is made from the untouched action for each case, so exactly one key is
        // wrong at a time and an earlier case cannot cause a later failure.
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // Zero stands for no exception. If the constructor succeeded, the comparison with the
        // expected id would fail rather than pass unnoticed.
        int32_t errorId = 0;
        try {
            // The pane is constructed directly because the factory does not let the failure
            // through: below, the same visitor gets a GMOvUnknown from it and no exception.
            GMOvChangeAddSimpleObject pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // Passed to the factory as the parent widget. Qt deletes children with their parent, so
        // the returned pane is not deleted here and goes at the end of the round, before the
        // visitor declared above it.
        QWidget window;
        GMOvActionPane* shown =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangeaddsimpleobjecttest
