#pragma once

#include "report/values/GrValue.h"

// No information; stored as the null object. Readers give it for anything they do not know.
class GrValueEmpty : public GrValue {
public:
    GrValueEmpty() = default;
    ~GrValueEmpty() override;

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override { return 0; }
    bool Equals(const GrValue& other) const override { return other.GetType() == kEmpty; }
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kEmpty; }
    void Accept(GrValueVisitor& visitor) const override;
};
