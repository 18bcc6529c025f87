#include "ui/GQUIMultilinedRadioButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

GQUIMultilinedRadioButton::GQUIMultilinedRadioButton(int width, const QString& text,
                                                     QWidget* parent)
    : QWidget(parent), mRadio(new QRadioButton(this)), mLabel(new QLabel(text, this)) {
    mLabel->setWordWrap(true);
    mLabel->setFixedWidth(width);
    mLabel->setFixedHeight(mLabel->heightForWidth(width) > 0 ? mLabel->heightForWidth(width)
                                                             : mLabel->sizeHint().height());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mRadio, 0, Qt::AlignTop);
    layout->addWidget(mLabel, 0, Qt::AlignTop);
    layout->addStretch();

    connect(mRadio, &QRadioButton::toggled, this, &GQUIMultilinedRadioButton::toggled);
}

GQUIMultilinedRadioButton::~GQUIMultilinedRadioButton() = default;

void GQUIMultilinedRadioButton::mousePressEvent(QMouseEvent* event) {
    // The text acts as a plain radio button's text: inverting the checked state, which an
    // exclusive group refuses for its checked button.
    if (!isEnabled() || !mRadio->isEnabled() || !mLabel->geometry().contains(event->pos()))
        return;
    event->accept();
    mRadio->setChecked(!mRadio->isChecked());
}
