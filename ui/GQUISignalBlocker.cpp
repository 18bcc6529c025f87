/*
 * Blocks signals on construction and restores the earlier state on destruction; the object must
 * outlive the blocker.
 */
#include "ui/GQUISignalBlocker.h"

#include <QObject>

GQUISignalBlocker::GQUISignalBlocker(QObject* object)
    : mObject(object), mWasBlocked(object->blockSignals(true)) {}

GQUISignalBlocker::~GQUISignalBlocker() {
    mObject->blockSignals(mWasBlocked);
}
