/*
 * Checks GMOvCheckLineWeight, a pane whose combo box and width field edit the visitor settings
 * Operator and LineWidth. One test reads a freshly built pane, one feeds it stored values through
 * a visitor that counts writes, and one edits the widgets and follows the values into the visitor,
 * a second pane and a read-back copy. Combo index and stored operator differ by one: index 0 is
 * stored 1, index 1 is stored 2.
 */
#include "ui/check-action-panes/GMOvCheckLineWeight.h"

#include "core/streams/GException.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/output/GOVCheckLineWidth.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace {

class GMOvCheckLineWeightTest : public panetest::LandedPaneTest {};

QStringList MOvCheckLineWeightItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(GMOvCheckLineWeightTest, BuildShowsTheCheckAndWritesNothing) {
    const auto visitor = Create<GOVCheckLineWidth>(GOVCheckLineWidth::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckLineWeight pane(visitor.get(), nullptr);
    auto* bound = pane.findChild<QComboBox*>(QStringLiteral("Operator"));
    auto* width = pane.findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("LineWidth"));
    ASSERT_EQ(bound, pane.GetBound());
    ASSERT_EQ(width, pane.GetWidthField());
    EXPECT_EQ(MOvCheckLineWeightItems(bound), (QStringList{"Minimum", "Maximum"}));
    EXPECT_EQ(bound->currentIndex(), 0) << "the library's check is a minimum";
    EXPECT_DOUBLE_EQ(width->value(), 1.0);
    // Equal minimum and maximum widths pin the field at 80 pixels, so a layout cannot stretch it.
    EXPECT_EQ(width->minimumWidth(), 80);
    EXPECT_EQ(width->maximumWidth(), 80);
    EXPECT_EQ(width->minimum(), 0.0);
    ASSERT_NE(pane.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(pane.findChild<QLabel*>()->text(), QStringLiteral("line weight is"));
    EXPECT_EQ(pane.HandlerCount(), 2);
}

// Only 1 and 2 have an item; the limit field takes no negative length, even from the visitor.
TEST_F(GMOvCheckLineWeightTest, StoredValuesAndTheirItems) {
    // Index -1 is Qt's value for no current item. The last row shows both rules at once: stored 0
    // selects nothing, and -2.0 is raised to the field's minimum and shown as 0.0.
    const struct {
        int32_t stored;
        double width;
        int index;
        double shown;
    } cases[] = {
        {1, 0.5, 0, 0.5},
        {2, 3.0, 1, 3.0},
        {3, 1.0, -1, 1.0},
        {0, -2.0, -1, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PaneTestVisitor visitor(GOVCheckLineWidth::kVisitorID);
        visitor.Declare("Operator", c.stored);
        visitor.Declare("LineWidth", c.width);
        GMOvCheckLineWeight pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetBound()->currentIndex(), c.index);
        EXPECT_DOUBLE_EQ(pane.GetWidthField()->value(), c.shown);
        // Opening the pane must not repair a value it cannot show: a stored 3 or 0 stays in the
        // visitor although the combo box is empty.
        EXPECT_EQ(visitor.mWriteCount, 0);
        EXPECT_EQ(visitor.Get<int32_t>("Operator"), c.stored);
    }
    PaneTestVisitor wrong(GOVCheckLineWidth::kVisitorID);
    // The literal 1.0 declares Operator as a double, not the int32_t used above, and the
    // constructor must throw.
    wrong.Declare("Operator", 1.0);
    wrong.Declare("LineWidth", 1.0);
    EXPECT_THROW(GMOvCheckLineWeight(&wrong, nullptr), GSimpleException);
}

TEST_F(GMOvCheckLineWeightTest, EachWidgetWritesTheCheckAndSurvivesTheRecord) {
    const auto visitor = Create<GOVCheckLineWidth>(GOVCheckLineWidth::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        // This pane dies at the end of the block, so the rebuilt one can take its values only from
        // the visitor.
        GMOvCheckLineWeight pane(visitor.get(), nullptr);
        // The spy is attached before the edits; one signal for each of the two edits gives the
        // count of 2.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        pane.GetBound()->setCurrentIndex(1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operator"), 2);
        EXPECT_EQ(visitor->GetOperator(), GOVCheckLineWidth::kMaximum);
        pane.GetWidthField()->setValue(2.5);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "LineWidth"), 2.5);
        EXPECT_DOUBLE_EQ(visitor->GetLimit(), 2.5);
        EXPECT_EQ(changed.count(), 2);
    }
    GMOvCheckLineWeight rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetBound()->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(rebuilt.GetWidthField()->value(), 2.5);

    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "Operator"), 2);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "LineWidth"), 2.5);
    EXPECT_EQ(read->GetOperator(), visitor->GetOperator());
    EXPECT_DOUBLE_EQ(read->GetLimit(), visitor->GetLimit());
}

} // namespace
