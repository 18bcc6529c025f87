#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Turns an image of at most 256 distinct colours into an Indexed image over its own colour
// space when the indices take fewer bits per pixel than the colours did; the index data is
// Flate-compressed. JPEG images, Indexed, special and pattern-space images, stencil masks,
// images with their own Decode and images of 16 bits per component are left as they are.
class GOVIndexImage : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2099;

    GOVIndexImage();
    ~GOVIndexImage() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeImageInterface(GOImageInterface* image) override;
};

// Registers the prototype: 0.
void CreateIndexImage(GOVisitorRegistration&);
