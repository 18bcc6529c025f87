#pragma once

class QObject;

// A reference count kept on the object itself, so that owners that know nothing of each other
// can share one object: each adds a reference, and the release that leaves none deletes it.
// Null objects are ignored.

// The count becomes count + n, or n when the object has none yet.
void AddSharedObjectRef(QObject* object, int n);
// 0 for a null object or one without a count.
int SharedObjectRefCount(const QObject* object);
bool HasSharedObjectRef(const QObject* object);
// count - n when the count is greater than n; otherwise (none, or not greater) deletes the object.
void ReleaseSharedObjectRef(QObject* object, int n);
