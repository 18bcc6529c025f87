/*
 * Carries PostScript bytes through a content walk, handing them to the visitor's VisitInlinePS.
 */
#include "model/elements/GOInlinePS.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"

GOInlinePS::GOInlinePS(const GBuffer& text) : mText(text) {}

GOInlinePS::~GOInlinePS() = default;

const GOObjectKindSet& GOInlinePS::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOInlinePS::Clone(GOCloneStrategy&) const {
    return std::make_unique<GOInlinePS>(mText);
}

void GOInlinePS::Process(GOVisitor& visitor) {
    try {
        visitor.VisitInlinePS(this);
    } catch (const GException&) {
        // A GException raised by the visit ends here, so the caller's walk can go on unless the
        // handler itself throws; other exception types pass through.
        visitor.GetExceptionHandler().HandleException();
    }
}
