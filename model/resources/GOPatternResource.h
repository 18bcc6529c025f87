#pragma once

#include "core/geometry/GRectBase.h"
#include "model/resources/GOColorSpaceResource.h"

class GMatrix;

// The pattern side of the colour spaces: a pattern dictionary or stream, or the /Pattern name.
// Its colours are no tuples of components, so it is not uniform.
class GOPatternResource : public GOColorSpaceResource {
public:
    static constexpr int32_t kKind = 71;

    const GOObjectKindSet& GetKindSet() const override;
    bool IsEqual(const GOColorSpaceResource& other) const override;

    virtual void GetBBox(GRectBase<double>& box) = 0;
    // The identity when the pattern has no matrix.
    virtual void GetMatrix(GMatrix& matrix) = 0;
    virtual void SetMatrix(const GMatrix& matrix) = 0;

protected:
    using GOColorSpaceResource::GOColorSpaceResource;
};
