#include "WJAuthQt/ClickableLabel.h"

#include <QEvent>
#include <QFont>

namespace WJAuthQt {

namespace {

const char* const kEnabledStyle = "QLabel { color : blue; }";
const char* const kDisabledStyle = "QLabel { color : gray; }";

void SetUnderline(QLabel& label, bool underline) {
    QFont font = label.font();
    font.setUnderline(underline);
    label.setFont(font);
}

} // namespace

ClickableLabel::ClickableLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {
    setStyleSheet(kEnabledStyle);
}

void ClickableLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setStyleSheet(isEnabled() ? kEnabledStyle : kDisabledStyle);
    }
    QLabel::changeEvent(event);
}

void ClickableLabel::enterEvent(QEvent* event) {
    if (isEnabled()) {
        SetUnderline(*this, true);
    }
    QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
    SetUnderline(*this, false);
    QLabel::leaveEvent(event);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    emit clicked();
    QLabel::mousePressEvent(event);
}

} // namespace WJAuthQt
