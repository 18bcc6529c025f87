#include "model/resources/GOResource.h"

#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"

GOResource::~GOResource() = default;

const GOObjectKindSet& GOResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet(1) | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOResource::Clone(GOCloneStrategy& /*strategy*/) const {
    throw GOSimpleException(1111008);
}

void GOResource::ReleaseCachedContent() {}

GOResource* GOResource::MakeUnique(GACloneStrategy& strategy) {
    GAObject object = GetPDFObject();
    // The factory and one user hold every resource a user can ask this of; a third holder
    // shares it. An object its document keeps no count for (-1) may be referenced anywhere.
    bool shared = GetRefCount() >= 3;
    if (!shared) {
        const int32_t uses = object.GetUseCount();
        shared = uses == -1 || uses > 1;
    }
    if (shared) {
        const GADoc doc = object.GetDoc();
        object.Clone(strategy, doc);
    }
    return CreateFromObject(object);
}

void GOResource::ReplacePDFObject(const GAObject& object) {
    // The handle is copied first: the old object may be the very one passed in.
    const GAObject old = GetPDFObject();
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        factory->ReplaceResourceKey(old, object);
    SetPDFObject(object);
}
