#include "model/resources/GOPSXObjectResource.h"

#include "model/GOObjectKindSet.h"

GOPSXObjectResource::GOPSXObjectResource(const GAStream& stream) : GOXObjectResource(stream) {}

GOPSXObjectResource::GOPSXObjectResource(const GOPSXObjectResource& source,
                                         GOCloneStrategy& strategy)
    : GOXObjectResource(source, strategy) {}

GOPSXObjectResource::~GOPSXObjectResource() = default;

const GOObjectKindSet& GOPSXObjectResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOXObjectResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOPSXObjectResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOPSXObjectResource(*this, strategy));
}
