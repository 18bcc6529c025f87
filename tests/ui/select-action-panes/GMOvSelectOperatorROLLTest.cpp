/*
 * Drives the pane that edits the stack roll action and checks its layout, its number limits and
 * its writes. Two tests build the pane over a real GOVSelectOperatorRoll, while the limits test
 * uses a PaneTestVisitor that counts writes. Text set in a field reaches the visitor's setting of
 * the same name as the field, StackDepth or RollDistance, and a later pane over that visitor
 * starts from it. Each test creates its visitor before the pane, so the visitor outlives the pane
 * that points to it.
 */
#include "ui/select-action-panes/GMOvSelectOperatorROLL.h"

#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QValidator>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace {

class GMOvSelectOperatorROLLTest : public panetest::LandedPaneTest {};

TEST_F(GMOvSelectOperatorROLLTest, BuildShowsTheRollAndKeepsTheStyleMargins) {
    const auto visitor = Create<GOVSelectOperatorRoll>(GOVSelectOperatorRoll::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectOperatorROLL pane(visitor.get(), nullptr);
    auto* depth = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("StackDepth"));
    auto* distance = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("RollDistance"));
    ASSERT_EQ(depth, pane.GetDepthField());
    ASSERT_EQ(distance, pane.GetDistanceField());
    EXPECT_EQ(depth->text(), QStringLiteral("2"));
    EXPECT_EQ(distance->text(), QStringLiteral("1"));
    for (const QWidget* field : {static_cast<QWidget*>(depth), static_cast<QWidget*>(distance)}) {
        // Equal minimum and maximum fix the width at 50, whatever the layout offers.
        EXPECT_EQ(field->minimumWidth(), 50);
        EXPECT_EQ(field->maximumWidth(), 50);
    }
    QStringList labels;
    // findChildren searches the whole tree of children, so the sentence is found at whatever depth
    // it is nested.
    for (const QLabel* label : pane.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(
        labels.contains(QStringLiteral("ROLL a number of selections on the stack upwards.")));
    const auto* form = pane.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->fieldGrowthPolicy(), QFormLayout::FieldsStayAtSizeHint);
    EXPECT_EQ(qobject_cast<QLabel*>(form->labelForField(depth))->text(),
              QStringLiteral("Number of selections:"));
    EXPECT_EQ(qobject_cast<QLabel*>(form->labelForField(distance))->text(),
              QStringLiteral("Distance:"));
    // The outer column sets no margin of its own: it has what a new layout of a widget gets.
    QWidget probe;
    const auto* fresh = new QVBoxLayout(&probe);
    // Guards the next check: if the style gave zero margins, a pane that set its margins to zero
    // itself would pass it as well.
    EXPECT_NE(fresh->contentsMargins(), QMargins());
    EXPECT_EQ(pane.layout()->contentsMargins(), fresh->contentsMargins());
}

// Whole numbers from 2 (depth) and from 1 (distance) up; below that a number can be typed on the
// way but is never accepted, and comes out as the smallest allowed.
TEST_F(GMOvSelectOperatorROLLTest, FieldsRefuseTooSmallNumbers) {
    PaneTestVisitor visitor(GOVSelectOperatorRoll::kVisitorID);
    // Both start values lie above their minimum, so the fields open on acceptable numbers.
    visitor.Declare("StackDepth", int32_t(3));
    visitor.Declare("RollDistance", int32_t(2));
    GMOvSelectOperatorROLL pane(&visitor, nullptr);
    const struct {
        const char* field;
        const char* typed;
        bool accepted;
        // The text expected after fixup; nullptr leaves fixup untested, as for "1.5", where only
        // the refusal matters.
        const char* fixed;
    } cases[] = {
        {"StackDepth", "1", false, "2"},      {"StackDepth", "0", false, "2"},
        {"StackDepth", "2", true, "2"},       {"StackDepth", "33", true, "33"},
        {"RollDistance", "0", false, "1"},    {"RollDistance", "1", true, "1"},
        {"RollDistance", "250", true, "250"}, {"RollDistance", "1.5", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        auto* field = pane.findChild<GvvLineEditWithVariable*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        QString text = QString::fromLatin1(c.typed);
        int position = 0;
        // Only Acceptable counts as accepted, so Intermediate and Invalid are both refusals here.
        // validate takes its arguments by non-const reference, hence the local text and position.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.accepted);
        if (c.fixed) {
            // fixup changes the text in place: a depth of "0" or "1" becomes "2", and "33" stays
            // as it is.
            field->validator()->fixup(text);
            EXPECT_EQ(text, QString::fromLatin1(c.fixed));
        }
    }
    // The validators are called directly and no field text is set, so a count above zero would
    // mean that building the pane writes.
    EXPECT_EQ(visitor.mWriteCount, 0);
}

TEST_F(GMOvSelectOperatorROLLTest, EachFieldWritesTheRollAndSurvivesTheRecord) {
    const auto visitor = Create<GOVSelectOperatorRoll>(GOVSelectOperatorRoll::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvSelectOperatorROLL pane(visitor.get(), nullptr);
        // The spy starts after the pane is built, so it counts the edits alone: one signal for
        // each of the two setText calls below.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        pane.GetDepthField()->setText(QStringLiteral("4"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "StackDepth"), 4);
        EXPECT_EQ(visitor->GetStackDepth(), 4);
        pane.GetDistanceField()->setText(QStringLiteral("3"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "RollDistance"), 3);
        EXPECT_EQ(visitor->GetRollDistance(), 3);
        EXPECT_EQ(changed.count(), 2);
    }
    // The first pane is gone by now, so these texts can come only from the visitor.
    GMOvSelectOperatorROLL rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetDepthField()->text(), QStringLiteral("4"));
    EXPECT_EQ(rebuilt.GetDistanceField()->text(), QStringLiteral("3"));

    // The action read back from the record must hold the values both in its own members' getters
    // and in its settings.
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetStackDepth(), 4);
    EXPECT_EQ(read->GetRollDistance(), 3);
    EXPECT_EQ(SettingOf<int32_t>(*read, "StackDepth"), 4);
    EXPECT_EQ(SettingOf<int32_t>(*read, "RollDistance"), 3);
}

} // namespace
