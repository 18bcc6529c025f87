/*
 * Returning true ends the delivery of a key press before the watched object sees it; other events
 * pass on.
 */
#include "ui/paneframework/widgets/KeyInputSuppressor.h"

#include <QEvent>

KeyInputSuppressor::KeyInputSuppressor(QObject* parent) : QObject(parent) {}

KeyInputSuppressor::~KeyInputSuppressor() = default;

bool KeyInputSuppressor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return true;
    return QObject::eventFilter(watched, event);
}
