#include "app/AboutWindow.h"

#include "app/ApplicationResources.h"
#include "app/SplashScreen.h"

#include <QCoreApplication>
#include <QPainter>

AboutWindow::AboutWindow(const QPixmap& picture, const QString& versionText, QWidget* parent)
    : QDialog(parent), mPicture(picture), mVersionText(versionText) {
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QCoreApplication::translate("AboutWindow", "About Varlune Profile Editor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(mPicture.size());
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, mPicture);
    DrawTextInRect(&painter, kVersionTextRect, Qt::AlignRight | Qt::AlignVCenter, mVersionText);
}
