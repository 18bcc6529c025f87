#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpec;
class GOVisitorRegistration;
class GString;

// Selects the objects whose colour will not print solid: a tint (a component strictly between
// 0 and 1) in a gray, CMYK, Separation or DeviceN space, any colour of an RGB, calibrated, Lab
// or ICC-based space, and every image and shading. An image mask is judged by its colour.
class GOVSelectNonSolidColors : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4304;

    GOVSelectNonSolidColors();
    GOVSelectNonSolidColors(const GOVSelectNonSolidColors& other);
    ~GOVSelectNonSolidColors() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;
    bool SelectImageInterface(GOImageInterface* image) override;

    // Whether the colour prints solid: a colour that gives no component values in its process
    // space counts as solid.
    static bool IsSolid(const GOColorSpec& color);
};

void CreateSelectNonSolidColors(GOVisitorRegistration&);
