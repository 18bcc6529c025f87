// The processing-step panes of the layer actions over the structure family's real visitors: the
// change of a layer's step, the check for present steps and the selection of layers by step.
// In each the type chooser follows the group chooser.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckProcessingSteps.h"
#include "ui/fix-action-panes/GMOvChangeLayerProcessingStep.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/paneframework/widgets/GMOvProcStepsType.h"
#include "ui/select-action-panes/GMOvSelectLayersByProcessingStep.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <cstring>
#include <memory>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovlayerprocessingsteppanestest {

// The suite needs the structure family's visitors installed, since Create makes the actions from
// their ids.
class GMOvLayerProcessingStepPanesTest : public panetest::LandedPaneTest {
protected:
    // This function hides the one of the base class, so the base has to be called by hand. The
    // visitors are installed before that call, and the teardown runs in the reverse order.
    static void SetUpTestSuite() {
        GOVInstallStructureVisitors();
        LandedPaneTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

// The free-text page of the type chooser, for groups it does not know.
constexpr int kFreeTypePage = 7;
// The number is one higher than the free page's because the chooser has a separator row before
// "Custom". The known groups take 0 to 6 in both places; then the type chooser has its free page
// at 7, while the group chooser has the separator at 7 and "Custom" at 8.
constexpr int kCustomGroupItem = 8;

// The labels are those that must be present, not a full list. The default of "SelectType" counts
// only where hasSelectType is true.
struct StepPane {
    int32_t id;
    const char* paneClass;
    QStringList labels;
    bool hasSelectType;
    bool selectTypeDefault;
};

// The first pane has a plain "Type:" label and no "SelectType" box. In the other two a check box
// governs the type chooser, and it starts unchecked in the check and checked in the selection.
const StepPane kStepPanes[] = {
    {4854,
     "GMOvChangeLayerProcessingStep",
     {"Change processing steps to:", "Group:", "Type:"},
     false,
     false},
    {4857,
     "GMOvCheckProcessingSteps",
     {"The following processing steps must be present in the file:", "Group:"},
     true,
     false},
    {4855, "GMOvSelectLayersByProcessingStep", {"Group:"}, true, true},
};

QString Text(const GBuffer& bytes) {
    return QStringFromGBuffer(bytes);
}

// The steps are stored as bytes; turning them into a QString lets the tests compare them with
// literals.
QString BufferSetting(const GOVisitorBase& visitor, const char* key) {
    return Text(SettingOf<GBuffer>(visitor, key));
}

// The factory returns a plain pointer and the pane gets no parent, so the unique_ptr is its only
// owner.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// Labels without text are left out, so the list holds only what a user could read.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

// The search goes by type alone and gives the first match, which is enough as long as a pane has
// one group chooser. It gives null if there is none, so callers check the result.
GMOvProcStepsGroup* GroupOf(const GMOvActionPane& pane) {
    return pane.findChild<GMOvProcStepsGroup*>();
}
GMOvProcStepsType* TypeOf(const GMOvActionPane& pane) {
    return pane.findChild<GMOvProcStepsType*>();
}

// Each pane is taken through one full round: defaults, a change of group and type, a rebuilt pane
// and the record read back.
TEST_F(GMOvLayerProcessingStepPanesTest, EachIdShowsItsDefaultsWritesItsKeysAndReadsBack) {
    for (const StepPane& p : kStepPanes) {
        SCOPED_TRACE(p.id);
        const auto visitor = Create<GOVisitorBase>(p.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), p.paneClass);
            for (const QString& label : p.labels)
                EXPECT_TRUE(LabelsOf(pane.get()).contains(label)) << label.toStdString();
            GMOvProcStepsGroup* group = GroupOf(*pane);
            GMOvProcStepsType* type = TypeOf(*pane);
            ASSERT_TRUE(group && type);
            // The choosers write their value into a buffer handed to them, and this one is reused
            // for the group and the type.
            GBuffer shown;
            group->GetGroup(shown);
            EXPECT_EQ(Text(shown), QStringLiteral("Structural"));
            type->GetType(shown);
            EXPECT_EQ(Text(shown), QStringLiteral("Cutting"));
            // "Structural" is the first group, so the type chooser has to stand on page 0.
            EXPECT_EQ(type->GetCurrentPageIndex(), 0);
            auto* selectType =
                pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("SelectType"));
            // The first pane must not have the box at all, so a null pointer is the expected
            // result there.
            EXPECT_EQ(selectType != nullptr, p.hasSelectType);
            if (selectType) {
                EXPECT_EQ(selectType->isChecked(), p.selectTypeDefault);
                // Whatever the default was, the box is now checked. This enables the type chooser,
                // and it is the value that the record is checked for at the end.
                selectType->setChecked(true);
                EXPECT_TRUE(SettingOf<bool>(*visitor, "SelectType"));
                EXPECT_TRUE(type->isEnabled());
            }

            // The spy is created after the box was set, so it counts only the changes of group and
            // type, at least one for each.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // Choosing group 3 has two effects that are checked separately: the type chooser turns
            // to page 3 and the name "Legend" is stored.
            group->GetCombo()->SetCurrentIndex(3);
            EXPECT_EQ(type->GetCurrentPageIndex(), 3) << "the type follows the group";
            EXPECT_EQ(BufferSetting(*visitor, "Group"), QStringLiteral("Legend"));
            // Each page has its own edit, so the text must go to the page that the group has just
            // brought up.
            type->GetPage(3)->GetLineEdit()->setText(QStringLiteral("Warning"));
            EXPECT_EQ(BufferSetting(*visitor, "Type"), QStringLiteral("Warning"));
            EXPECT_GE(changed.count(), 2);
        }
        const auto rebuilt = Build(visitor.get());
        GBuffer shown;
        GroupOf(*rebuilt)->GetGroup(shown);
        EXPECT_EQ(Text(shown), QStringLiteral("Legend"));
        // The action stores the group's name and no page number, so the new pane has to find page
        // 3 from "Legend".
        EXPECT_EQ(TypeOf(*rebuilt)->GetCurrentPageIndex(), 3);
        TypeOf(*rebuilt)->GetType(shown);
        EXPECT_EQ(Text(shown), QStringLiteral("Warning"));

        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(BufferSetting(*read, "Group"), QStringLiteral("Legend"));
        EXPECT_EQ(BufferSetting(*read, "Type"), QStringLiteral("Warning"));
        if (p.hasSelectType) {
            EXPECT_TRUE(SettingOf<bool>(*read, "SelectType"));
        }
    }
}

// A group none of the known ones, typed or given by a variable, shows the type chooser's free
// page, in every pane.
TEST_F(GMOvLayerProcessingStepPanesTest, UnknownOrVariableGroupShowsTheFreePage) {
    // Every pane is tried with both kinds of group, each time on a new action.
    for (const StepPane& p : kStepPanes) {
        for (bool byVariable : {false, true}) {
            SCOPED_TRACE(testing::Message() << p.id << (byVariable ? " variable" : " typed"));
            const auto visitor = Create<GOVisitorBase>(p.id);
            ASSERT_NE(visitor, nullptr);
            const auto pane = Build(visitor.get());
            pane->GetVisitorPane()->SetEnabled(true);
            GMOvProcStepsGroup* group = GroupOf(*pane);
            GMOvProcStepsType* type = TypeOf(*pane);
            ASSERT_TRUE(group && type);
            // The chooser has to begin on another page; otherwise the free page at the end would
            // prove nothing.
            ASSERT_EQ(type->GetCurrentPageIndex(), 0);
            // "Custom" is chosen first, because the text or the variable goes into the edit that
            // belongs to this item.
            group->GetCombo()->SetCurrentIndex(kCustomGroupItem);
            if (byVariable)
                group->GetCombo()->GetLineEdit()->SetVariable(QStringLiteral("Customer"));
            else
                group->GetCombo()->GetLineEdit()->setText(QStringLiteral("Cutting Die"));
            EXPECT_EQ(type->GetCurrentPageIndex(), kFreeTypePage);
        }
    }
}

// "SelectType" false: the type chooser is disabled and still follows the group.
TEST_F(GMOvLayerProcessingStepPanesTest, DisabledTypeChooserStillFollowsTheGroup) {
    // The action 4854 is left out because its pane has no "SelectType" box.
    for (int32_t id : {4857, 4855}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        // The setting is written before the pane is built. For 4855 this matters, since its
        // default is true; for 4857 it repeats the default.
        visitor->SetSetting(GBuffer("SelectType"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        GMOvProcStepsType* type = TypeOf(*pane);
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->isEnabled());
        GroupOf(*pane)->GetCombo()->SetCurrentIndex(4);
        EXPECT_EQ(type->GetCurrentPageIndex(), 4);
        // Turning the page must not enable the chooser again.
        EXPECT_FALSE(type->isEnabled());
    }
}

// "SelectGroup" false: the container starts disabled; choosing the specific steps writes true
// and enables it, the type chooser waiting for the restriction box.
TEST_F(GMOvLayerProcessingStepPanesTest, SpecificStepsContainerFollowsTheRadioButtons) {
    const auto visitor = Create<GOVisitorBase>(4855);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSetting(GBuffer("SelectGroup"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // The restriction is switched off as well, because it is on by default. Otherwise the type
    // chooser would be enabled together with the container, and the step in between could not be
    // seen.
    visitor->SetSetting(GBuffer("SelectType"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    // The concrete class is needed for its accessors to the container and the two choosers.
    const auto* steps = qobject_cast<GMOvSelectLayersByProcessingStep*>(pane.get());
    ASSERT_NE(steps, nullptr);
    auto* any = pane->findChild<QRadioButton*>(QStringLiteral("AnySteps"));
    auto* specific = pane->findChild<QRadioButton*>(QStringLiteral("SpecificSteps"));
    auto* restrict = pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("SelectType"));
    ASSERT_TRUE(any && specific&& restrict);
    EXPECT_EQ(any->text(), QStringLiteral("Select layer with any processing steps"));
    EXPECT_EQ(specific->text(), QStringLiteral("Select layer by specific processing steps:"));
    EXPECT_EQ(restrict->text(), QStringLiteral("Restrict to processing steps type:"));
    EXPECT_TRUE(any->isChecked());
    // The choosers are disabled along with their container, as Qt does with the children of a
    // disabled widget.
    EXPECT_FALSE(steps->GetSpecificSteps()->isEnabled());
    EXPECT_FALSE(steps->GetGroupChooser()->isEnabled());
    EXPECT_FALSE(steps->GetTypeChooser()->isEnabled());

    specific->click();
    EXPECT_TRUE(SettingOf<bool>(*visitor, "SelectGroup"));
    EXPECT_TRUE(steps->GetSpecificSteps()->isEnabled());
    EXPECT_TRUE(steps->GetGroupChooser()->isEnabled());
    // The type chooser needs two things: an enabled container and a checked restriction box. So
    // far only the first is given.
    EXPECT_FALSE(steps->GetTypeChooser()->isEnabled()) << "until the restriction is checked";
    restrict->setChecked(true);
    EXPECT_TRUE(steps->GetTypeChooser()->isEnabled());
    EXPECT_TRUE(SettingOf<bool>(*visitor, "SelectType"));

    // Going back to any steps changes only "SelectGroup". The restriction keeps its true, and the
    // record read back must hold both values.
    any->click();
    EXPECT_FALSE(SettingOf<bool>(*visitor, "SelectGroup"));
    EXPECT_FALSE(steps->GetSpecificSteps()->isEnabled());
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(SettingOf<bool>(*read, "SelectGroup"));
    EXPECT_TRUE(SettingOf<bool>(*read, "SelectType"));
}

// Each case breaks one setting and leaves the others as the real action has them, so the refusal
// can only be due to that key.
TEST_F(GMOvLayerProcessingStepPanesTest, KeysOfAnotherTypeStopTheBuild) {
    const struct {
        int32_t id;
        const char* key;
    } cases[] = {
        {4854, "Group"}, {4854, "Type"},        {4857, "Group"},      {4857, "SelectType"},
        {4857, "Type"},  {4855, "SelectGroup"}, {4855, "SelectType"}, {4855, "Group"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto real = Create<GOVisitorBase>(c.id);
        ASSERT_NE(real, nullptr);
        PaneTestVisitor visitor(c.id);
        // All keys of the family are tried, but an action need not have each of them; those it
        // lacks give an empty holder and are passed over. The key under test is left out here and
        // declared below with the wrong type.
        for (const char* key : {"SelectGroup", "Group", "SelectType", "Type"}) {
            const GSharedObject<GValueImp> held = real->GetSetting(GBuffer(key));
            if (std::strcmp(key, c.key) != 0 && held.Get())
                visitor.DeclareValue(key, held);
        }
        // A number is wrong for every key in the table, since the settings are either a bool or
        // bytes.
        visitor.Declare(c.key, int32_t(1));
        int32_t errorId = 0;
        try {
            // The panes are temporaries that are destroyed at the end of their statement, since
            // only the constructor's exception matters. The default branch stands for 4855.
            switch (c.id) {
            case 4854:
                GMOvChangeLayerProcessingStep(&visitor, nullptr);
                break;
            case 4857:
                GMOvCheckProcessingSteps(&visitor, nullptr);
                break;
            default:
                GMOvSelectLayersByProcessingStep(&visitor, nullptr);
                break;
            }
        } catch (const GException& e) {
            // If no constructor throws, the id stays 0 and the check below fails.
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // Here the pane gets a parent, so the window deletes it at the end of the round and no
        // unique_ptr is needed.
        QWidget window;
        auto* unknown = qobject_cast<GMOvUnknown*>(
            GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window));
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovlayerprocessingsteppanestest
