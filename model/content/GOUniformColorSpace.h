#pragma once

#include "model/resources/GOColorSpaceResource.h"

#include <memory>

class GOColorSpec;
template <typename T>
class GTable;

// A space whose colours are plain tuples of components: every space but the pattern spaces.
class GOUniformColorSpace : public GOColorSpaceResource {
public:
    static constexpr int32_t kKind = 55;

    const GOObjectKindSet& GetKindSet() const override;
    bool IsUniform() const override;
    GOColorSpaceResource* GetBaseSpace() override;

    // This space with a clone of the value (adopted by the space). The caller owns the colour spec.
    virtual std::unique_ptr<GOColorSpec> CreateColorSpec(const GOColorValue& value);
    // The colour carried toward the page one alternate at a time until a step changes nothing
    // (that colour spec is the answer) or finds no colour (null). A chain that goes on past a bound
    // that no real file comes near also answers null.
    virtual std::unique_ptr<GOColorSpec> CreateProcessColorSpec(const GOColorValue& value);

    virtual int32_t GetComponentCount() = 0;
    // Appends one (minimum, maximum) pair per component; answers the number of pairs.
    virtual int32_t GetComponentRanges(GTable<double>& ranges) = 0;

    // The colour spec of the value as its colour is given: here this space and a clone of the
    // value; palette spaces answer the palette entry in their base space.
    virtual std::unique_ptr<GOColorSpec> CreateTintValue(const GOColorValue& value);
    // The colour spec of the same colour without special spaces: here this space and a clone of the
    // value; special and palette spaces go through their tint transforms and palettes.
    virtual std::unique_ptr<GOColorSpec> CreateTintValueChecked(const GOColorValue& value);

protected:
    using GOColorSpaceResource::GOColorSpaceResource;
};
