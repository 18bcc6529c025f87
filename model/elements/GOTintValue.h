/*
 * Holds a single number as a colour value, with nothing clamped on the way in or out, so the range
 * 0 to 1 is up to the caller.
 */
#pragma once

#include "model/elements/GOColorValue.h"

// One component: a gray level or the tint of a colorant, unchecked.
class GOTintValue : public GOColorValue {
public:
    GOTintValue() = default;
    explicit GOTintValue(double value) : mValue(value) {}

    std::unique_ptr<GOColorValue> Clone() const override;
    bool IsEqual(const GOColorValue& other) const override;
    void Assign(const GOColorValue& other) override;
    int32_t GetKind() const override { return kTint; }
    int32_t GetComponentCount() const override { return 1; }
    void GetComponents(GTable<double>& components) const override;

    void GetValue(double& value) const { value = mValue; }
    void SetValue(double value) { mValue = value; }

private:
    // A default-made value is 0, and GetComponents appends exactly this number.
    double mValue = 0;
};
