/*
 * Keeps up to two child widgets at the inner ends of a line edit and pads the text to match. The
 * setters swap a widget through ReplaceWidget or change its visibility, and PositionWidgets then
 * works out padding and geometry from what is shown at that moment. Moves and resizes lead there
 * too. A caller sets a widget first and then makes it visible, because a new one starts hidden.
 */
#include "ui/GQUILineEditWithWidgets.h"

#include <QEvent>
#include <QStyle>

#include <algorithm>

namespace {

// isHidden reports the widget's own state, so a widget counts as shown even before the line edit
// itself is on screen. Null counts as not shown.
bool IsShown(const QWidget* widget) {
    return widget && !widget->isHidden();
}

} // namespace

GQUILineEditWithWidgets::GQUILineEditWithWidgets(QWidget* leftWidget, QWidget* rightWidget,
                                                 QWidget* parent)
    : QLineEdit(parent) {
    SetLeftWidget(leftWidget);
    SetRightWidget(rightWidget);
}

GQUILineEditWithWidgets::~GQUILineEditWithWidgets() = default;

void GQUILineEditWithWidgets::ReplaceWidget(QWidget*& side, QWidget* widget) {
    if (side == widget)
        return;
    if (side) {
        QWidget* old = side;
        old->hide();
        side = nullptr;
        // With side already null, this drops the old widget's padding before the widget is
        // deleted.
        PositionWidgets();
        delete old;
    }
    side = widget;
    if (widget) {
        widget->setParent(this);
        widget->hide();
    }
}

void GQUILineEditWithWidgets::SetLeftWidget(QWidget* widget) {
    ReplaceWidget(mLeftWidget, widget);
}

void GQUILineEditWithWidgets::SetRightWidget(QWidget* widget) {
    ReplaceWidget(mRightWidget, widget);
}

void GQUILineEditWithWidgets::SetLeftWidgetVisible(bool visible) {
    if (!mLeftWidget)
        return;
    mLeftWidget->setVisible(visible);
    PositionWidgets();
}

void GQUILineEditWithWidgets::SetRightWidgetVisible(bool visible) {
    if (!mRightWidget)
        return;
    mRightWidget->setVisible(visible);
    PositionWidgets();
}

bool GQUILineEditWithWidgets::IsLeftWidgetHidden() const {
    return !IsShown(mLeftWidget);
}

bool GQUILineEditWithWidgets::event(QEvent* event) {
    const bool result = QLineEdit::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        PositionWidgets();
    return result;
}

void GQUILineEditWithWidgets::PositionWidgets() {
    const bool leftShown = IsShown(mLeftWidget);
    const bool rightShown = IsShown(mRightWidget);
    if (!leftShown && !rightShown) {
        setStyleSheet(QString());
        return;
    }
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int available = width() - 2 * frame;
    QSize left = leftShown ? mLeftWidget->sizeHint() : QSize(0, 0);
    const QSize right = rightShown ? mRightWidget->sizeHint() : QSize(0, 0);
    const int gap = left.width() >= 1 && right.width() >= 1 ? frame : 0;
    // Only the left widget gives way. With 96 available, hints of 80 and 30 and a gap of 2, it
    // gets 96 - 30 - 2 = 64; with 46 available the result of 14 is raised to 20.
    if (available < left.width() + right.width() + gap)
        left.setWidth(std::max(available - right.width() - gap, int(kMinimumLeftWidth)));
    setStyleSheet(QString::fromLatin1(kPaddingStyleSheet).arg(left.width()).arg(right.width()));
    // bottom() is the height minus 1, so a widget 16 high in a line edit 24 high is centred at y =
    // (23 - 16 + 1) / 2 = 4.
    const QRect area = rect();
    if (leftShown)
        mLeftWidget->setGeometry(area.left() + frame, (area.bottom() - left.height() + 1) / 2,
                                 left.width(), left.height());
    if (rightShown)
        mRightWidget->setGeometry(area.right() - frame - right.width(),
                                  (area.bottom() - right.height() + 1) / 2, right.width(),
                                  right.height());
}
