/*
 * Keeps the count in a dynamic property of the object, so no separate table has to follow the
 * object's life. ReadCount tells a missing count from a stored zero, and the other functions build
 * on it.
 */
#include "ui/GQUISharedObject.h"

#include <QObject>
#include <QVariant>

namespace {

constexpr const char* kRefCountProperty = "TOLK:Ostrivo_GBQCSharedObject_RefCount";

bool ReadCount(const QObject* object, int& count) {
    if (!object)
        return false;
    bool ok = false;
    count = object->property(kRefCountProperty).toInt(&ok);
    return ok;
}

} // namespace

void AddSharedObjectRef(QObject* object, int n) {
    if (!object)
        return;
    int count = 0;
    const bool has = ReadCount(object, count);
    object->setProperty(kRefCountProperty, has ? count + n : n);
}

int SharedObjectRefCount(const QObject* object) {
    int count = 0;
    return ReadCount(object, count) ? count : 0;
}

bool HasSharedObjectRef(const QObject* object) {
    int count = 0;
    return ReadCount(object, count) && count != 0;
}

void ReleaseSharedObjectRef(QObject* object, int n) {
    if (!object)
        return;
    int count = 0;
    // With a count of 3, releasing 2 leaves 1; with a count of 2 it deletes.
    if (ReadCount(object, count) && static_cast<unsigned>(count) > static_cast<unsigned>(n)) {
        object->setProperty(kRefCountProperty, count - n);
        return;
    }
    delete object;
}
