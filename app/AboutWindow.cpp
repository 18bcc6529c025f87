#include "app/AboutWindow.h"

#include "app/ApplicationResources.h"
#include "app/SplashScreen.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>

AboutWindow::AboutWindow(const QPixmap& picture, const QString& versionText, QWidget* parent)
    : QDialog(parent), mPicture(picture), mVersionText(versionText),
      mCloseButton(new QPushButton(QCoreApplication::translate("AboutWindow", "Close"), this)) {
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QCoreApplication::translate("AboutWindow", "About Varlune Profile Editor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(mPicture.size());
    // In the picture's lower right corner, clear of the version and message texts.
    mCloseButton->adjustSize();
    const QSize button = mCloseButton->size();
    mCloseButton->move(width() - button.width() - 15,
                       qMax(0, kMessageTextRect.top() - button.height() - 15));
    mCloseButton->setDefault(true);
    connect(mCloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, mPicture);
    DrawTextInRect(&painter, kVersionTextRect, Qt::AlignRight | Qt::AlignVCenter, mVersionText);
}
