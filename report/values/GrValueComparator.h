#pragma once

#include "core/text/GBuffer.h"
#include "report/values/GrValue.h"

#include <cstdint>

class GString;

// A comparison operator that a finding quotes ("less than" a limit, say), stored by its
// operator name. Code 0 stands for a name that was not recognised on reading.
class GrValueComparator : public GrValue {
public:
    enum : int32_t {
        kUnknown = 0,
        kLess = 1,
        kLessOrEqual = 2,
        kEqual = 3,
        kNotEqual = 4,
        kGreaterOrEqual = 5,
        kGreater = 6,
        kNotLess = 7,
        kNotGreater = 8,
        kAlmostEqual = 9,
        kAlmostEqualOrEqual = 10
    };

    explicit GrValueComparator(int32_t code = kLess) : mCode(code) {}
    ~GrValueComparator() override;

    void Read(const GAObject& stored) override;
    // A code without an operator name writes the name it was read from, so that a name this
    // program does not know survives a rewrite; one that was made, not read, writes an empty
    // name, which reads back as code 0.
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override { return static_cast<uint32_t>(mCode); }
    bool Equals(const GrValue& other) const override;
    // Comparators have no order among themselves.
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kComparator; }
    void Accept(GrValueVisitor& visitor) const override;

    int32_t GetCode() const { return mCode; }
    // The report text of the code ("less than"); empty for the codes without one.
    GString GetText() const;

    // The operator name of a code; empty for a code without one.
    static const GBuffer& OperatorName(int32_t code);

private:
    int32_t mCode;
    GBuffer mUnknownName;
};
