#pragma once

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOObject.h"
#include "model/GOVisitor.h"

// Undoes a temporary selection however the scope that made it ends: unless dismissed, the
// object is processed with the visitor (typically a page with the operator that removes the top
// of the selection stack) when the guard goes, also while an exception passes. A failure of that
// walk goes to the visitor's exception handler.
class DeferredProcess {
public:
    DeferredProcess(GOObject& object, GOVisitor& visitor) : mObject(object), mVisitor(visitor) {}
    DeferredProcess(const DeferredProcess&) = delete;
    DeferredProcess& operator=(const DeferredProcess&) = delete;
    ~DeferredProcess() {
        if (mDismissed)
            return;
        try {
            mObject.Process(mVisitor);
        } catch (const GException&) {
            mVisitor.GetExceptionHandler().HandleException();
        }
    }

    void Dismiss() { mDismissed = true; }

private:
    GOObject& mObject;
    GOVisitor& mVisitor;
    bool mDismissed = false;
};
