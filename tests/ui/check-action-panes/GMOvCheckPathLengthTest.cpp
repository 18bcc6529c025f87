#include "ui/check-action-panes/GMOvCheckPathLength.h"

#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/output/GOVCheckPathLength.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace {

class GMOvCheckPathLengthTest : public panetest::LandedPaneTest {};

// Finds the field by its object name. A missing field is reported here, but the null still goes
// back to the caller.
GvvLineEditWithVariable* Nodes(const QWidget& pane) {
    auto* field = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("NumNodes"));
    EXPECT_NE(field, nullptr);
    return field;
}

TEST_F(GMOvCheckPathLengthTest, BuildShowsTheLimitBetweenItsTexts) {
    const auto visitor = Create<GOVCheckPathLength>(GOVCheckPathLength::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckPathLength pane(visitor.get(), nullptr);
    ASSERT_NE(Nodes(pane), nullptr);
    EXPECT_EQ(Nodes(pane)->text(), QStringLiteral("1000"));
    EXPECT_EQ(Nodes(pane)->width(), 50);
    // The row is the first entry of the pane's layout; the indexes below are positions inside that
    // row.
    auto* row = qobject_cast<QBoxLayout*>(pane.layout()->itemAt(0)->layout());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 4) << "text, field, text and the closing stretch";
    EXPECT_EQ(qobject_cast<QLabel*>(row->itemAt(0)->widget())->text(),
              QStringLiteral("Path must have maximum"));
    EXPECT_EQ(row->itemAt(1)->widget(), Nodes(pane));
    EXPECT_EQ(qobject_cast<QLabel*>(row->itemAt(2)->widget())->text(), QStringLiteral("nodes."));
}

TEST_F(GMOvCheckPathLengthTest, TheLimitTakesWholeNumbersFromZeroUp) {
    PaneTestVisitor visitor(GOVCheckPathLength::kVisitorID);
    visitor.Declare("NumNodes", int32_t(12));
    GMOvCheckPathLength pane(&visitor, nullptr);
    EXPECT_EQ(Nodes(pane)->text(), QStringLiteral("12"));
    // Building the pane and showing the 12 must not write anything back to the visitor.
    EXPECT_EQ(visitor.mWriteCount, 0);
    const QValidator* validator = Nodes(pane)->validator();
    ASSERT_NE(validator, nullptr);
    // The upper bound is the largest int32_t: 2147483647 is accepted and one more is refused.
    const struct {
        const char* text;
        bool acceptable;
    } cases[] = {{"0", true},    {"4", true},   {"2147483647", true}, {"2147483648", false},
                 {"-1", false},  {"1.5", false}, {"many", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // validate takes the text and the position by reference and may change them, so each case
        // needs variables of its own.
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable);
    }
}

TEST_F(GMOvCheckPathLengthTest, TheFieldWritesTheLimitAndItSurvivesTheRecord) {
    const auto visitor = Create<GOVCheckPathLength>(GOVCheckPathLength::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvCheckPathLength pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        GvvLineEditWithVariable* nodes = Nodes(pane);
        nodes->setFocus();
        // Without the selection the typed digits would join the 1000 already there instead of
        // replacing it.
        nodes->selectAll();
        QTest::keyClicks(nodes, QStringLiteral("250"));
        QTest::keyClick(nodes, Qt::Key_Return);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "NumNodes"), 250);
        // Checks the action's own member as well as the setting, so the write has reached both.
        EXPECT_EQ(visitor->GetNumNodes(), 250);
        EXPECT_GE(changed.count(), 1);
    }
    // The first pane is gone by now, so the 250 shown here can come only from the action.
    GMOvCheckPathLength rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(Nodes(rebuilt)->text(), QStringLiteral("250"));
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetNumNodes(), 250);
}

} // namespace
