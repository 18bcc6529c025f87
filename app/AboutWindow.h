#pragma once

#include <QDialog>
#include <QPixmap>

// The program picture with the version text, modal, deleted when closed.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    AboutWindow(const QPixmap& picture, const QString& versionText, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mPicture;
    QString mVersionText;
};
