#pragma once

#include "model/content/GOUniformColorSpace.h"

class GBuffer;

// The base of the CIE-based spaces (CalGray, CalRGB, Lab and ICCBased), whose PDF object is an
// array that begins with the family name.
class GOCalibratedColorSpace : public GOUniformColorSpace {
public:
    static constexpr int32_t kKind = 58;

    const GOObjectKindSet& GetKindSet() const override;
    // Element 0 of the space's array. When the object is no array, the array is empty or
    // element 0 is no name, the name is left empty and GOSimpleException 1112000 is raised.
    void GetFamilyName(GBuffer& name) const override;

    // The family name of a space array, as GetFamilyName reads it: for palette spaces too.
    static void ReadFamilyName(const GAObject& object, GBuffer& name);

protected:
    // The space over its PDF array, one more reference on it.
    explicit GOCalibratedColorSpace(const GAObject& object) : GOUniformColorSpace(object) {}
    // For Clone: the source's object copied into the strategy's target document with its
    // object-layer strategy. The subclass's CloneResource registers the copy.
    GOCalibratedColorSpace(const GOCalibratedColorSpace& source, GOCloneStrategy& strategy)
        : GOUniformColorSpace(source, strategy) {}
};
