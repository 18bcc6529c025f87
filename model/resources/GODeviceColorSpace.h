#pragma once

#include "model/content/GOUniformColorSpace.h"

// The spaces that need nothing beyond their family name: DeviceGray, DeviceRGB and DeviceCMYK.
class GODeviceColorSpace : public GOUniformColorSpace {
public:
    static constexpr int32_t kKind = 63;

    const GOObjectKindSet& GetKindSet() const override;
    void Process(GOVisitor& visitor) override;
    bool IsEqual(const GOColorSpaceResource& other) const override;

protected:
    using GOUniformColorSpace::GOUniformColorSpace;
    // Clamps every component of the value to [0, 1], whatever the value's kind.
    static void ClampToUnitRange(GOColorValue& value);
};
