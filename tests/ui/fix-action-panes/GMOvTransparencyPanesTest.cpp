// The transparency fix's and the transparency-group fix's panes over their real actions: alphas
// shown in percent and written as fractions, the blend-mode list by name, the On/Off choices,
// the group rows that disable the rows below them, and the blending colour space handed to the
// action; every record read back through a record with its header.
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/fix-action-panes/GMOvChangeTransparency.h"
#include "ui/fix-action-panes/GMOvChangeTransparencyGroup.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvBlendingColorSpacePane.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/ink/GOVChangeTransparencyGroup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace gmovtransparencypanestest {

// Adds nothing to the base fixture but a suite name of its own. The tests share no state: each
// creates its own visitors and panes, so they can run in any order.
class GMOvTransparencyPanesTest : public panetest::LandedPaneTest {};

using Texts = std::vector<std::string>;

// Writes a clone, because the visitor comes in const, and reads the record into a new action of
// the same id. A value that survives must therefore have gone through the record, not through
// shared memory. The order counts: header, settings, read, then PublishValues before the caller
// looks at the result, which the caller owns.
std::unique_ptr<GOVisitorBase> TransparencyStoredAndRead(const GOVisitorBase& visitor) {
    std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(visitor.GetID()));
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    const GADoc doc(GAMakeInMemoryDocument());
    // The document is declared before the record, so it is destroyed after it; keep that order,
    // since the record's dictionary is created in this document.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    copy->WriteHeader(record);
    copy->WriteSettings(record);
    EXPECT_TRUE(fresh->ReadSettings(record));
    fresh->PublishValues();
    return fresh;
}

// Callers pass a newly allocated value and never delete it; it is wrapped in a shared object here.
// Call this before building a pane, so that the pane starts from the changed setting.
void SetTransparencySetting(GOVisitorBase& visitor, const char* key, GValueImp* value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    visitor.LoadSettings();
}

// Keeps the row order, so comparing the result checks the order of the entries as well as their
// presence.
Texts ListTexts(QListWidget* list) {
    Texts texts;
    for (int i = 0; i < list->count(); ++i)
        texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

// Reads the names from the action's setting and not from the list widget, so a test can tell what
// is shown from what is written. The table's order is kept.
Texts Blending(const GOVisitorBase& visitor) {
    Texts names;
    const GTable<GBuffer> table = SettingOf<GTable<GBuffer>>(visitor, "Blending");
    // Each name is copied by its length, so the comparison does not depend on a terminating zero.
    for (int32_t i = 0; i < table.GetCount(); ++i)
        names.emplace_back(table[i].Data(), size_t(table[i].Length()));
    return names;
}

// The counterpart of Blending: the same names in the same order, as the table type the "Blending"
// setting holds. An empty list gives an empty table.
GTable<GBuffer> BlendTable(const Texts& names) {
    GTable<GBuffer> table;
    for (const std::string& name : names)
        table.Append(GBuffer(name.c_str()));
    return table;
}

// Looks inside the "Blending" widget, which the pane must contain. The names in use are
// "SourceList" for the modes still available and "DestinationList" for the selected ones.
QListWidget* List(QWidget* pane, const char* name) {
    return pane->findChild<QWidget*>("Blending")->findChild<QListWidget*>(name);
}

// Both alpha grids name their field "Field0", so the search has to start at the grid; started at
// the pane, it would find the same field for stroke and fill.
GQUIDoubleSpinBox* Field(QWidget* pane, const char* grid) {
    return pane->findChild<QWidget*>(grid)->findChild<GQUIDoubleSpinBox*>("Field0");
}

// The slider counts hundredths of a percent: 5000 is 50.00 percent and stands for the fraction
// 0.5. As with the field, its name is unique only within its grid.
QSlider* Slider(QWidget* pane, const char* grid) {
    return pane->findChild<QWidget*>(grid)->findChild<QSlider*>("Slider0");
}

// The order matters, because the source list is compared with this row by row. The spelling is
// that of the list entries, with one capital, as in "Colordodge". "Compatible" is not among the
// sixteen, which the counts in BlendModesByName rely on.
const Texts kAllModes = {"Normal",    "Multiply",   "Screen",     "Overlay",
                         "Darken",    "Lighten",    "Colordodge", "Colorburn",
                         "Hardlight", "Softlight",  "Difference", "Exclusion",
                         "Hue",       "Saturation", "Color",      "Luminosity"};

// Checks the pane class the factory picks for the action, then the untouched pane. States and
// alphas are compared with the action's own settings, so a changed default in the action alone
// does not fail those checks.
TEST_F(GMOvTransparencyPanesTest, TransparencyDefaultsAndTexts) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3124);
    ASSERT_NE(visitor, nullptr);
    {
        // This pane gets the window as its parent and is not deleted by the test; the block ends
        // the window before the second pane is built on the same action.
        QWidget window;
        GMOvActionPane* made =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->metaObject()->className(), "GMOvChangeTransparency");
    }
    GMOvChangeTransparency pane(visitor.get(), nullptr);
    const struct {
        const char* key;
        const char* text;
    } switches[] = {
        {"ChangeAlphaStroke", "Set alpha stroke to"}, {"ChangeAlphaFill", "Set alpha fill to"},
        {"ChangeBlending", "Change blending modes"},  {"ChangeAIS", "Set Alpha is Shape"},
        {"ChangeTextKnockout", "Set Text Knockout"},
    };
    // The object name of each check box is also the key of its setting, so one string finds both.
    for (const auto& s : switches) {
        auto* box = pane.findChild<QAbstractButton*>(s.key);
        ASSERT_NE(box, nullptr) << s.key;
        EXPECT_EQ(box->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(box->isChecked(), SettingOf<bool>(*visitor, s.key)) << s.key;
    }
    // The grid name doubles as the setting key. Two decimals in the field and a slider maximum of
    // 10000 give the same step of 0.01 percent, so neither widget can show a value the other
    // can't.
    for (const char* grid : {"AlphaStroke", "AlphaFill"}) {
        EXPECT_DOUBLE_EQ(Field(&pane, grid)->value(), 100.0 * SettingOf<double>(*visitor, grid));
        EXPECT_EQ(Field(&pane, grid)->decimals(), 2);
        EXPECT_EQ(Slider(&pane, grid)->maximum(), 10000);
    }
    // With nothing selected by default, the whole set is on offer in the source list and the
    // destination list is empty.
    EXPECT_EQ(ListTexts(List(&pane, "SourceList")), kAllModes);
    EXPECT_TRUE(ListTexts(List(&pane, "DestinationList")).empty());
    EXPECT_LE(pane.findChild<QWidget*>("Blending")->maximumWidth(), 400);
    for (const char* button : {"AIS#On", "TextKnockout#On"})
        EXPECT_EQ(pane.findChild<QAbstractButton*>(button)->text(), QStringLiteral("On"));
    for (const char* button : {"AIS#Off", "TextKnockout#Off"})
        EXPECT_EQ(pane.findChild<QAbstractButton*>(button)->text(), QStringLiteral("Off"));
}

// An alpha is shown in percent, clamped to 100, and written only when the user moves it.
TEST_F(GMOvTransparencyPanesTest, AlphasShownInPercentAndWrittenAsFractions) {
    // "slider" and "moved" are slider positions, "written" is the position divided by 10000: 1234
    // gives 0.1234. The 1.7 row shows 100 percent although the setting still holds 1.7 until the
    // slider moves; the last row goes from one end of the range to the other.
    const struct {
        const char* key;
        double stored;
        double shown;
        int slider;
        int moved;
        double written;
    } cases[] = {
        {"AlphaStroke", 0.5, 50.0, 5000, 2500, 0.25},
        {"AlphaFill", 0.5, 50.0, 5000, 2500, 0.25},
        {"AlphaStroke", 1.7, 100.0, 10000, 1234, 0.1234},
        {"AlphaFill", 0.0, 0.0, 0, 10000, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3124);
        SetTransparencySetting(*visitor, c.key, new GConcreteValueImp<double>(c.stored));
        GMOvChangeTransparency pane(visitor.get(), nullptr);
        // The click flips the switch that belongs to this alpha. The checks after it also prove
        // that flipping the switch leaves the stored alpha alone.
        pane.findChild<QAbstractButton*>(std::string(c.key) == "AlphaFill" ? "ChangeAlphaFill"
                                                                           : "ChangeAlphaStroke")
            ->click();
        EXPECT_DOUBLE_EQ(Field(&pane, c.key)->value(), c.shown);
        EXPECT_EQ(Slider(&pane, c.key)->value(), c.slider);
        // Showing wrote nothing.
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.key), c.stored);
        // The spy starts after the switch was clicked, so only the slider's change can be counted.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // A slider reports a change only when its position differs, so "moved" must not equal
        // "slider" in a row, or nothing would be written.
        Slider(&pane, c.key)->setValue(c.moved);
        EXPECT_GE(changed.count(), 1);
        // The tolerance allows for floating-point rounding only; it is far below one slider step,
        // which is 0.0001 as a fraction.
        EXPECT_NEAR(SettingOf<double>(*visitor, c.key), c.written, 1e-12);
        // A second pane on the same action has only the setting to go by, so it proves the value
        // was written and not just displayed. The position is compared exactly: the way back from
        // the fraction must land on the same step.
        GMOvChangeTransparency rebuilt(visitor.get(), nullptr);
        EXPECT_EQ(Slider(&rebuilt, c.key)->value(), c.moved);
        const std::unique_ptr<GOVisitorBase> back = TransparencyStoredAndRead(*visitor);
        EXPECT_NEAR(SettingOf<double>(*back, c.key), c.written, 1e-12);
    }
}

// The stored blend-mode names under "Selected"; moving one writes the list by name.
TEST_F(GMOvTransparencyPanesTest, BlendModesByName) {
    // "available" counts the source list after the stored names are taken out: 16 less two is 14,
    // 16 less one is 15. "Compatible" and "Bogus" are not in the source list, so all 16 stay
    // there. The unknown name is shown as stored, but the next write turns it into "Normal".
    const struct {
        const char* name;
        Texts stored;
        Texts shown;
        size_t available;
        const char* move; // the entry clicked and moved: from the source when it is there
        Texts written;
    } cases[] = {
        {"two stored, one added",
         {"Multiply", "Hue"},
         {"Multiply", "Hue"},
         14,
         "Screen",
         {"Multiply", "Hue", "Screen"}},
        {"the last removed", {"Multiply"}, {"Multiply"}, 15, "Multiply", {}},
        {"Compatible and an unknown name",
         {"Compatible", "Bogus"},
         {"Compatible", "Bogus"},
         16,
         "Darken",
         {"Compatible", "Normal", "Darken"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3124);
        SetTransparencySetting(*visitor, "Blending",
                               new GConcreteValueImp<GTable<GBuffer>>(BlendTable(c.stored)));
        GMOvChangeTransparency pane(visitor.get(), nullptr);
        // The switch is off by default, so one click turns it on, as the next check confirms.
        pane.findChild<QAbstractButton*>("ChangeBlending")->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "ChangeBlending"));
        EXPECT_EQ(ListTexts(List(&pane, "DestinationList")), c.shown);
        EXPECT_EQ(ListTexts(List(&pane, "SourceList")).size(), c.available);
        // Showing the list and switching it on write nothing: even the unknown name is still
        // stored unchanged at this point.
        EXPECT_EQ(Blending(*visitor), c.stored);
        QListWidget* source = List(&pane, "SourceList");
        QListWidget* destination = List(&pane, "DestinationList");
        // The source is searched first. "Multiply" in the second case is already selected and so
        // missing there, which leads to the removal branch. The match is exact because some names
        // begin with another, as "Colordodge" does with "Color".
        QList<QListWidgetItem*> found =
            source->findItems(QString::fromLatin1(c.move), Qt::MatchExactly);
        if (!found.isEmpty()) {
            source->setCurrentItem(found[0]);
            pane.findChild<QWidget*>("Blending")->findChild<QAbstractButton*>("AddButton")->click();
        } else {
            found = destination->findItems(QString::fromLatin1(c.move), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty());
            destination->setCurrentItem(found[0]);
            pane.findChild<QWidget*>("Blending")
                ->findChild<QAbstractButton*>("RemoveButton")
                ->click();
        }
        // An added name goes to the end of the list, and removing the last one writes an empty
        // list, which must also survive the record.
        EXPECT_EQ(Blending(*visitor), c.written);
        EXPECT_EQ(Blending(*TransparencyStoredAndRead(*visitor)), c.written);
        // Switching the list off disables it and keeps the names.
        pane.findChild<QAbstractButton*>("ChangeBlending")->click();
        EXPECT_FALSE(pane.findChild<QWidget*>("Blending")->isEnabled());
        EXPECT_EQ(Blending(*visitor), c.written);
    }
}

// Each switch enables its own widgets; the On/Off choices write their bools.
TEST_F(GMOvTransparencyPanesTest, SwitchesAndChoicesWrittenAndStored) {
    // Rows without a choice only test the switch; their "value" is not looked at. Text Knockout
    // appears twice so that both of its buttons are clicked.
    const struct {
        const char* toggle;
        std::vector<const char*> widgets;
        const char* choice; // the button clicked after the switch, or null
        const char* choiceKey;
        bool value;
    } cases[] = {
        {"ChangeAlphaStroke", {"AlphaStroke"}, nullptr, nullptr, false},
        {"ChangeAlphaFill", {"AlphaFill"}, nullptr, nullptr, false},
        {"ChangeBlending", {"Blending"}, nullptr, nullptr, false},
        {"ChangeAIS", {"AIS#On", "AIS#Off"}, "AIS#On", "AIS", true},
        {"ChangeTextKnockout",
         {"TextKnockout#On", "TextKnockout#Off"},
         "TextKnockout#On",
         "TextKnockout",
         true},
        {"ChangeTextKnockout",
         {"TextKnockout#On", "TextKnockout#Off"},
         "TextKnockout#Off",
         "TextKnockout",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toggle << " " << (c.choice ? c.choice : ""));
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3124);
        // Forced off whatever the default is, so that the single click below turns it on.
        SetTransparencySetting(*visitor, c.toggle, new GConcreteValueImp<bool>(false));
        // The choice starts at the opposite of the expected value, so the check after the click
        // can't pass on a value that was there before: for "AIS#On" the setting starts as false.
        if (c.choiceKey)
            SetTransparencySetting(*visitor, c.choiceKey, new GConcreteValueImp<bool>(!c.value));
        GMOvChangeTransparency pane(visitor.get(), nullptr);
        // With the switch off the widgets must be disabled; the same loop after the click expects
        // them enabled, so the switch is shown to be the cause.
        for (const char* widget : c.widgets)
            EXPECT_FALSE(pane.findChild<QWidget*>(widget)->isEnabled()) << widget;
        pane.findChild<QAbstractButton*>(c.toggle)->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, c.toggle));
        for (const char* widget : c.widgets)
            EXPECT_TRUE(pane.findChild<QWidget*>(widget)->isEnabled()) << widget;
        if (c.choice) {
            pane.findChild<QAbstractButton*>(c.choice)->click();
            EXPECT_EQ(SettingOf<bool>(*visitor, c.choiceKey), c.value);
        }
        // The rebuilt pane must show both the switch and the clicked button from the settings
        // alone.
        GMOvChangeTransparency rebuilt(visitor.get(), nullptr);
        EXPECT_TRUE(rebuilt.findChild<QAbstractButton*>(c.toggle)->isChecked());
        if (c.choice) {
            EXPECT_TRUE(rebuilt.findChild<QAbstractButton*>(c.choice)->isChecked());
        }
        const std::unique_ptr<GOVisitorBase> back = TransparencyStoredAndRead(*visitor);
        EXPECT_TRUE(SettingOf<bool>(*back, c.toggle));
        if (c.choiceKey) {
            EXPECT_EQ(SettingOf<bool>(*back, c.choiceKey), c.value);
        }
    }
}

// All four switches start off, which leaves their choices disabled. The check boxes themselves are
// enabled, because no row above is switched on that could block them.
TEST_F(GMOvTransparencyPanesTest, GroupDefaultsAndTexts) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4861);
    ASSERT_NE(visitor, nullptr);
    {
        QWidget window;
        GMOvActionPane* made =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->metaObject()->className(), "GMOvChangeTransparencyGroup");
    }
    GMOvChangeTransparencyGroup pane(visitor.get(), nullptr);
    // The blending row has no On and Off buttons but a colour space widget, hence the null choice;
    // that widget is checked after the loop.
    const struct {
        const char* key;
        const char* text;
        const char* choice;
    } rows[] = {
        {"ChangeMakeTransparencyGroup", "Change forms or pages to transparency groups",
         "MakeTransparencyGroup"},
        {"ChangeKnockoutGroup", "Change the knockout flag to", "KnockoutGroup"},
        {"ChangeIsolatedGroup", "Change the isolated flag to", "IsolatedGroup"},
        {"ChangeBlendingColorSpace", "Change the blending color space to", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        auto* box = pane.findChild<QAbstractButton*>(r.key);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromLatin1(r.text));
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
        if (!r.choice)
            continue;
        for (const char* side : {"#On", "#Off"})
            EXPECT_FALSE(pane.findChild<QAbstractButton*>(QString::fromLatin1(r.choice) + side)
                             ->isEnabled());
    }
    EXPECT_FALSE(pane.findChild<QWidget*>("BlendingColorSpace")->isEnabled());
}

// Each flag row: its switch and choice written, shown again and stored.
TEST_F(GMOvTransparencyPanesTest, GroupFlagsWrittenAndStored) {
    // "choice" is a setting key and "button" the widget that sets it, named by the key plus "#On"
    // or "#Off".
    const struct {
        const char* toggle;
        const char* choice;
        const char* button;
        bool value;
    } cases[] = {
        {"ChangeMakeTransparencyGroup", "MakeTransparencyGroup", "MakeTransparencyGroup#On", true},
        {"ChangeMakeTransparencyGroup", "MakeTransparencyGroup", "MakeTransparencyGroup#Off",
         false},
        {"ChangeKnockoutGroup", "KnockoutGroup", "KnockoutGroup#On", true},
        {"ChangeIsolatedGroup", "IsolatedGroup", "IsolatedGroup#Off", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4861);
        GMOvChangeTransparencyGroup pane(visitor.get(), nullptr);
        pane.findChild<QAbstractButton*>(c.toggle)->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, c.toggle));
        // Clicking a disabled button does nothing, so the test stops here if the switch did not
        // enable it; otherwise the next check would only look at the default.
        ASSERT_TRUE(pane.findChild<QAbstractButton*>(c.button)->isEnabled());
        pane.findChild<QAbstractButton*>(c.button)->click();
        EXPECT_EQ(SettingOf<bool>(*visitor, c.choice), c.value);
        GMOvChangeTransparencyGroup rebuilt(visitor.get(), nullptr);
        EXPECT_TRUE(rebuilt.findChild<QAbstractButton*>(c.toggle)->isChecked());
        EXPECT_TRUE(rebuilt.findChild<QAbstractButton*>(c.button)->isChecked());
        const std::unique_ptr<GOVisitorBase> back = TransparencyStoredAndRead(*visitor);
        EXPECT_TRUE(SettingOf<bool>(*back, c.toggle));
        EXPECT_EQ(SettingOf<bool>(*back, c.choice), c.value);
    }
}

// Groups switched off disable the rows below; isolated switched off disables the blending space.
TEST_F(GMOvTransparencyPanesTest, GroupRowsDependOnTheRowsAbove) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4861);
    GMOvChangeTransparencyGroup pane(visitor.get(), nullptr);
    auto button = [&pane](const char* name) { return pane.findChild<QAbstractButton*>(name); };
    QWidget* space = pane.findChild<QWidget*>("BlendingColorSpace");
    button("ChangeKnockoutGroup")->click();
    button("ChangeBlendingColorSpace")->click();
    EXPECT_TRUE(space->isEnabled());
    EXPECT_TRUE(button("KnockoutGroup#On")->isEnabled());

    button("ChangeMakeTransparencyGroup")->click();
    button("MakeTransparencyGroup#Off")->click();
    for (const char* name :
         {"ChangeKnockoutGroup", "ChangeIsolatedGroup", "ChangeBlendingColorSpace",
          "KnockoutGroup#On", "KnockoutGroup#Off", "IsolatedGroup#On", "IsolatedGroup#Off"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(space->isEnabled());

    button("MakeTransparencyGroup#On")->click();
    for (const char* name : {"ChangeKnockoutGroup", "ChangeIsolatedGroup",
                             "ChangeBlendingColorSpace", "KnockoutGroup#On", "KnockoutGroup#Off"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    // The isolated switch is off: its buttons stay disabled; the space follows its own switch.
    EXPECT_FALSE(button("IsolatedGroup#On")->isEnabled());
    EXPECT_TRUE(space->isEnabled());

    button("ChangeIsolatedGroup")->click();
    button("IsolatedGroup#Off")->click();
    EXPECT_FALSE(button("ChangeBlendingColorSpace")->isEnabled());
    EXPECT_FALSE(space->isEnabled());
    button("IsolatedGroup#On")->click();
    EXPECT_TRUE(button("ChangeBlendingColorSpace")->isEnabled());
    EXPECT_TRUE(space->isEnabled());
}

// The chosen blending space goes to the action, is shown by the rebuilt pane and stored.
TEST_F(GMOvTransparencyPanesTest, BlendingSpaceHandedToTheAction) {
    const struct {
        int32_t entry;
        int32_t type;
    } cases[] = {
        {GMOvBlendingColorSpacePane::kCMYKEntry, GOColorSpaceResource::kDeviceCMYK},
        {GMOvBlendingColorSpacePane::kRGBEntry, GOColorSpaceResource::kDeviceRGB},
        {GMOvBlendingColorSpacePane::kCalibratedGrayEntry, GOColorSpaceResource::kCalGray},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4861);
        auto* action = dynamic_cast<GOVChangeTransparencyGroup*>(visitor.get());
        ASSERT_NE(action, nullptr);
        GMOvChangeTransparencyGroup pane(visitor.get(), nullptr);
        pane.findChild<QAbstractButton*>("ChangeBlendingColorSpace")->click();
        QComboBox* choice =
            pane.findChild<GMOvBlendingColorSpacePane*>("BlendingColorSpace")->GetChoiceBox();
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        choice->setCurrentIndex(choice->findData(c.entry));
        EXPECT_GE(changed.count(), 1);
        ASSERT_NE(action->GetBlendingColorSpace(), nullptr);
        EXPECT_EQ(action->GetBlendingColorSpace()->GetType(), c.type);
        EXPECT_TRUE(action->GetChangeBlendingColorSpace());
        EXPECT_TRUE(SettingOf<bool>(*visitor, "ChangeBlendingColorSpace"));
        GMOvChangeTransparencyGroup rebuilt(visitor.get(), nullptr);
        EXPECT_EQ(rebuilt.findChild<GMOvBlendingColorSpacePane*>("BlendingColorSpace")
                      ->GetChoiceBox()
                      ->currentData()
                      .toInt(),
                  c.entry);
        const std::unique_ptr<GOVisitorBase> back = TransparencyStoredAndRead(*visitor);
        auto* read = dynamic_cast<GOVChangeTransparencyGroup*>(back.get());
        ASSERT_NE(read->GetBlendingColorSpace(), nullptr);
        EXPECT_EQ(read->GetBlendingColorSpace()->GetType(), c.type);
        EXPECT_TRUE(read->GetChangeBlendingColorSpace());
    }
}

TEST_F(GMOvTransparencyPanesTest, WrongTypesStopThePanes) {
    const struct {
        int32_t id;
        const char* key;
        bool asText; // else a number where a double or bool belongs
    } cases[] = {
        {3124, "AlphaStroke", true},
        {3124, "AlphaFill", false},
        {3124, "Blending", true},
        {3124, "ChangeAIS", false},
        {4861, "ChangeBlendingColorSpace", false},
        {4861, "IsolatedGroup", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PaneTestVisitor visitor(c.id);
        if (c.id == 3124) {
            for (const char* flag : {"ChangeAlphaStroke", "ChangeAlphaFill", "ChangeBlending",
                                     "ChangeAIS", "ChangeTextKnockout", "AIS", "TextKnockout"})
                visitor.Declare(flag, false);
            visitor.Declare("AlphaStroke", 1.0);
            visitor.Declare("AlphaFill", 1.0);
            visitor.Declare("Blending", GTable<GBuffer>());
        } else {
            for (const char* flag : {"ChangeMakeTransparencyGroup", "MakeTransparencyGroup",
                                     "ChangeKnockoutGroup", "KnockoutGroup", "ChangeIsolatedGroup",
                                     "IsolatedGroup", "ChangeBlendingColorSpace"})
                visitor.Declare(flag, false);
        }
        if (c.asText)
            visitor.Declare(c.key, GBuffer("x"));
        else
            visitor.Declare(c.key, int32_t(1));
        int32_t errorId = 0;
        try {
            if (c.id == 3124) {
                GMOvChangeTransparency pane(&visitor, nullptr);
            } else {
                GMOvChangeTransparencyGroup pane(&visitor, nullptr);
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        QWidget window;
        auto* unknown = qobject_cast<GMOvUnknown*>(
            GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window));
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovtransparencypanestest
