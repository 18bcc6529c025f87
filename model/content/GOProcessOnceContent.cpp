#include "model/content/GOProcessOnceContent.h"

#include "model/GOContainer.h"
#include "model/content/GOContentObject.h"

namespace {

constexpr int32_t kPageKind = 3;
constexpr int32_t kFormKind = 28;
constexpr int32_t kPageContentKind = 6;
constexpr int32_t kFormContentKind = 7;

GOObjectKindSet ProcessOnceKinds(GOContainer* container, const GOObjectKindSet& contentKinds) {
    if (container == nullptr)
        return GOObjectKindSet();
    const GOObjectKindSet& owner = container->GetKindSet();
    const GOObjectKindSet base = contentKinds | GOObjectKindSet(GOProcessOnceContent::kKind);
    if (owner.Intersects(GOObjectKindSet(kPageKind)))
        return base | GOObjectKindSet(kPageContentKind);
    if (owner.Intersects(GOObjectKindSet(kFormKind)))
        return base | GOObjectKindSet(kFormContentKind);
    return GOObjectKindSet();
}

} // namespace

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
    const std::unique_ptr<GOContentObject> done(std::move(object));
    done->Process(*mVisitor);
}
