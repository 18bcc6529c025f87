#pragma once

#include "core/text/GBuffer.h"
#include "report/values/GrValue.h"

// A byte string, stored as a PDF name with those bytes.
class GrValueBuffer : public GrValue {
public:
    GrValueBuffer() = default;
    explicit GrValueBuffer(const GBuffer& bytes) : mBytes(bytes) {}
    ~GrValueBuffer() override;

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override { return mBytes.Hash(); }
    bool Equals(const GrValue& other) const override;
    // Unsigned bytes over the common length, a proper prefix first.
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kBuffer; }
    void Accept(GrValueVisitor& visitor) const override;

    const GBuffer& GetBytes() const { return mBytes; }

private:
    GBuffer mBytes;
};
