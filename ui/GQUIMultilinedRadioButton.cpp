/*
 * Pairs a bare radio button with a wrapping label of fixed size and makes the two act as one.
 * Clicks on the button and presses on the label both change the button's state, and its toggled
 * signal is passed on as the widget's own.
 */
#include "ui/GQUIMultilinedRadioButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

GQUIMultilinedRadioButton::GQUIMultilinedRadioButton(int width, const QString& text,
                                                     QWidget* parent)
    : QWidget(parent), mRadioButton(new QRadioButton(this)), mLabel(new QLabel(text, this)) {
    mLabel->setWordWrap(true);
    mLabel->setFixedWidth(width);
    // Measured after word wrap is on, since the wrapped text decides the height. The size hint
    // stands in when no positive height is given.
    mLabel->setFixedHeight(mLabel->heightForWidth(width) > 0 ? mLabel->heightForWidth(width)
                                                             : mLabel->sizeHint().height());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mRadioButton, 0, Qt::AlignTop);
    layout->addWidget(mLabel, 0, Qt::AlignTop);
    layout->addStretch();
    connect(mRadioButton, &QRadioButton::toggled, this, &GQUIMultilinedRadioButton::toggled);
}

GQUIMultilinedRadioButton::~GQUIMultilinedRadioButton() = default;

void GQUIMultilinedRadioButton::mousePressEvent(QMouseEvent* event) {
    // Presses beside the label, or while either part is disabled, get the default handling.
    if (!isEnabled() || !mRadioButton->isEnabled() ||
        !mLabel->geometry().contains(event->pos())) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // A checked button of an exclusive group refuses to be unchecked and stays checked.
    mRadioButton->setChecked(!mRadioButton->isChecked());
}
