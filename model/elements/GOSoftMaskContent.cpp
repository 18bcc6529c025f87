/*
 * Gives a soft mask's content its place among the other contents during a walk. Processing enters
 * it as a context of its own, and SetChanged relies on the context stack to find the content that
 * led into the mask. Its starting graphics state comes from the owning container, with the default
 * state as the fallback.
 */
#include "model/elements/GOSoftMaskContent.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOSoftMaskDict.h"

namespace {

// The container part of the soft mask; null for none.
GOContainer* SoftMaskContainer(GOSoftMaskDict* softMask) {
    // The conversion to the base keeps null as null and needs the full class definition.
    return softMask;
}

// Pops the content's entry of the context stacks on every way out.
} // namespace

GOSoftMaskContent::GOSoftMaskContent(GOSoftMaskDict* softMask)
    : GOContent(SoftMaskContainer(softMask)) {}

GOSoftMaskContent::GOSoftMaskContent(const GOSoftMaskContent& source, GOCloneStrategy& strategy)
    : GOContent(source, strategy) {}

GOSoftMaskContent::~GOSoftMaskContent() = default;

const GOObjectKindSet& GOSoftMaskContent::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContent::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOSoftMaskContent::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOSoftMaskContent>(*this, strategy);
}

void GOSoftMaskContent::Process(GOVisitor& visitor) {
    ProcessAsOwnContext(visitor);
}

void GOSoftMaskContent::SetChanged() {
    if (!IsTrackingChanges())
        return;
    GOContent::SetChanged();
    bool found = false;
    // Searches from the top of the stack down. With page, mask, mask on it and this content the
    // mask, the top entry sets found, the second is passed over as the same content, and the page
    // is marked. When this content is not on the stack, nobody else is told.
    for (int32_t i = GOContextStack::GetContentDepth() - 1; i >= 0; --i) {
        GOContent* content = GOContextStack::ContentAt(i);
        if (!found) {
            found = content == this;
            continue;
        }
        if (content == nullptr)
            return;
        if (content != this) {
            // If this is another mask's content, its own SetChanged looks further down in turn.
            content->SetChanged();
            return;
        }
    }
}

void GOSoftMaskContent::GetInitialState(GOGraphicsState& state) {
    if (GOContainer* owner = GetContainer()) {
        owner->GetInitialGraphicsState(state, 1);
        return;
    }
    if (const GOGraphicsState* fallback = GOGraphicsState::Default())
        state.Assign(*fallback);
    else
        state.Assign(GOGraphicsState());
}
