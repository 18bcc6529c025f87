#pragma once

#include "model/resources/GOXObjectResource.h"

// The resource of a PostScript XObject (Subtype PS, or a form with Subtype2 PS).
class GOPSXObjectResource : public GOXObjectResource {
public:
    static constexpr int32_t kKind = 46;

    explicit GOPSXObjectResource(const GAStream& stream);
    ~GOPSXObjectResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;

private:
    GOPSXObjectResource(const GOPSXObjectResource& source, GOCloneStrategy& strategy);
};
