#pragma once

#include <QDialog>
#include <QPixmap>

class QPushButton;

// The program picture with the version text and a Close button, modal, deleted when closed.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    AboutWindow(const QPixmap& picture, const QString& versionText, QWidget* parent);

    QPushButton* GetCloseButton() const { return mCloseButton; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mPicture;
    QString mVersionText;
    QPushButton* mCloseButton;
};
