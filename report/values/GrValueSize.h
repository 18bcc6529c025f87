#pragma once

#include "report/values/GrValue.h"

#include <cstdint>

class GString;
namespace GrValueSupport {
class GrValueToTextVisitor;
}

// A width and a height in points.
class GrValueSize : public GrValue {
public:
    GrValueSize() : mWidth(0), mHeight(0) {}
    GrValueSize(int32_t width, int32_t height) : mWidth(width), mHeight(height) {}
    GrValueSize(double width, double height) : mWidth(width), mHeight(height) {}
    ~GrValueSize() override;

    // "Coordinates": width and height.
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override;
    bool Equals(const GrValue& other) const override;
    // Sizes have no order among themselves.
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kSize; }
    void Accept(GrValueVisitor& visitor) const override;

    // "(w, h)", each length as the text visitor shows lengths.
    virtual void Format(GString& out, const GrValueSupport::GrValueToTextVisitor& visitor,
                        int32_t precision) const;

    double GetWidth() const { return mWidth; }
    double GetHeight() const { return mHeight; }

private:
    double mWidth;
    double mHeight;
};
