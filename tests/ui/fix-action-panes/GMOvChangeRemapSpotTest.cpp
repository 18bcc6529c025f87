// The spot-colour remap's pane over its real action: its defaults, each bound widget driven once
// (written, shown again by the rebuilt pane, read back from the stored record), the enabling by
// the target kind and by the source and target buttons, the pickers and "Load" with a
// colour-lookup callback and the grab entries with a current-colour hook installed for the test,
// and settings of another type.
#include "ui/fix-action-panes/GMOvChangeRemapSpot.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOColorPatchContents.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeremapspottest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ValueText;

// Adds nothing to its base; it gives the tests below a suite name of their own.
class GMOvChangeRemapSpotTest : public panetest::LandedPaneTest {};

// T fixes the type under which the value is held, which is why callers spell out Store<int32_t> or
// Store<bool>. The pane refuses a setting of another type, as the last test shows.
template <typename T>
void Store(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    visitor.LoadSettings();
}

QString TextOf(const GOVisitorBase& visitor, const char* key) {
    return QStringFromGString(panetest::SettingOf<GString>(visitor, key));
}

// isEnabled() is also false when an ancestor is disabled, so this gives the effective state, and
// it does not need the pane to be shown. A widget that is not found counts as off.
bool On(const QWidget* pane, const char* name) {
    const auto* widget = Find<QWidget>(pane, QString::fromLatin1(name));
    return widget && widget->isEnabled();
}

TEST_F(GMOvChangeRemapSpotTest, DefaultsShown) {
    // Held as the base class: the test reaches the action through its settings by key and needs
    // nothing of the concrete type.
    const auto visitor = Create<GOVisitorBase>(3191);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeRemapSpot");
    // The value lists follow the order of the buttons or entries, and the two radio pairs run
    // opposite ways: button 0 of "FromAllSpotColors" stands for true, button 0 of
    // "ToRepositoryColor" for false.
    const struct {
        Bound bound;
        const char* shown;
    } cases[] = {
        {{"FromAllSpotColors", Kind::kRadio, "FromAllSpotColors", {"true", "false"}}, "false"},
        {{"Type", Kind::kCombo, "Type", {"0", "1", "2", "3"}}, "0"},
        {{"ToRepositoryColor", Kind::kRadio, "ToRepositoryColor", {"false", "true"}}, "false"},
        {{"ChangeFillColor", Kind::kBox, "ChangeFillColor", {}}, "true"},
        {{"ChangeStrokeColor", Kind::kBox, "ChangeStrokeColor", {}}, "true"},
        {{"RegularExpression", Kind::kBox, "RegularExpression", {}}, "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound.widget);
        // Widget and setting are compared with the same text, so a pane that showed a default of
        // its own in place of the action's would fail on one of the two lines.
        EXPECT_EQ(boundwidgets::Shown(pane.get(), c.bound), c.shown);
        EXPECT_EQ(ValueText(*visitor, c.bound.key), c.shown);
    }
    EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("OrigName"))->text(),
              QString());
    EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TargetName"))->text(),
              QString());
    for (const char* field : {"cyanField", "magentaField", "yellowField", "blackField"})
        EXPECT_DOUBLE_EQ(
            Find<GMOvMutatorColorLineEdit>(pane.get(), QString::fromLatin1(field))->GetValue(), 0.0)
            << field;
    // The position in the list is the stored "Type": 0 is gray, 2 is CMYK and 3 is another spot
    // color. Reordering the entries would change the meaning of stored settings.
    const QStringList items = {QStringLiteral("gray"), QStringLiteral("its CMYK equivalent"),
                               QStringLiteral("CMYK"), QStringLiteral("another spot color")};
    auto* kind = Find<QComboBox>(pane.get(), QStringLiteral("Type"));
    // Stops on a wrong count before the loop reads entries that may not be there.
    ASSERT_EQ(kind->count(), items.size());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(kind->itemText(i), items[i]);
    EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("Spot color to remap"));
    // The part after "#" is the position of the button within its radio pair.
    EXPECT_EQ(Find<QAbstractButton>(pane.get(), QStringLiteral("FromAllSpotColors#0"))->text(),
              QStringLiteral("All spot colors"));
    EXPECT_EQ(Find<QAbstractButton>(pane.get(), QStringLiteral("ToRepositoryColor#1"))->text(),
              QStringLiteral("User swatch"));
}

// Each bound widget driven once from the defaults (the target kind stored first where the widget
// is enabled only for it): the value written, the rebuilt pane showing it, the stored record read
// back equal.
TEST_F(GMOvChangeRemapSpotTest, EachBoundWidgetWritesShowsAndIsStored) {
    // "Type" is driven twice, from the first entry and from the last, so that a change away from
    // either end is covered. "ToRepositoryColor" starts from kind 3 because its buttons are
    // disabled for the others.
    const struct {
        Bound bound;
        int32_t type;
    } cases[] = {
        {{"FromAllSpotColors", Kind::kRadio, "FromAllSpotColors", {"true", "false"}}, 0},
        {{"Type", Kind::kCombo, "Type", {"0", "1", "2", "3"}}, 0},
        {{"Type", Kind::kCombo, "Type", {"0", "1", "2", "3"}}, 3},
        {{"ToRepositoryColor", Kind::kRadio, "ToRepositoryColor", {"false", "true"}}, 3},
        {{"ChangeFillColor", Kind::kBox, "ChangeFillColor", {}}, 0},
        {{"ChangeStrokeColor", Kind::kBox, "ChangeStrokeColor", {}}, 0},
        {{"RegularExpression", Kind::kBox, "RegularExpression", {}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bound.widget << " " << c.type);
        const auto visitor = Create<GOVisitorBase>(3191);
        ASSERT_NE(visitor, nullptr);
        // Stored before the pane is built, so the pane opens with the widget under test already
        // enabled.
        Store<int32_t>(*visitor, "Type", c.type);
        // Read after the kind was stored: for the two "Type" cases the starting value is "0" and
        // then "3".
        const std::string stored = ValueText(*visitor, c.bound.key);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // Drive gets the present value so that it can move the widget to a different one, and
            // returns the value it chose.
            expected = boundwidgets::Drive(pane.get(), c.bound, stored);
            // Guards the test itself: if the driven value equalled the old one, the checks below
            // would hold even for a widget that wrote nothing.
            EXPECT_NE(expected, stored);
            // At least one, not exactly one: the test does not fix how many notifications a single
            // change may cause.
            EXPECT_GE(changed.count(), 1);
        }
        EXPECT_EQ(ValueText(*visitor, c.bound.key), expected);
        // The pane that was driven is gone by now, so the value shown here can only come from the
        // setting.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), c.bound), expected);
        const auto back = ReadBack(*visitor);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(ValueText(*back, c.bound.key), expected);
    }
}

// The two names (text) and the four CMYK percentages (the "CMYK" kind enables their fields).
TEST_F(GMOvChangeRemapSpotTest, NamesAndPercentagesWriteShowAndAreStored) {
    // "OrigName" is enabled by the default source choice, "TargetName" needs kind 3 as well; the
    // loop stores that kind for both.
    const struct {
        const char* field;
        const char* key;
        const char* typed;
    } names[] = {
        {"OrigName", "OrigName", "PANTONE 185 C"},
        {"TargetName", "TargetName", "Red"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.key);
        const auto visitor = Create<GOVisitorBase>(3191);
        ASSERT_NE(visitor, nullptr);
        // Kind 3 together with "ToRepositoryColor" at its default of false is the state in which
        // the row of the target name is enabled.
        Store<int32_t>(*visitor, "Type", 3);
        {
            const auto pane = Build(visitor.get());
            Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(n.field))
                ->setText(QString::fromLatin1(n.typed));
        }
        EXPECT_EQ(TextOf(*visitor, n.key), QString::fromLatin1(n.typed));
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(
            Find<GvvLineEditWithVariable>(rebuilt.get(), QString::fromLatin1(n.field))->text(),
            QString::fromLatin1(n.typed));
        const auto back = ReadBack(*visitor);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(TextOf(*back, n.key), QString::fromLatin1(n.typed));
    }
    const struct {
        const char* field;
        const char* key;
    } parts[] = {
        {"cyanField", "C"}, {"magentaField", "M"}, {"yellowField", "Y"}, {"blackField", "K"}};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.key);
        const auto visitor = Create<GOVisitorBase>(3191);
        ASSERT_NE(visitor, nullptr);
        // Under the default kind 0 the CMYK fields are disabled; kind 2 switches them on.
        Store<int32_t>(*visitor, "Type", 2);
        {
            const auto pane = Build(visitor.get());
            auto* field = Find<GMOvMutatorColorLineEdit>(pane.get(), QString::fromLatin1(p.field));
            // A disabled field would not take the key press below, so the test stops here and does
            // not report a missing value later.
            ASSERT_TRUE(field->isEnabled());
            field->GetLineEdit()->setText(QStringLiteral("25"));
            // setText() alone does not count as finished input in a line edit. The Return key ends
            // the edit, which makes the field pass its value on.
            QTest::keyClick(field->GetLineEdit(), Qt::Key_Return);
        }
        // The percentage is stored as typed: 25 stays 25 and is not turned into the fraction 0.25.
        EXPECT_EQ(ValueText(*visitor, p.key), "d 25");
        const auto rebuilt = Build(visitor.get());
        EXPECT_DOUBLE_EQ(
            Find<GMOvMutatorColorLineEdit>(rebuilt.get(), QString::fromLatin1(p.field))->GetValue(),
            25.0);
        const auto back = ReadBack(*visitor);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(ValueText(*back, p.key), "d 25");
    }
}

// The colour lookup for one test: hands over a library colour of the space given.
GOColorSpaceResource* gRemapSpotPickedSpace = nullptr;
// 2 is a choice made, 0 a cancelled one.
int32_t gRemapSpotAnswer = 2;
// Collects each request, so a test can require exactly one call with exactly the number expected.
std::vector<int32_t> gRemapSpotModes;

// Two independent ways to yield nothing: an answer of 0 with a colour still handed over, and an
// answer of 2 with no colour because the space is null. The tint of 0.5 is deliberately not full
// strength, so the test of "Load" can tell a stored 1.0 from the tint that was picked.
int32_t RemapSpotPick(int32_t mode, std::unique_ptr<GOVLibraryColor>& out) {
    gRemapSpotModes.push_back(mode);
    if (gRemapSpotPickedSpace)
        out = std::make_unique<GOVLibraryColor>(
            GString("picked"),
            GOColorSpec(gRemapSpotPickedSpace, std::make_unique<GOTintValue>(0.5)));
    return gRemapSpotAnswer;
}

// Installs the lookup for its lifetime.
class RemapSpotLookup {
public:
    // Resets the globals as well as installing the callback. A test therefore sets the space and
    // the answer after creating this object; set earlier, they would be lost.
    RemapSpotLookup() : mBefore(InstallColorLookupCallback(&RemapSpotPick)) {
        gRemapSpotModes.clear();
        gRemapSpotAnswer = 2;
        gRemapSpotPickedSpace = nullptr;
    }
    // Puts back the callback that was there before, so the next test meets the state this one
    // found.
    ~RemapSpotLookup() { InstallColorLookupCallback(mBefore); }

private:
    GOVColorLookupCallback mBefore;
};

// The host's current colours for one test: a fill and a stroke colour with their states.
class RemapSpotColors : public GCurrentColorProvider {
public:
    // The states are kept apart from the colours: with state 0 the pane must not offer the colour
    // even if it is a Separation.
    int32_t GetFillState() const override { return mFillState; }
    int32_t GetStrokeState() const override { return mStrokeState; }
    const GOColorSpec* GetFillColor() const override { return &mFill; }
    const GOColorSpec* GetStrokeColor() const override { return &mStroke; }
    // Leaves the table as it came: these tests name no colour spaces in use.
    void GetUsedColorSpaces(int32_t, GTable<GSharedObject<GOColorSpaceResource>>&) const override {}

    // 1 marks a usable colour. The members are public so that a test can change them while the
    // pane lives and then call Notify.
    int32_t mFillState = 1;
    int32_t mStrokeState = 1;
    GOColorSpec mFill;
    GOColorSpec mStroke;
};

// Registers itself for its lifetime and leaves no hook behind at its end; it does not bring back
// an earlier one, so two of them must not overlap. Declare it ahead of the pane, so that the
// colours outlive the widgets that use them.
class RemapSpotHook : public GCurrentColorHook {
public:
    RemapSpotHook() { SetCurrentColorHook(this); }
    ~RemapSpotHook() override { SetCurrentColorHook(nullptr); }
    GCurrentColorProvider* CreateProvider(bool& owned) override {
        // Tells the caller not to delete the provider, which is a member of this hook. Each
        // request gets the same object, so one Notify serves both rows of buttons.
        owned = false;
        return &mColors;
    }
    RemapSpotColors mColors;
};

// The enabling by target kind, with "New spot color" or "User swatch" stored, with and without
// the colour lookup; the kind chosen in the pane and the pane rebuilt over it agree.
TEST_F(GMOvChangeRemapSpotTest, TargetKindAndButtonsEnable) {
    // Read the table as rules: CMYK is on for kind 2, and for kind 3 unless a swatch is chosen.
    // The name row needs kind 3 without a swatch, the radio buttons kind 3 alone, the preview kind
    // 3 with a swatch, and "Load" the lookup on top of that. So {3, true, false} has a preview but
    // no "Load".
    const struct {
        int32_t type;
        bool swatch;
        bool lookup;
        bool cmyk, nameRow, radios, load, preview;
    } cases[] = {
        {0, false, false, false, false, false, false, false},
        {1, true, true, false, false, false, false, false},
        {0, true, true, false, false, false, false, false},
        {2, false, true, true, false, false, false, false},
        {2, true, false, true, false, false, false, false},
        {3, false, false, true, true, true, false, false},
        {3, false, true, true, true, true, false, false},
        {3, true, false, false, false, true, false, true},
        {3, true, true, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.type << " swatch " << c.swatch << " lookup " << c.lookup);
        // Created only for the cases that want it, and declared ahead of both panes, so it is in
        // place when they are built and still there when they are destroyed.
        std::unique_ptr<RemapSpotLookup> lookup;
        if (c.lookup)
            lookup = std::make_unique<RemapSpotLookup>();
        const auto visitor = Create<GOVisitorBase>(3191);
        ASSERT_NE(visitor, nullptr);
        Store<bool>(*visitor, "ToRepositoryColor", c.swatch);
        // Applied to the pane that was switched and to the one built afresh, so both are held to
        // the same row of the table.
        const auto check = [&c](const QWidget* pane) {
            EXPECT_EQ(On(pane, "CMYK"), c.cmyk);
            EXPECT_EQ(On(pane, "TargetNameRow"), c.nameRow);
            EXPECT_EQ(On(pane, "ToRepositoryColor#0"), c.radios);
            EXPECT_EQ(On(pane, "ToRepositoryColor#1"), c.radios);
            EXPECT_EQ(On(pane, "Load"), c.load);
            EXPECT_EQ(On(pane, "ColorSpec"), c.preview);
        };
        {
            // Chosen coming from another spot colour, where the buttons had their say (that one
            // coming from gray).
            Store<int32_t>(*visitor, "Type", c.type == 3 ? 0 : 3);
            const auto pane = Build(visitor.get());
            // Sets an index that differs from the one the pane opened with. The combo box signals
            // no change for an equal index, and the pane would then have had nothing to react to.
            Find<QComboBox>(pane.get(), QStringLiteral("Type"))->setCurrentIndex(c.type);
            check(pane.get());
        }
        EXPECT_EQ(ValueText(*visitor, "Type"), std::to_string(c.type));
        // Here the enabling is worked out from the stored settings while the pane is being built,
        // not in answer to a change in the combo box.
        const auto rebuilt = Build(visitor.get());
        check(rebuilt.get());
    }
}

// Switching between "New spot color" and "User swatch" under "another spot color"; the source
// buttons enable the name, its buttons and the expression box.
TEST_F(GMOvChangeRemapSpotTest, RadioButtonsEnableTheirParts) {
    // Without a lookup "Load" would stay disabled for a swatch too, and the check on it below
    // would fail.
    const RemapSpotLookup lookup;
    const auto visitor = Create<GOVisitorBase>(3191);
    ASSERT_NE(visitor, nullptr);
    Store<int32_t>(*visitor, "Type", 3);
    Store<bool>(*visitor, "FromAllSpotColors", true);
    const auto pane = Build(visitor.get());
    // When all spot colours are remapped there is no single source name to give, so the name, its
    // buttons and the expression box are off.
    for (const char* name : {"OrigName", "OrigNameButtons", "RegularExpression"})
        EXPECT_FALSE(On(pane.get(), name)) << name;
    Find<QAbstractButton>(pane.get(), QStringLiteral("FromAllSpotColors#1"))->click();
    EXPECT_EQ(ValueText(*visitor, "FromAllSpotColors"), "false");
    for (const char* name : {"OrigName", "OrigNameButtons", "RegularExpression"})
        EXPECT_TRUE(On(pane.get(), name)) << name;
    // Choosing a swatch swaps the parts over: the CMYK fields and the name row go off, "Load" and
    // the preview come on.
    Find<QAbstractButton>(pane.get(), QStringLiteral("ToRepositoryColor#1"))->click();
    EXPECT_EQ(ValueText(*visitor, "ToRepositoryColor"), "true");
    EXPECT_FALSE(On(pane.get(), "CMYK"));
    EXPECT_FALSE(On(pane.get(), "TargetNameRow"));
    EXPECT_TRUE(On(pane.get(), "Load"));
    EXPECT_TRUE(On(pane.get(), "ColorSpec"));
    // Back again, to show that the switch works in both directions and leaves nothing stuck from
    // the swatch.
    Find<QAbstractButton>(pane.get(), QStringLiteral("ToRepositoryColor#0"))->click();
    EXPECT_EQ(ValueText(*visitor, "ToRepositoryColor"), "false");
    EXPECT_TRUE(On(pane.get(), "CMYK"));
    EXPECT_TRUE(On(pane.get(), "TargetNameRow"));
    EXPECT_FALSE(On(pane.get(), "Load"));
    EXPECT_FALSE(On(pane.get(), "ColorSpec"));
    // Returns the source to its starting choice; the name has to follow at once, without a rebuilt
    // pane.
    Find<QAbstractButton>(pane.get(), QStringLiteral("FromAllSpotColors#0"))->click();
    EXPECT_FALSE(On(pane.get(), "OrigName"));
}

// Null when the row or the button in it is not there. The test without hooks relies on this to
// show that a button was never made, as opposed to being hidden.
QToolButton* ButtonIn(const QWidget* pane, const char* row, const char* button) {
    const auto* buttons = Find<GMOvPickColorButtons>(pane, QString::fromLatin1(row));
    return buttons ? buttons->findChild<QToolButton*>(QString::fromLatin1(button)) : nullptr;
}

// Finds an entry by its object name among the descendants of the row, so the menu does not have to
// be opened to check or trigger it.
QAction* ActionIn(const QWidget* pane, const char* row, const char* action) {
    const auto* buttons = Find<GMOvPickColorButtons>(pane, QString::fromLatin1(row));
    return buttons ? buttons->findChild<QAction*>(QString::fromLatin1(action)) : nullptr;
}

// Without the lookup and the current colours there are no pick and no grab buttons.
TEST_F(GMOvChangeRemapSpotTest, WithoutHooksNoPickersAndNoGrabs) {
    // The callback and the hook are global. If another test had left one installed, the buttons
    // would exist for that reason, so the starting state is made sure of first.
    ASSERT_FALSE(HasColorLookupCallback());
    ASSERT_EQ(GetCurrentColorHook(), nullptr);
    const auto visitor = Create<GOVisitorBase>(3191);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    for (const char* row : {"OrigNameButtons", "TargetNameButtons"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ButtonIn(pane.get(), row, "pickButton"), nullptr);
        EXPECT_EQ(ButtonIn(pane.get(), row, "grabButton"), nullptr);
        EXPECT_EQ(ActionIn(pane.get(), row, "grabFillAction"), nullptr);
    }
}

// The pickers ask for one colour (request 1) and take a Separation's name; a cancelled pick or
// another space changes nothing.
TEST_F(GMOvChangeRemapSpotTest, PickersTakeSeparationNames) {
    // Comes first so that it is destroyed last: the "Gold" space is created in this document and
    // the picked colours refer to it.
    GODocument host(true);
    GOColorSpaceResource* gold =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.8, 0);
    // Two cases end with the old name for different reasons: one answer is "cancelled" although a
    // Separation is handed over, the other is a valid choice whose space has no Separation name.
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        int32_t answer;
        const char* shown;
    } cases[] = {
        {"a separation", gold, 2, "Gold"},
        {"cancelled", gold, 0, "before"},
        {"a CMYK colour", GOObjectFactory::Instance()->GetDeviceCMYKSpace(), 2, "before"},
    };
    for (const char* row : {"OrigNameButtons", "TargetNameButtons"}) {
        // The row of buttons decides which setting is written: the source row goes with
        // "OrigName", the other with "TargetName".
        const char* key = std::string(row) == "OrigNameButtons" ? "OrigName" : "TargetName";
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << row << " " << c.name);
            const RemapSpotLookup lookup;
            // After the lookup was created, because its constructor clears both globals.
            gRemapSpotPickedSpace = c.space;
            gRemapSpotAnswer = c.answer;
            const auto visitor = Create<GOVisitorBase>(3191);
            ASSERT_NE(visitor, nullptr);
            Store<int32_t>(*visitor, "Type", 3);
            // A text that is neither empty nor "Gold", so an untouched setting can be told from a
            // cleared one and from a written one.
            Store<GString>(*visitor, key, GString("before"));
            const auto pane = Build(visitor.get());
            QToolButton* pick = ButtonIn(pane.get(), row, "pickButton");
            ASSERT_NE(pick, nullptr);
            EXPECT_FALSE(pick->isHidden());
            EXPECT_EQ(pick->toolTip(), QStringLiteral("Pick Color"));
            pick->click();
            // One click, one request, and its number is 1. A second call would make the list
            // longer and fail the comparison.
            EXPECT_EQ(gRemapSpotModes, std::vector<int32_t>{1});
            EXPECT_EQ(TextOf(*visitor, key), QString::fromLatin1(c.shown));
            // The line edit has to follow the pick in the living pane, not just after a rebuild.
            EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(key))->text(),
                      QString::fromLatin1(c.shown));
        }
    }
}

// "Load" asks for a swatch (request 3) and stores it at full strength; a cancelled or invalid
// answer changes nothing.
TEST_F(GMOvChangeRemapSpotTest, LoadStoresTheSwatchAtFullStrength) {
    GODocument host(true);
    GOColorSpaceResource* gold =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.8, 0);
    // "cancelled" hands over a colour with answer 0, "no colour" gives answer 2 with nothing in
    // hand; the pane has to check both the answer and the colour.
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        int32_t answer;
        bool loaded;
    } cases[] = {
        {"a swatch", gold, 2, true},
        {"cancelled", gold, 0, false},
        {"no colour", nullptr, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RemapSpotLookup lookup;
        gRemapSpotPickedSpace = c.space;
        gRemapSpotAnswer = c.answer;
        const auto visitor = Create<GOVisitorBase>(3191);
        ASSERT_NE(visitor, nullptr);
        Store<int32_t>(*visitor, "Type", 3);
        // "Load" is enabled only with a swatch as the target, kind 3 and the lookup installed, so
        // the settings come before the pane.
        Store<bool>(*visitor, "ToRepositoryColor", true);
        Store<GString>(*visitor, "OrigName", GString("PANTONE 185 C"));
        const auto pane = Build(visitor.get());
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        auto* load = Find<QPushButton>(pane.get(), QStringLiteral("Load"));
        ASSERT_TRUE(load->isEnabled());
        load->click();
        // The request differs from the one of the name pickers: 3 asks for a swatch, 1 for a
        // single colour.
        EXPECT_EQ(gRemapSpotModes, std::vector<int32_t>{3});
        const GOColorSpec stored = panetest::SettingOf<GOColorSpec>(*visitor, "ColorSpec");
        if (!c.loaded) {
            // The setting starts without a colour space and has to stay so, and no change may be
            // announced.
            EXPECT_FALSE(stored.HasColorSpace());
            EXPECT_EQ(changed.count(), 0);
            // The rest reads the colour space and the tint, which exist only after a successful
            // load.
            continue;
        }
        EXPECT_GE(changed.count(), 1);
        ASSERT_TRUE(stored.HasColorSpace());
        EXPECT_EQ(stored.GetColorSpace()->GetType(), GOColorSpaceResource::kSeparation);
        GBuffer name;
        stored.GetColorSpace()->GetSeparationName(name);
        EXPECT_EQ(GBuffer::ToStdString(name), "Gold");
        GTable<double> tint;
        // A space can come without a value, so this is checked before the components are read.
        ASSERT_NE(stored.GetValue(), nullptr);
        stored.GetValue()->GetComponents(tint);
        ASSERT_EQ(tint.GetCount(), 1);
        // The lookup handed over a tint of 0.5. Finding 1.0 shows that the pane stores the swatch
        // at full strength and drops the picked tint.
        EXPECT_DOUBLE_EQ(tint[0], 1.0);
        // With a name to remap, the action takes the swatch as the Separation it remaps to.
        GString why;
        // On failure the action's own reason is printed with the test result.
        EXPECT_TRUE(visitor->Validate(why)) << QStringFromGString(why).toStdString();
        const auto rebuilt = Build(visitor.get());
        const auto* preview = Find<GMOvRenderedPane>(rebuilt.get(), QStringLiteral("ColorSpec"));
        ASSERT_NE(preview->GetColorPatchContents(), nullptr);
        // The preview of a new pane shows the stored colour itself, compared as a whole and not by
        // name alone.
        EXPECT_TRUE(preview->GetColorPatchContents()->GetColor().IsEquivalent(stored));
    }
}

// The grab entries follow the current colours (state 1 and a Separation); grabbing puts the
// Separation's name into the source or the target name.
TEST_F(GMOvChangeRemapSpotTest, GrabbingFromTheCurrentColours) {
    GODocument host(true);
    GOColorSpaceResource* gold =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.8, 0);
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    // The fill has to satisfy two conditions at once: a Separation with state 1 is offered, a CMYK
    // colour with state 1 is not, and neither is a Separation with state 0.
    const struct {
        const char* name;
        GOColorSpaceResource* fill;
        int32_t fillState;
        bool fillOn;
    } enabling[] = {
        {"separation", gold, 1, true},
        {"CMYK", cmyk, 1, false},
        {"no usable fill", gold, 0, false},
    };
    for (const auto& e : enabling) {
        SCOPED_TRACE(e.name);
        // One hook per round, created before the pane because the grab buttons depend on the hook
        // present when the pane is built.
        RemapSpotHook hook;
        hook.mColors.mFillState = e.fillState;
        // A space without a value is enough: the entries depend on the kind of space, and the grab
        // takes its name.
        hook.mColors.mFill = GOColorSpec(e.fill);
        hook.mColors.mStroke = GOColorSpec(cmyk);
        const auto visitor = Create<GOVisitorBase>(3191);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        for (const char* row : {"OrigNameButtons", "TargetNameButtons"}) {
            SCOPED_TRACE(row);
            QToolButton* grab = ButtonIn(pane.get(), row, "grabButton");
            ASSERT_NE(grab, nullptr);
            EXPECT_FALSE(grab->isHidden());
            EXPECT_EQ(grab->toolTip(), QStringLiteral("Grab Color"));
            // No lookup: no pick button.
            EXPECT_EQ(ButtonIn(pane.get(), row, "pickButton"), nullptr);
            EXPECT_EQ(ActionIn(pane.get(), row, "grabFillAction")->isEnabled(), e.fillOn);
            // The stroke is CMYK in each of the three cases, so its entry stays off whatever the
            // fill does.
            EXPECT_FALSE(ActionIn(pane.get(), row, "grabStrokeAction")->isEnabled());
        }
        // A change of the colours reaches the entries.
        hook.mColors.mStroke = GOColorSpec(gold);
        // Writing the member tells nobody. Notify is what makes the living pane look again, and
        // the stroke entry comes on without a rebuild.
        hook.mColors.Notify();
        EXPECT_TRUE(ActionIn(pane.get(), "TargetNameButtons", "grabStrokeAction")->isEnabled());
    }
    // The hooks of the loop are gone by now, so this one is alone and does not clear another's
    // registration.
    RemapSpotHook hook;
    hook.mColors.mFill = GOColorSpec(gold);
    hook.mColors.mStroke = GOColorSpec(cmyk);
    const auto visitor = Create<GOVisitorBase>(3191);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // Grabbing into the source row must leave the target name empty, which the second check below
    // makes sure of.
    ActionIn(pane.get(), "OrigNameButtons", "grabFillAction")->trigger();
    EXPECT_EQ(TextOf(*visitor, "OrigName"), QStringLiteral("Gold"));
    EXPECT_EQ(TextOf(*visitor, "TargetName"), QString());
    // The CMYK stroke is no Separation: nothing changes.
    ActionIn(pane.get(), "TargetNameButtons", "grabStrokeAction")->trigger();
    EXPECT_EQ(TextOf(*visitor, "TargetName"), QString());
    // The same fill colour, now through the other row: the row decides where the name goes, the
    // entry decides which colour it comes from.
    ActionIn(pane.get(), "TargetNameButtons", "grabFillAction")->trigger();
    EXPECT_EQ(TextOf(*visitor, "TargetName"), QStringLiteral("Gold"));
}

// A setting of another type stops the pane with 2450; the factory then shows the action without
// its options.
TEST_F(GMOvChangeRemapSpotTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(3191);
    ASSERT_NE(action, nullptr);
    // The wrong type is picked to differ from the right one: settings that hold a flag or a colour
    // get a number, while "Type" and the percentages, numbers themselves, get a text.
    const struct {
        const char* key;
        bool asText; // a text, else a number
    } cases[] = {
        {"FromAllSpotColors", false},
        {"Type", true},
        {"ToRepositoryColor", false},
        {"ColorSpec", false},
        {"ChangeFillColor", false},
        {"RegularExpression", false},
        {"C", true},
        {"K", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        {
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvChangeRemapSpot(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        if (c.asText)
            visitor->Declare<GBuffer>(c.key, GBuffer("x"));
        else
            visitor->Declare<int32_t>(c.key, 1);
        // Stays 0 if nothing is thrown, so a pane that accepts the wrong type fails the comparison
        // with 2450.
        int32_t errorId = 0;
        try {
            // Built directly, because the factory used by Build does not pass the exception on but
            // falls back to another pane.
            GMOvChangeRemapSpot pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal must not leave a half-written action: not one setting may have been written
        // before the exception.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangeremapspottest
