#pragma once

#include "model/resources/GOColorSpaceResource.h"

template <typename T>
class GTable;

// A space whose colours are plain tuples of components: every space but the pattern spaces.
class GOUniformColorSpace : public GOColorSpaceResource {
public:
    static constexpr int32_t kKind = 55;

    const GOObjectKindSet& GetKindSet() const override;
    bool IsUniform() const override;
    GOColorSpaceResource* GetBaseSpace() override;

    virtual int32_t GetComponentCount() = 0;
    // Appends one (minimum, maximum) pair per component; answers the number of pairs.
    virtual int32_t GetComponentRanges(GTable<double>& ranges) = 0;

protected:
    using GOColorSpaceResource::GOColorSpaceResource;
};
