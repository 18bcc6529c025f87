#pragma once

#include "core/geometry/GRectBase.h"
#include "report/values/GrValue.h"

#include <cstdint>

class GString;
namespace GrValueSupport {
class GrValueToTextVisitor;
}

// A rectangle in points: left, bottom, right, top.
class GrValueRect : public GrValue {
public:
    GrValueRect() = default;
    GrValueRect(int32_t left, int32_t bottom, int32_t right, int32_t top)
        : mRect(left, bottom, right, top) {}
    explicit GrValueRect(const GRectBase<double>& rect) : mRect(rect) {}
    ~GrValueRect() override;

    // "Coordinates", normalised so that left <= right and bottom <= top.
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override;
    // Coordinate by coordinate, exactly; a NaN is never equal.
    bool Equals(const GrValue& other) const override;
    // Rectangles have no order among themselves.
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kRect; }
    void Accept(GrValueVisitor& visitor) const override;

    // "(l, b, r, t)", each length as the text visitor shows lengths.
    virtual void Format(GString& out, const GrValueSupport::GrValueToTextVisitor& visitor,
                        int32_t precision) const;

    const GRectBase<double>& GetRect() const { return mRect; }

private:
    GRectBase<double> mRect;
};
