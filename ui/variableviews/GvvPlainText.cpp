/*
 * Keeps markup in texts literal: tool tips are escaped into rich text, while a label's inner
 * QLabels switch to plain format.
 */
#include "ui/variableviews/GvvPlainText.h"

#include "ui/GBQLabel.h"

#include <QLabel>
#include <QTextDocument>

QString PlainToolTip(const QString& text) {
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void ShowAsPlainText(GBQLabel* label) {
    for (QLabel* inner : label->findChildren<QLabel*>())
        inner->setTextFormat(Qt::PlainText);
}
