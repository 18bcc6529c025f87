/*
 * Paints the version text and the current message over the splash picture, each clipped to its own
 * rectangle.
 */
#include "app/SplashScreen.h"

#include "app/ApplicationResources.h"

#include <QPainter>

SplashScreen::SplashScreen(const QPixmap& picture, const QString& versionText)
    : QSplashScreen(picture), mVersionText(versionText) {}

void SplashScreen::ShowMessage(const QString& text) {
    // Stored before the repaint, because repaint calls drawContents, which reads it, before
    // returning. An empty text removes the message.
    mMessage = text;
    repaint();
}

void SplashScreen::drawContents(QPainter* painter) {
    DrawTextInRect(painter, kVersionTextRect, Qt::AlignRight | Qt::AlignVCenter, mVersionText);
    if (!mMessage.isEmpty())
        DrawTextInRect(painter, kMessageTextRect, Qt::AlignLeft | Qt::AlignVCenter, mMessage);
}

void DrawTextInRect(QPainter* painter, const QRect& rect, int alignment, const QString& text) {
    // Saving and restoring confines the clip and the pen to this call; otherwise the first text's
    // clip would still be in force for whatever is drawn next.
    painter->save();
    // A long version text or message would otherwise run over the picture's artwork.
    painter->setClipRect(rect);
    painter->setPen(Qt::black);
    painter->drawText(rect, alignment, text);
    painter->restore();
}
