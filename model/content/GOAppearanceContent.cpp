/*
 * Ties a content to the appearance that owns it, adds its own kind to those of GOContent, and is
 * walked as a context of its own.
 */
#include "model/content/GOAppearanceContent.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOAnnotationAppearance.h"

namespace {

// The conversion to the base needs the full definition of GOAnnotationAppearance, hence its header
// above.
GOContainer* AppearanceContainer(GOAnnotationAppearance* appearance) {
    return appearance;
}

} // namespace

GOAppearanceContent::GOAppearanceContent(GOAnnotationAppearance* appearance)
    : GOContent(AppearanceContainer(appearance)) {}

GOAppearanceContent::GOAppearanceContent(const GOAppearanceContent& source,
                                         GOCloneStrategy& strategy)
    : GOContent(source, strategy) {}

GOAppearanceContent::~GOAppearanceContent() = default;

const GOObjectKindSet& GOAppearanceContent::GetKindSet() const {
    // Built on the first call and shared by all instances, so the returned reference stays valid
    // after the content dies.
    static const GOObjectKindSet kinds = GOContent::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOAppearanceContent::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOAppearanceContent>(*this, strategy);
}

void GOAppearanceContent::Process(GOVisitor& visitor) {
    ProcessAsOwnContext(visitor);
}
