// The panes of the fill and stroke switch, the fill rule, the varnish and the page scaling factor
// over their real actions, and the colour-plate count check's pane over its own: each id's pane
// shows its action's defaults; each bound widget, driven once, stores the value it stands for,
// the rebuilt pane shows it and the written record reads back with it. Then the switch boxes of
// the fill and stroke, the scaling options and their fields, the varnish name as bytes, and keys
// holding another type of value.
#include "core/localization/GTriState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckNumberOfColorPlates.h"
#include "ui/fix-action-panes/GMOvChangeCreateVarnish.h"
#include "ui/fix-action-panes/GMOvChangeFillStroke.h"
#include "ui/fix-action-panes/GMOvChangeFillType.h"
#include "ui/fix-action-panes/GMOvChangeScalingFactor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QValidator>

#include <memory>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpaintandscalingpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

class GMOvPaintAndScalingPanesTest : public panetest::LandedPaneTest {};

struct PaneCase {
    int32_t id;
    const char* paneClass;
    QStringList texts; // the texts of its labels and buttons, sorted
    std::vector<Bound> bound;
};

// The visible "On" (id 0) and "Off" (id 1) buttons of a switch.
const std::vector<std::string> kSwitch = {"tri 2", "tri 0"};

const PaneCase kCases[] = {
    {1007,
     "GMOvChangeFillStroke",
     {"Off", "Off", "On", "On", "Set fill", "Set stroke"},
     {{"FillSetting", Kind::kRadio, "FillSetting", kSwitch},
      {"StrokeSetting", Kind::kRadio, "StrokeSetting", kSwitch}}},
    {2001,
     "GMOvChangeFillType",
     {"Even-Odd", "Non-Zero Winding", "Set fill type to"},
     {{"NewFillType", Kind::kRadio, "NewFillType", {"0", "1"}}}},
    {2060,
     "GMOvChangeCreateVarnish",
     {"Name", "Overprint"},
     {{"Overprint", Kind::kBox, "Overprint", {}}}},
    {4872,
     "GMOvChangeScalingFactor",
     {"Keep effective values constant",
      "Multiply scaling factor by:", "Set optimal value automatically", "Set scaling factor to:"},
     {{"ScalingFactorOptions", Kind::kRadio, "ScalingFactorOptions", {"2", "0", "1"}},
      {"ScalingFactorSet", Kind::kField, "ScalingFactorSet", {"12.345", "d 12.345"}},
      {"ScalingFactorMultiply", Kind::kField, "ScalingFactorMultiply", {"0.5", "d 0.5"}},
      {"KeepEffectiveValuesConstant", Kind::kBox, "KeepEffectiveValuesConstant", {}}}},
    // The colour-plate count check over its real action.
    {4851,
     "GMOvCheckNumberOfColorPlates",
     {},
     {{"Operator", Kind::kCombo, "Operator", {"0", "1", "2", "3", "4", "5"}},
      {"Fill", Kind::kBox, "Fill", {}},
      {"Stroke", Kind::kBox, "Stroke", {}}}},
};

// The texts the pane shows on its labels and buttons, sorted; a check box's variable switch and
// the hidden button have none of their own.
QStringList TextsOf(const QWidget* pane) {
    QStringList texts;
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    texts.removeAll(QString());
    texts.removeAll(QStringLiteral("[ ]"));
    texts.sort();
    return texts;
}

TEST_F(GMOvPaintAndScalingPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The defaults, shown without a write.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            if (!c.texts.isEmpty()) {
                EXPECT_EQ(TextsOf(pane.get()), c.texts);
            }
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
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
}

// A switch left as it is shows its box unchecked and its buttons disabled; checking the box
// always chooses "On". A switch set shows its button; unchecking the box leaves it as it is.
TEST_F(GMOvPaintAndScalingPanesTest, SwitchBoxesChooseOnOrLeaveThePropertyAlone) {
    const struct {
        const char* key;
        const char* box;
        GTriState stored;
        bool checked; // the box as shown
        int shownId;  // the button checked, -1 for the hidden one
        GTriState afterClick;
        int idAfterClick;
    } cases[] = {
        {"FillSetting", "SetFill", kTriStateAsk, false, -1, kTriStateYes, 0},
        {"FillSetting", "SetFill", kTriStateNo, true, 1, kTriStateAsk, -1},
        {"StrokeSetting", "SetStroke", kTriStateAsk, false, -1, kTriStateYes, 0},
        {"StrokeSetting", "SetStroke", kTriStateNo, true, 1, kTriStateAsk, -1},
        {"StrokeSetting", "SetStroke", kTriStateYes, true, 0, kTriStateAsk, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << int(c.stored));
        const auto visitor = Create<GOVisitorBase>(1007);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer(c.key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(c.stored)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        const QString key = QString::fromLatin1(c.key);
        auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.box));
        auto* on = Find<QRadioButton>(pane.get(), key + QStringLiteral("#0"));
        auto* off = Find<QRadioButton>(pane.get(), key + QStringLiteral("#1"));
        auto* unchanged = Find<QRadioButton>(pane.get(), key + QStringLiteral("#2"));
        ASSERT_TRUE(box && on && off && unchanged);
        EXPECT_TRUE(unchanged->isHidden());
        EXPECT_EQ(box->isChecked(), c.checked);
        EXPECT_EQ(on->isEnabled(), c.checked);
        EXPECT_EQ(off->isEnabled(), c.checked);
        const QRadioButton* shown = c.shownId == 0 ? on : c.shownId == 1 ? off : unchanged;
        EXPECT_TRUE(shown->isChecked());
        EXPECT_EQ(SettingOf<GTriState>(*visitor, c.key), c.stored) << "the build wrote nothing";

        box->click();
        EXPECT_EQ(SettingOf<GTriState>(*visitor, c.key), c.afterClick);
        EXPECT_EQ(box->isChecked(), !c.checked);
        const QRadioButton* now = c.idAfterClick == 0 ? on : unchanged;
        EXPECT_TRUE(now->isChecked());
        EXPECT_EQ(on->isEnabled(), !c.checked);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<GTriState>(*read, c.key), c.afterClick);
    }
}

// Checking a box again after unchecking it chooses "On", whatever was chosen before.
TEST_F(GMOvPaintAndScalingPanesTest, ACheckedBoxAgainChoosesOn) {
    const auto visitor = Create<GOVisitorBase>(1007);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("SetStroke"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(SettingOf<GTriState>(*visitor, "StrokeSetting"), kTriStateNo);
    box->click();
    EXPECT_EQ(SettingOf<GTriState>(*visitor, "StrokeSetting"), kTriStateAsk);
    box->click();
    EXPECT_EQ(SettingOf<GTriState>(*visitor, "StrokeSetting"), kTriStateYes);
    EXPECT_TRUE(Find<QRadioButton>(pane.get(), QStringLiteral("StrokeSetting#0"))->isChecked());
}

// The scaling options: the automatic choice keeps the effective values and takes no value; each
// other option enables only its own field and leaves the box to the user.
TEST_F(GMOvPaintAndScalingPanesTest, ScalingOptionsEnableTheirFieldsAndTheKeepBox) {
    const struct {
        int32_t stored;
        bool keep;
        const char* checked;
        bool setEnabled;
        bool multiplyEnabled;
        bool keepEnabled;
        bool keepShown;
    } cases[] = {
        {2, false, "ScalingFactorOptions#0", false, false, false, true},
        {2, true, "ScalingFactorOptions#0", false, false, false, true},
        {1, false, "ScalingFactorOptions#2", false, true, true, false},
        {1, true, "ScalingFactorOptions#2", false, true, true, true},
        {0, false, "ScalingFactorOptions#1", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.keep);
        const auto visitor = Create<GOVisitorBase>(4872);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("ScalingFactorOptions"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        visitor->SetSetting(GBuffer("KeepEffectiveValuesConstant"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.keep)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        EXPECT_TRUE(Find<QRadioButton>(pane.get(), QString::fromLatin1(c.checked))->isChecked());
        EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ScalingFactorSet"))
                      ->isEnabled(),
                  c.setEnabled);
        EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ScalingFactorMultiply"))
                      ->isEnabled(),
                  c.multiplyEnabled);
        auto* keep = Find<GvvCheckBoxWithVariable>(pane.get(),
                                                   QStringLiteral("KeepEffectiveValuesConstant"));
        EXPECT_EQ(keep->isEnabled(), c.keepEnabled);
        EXPECT_EQ(keep->isChecked(), c.keepShown);
        // The automatic choice stores that it keeps the values.
        EXPECT_EQ(SettingOf<bool>(*visitor, "KeepEffectiveValuesConstant"), c.keepShown);
    }
}

// Clicking "Set scaling factor to:" stores 0 and enables its field; choosing the automatic mode
// afterwards checks and disables the box.
TEST_F(GMOvPaintAndScalingPanesTest, ScalingButtonsStoreTheirOptions) {
    const auto visitor = Create<GOVisitorBase>(4872);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSetting(GBuffer("ScalingFactorOptions"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    auto* set = Find<QRadioButton>(pane.get(), QStringLiteral("ScalingFactorOptions#1"));
    auto* automatic = Find<QRadioButton>(pane.get(), QStringLiteral("ScalingFactorOptions#0"));
    auto* keep =
        Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("KeepEffectiveValuesConstant"));
    ASSERT_TRUE(set && automatic && keep);
    set->click();
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "ScalingFactorOptions"), 0);
    EXPECT_TRUE(
        Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ScalingFactorSet"))->isEnabled());
    EXPECT_FALSE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ScalingFactorMultiply"))
                     ->isEnabled());
    EXPECT_FALSE(SettingOf<bool>(*visitor, "KeepEffectiveValuesConstant"));
    automatic->click();
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "ScalingFactorOptions"), 2);
    EXPECT_TRUE(keep->isChecked());
    EXPECT_FALSE(keep->isEnabled());
    EXPECT_TRUE(SettingOf<bool>(*visitor, "KeepEffectiveValuesConstant"));
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "ScalingFactorOptions"), 2);
    EXPECT_TRUE(SettingOf<bool>(*read, "KeepEffectiveValuesConstant"));
}

// Both factor fields take factors from 0.001 with three decimals.
TEST_F(GMOvPaintAndScalingPanesTest, FactorFieldsTakeThreeDecimalsFromAThousandth) {
    const struct {
        const char* text;
        bool acceptable;
    } cases[] = {{"0", false},       {"0.001", true}, {"12.345", true},
                 {"12.3456", false}, {"-1", false},   {"999999999999", true}};
    const auto visitor = Create<GOVisitorBase>(4872);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    for (const char* name : {"ScalingFactorSet", "ScalingFactorMultiply"}) {
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->validator(), nullptr);
        EXPECT_EQ(field->width(), 80);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << name << " " << c.text);
            QString text = QString::fromLatin1(c.text);
            int position = text.size();
            EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                      c.acceptable);
        }
    }
}

// The varnish name is stored as bytes, as typed; the field keeps at least 180 pixels.
TEST_F(GMOvPaintAndScalingPanesTest, VarnishNameIsStoredAsBytes) {
    const auto visitor = Create<GOVisitorBase>(2060);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("VarnishName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->minimumWidth(), 180);
    EXPECT_EQ(name->text(), QString());
    name->setText(QStringLiteral("Gloss Varnish"));
    EXPECT_EQ(ValueText(*visitor, "VarnishName"), "'Gloss Varnish'");
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("VarnishName"))->text(),
              QStringLiteral("Gloss Varnish"));
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ValueText(*read, "VarnishName"), "'Gloss Varnish'");
}

// A key holding another type of value stops the pane's build with the general exception, and
// the factory shows the action without its options instead.
TEST_F(GMOvPaintAndScalingPanesTest, KeysOfAnotherTypeStopTheBuild) {
    const struct {
        int32_t id;
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {1007, "FillSetting", new GConcreteValueImp<int32_t>(2)},
        {1007, "StrokeSetting", new GConcreteValueImp<bool>(true)},
        {2001, "NewFillType", new GConcreteValueImp<GTriState>(kTriStateYes)},
        {2060, "Overprint", new GConcreteValueImp<int32_t>(1)},
        {4872, "ScalingFactorOptions", new GConcreteValueImp<double>(2)},
        {4872, "KeepEffectiveValuesConstant", new GConcreteValueImp<int32_t>(1)},
        {4851, "Operator", new GConcreteValueImp<bool>(true)},
    };
    for (const auto& c : cases) {
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            switch (c.id) {
            case 1007:
                pane = std::make_unique<GMOvChangeFillStroke>(visitor.get(), nullptr);
                break;
            case 2001:
                pane = std::make_unique<GMOvChangeFillType>(visitor.get(), nullptr);
                break;
            case 2060:
                pane = std::make_unique<GMOvChangeCreateVarnish>(visitor.get(), nullptr);
                break;
            case 4872:
                pane = std::make_unique<GMOvChangeScalingFactor>(visitor.get(), nullptr);
                break;
            default:
                pane = std::make_unique<GMOvCheckNumberOfColorPlates>(visitor.get(), nullptr);
                break;
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);

        QWidget window;
        GMOvActionPane* shown =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovpaintandscalingpanestest
