/*
 * Paints its box from mExpanded, which only the constructor and SetButtonExpanded set; a click
 * does not flip it, so the owner must do that.
 */
#include "ui/GQUIExpandCollapseButton.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionToolButton>

GQUIExpandCollapseButton::GQUIExpandCollapseButton(bool expanded, QWidget* parent)
    : QToolButton(parent), mExpanded(expanded) {
    setStyleSheet(QStringLiteral("QToolButton { border: none }"));
    UpdateToolTip();
}

// The box it draws is its only picture: the tool tip names what a click does.
void GQUIExpandCollapseButton::UpdateToolTip() {
    setToolTip(
        QCoreApplication::translate("GQUIExpandCollapseButton", mExpanded ? "Collapse" : "Expand"));
}

GQUIExpandCollapseButton::~GQUIExpandCollapseButton() = default;

void GQUIExpandCollapseButton::SetButtonExpanded(bool expanded) {
    mExpanded = expanded;
    UpdateToolTip();
    // Changing the flag repaints nothing by itself; this schedules the new picture.
    update();
}

void GQUIExpandCollapseButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int x = option.rect.left();
    // The middle line of the box: with top 0 and height 20 it is 10, the box spans 6 to 14 and the
    // plus's upright 8 to 12.
    const int m = option.rect.top() + option.rect.height() / 2;
    QPainter painter(this);
    painter.drawLine(x + 6, m, x + 10, m);
    // The upright stroke turns the minus into a plus.
    if (!mExpanded)
        painter.drawLine(x + 8, m - 2, x + 8, m + 2);
    const QPen previous = painter.pen();
    painter.setPen(option.palette.color(option.palette.currentColorGroup(), QPalette::Dark));
    painter.drawRect(x + 4, m - 4, 8, 8);
    painter.setPen(previous);
}
