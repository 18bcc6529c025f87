/*
 * Exercises a section that folds its content under a button, and the button that draws the state.
 * A click or a call to SetExpanded sets the state, hides or shows the content and emits
 * StateChanged. The constructor takes, after the content, the indent flag, the separator kind, the
 * initial state and either a title or a header widget, and the tests vary these in turn.
 */
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIExpandCollapseButton.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// QLabel derives from QFrame, so a search for frames also finds the title label. Labels are left
// out, and of the rest only horizontal lines count.
QList<QFrame*> Separators(const QWidget& section) {
    QList<QFrame*> lines;
    for (QFrame* frame : section.findChildren<QFrame*>()) {
        if (!qobject_cast<QLabel*>(frame) && frame->frameShape() == QFrame::HLine)
            lines << frame;
    }
    return lines;
}

TEST(GQUIExpandCollapseWidgetTest, ClickingFoldsAndUnfoldsTheContent) {
    // The test never deletes the content; once handed over, it is left to the section.
    auto* content = new QLineEdit;
    GQUIExpandCollapseWidget section(content, true, 0, true, QStringLiteral("Options"));
    section.show();
    QSignalSpy changes(&section, &GQUIExpandCollapseWidget::StateChanged);
    EXPECT_TRUE(section.IsExpanded());
    EXPECT_FALSE(content->isHidden());

    QTest::mouseClick(section.GetButton(), Qt::LeftButton);
    EXPECT_FALSE(section.IsExpanded());
    EXPECT_TRUE(content->isHidden());
    EXPECT_FALSE(section.GetButton()->IsButtonExpanded());
    QTest::mouseClick(section.GetButton(), Qt::LeftButton);
    EXPECT_TRUE(section.IsExpanded());
    EXPECT_FALSE(content->isHidden());
    EXPECT_EQ(2, changes.count());

    // Setting the state it has still tells the owner.
    section.SetExpanded(true);
    EXPECT_EQ(3, changes.count());
    section.SetExpanded(false);
    EXPECT_TRUE(content->isHidden());
    EXPECT_EQ(4, changes.count());
}

TEST(GQUIExpandCollapseWidgetTest, StartsCollapsedWhenAsked) {
    auto* content = new QLineEdit;
    GQUIExpandCollapseWidget section(content, false, 0, false, QString());
    EXPECT_FALSE(section.IsExpanded());
    EXPECT_TRUE(content->isHidden());
    // An empty title gives no header.
    EXPECT_EQ(nullptr, section.GetHeader());
    EXPECT_TRUE(section.findChildren<QLabel*>().isEmpty());
}

TEST(GQUIExpandCollapseWidgetTest, TitleChangesOnlyATitleLabel) {
    GQUIExpandCollapseWidget titled(new QWidget, false, 0, true, QStringLiteral("Old"));
    auto* label = qobject_cast<QLabel*>(titled.GetHeader());
    ASSERT_NE(nullptr, label);
    titled.SetTitle(QStringLiteral("New"));
    EXPECT_EQ(QStringLiteral("New"), label->text());
    titled.SetTitleBold(true);
    // These are weights on QFont's 0 to 99 scale, where bold is 75 and normal is 50.
    EXPECT_EQ(75, label->font().weight());
    titled.SetTitleBold(false);
    EXPECT_EQ(50, label->font().weight());

    auto* header = new QLineEdit(QStringLiteral("mine"));
    // With a header widget of the owner's own, the title calls change neither its text nor its
    // font, even when it has a text to set.
    GQUIExpandCollapseWidget custom(new QWidget, false, 0, true, header);
    custom.SetTitle(QStringLiteral("New"));
    custom.SetTitleBold(true);
    EXPECT_EQ(QStringLiteral("mine"), header->text());
    EXPECT_FALSE(header->font().bold());
}

TEST(GQUIExpandCollapseWidgetTest, PlacesSeparatorsAndIndent) {
    // Kind 0 draws no line, 1 puts one above the header in row 0, 2 puts it inside the header row,
    // and 3 puts it below the content in row 2. An unknown kind such as 7 behaves like 0. A row of
    // -1 means that the line has no cell of its own in the grid.
    const struct {
        int kind;
        int lines;
        int row; // the separator's row in the grid
        int columnSpan;
    } cases[] = {{0, 0, -1, 0}, {1, 1, 0, 2}, {2, 1, -1, 0}, {3, 1, 2, 2}, {7, 0, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GQUIExpandCollapseWidget section(new QLineEdit, true, c.kind, true, QStringLiteral("T"));
        const QList<QFrame*> lines = Separators(section);
        ASSERT_EQ(c.lines, lines.size());
        if (c.lines == 0)
            continue;
        EXPECT_EQ(QFrame::Sunken, lines[0]->frameShadow());
        auto* grid = qobject_cast<QGridLayout*>(section.layout());
        ASSERT_NE(nullptr, grid);
        // indexOf finds only widgets placed directly in this grid and gives -1 for one in a nested
        // layout. That index has no position to ask for, so such cases end before getItemPosition.
        const int index = grid->indexOf(lines[0]);
        if (c.row < 0) {
            // In the header row, beside the title.
            EXPECT_EQ(-1, index);
            continue;
        }
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(c.row, row);
        EXPECT_EQ(c.columnSpan, columnSpan);
    }

    for (const bool indent : {true, false}) {
        SCOPED_TRACE(indent);
        auto* content = new QLineEdit;
        GQUIExpandCollapseWidget section(content, indent, 0, true, QStringLiteral("T"));
        section.resize(300, 100);
        section.show();
        // The content's x is meaningful only once the layout has run, so the test waits until the
        // window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
        if (indent) {
            EXPECT_GE(content->x(), section.GetButton()->width());
        } else {
            EXPECT_EQ(0, content->x());
        }
    }
}

TEST(GQUIExpandCollapseButtonTest, DrawsABoxedPlusOrMinus) {
    GQUIExpandCollapseButton button(false);
    EXPECT_EQ(QStringLiteral("QToolButton { border: none }"), button.styleSheet());
    button.resize(16, 16);
    auto centreColumn = [&button] {
        const QImage image = button.grab().toImage();
        // The vertical stroke of the plus at x + 8 just above the middle.
        return image.pixelColor(8, 16 / 2 - 1);
    };
    // A collapsed button shows a plus and an expanded one a minus. They differ only in the
    // vertical stroke, so one pixel on it, at (8, 7), tells them apart.
    const QColor withPlus = centreColumn();
    button.SetButtonExpanded(true);
    const QColor withMinus = centreColumn();
    EXPECT_NE(withPlus, withMinus);
    EXPECT_TRUE(button.IsButtonExpanded());
}

} // namespace
