#pragma once

#include "report/values/GrValue.h"

class GString;
template <class T>
class GRectBase;

// A measure held in points that a report shows in the user's unit; the conversion is the text
// visitor's. The inner value may be missing when the stored form had none.
class GrValueWithUnit : public GrValue {
public:
    // Takes a reference to the inner value; null for none.
    explicit GrValueWithUnit(GrValue* inner = nullptr) : mInner(inner) {}
    ~GrValueWithUnit() override;

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    // The complement of the inner value's hash; without one, the complement of an empty
    // value's.
    uint32_t Hash() const override;
    bool Equals(const GrValue& other) const override;
    // By the inner values; a value without an inner value comes before one with.
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kWithUnit; }
    void Accept(GrValueVisitor& visitor) const override;
    // The inner value's.
    void KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) override;

    GrValue* GetInner() const { return mInner.Get(); }

    // A new value holding the rectangle, in points.
    static GrValueRef FromRect(const GRectBase<double>& rect);

    // Appends a blank and the name of the user's unit.
    static void AppendUnitSuffix(GString& text);

private:
    GrValueRef mInner;
};
