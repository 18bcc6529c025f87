/*
 * Stands in for a normal content while a page or form is read: what is appended goes straight to
 * the visitor given at construction and is then destroyed. The kind set is worked out once from
 * the container, so that the object passes for the content of a page or of a form.
 */
#include "model/content/GOProcessOnceContent.h"

#include "model/content/GOContentObject.h"
#include "model/elements/GOContainer.h"

namespace {

constexpr int32_t kGOProcessOnceContentPageKind = 3;
constexpr int32_t kGOProcessOnceContentFormKind = 28;
constexpr int32_t kGOProcessOnceContentPageContentKind = 6;
constexpr int32_t kGOProcessOnceContentFormContentKind = 7;

GOObjectKindSet ProcessOnceKinds(GOContainer* container, const GOObjectKindSet& contentKinds) {
    if (container == nullptr)
        return GOObjectKindSet();
    const GOObjectKindSet& owner = container->GetKindSet();
    const GOObjectKindSet base = contentKinds | GOObjectKindSet(GOProcessOnceContent::kKind);
    // The page test comes first, so a container carrying both kinds counts as a page.
    if (owner.Intersects(GOObjectKindSet(kGOProcessOnceContentPageKind)))
        return base | GOObjectKindSet(kGOProcessOnceContentPageContentKind);
    if (owner.Intersects(GOObjectKindSet(kGOProcessOnceContentFormKind)))
        return base | GOObjectKindSet(kGOProcessOnceContentFormContentKind);
    return GOObjectKindSet();
}

} // namespace

// GOContent::GetKindSet is called by its qualified name because the override here returns mKinds,
// which is just being initialised. The visitor is held by pointer and has to outlive this object.
GOProcessOnceContent::GOProcessOnceContent(GOContainer* container, GOVisitor& visitor)
    : GOContent(container), mKinds(ProcessOnceKinds(container, GOContent::GetKindSet())),
      mVisitor(&visitor) {}

GOProcessOnceContent::GOProcessOnceContent(const GOProcessOnceContent& source,
                                           GOCloneStrategy& strategy)
    : GOContent(source, strategy), mKinds(source.mKinds), mVisitor(source.mVisitor) {}

GOProcessOnceContent::~GOProcessOnceContent() = default;

std::unique_ptr<GOObject> GOProcessOnceContent::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOProcessOnceContent>(*this, strategy);
}

void GOProcessOnceContent::Process(GOVisitor&) {}

void GOProcessOnceContent::Append(std::unique_ptr<GOContentObject> object) {
    // The local owner destroys the object on every way out, an exception included. The object must
    // not be null, as it is used without a test.
    const std::unique_ptr<GOContentObject> done(std::move(object));
    done->Process(*mVisitor);
}
