// The panes of the shading-to-solid and missing-colorant fixes over their real actions. Each pane
// shows its action's defaults; each bound widget, driven once, stores the value it stands for, the
// rebuilt pane shows it and the written record reads back with it; settings of the wrong type
// refuse the panes.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/fix-action-panes/GMOvChangeApplyDeviceLink.h"
#include "ui/fix-action-panes/GMOvChangeConvertShadingToSolid.h"
#include "ui/fix-action-panes/GMOvChangeFixMissingColorants.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvMultilinedCheckBoxWithVariable.h"
#include "visitors/ink/GOVChangeConvertShadingToSolid.h"
#include "visitors/ink/GOVChangeFixMissingColorants.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovinkconversionpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::Shown;
using boundwidgets::ValueText;
using panetest::SettingOf;

// Drives the panes of three ink actions over real action objects and checks that pane, setting and
// written record agree. One table-driven test takes each action through build, drive, rebuild and
// read-back; two more fix the texts, layout and stored values of single panes. The last test works
// on a mimic of the action, declares one key with another type, and expects the pane's constructor
// to throw and the factory to build its fallback pane. The action or mimic outlives the panes
// built over it, because they work on it through a raw pointer.
class GMOvInkConversionPanesTest : public panetest::LandedPaneTest {};

// Ties an action id to the class name its pane must report and to the widgets to drive. The
// widgets are driven in list order on one action, so a later entry starts from the settings an
// earlier one left.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

const PaneCase kCases[] = {
    {4792, "GMOvChangeConvertShadingToSolid", {{"State", Kind::kRadio, "State", {"0", "1", "2"}}}},
    {4833,
     "GMOvChangeFixMissingColorants",
     {{"CreateSeparationFromDeviceNSpace", Kind::kBox, "CreateSeparationFromDeviceNSpace", {}}}},
    {4520,
     "GMOvChangeApplyDeviceLink",
     {{"ConvertFillStroke", Kind::kRadio, "ConvertFillStroke", {"0", "1", "2"}}}},
};

// Runs in two passes: the defaults of all widgets are compared first, on an untouched action, and
// only then is each widget driven on a pane of its own.
TEST_F(GMOvInkConversionPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The block ends this pane's life before the driving starts, so the defaults are read
            // from a pane that no longer listens when the action changes.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // The class name tells the real pane from the fallback pane the factory returns for
            // settings it cannot show. ASSERT_STREQ compares the characters, not the two pointers.
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // A stored text of "?" ends the test here, before it could be compared with what
                // the widget shows.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                // The spy is connected after the build, so signals sent while the pane was
                // constructed are not counted.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // Drive gets the current value's text and returns the text expected after the
                // change, so the table needs no expected result.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                // Only a lower bound is asked for, so a drive that reports more than one change
                // still passes.
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // A fresh pane knows only what the action holds, so a match shows that the value left
            // the widget and reached the action.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBack(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

// The Convert row by its texts: a new action converts both; each stored target checks its button
// and writes nothing; each button stores its target, the action takes it in and the written
// record reads back with it.
TEST_F(GMOvInkConversionPanesTest, ShadingTargetButtonsStoreTheirTarget) {
    const auto visitor = Create<GOVChangeConvertShadingToSolid>(4792);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->GetState(), 2);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "State"), 2);
    // Each pair clicks another button than the stored one, since clicking a checked radio button
    // of an exclusive group changes nothing. The first three pairs already use every value once as
    // stored and once as clicked.
    const struct {
        int32_t stored;
        int32_t clicked;
    } cases[] = {{2, 0}, {0, 1}, {1, 2}, {2, 1}, {0, 2}};
    const QString texts[] = {QStringLiteral("Fill"), QStringLiteral("Stroke"),
                             QStringLiteral("Both")};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.clicked);
        visitor->SetSetting(GBuffer("State"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        // SetSetting alone changes the setting; LoadSettings has the action take it in, which the
        // next line confirms before a pane is built.
        visitor->LoadSettings();
        ASSERT_EQ(visitor->GetState(), c.stored);
        // Built directly and not through the factory, so a refused setting would surface as an
        // exception instead of a fallback pane. It dies at the end of the pass, before the next
        // setting is stored.
        GMOvChangeConvertShadingToSolid pane(visitor.get(), nullptr);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Convert"));
        std::vector<QRadioButton*> buttons;
        for (int id = 0; id < 3; ++id) {
            // The number in the object name is also the value the button stores: "State#1" is
            // "Stroke" and stores 1.
            auto* button = Find<QRadioButton>(&pane, QStringLiteral("State#%1").arg(id));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), texts[id]);
            EXPECT_EQ(button->isChecked(), id == c.stored) << id;
            buttons.push_back(button);
        }
        // Checking a button while the pane is built must not count as a choice, so the key is read
        // before the click.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "State"), c.stored) << "showing wrote nothing";
        buttons[size_t(c.clicked)]->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "State"), c.clicked);
        EXPECT_EQ(visitor->GetState(), c.clicked) << "the pane commits the target";
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetState(), c.clicked);
    }
}

// The one option as a box whose long text wraps in a label 370 wide; clicking the box or its text
// toggles the option, which the action takes in.
TEST_F(GMOvInkConversionPanesTest, MissingColorantOptionIsOneWrappedBox) {
    const auto visitor = Create<GOVChangeFixMissingColorants>(4833);
    ASSERT_NE(visitor, nullptr);
    GMOvChangeFixMissingColorants pane(visitor.get(), nullptr);
    const auto multilined = pane.findChildren<GvvMultilinedCheckBoxWithVariable*>();
    // Must stay fatal, because the lines below index the list at 0.
    ASSERT_EQ(multilined.size(), 1);
    QLabel* label = multilined[0]->GetLabel();
    EXPECT_EQ(label->text(),
              QStringLiteral("If the colorant cannot be found in the processed document, generate "
                             "colorant from DeviceN alternate and tint transform"));
    EXPECT_TRUE(label->wordWrap());
    // Equal minimum and maximum fix the width, so the long text can only grow in height.
    EXPECT_EQ(label->minimumWidth(), 370);
    EXPECT_EQ(label->maximumWidth(), 370);
    auto* box =
        Find<GvvCheckBoxWithVariable>(&pane, QStringLiteral("CreateSeparationFromDeviceNSpace"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, multilined[0]->GetCheckBox()) << "the inner box is the bound one";
    // The start value is taken from the action, so the test holds for either default. With false
    // the three clicks expect true, false and true.
    const bool initial = visitor->GetCreateSeparationFromDeviceN();
    EXPECT_EQ(box->isChecked(), initial);
    for (const bool expected : {!initial, initial, !initial}) {
        box->click();
        EXPECT_EQ(SettingOf<bool>(*visitor, "CreateSeparationFromDeviceNSpace"), expected);
        EXPECT_EQ(visitor->GetCreateSeparationFromDeviceN(), expected);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetCreateSeparationFromDeviceN(), expected);
    }
}

// Each row changes the type of one key and leaves the others as the mimic has them, so a refusal
// can only come from that key.
TEST_F(GMOvInkConversionPanesTest, WrongTypesRefuseThePanes) {
    using Construct = std::function<void(GOVisitorBase*)>;
    // The pane is a local of the lambda: it is destroyed on return, and an exception from its
    // constructor passes on to the caller.
    const Construct shading = [](GOVisitorBase* v) {
        GMOvChangeConvertShadingToSolid pane(v, nullptr);
    };
    const Construct colorants = [](GOVisitorBase* v) {
        GMOvChangeFixMissingColorants pane(v, nullptr);
    };
    const Construct deviceLink = [](GOVisitorBase* v) {
        GMOvChangeApplyDeviceLink pane(v, nullptr);
    };
    enum class As { kBool, kLong, kText };
    const struct {
        int32_t id;
        const char* key;
        As as;
        Construct construct;
    } cases[] = {{4792, "State", As::kBool, shading},
                 {4792, "State", As::kText, shading},
                 {4833, "CreateSeparationFromDeviceNSpace", As::kLong, colorants},
                 {4833, "CreateSeparationFromDeviceNSpace", As::kText, colorants},
                 {4520, "ApplyDeviceLinkInfo", As::kLong, deviceLink},
                 {4520, "ConvertFillStroke", As::kBool, deviceLink},
                 {4520, "ConvertFillStroke", As::kText, deviceLink}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << int(c.as));
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The stand-in as it is builds the pane.
        EXPECT_NO_THROW(c.construct(Mimic(*action).get()));
        // A second mimic is made, so the write count checked below starts without the trial build
        // above.
        const auto visitor = Mimic(*action);
        // The content stays a plain true, 1 or "1", so it is the type that has to cause the
        // refusal.
        if (c.as == As::kBool)
            visitor->Declare<bool>(c.key, true);
        else if (c.as == As::kLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<GString>(c.key, GString("1"));
        // Stays 0 when nothing is thrown, so a pane that accepts the wrong type fails the
        // comparison with 2450.
        int32_t errorId = 0;
        try {
            c.construct(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The constructor has to give up before it writes anything, or a refused pane would have
        // altered the action.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The same visitor now goes through the factory, which must not let the exception out but
        // return the pane without options.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovinkconversionpanestest
