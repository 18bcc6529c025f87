#pragma once

#include <cstdint>

namespace GeoMapper {

// What an element contributes where it covers a region: levels 0 none, 1 partial, 2 full. The
// attribute belongs to the caller, who finds its page object again through it.
class TElementAttribute {
public:
    TElementAttribute() = default;
    virtual ~TElementAttribute();
    virtual int32_t GetOpacityLevel() const = 0;
    virtual int32_t GetShapeLevel() const = 0;
    virtual int32_t GetPresenceLevel() const = 0;

protected:
    TElementAttribute(const TElementAttribute&) = default;
    TElementAttribute& operator=(const TElementAttribute&) = default;
};

class TSimpleElementAttribute : public TElementAttribute {
public:
    explicit TSimpleElementAttribute(bool opaque) : Opaque(opaque ? 1 : 0) {}
    int32_t GetOpacityLevel() const override { return Opaque ? 2 : 1; }
    int32_t GetShapeLevel() const override { return 2; }
    int32_t GetPresenceLevel() const override { return 2; }

    uint8_t Opaque;
};

class TOpaqueElementAttribute : public TSimpleElementAttribute {
public:
    TOpaqueElementAttribute() : TSimpleElementAttribute(true) {}
    ~TOpaqueElementAttribute() override;
};

class TTransparentElementAttribute : public TSimpleElementAttribute {
public:
    TTransparentElementAttribute() : TSimpleElementAttribute(false) {}
    ~TTransparentElementAttribute() override;
};

class TNumericalAttribute : public TSimpleElementAttribute {
public:
    TNumericalAttribute() : TSimpleElementAttribute(true) {}
    ~TNumericalAttribute() override;
};

// Whether a point of winding number `winding` is covered under fill-rule code `rule`; codes
// 100-103 cover the outside of the outline, unknown codes cover nothing.
bool IsInsideByRule(int32_t rule, int32_t winding);

} // namespace GeoMapper
