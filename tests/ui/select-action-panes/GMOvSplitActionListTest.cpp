/*
 * Builds the split action's pane through the pane factory and checks that its whole content is one
 * word-wrapped explanation label. The pane reports settings although it has no handler.
 */
#include "ui/select-action-panes/GMOvSplitActionList.h"

#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "visitors/library/GOVSplitActionList.h"

#include <QLabel>
#include <QLayout>

namespace {

class GMOvSplitActionListTest : public panetest::LandedPaneTest {};

TEST_F(GMOvSplitActionListTest, OneExplanationAndNoHandler) {
    const auto visitor = Create<GOVSplitActionList>(GOVSplitActionList::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // Declared after the action and so destroyed before it; a pane parented to the window goes
    // while its action still exists.
    QWidget window;
    GMOvActionPane* made = GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
    auto* pane = qobject_cast<GMOvSplitActionList*>(made);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->HasSettings()) << "unlike an action without options";
    EXPECT_EQ(pane->HandlerCount(), 0);
    const QList<QLabel*> labels = pane->findChildren<QLabel*>();
    // findChildren searches the whole tree, so a label nested deeper would count too. The assert
    // also guards the index below.
    ASSERT_EQ(labels.size(), 1);
    const QLabel* label = labels[0];
    EXPECT_EQ(label, pane->findChild<QLabel*>(QStringLiteral("Explanation")));
    EXPECT_TRUE(label->text().startsWith(
        QStringLiteral("This Action stops the Action List on the current page and restarts")));
    EXPECT_TRUE(label->text().contains(QStringLiteral("\n\nUse cases:\n")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("necessary to make a new selection.")));
    EXPECT_TRUE(label->wordWrap());
    // Alignment is a set of flags, so the test masks out the top bit and leaves the horizontal one
    // open.
    EXPECT_TRUE(label->alignment() & Qt::AlignTop);
    EXPECT_EQ(label->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(label->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(pane->layout()->contentsMargins(), QMargins());
}

} // namespace
