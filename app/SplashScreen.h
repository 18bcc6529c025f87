#pragma once

#include <QSplashScreen>

// The program picture with the version and the message of the start-up stage under way.
class SplashScreen : public QSplashScreen {
    Q_OBJECT

public:
    SplashScreen(const QPixmap& picture, const QString& versionText);

    // Repaints at once; the caller then lets the event loop run so that the screen shows it.
    void ShowMessage(const QString& text);
    const QString& GetMessage() const { return mMessage; }

    void drawContents(QPainter* painter) override;

private:
    QString mMessage;
    QString mVersionText;
};

// Black text in the rectangle, never outside it.
void DrawTextInRect(QPainter* painter, const QRect& rect, int alignment, const QString& text);
