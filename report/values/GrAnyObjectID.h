#pragma once

#include "report/values/GrObjectID.h"

// An object known only by a number; also what an unusable stored id reads as (number 0).
class GrAnyObjectID : public GrObjectID {
public:
    explicit GrAnyObjectID(int32_t number = 0) : mNumber(number) {}
    ~GrAnyObjectID() override;

    // "Index".
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    uint32_t Hash() const override { return static_cast<uint32_t>(mNumber); }
    bool IsEqual(const GrObjectID& other) const override;
    int32_t GetType() const override { return kAnyObject; }
    GrObjectIDPtr Clone() const override;

    int32_t GetNumber() const { return mNumber; }

private:
    int32_t mNumber;
};
