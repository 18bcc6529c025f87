#pragma once

#include "report/values/GrValue.h"

// A number, stored as a PDF number.
class GrValueNumber : public GrValue {
public:
    explicit GrValueNumber(double value = 0.0) : mValue(value) {}
    ~GrValueNumber() override;

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override;
    // The doubles compare equal: the two zeros are equal, a NaN is equal to nothing.
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kNumber; }
    void Accept(GrValueVisitor& visitor) const override;

    double GetValue() const { return mValue; }

private:
    double mValue;
};
