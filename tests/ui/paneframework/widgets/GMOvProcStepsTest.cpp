/*
 * Tests the two linked choosers for processing steps, a group and a type, together with their
 * handlers on one visitor. The chosen group decides which of eight type pages is current: pages 0
 * to 6 belong to the seven listed groups, and page 7 takes types for a custom group. Settings are
 * stored first, then a ProcStepsPane is built, which reads them into the choosers. Changes made in
 * the choosers afterwards go back to the visitor, as do variables bound to the type.
 */
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "tests/ui/paneframework/ChoiceWidgetsVisitor.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvProcStepsGroupHandler.h"
#include "ui/paneframework/GMOvProcStepsTypeHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/paneframework/widgets/GMOvProcStepsType.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvVariableNameButton.h"

#include <QComboBox>
#include <QSignalSpy>

#include <memory>

using panetest::ChoiceWidgetsVisitor;

namespace {

class GMOvProcStepsTest : public panetest::PaneModuleTest {};

// The two choosers side by side, wired and bound the way the processing-steps panes do it.
struct ProcStepsPane {
    // Store the settings before building this, since AddHandler reads them. The type handler takes
    // both keys because it needs the group to find the page on which the type is shown.
    explicit ProcStepsPane(ChoiceWidgetsVisitor* visitor) : pane(visitor, nullptr) {
        group = new GMOvProcStepsGroup(&pane);
        type = new GMOvProcStepsType(&pane);
        // Must link the choosers for a newly chosen group to switch the type page, which later
        // tests rely on.
        ConnectProcStepsChoosers(group, type);
        pane.AddHandler(new GMOvProcStepsGroupHandler(GBuffer("Group"), group));
        pane.AddHandler(new GMOvProcStepsTypeHandler(GBuffer("Group"), GBuffer("Type"), type));
    }
    GMOvMutatorComboBoxWithCustomValue* GroupCombo() const {
        return pane.findChild<GMOvMutatorComboBoxWithCustomValue*>(QStringLiteral("Group"));
    }
    // Finds a page by its object name, "TypePage0" to "TypePage7", so renaming those widgets
    // breaks these tests.
    GMOvMutatorComboBoxWithCustomValue* Page(int index) const {
        return pane.findChild<GMOvMutatorComboBoxWithCustomValue*>(
            QStringLiteral("TypePage%1").arg(index));
    }
    GMOvVisitorPane pane;
    GMOvProcStepsGroup* group;
    GMOvProcStepsType* type;
};

// Leaves out the last two entries, the separator and "Custom". A combo box with 25 entries thus
// yields 23 names, and a page without a combo box yields an empty list.
QStringList Listed(const GMOvMutatorComboBoxWithCustomValue* widget) {
    QStringList items;
    const QComboBox* combo = widget->GetComboBox();
    for (int i = 0; combo && i + 2 < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString TextOf(const GBuffer& bytes) {
    return QStringFromGBuffer(bytes);
}

TEST_F(GMOvProcStepsTest, GroupsAndTypePagesHoldTheirLists) {
    ChoiceWidgetsVisitor visitor;
    ProcStepsPane steps(&visitor);
    EXPECT_EQ(Listed(steps.GroupCombo()), QStringList({"Structural", "Dimensions", "Braille",
                                                       "Legend", "Positions", "White", "Varnish"}));
    const QStringList structural = {"Cutting",
                                    "PartialCutting",
                                    "ReversePartialCutting",
                                    "Creasing",
                                    "ReverseCreasing",
                                    "CuttingCreasing",
                                    "ReverseCuttingCreasing",
                                    "PartialCuttingCreasing",
                                    "ReversePartialCuttingCreasing",
                                    "Drilling",
                                    "Gluing",
                                    "FoilStamping",
                                    "ColdFoilStamping",
                                    "Embossing",
                                    "Debossing",
                                    "Perforating",
                                    "Bleed",
                                    "VarnishFree",
                                    "InkFree",
                                    "InkVarnishFree",
                                    "Folding",
                                    "Punching",
                                    "Stapling"};
    const QStringList positions = {"Hologram", "Barcode", "ContentArea", "CodingMarking",
                                   "Imprinting"};
    // Only page 0 (Structural) and page 4 (Positions) have lists. The others must have no combo
    // box at all, just the line edit.
    for (int page = 0; page < 8; ++page) {
        SCOPED_TRACE(page);
        ASSERT_NE(steps.Page(page), nullptr);
        EXPECT_EQ(steps.type->GetPage(page), steps.Page(page));
        const QStringList expected = page == 0 ? structural : page == 4 ? positions : QStringList();
        EXPECT_EQ(Listed(steps.Page(page)), expected);
        EXPECT_EQ(steps.Page(page)->GetComboBox() == nullptr, expected.isEmpty());
    }
}

TEST_F(GMOvProcStepsTest, StoredGroupAndTypeChooseEntriesAndPage) {
    // The indices follow from the list lengths. Seven groups put the separator at 7 and Custom at
    // 8; five position types put Custom at 6; 23 structural types put it at 24. A page without a
    // combo box reports -1. Matching minds case, so "legend" is a custom group and goes to page 7,
    // while "Legend" is entry 3 with page 3. A stored type "Custom" is ordinary text that lands in
    // the line edit.
    const struct {
        const char* group;
        const char* type;
        int groupIndex;
        int page;
        int typeIndex;
        const char* typeLineEdit;
    } cases[] = {
        {"Positions", "Barcode", 4, 4, 1, ""},    {"Positions", "barcode", 4, 4, 6, "barcode"},
        {"Structural", "Stapling", 0, 0, 22, ""}, {"Structural", "Custom", 0, 0, 24, "Custom"},
        {"Legend", "Note", 3, 3, -1, "Note"},     {"Cutting Die", "Cutting", 8, 7, -1, "Cutting"},
        {"legend", "Note", 8, 7, -1, "Note"},     {"", "", 8, 7, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.type);
        ChoiceWidgetsVisitor visitor;
        visitor.Store("Group", GBuffer(c.group));
        visitor.Store("Type", GBuffer(c.type));
        ProcStepsPane steps(&visitor);
        EXPECT_EQ(steps.GroupCombo()->GetCurrentIndex(), c.groupIndex);
        EXPECT_EQ(steps.group->IsCustomGroup(), c.groupIndex == 8);
        if (c.groupIndex == 8) {
            EXPECT_EQ(steps.GroupCombo()->GetLineEdit()->text(), QString::fromUtf8(c.group));
        }
        EXPECT_EQ(steps.type->GetCurrentPageIndex(), c.page);
        EXPECT_EQ(steps.Page(c.page)->GetCurrentIndex(), c.typeIndex);
        EXPECT_EQ(steps.Page(c.page)->GetLineEdit()->text(), QString::fromUtf8(c.typeLineEdit));
        EXPECT_EQ(visitor.mWriteCount, 0) << "reading writes nothing";
        // Asks the choosers for their values again: whatever entry or page was picked, the stored
        // text must come out unchanged, including unlisted and empty text.
        GBuffer group;
        GBuffer type;
        steps.group->GetGroup(group);
        steps.type->GetType(type);
        EXPECT_EQ(TextOf(group), QString::fromUtf8(c.group));
        EXPECT_EQ(TextOf(type), QString::fromUtf8(c.type));
    }
}

TEST_F(GMOvProcStepsTest, ChoosingAGroupSwitchesThePageAndWritesBoth) {
    ChoiceWidgetsVisitor visitor;
    visitor.Store("Group", GBuffer("Cutting Die"));
    visitor.Store("Type", GBuffer("Kiss cut"));
    ProcStepsPane steps(&visitor);
    // "Cutting Die" is not a listed group, so the test starts on page 7 with "Kiss cut" as free
    // text.
    ASSERT_EQ(steps.type->GetCurrentPageIndex(), 7);
    QSignalSpy changed(&steps.pane, SIGNAL(VisitorChanged()));

    // Moving to Structural shows page 0 with its first entry, so "Cutting" replaces "Kiss cut" in
    // the setting although nobody touched the type.
    steps.GroupCombo()->SetCurrentIndex(0);
    EXPECT_EQ(steps.type->GetCurrentPageIndex(), 0);
    EXPECT_EQ(TextOf(visitor.mGroup), QStringLiteral("Structural"));
    EXPECT_EQ(TextOf(visitor.mType), QStringLiteral("Cutting"));
    // Group and type are separate settings, so at least two changes are announced. The exact
    // number is left open.
    EXPECT_GE(changed.count(), 2);
    panetest::ExpectRecordReadsBack(visitor);

    // A name typed under "Custom" shows the free-text page, even a listed one, until it is read
    // back.
    steps.GroupCombo()->SetCurrentIndex(8);
    steps.GroupCombo()->GetLineEdit()->setText(QStringLiteral("Legend"));
    EXPECT_EQ(steps.type->GetCurrentPageIndex(), 7);
    steps.Page(7)->GetLineEdit()->setText(QStringLiteral("Warning"));
    EXPECT_EQ(TextOf(visitor.mGroup), QStringLiteral("Legend"));
    EXPECT_EQ(TextOf(visitor.mType), QStringLiteral("Warning"));
    // A second pane on the same visitor reads the stored "Legend" as a listed group and so picks
    // entry 3 and page 3, where the first pane stayed on page 7.
    ProcStepsPane again(&visitor);
    EXPECT_EQ(again.GroupCombo()->GetCurrentIndex(), 3);
    EXPECT_EQ(again.type->GetCurrentPageIndex(), 3);
    panetest::ExpectRecordReadsBack(visitor);
}

TEST_F(GMOvProcStepsTest, AVariablePickedOnOnePageReachesEveryPage) {
    ChoiceWidgetsVisitor visitor;
    visitor.Store("Group", GBuffer("Legend"));
    visitor.Store("Type", GBuffer(""));
    ProcStepsPane steps(&visitor);
    steps.pane.SetEnabled(true);
    ASSERT_EQ(steps.type->GetCurrentPageIndex(), 3);
    QSignalSpy announced(steps.type, SIGNAL(VariableChanged(const QString&)));

    // Binds the variable on the current page only. The loop then expects its name on all eight
    // pages, so that the binding is not lost when the group changes.
    steps.Page(3)->GetLineEdit()->SetVariable(QStringLiteral("Customer"));
    for (int page = 0; page < 8; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(steps.Page(page)->GetLineEdit()->GetNameButton()->GetVariableName(),
                  QStringLiteral("Customer"));
    }
    // Several announcements may come from one change, so the test asks for at least one and judges
    // the last.
    ASSERT_GE(announced.count(), 1);
    EXPECT_EQ(announced.last().at(0).toString(), QStringLiteral("Customer"));
    // Bindings are kept by setting name, with the variable's name as the value. Find gives null
    // when nothing is bound, which the end of this test uses.
    const GString* bound = visitor.GetVariableBindings().Find(GName("Type"));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(*bound == GString("Customer"));

    // Page 0 shows the listed "Cutting": no variable stands for the type there.
    announced.clear();
    // Leaving free text for a listed entry must announce an empty name and also remove the binding
    // from the visitor.
    steps.GroupCombo()->SetCurrentIndex(0);
    ASSERT_GE(announced.count(), 1);
    EXPECT_EQ(announced.last().at(0).toString(), QString());
    EXPECT_EQ(visitor.GetVariableBindings().Find(GName("Type")), nullptr);
}

TEST_F(GMOvProcStepsTest, ReadingAnotherTypeRaisesBeforeAnyChange) {
    // In each case one setting has the wrong type and the other is left as the visitor provides
    // it, so the error can be traced to a single key.
    const struct {
        const char* name;
        bool groupIsText;
    } cases[] = {{"group no string", false}, {"type no string", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceWidgetsVisitor visitor;
        if (c.groupIsText)
            visitor.Declare("Type", int32_t(3));
        else
            visitor.Declare("Group", GString("Positions"));
        GMOvVisitorPane pane(&visitor, nullptr);
        auto* type = new GMOvProcStepsType(&pane);
        try {
            // Only the type handler is added here, yet a wrong "Group" must raise as well, because
            // this handler reads both settings.
            pane.AddHandler(new GMOvProcStepsTypeHandler(GBuffer("Group"), GBuffer("Type"), type));
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), 2450);
        }
        EXPECT_EQ(type->GetCurrentPageIndex(), 0) << "the chooser is left as it was";
        // When "Group" itself has the wrong type, the group's own handler must refuse it too. In
        // the other case the fault lies in "Type", which that handler is not given.
        if (!c.groupIsText) {
            auto* group = new GMOvProcStepsGroup(&pane);
            EXPECT_THROW(pane.AddHandler(new GMOvProcStepsGroupHandler(GBuffer("Group"), group)),
                         GException);
        }
    }
}

} // namespace
