#include "core/streams/GExceptionContext.h"
#include "core/streams/GExceptionContextPush.h"

#include "core/containers/GTable.h"
#include "core/streams/GExceptionContextPathName.h"
#include "core/streams/GExceptionContextString.h"
#include "core/streams/GExceptionContextStringID2PathNames.h"

#include <memory>

namespace {

// Owns its entries; the last one is the innermost. One thread at a time, like the rest of the
// foundation.
GTable<GExceptionContext*>& ContextStack() {
    static GTable<GExceptionContext*> stack;
    return stack;
}

void PushExceptionContext(std::unique_ptr<GExceptionContext> entry) {
    ContextStack().Append(entry.get());
    entry.release();
}

} // namespace

GExceptionContext::~GExceptionContext() = default;

void PushExceptionContextEntry(GExceptionContext* entry) {
    PushExceptionContext(std::unique_ptr<GExceptionContext>(entry));
}

void PushExceptionContextString(const GString& text) {
    PushExceptionContext(std::make_unique<GExceptionContextString>(text));
}

void PushExceptionContextPathName(const GPathName& path) {
    PushExceptionContext(std::make_unique<GExceptionContextPathName>(path));
}

void PushExceptionContextStringID2PathNames(int32_t id, const GPathName& first,
                                            const GPathName& second) {
    PushExceptionContext(std::make_unique<GExceptionContextStringID2PathNames>(id, first, second));
}

void PopExceptionContext() {
    GTable<GExceptionContext*>& stack = ContextStack();
    const int32_t count = stack.GetCount();
    if (count == 0)
        return;
    GExceptionContext* innermost = stack[count - 1];
    stack.RemoveAt(count - 1);
    delete innermost;
}

GLocalizedMessage CaptureExceptionContext() {
    const GTable<GExceptionContext*>& stack = ContextStack();
    const int32_t count = stack.GetCount();
    return count > 0 ? stack[count - 1]->GetMessage() : GLocalizedMessage();
}
