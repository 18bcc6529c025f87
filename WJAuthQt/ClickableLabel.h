#pragma once

// The link-like text of the sign-in dialog: blue while enabled and grey while not, underlined
// under the mouse, and a press reported as a click.

#include <QLabel>

namespace WJAuthQt {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace WJAuthQt
