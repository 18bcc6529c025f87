#include "ui/GQUITextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

GQUITextEdit::GQUITextEdit(QWidget* parent) : QTextEdit(parent) {}

GQUITextEdit::~GQUITextEdit() = default;

void GQUITextEdit::SetPlaceholderText(const QString& text) {
    if (text == mPlaceholder)
        return;
    mPlaceholder = text;
    if (!hasFocus())
        viewport()->update();
}

void GQUITextEdit::focusInEvent(QFocusEvent* event) {
    if (!mPlaceholder.isEmpty())
        viewport()->update();
    QTextEdit::focusInEvent(event);
}

void GQUITextEdit::focusOutEvent(QFocusEvent* event) {
    if (!mPlaceholder.isEmpty())
        viewport()->update();
    QTextEdit::focusOutEvent(event);
}

void GQUITextEdit::paintEvent(QPaintEvent* event) {
    if (mPlaceholder.isEmpty() || !document()->toPlainText().isEmpty() || hasFocus()) {
        QTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    QColor colour = palette().color(QPalette::Text);
    colour.setAlpha(128);
    painter.setPen(colour);
    const QFont font = document()->defaultFont();
    const QFontMetrics metrics(font);
    const int margin = static_cast<int>(document()->documentMargin());
    QRect rect = viewport()->rect().adjusted(margin, margin, -margin, 0);
    rect.setHeight(metrics.height());
    if (metrics.minLeftBearing() < 0)
        rect.setLeft(rect.left() - metrics.minLeftBearing());
    painter.setClipRect(rect);
    painter.setFont(font);
    const QString elided = metrics.elidedText(mPlaceholder, Qt::ElideRight, rect.width());
    const QTextOption option = document()->defaultTextOption();
    const Qt::Alignment alignment =
        QStyle::visualAlignment(option.textDirection(), option.alignment());
    painter.drawText(rect, static_cast<int>(alignment), elided);
}
