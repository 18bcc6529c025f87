/*
 * Keeps the full text in mText and gives the inner QLabel only the version elided to the frame's
 * current width, so changes of text, mode or size all end in ShowText.
 */
#include "ui/GBQLabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

GBQLabel::GBQLabel(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), mLabel(new QLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel);
}

GBQLabel::~GBQLabel() = default;

void GBQLabel::SetText(const QString& text) {
    if (text == mText)
        return;
    mText = text;
    ShowText();
}

void GBQLabel::SetElideMode(Qt::TextElideMode mode) {
    if (mode == mElideMode)
        return;
    const Qt::TextElideMode old = mElideMode;
    mElideMode = mode;
    // A minimum of 0 leaves the limit to the label's own size hint, which follows its text; with
    // eliding on, an explicit minimum of three dots lets a layout squeeze the label further.
    mLabel->setMinimumWidth(
        mode == Qt::ElideNone
            ? 0
            : QFontMetrics(mLabel->font()).horizontalAdvance(QStringLiteral("...")));
    ShowText();
    if (old == Qt::ElideNone || mode == Qt::ElideNone)
        adjustSize();
}

QString GBQLabel::GetShownText() const {
    return mLabel->text();
}

QSize GBQLabel::sizeHint() const {
    if (mElideMode == Qt::ElideNone)
        return minimumSize();
    return mLabel->sizeHint();
}

void GBQLabel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ShowText();
}

void GBQLabel::UpdateInnerSizePolicy() {
    mLabel->setSizePolicy(sizePolicy());
    updateGeometry();
}

// Starts from mText, not from the shown text, so a widened frame gets its letters back.
void GBQLabel::ShowText() {
    mLabel->setText(QFontMetrics(mLabel->font()).elidedText(mText, mElideMode, width()));
}
