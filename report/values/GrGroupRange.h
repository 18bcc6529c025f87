#pragma once

#include "report/values/GrValue.h"
#include "report/values/GrValueGroup.h"

// The lowest and the highest value of a key, in the values' own order.
class GrGroupRange : public GrValueGroup {
public:
    GrGroupRange() = default;
    ~GrGroupRange() override;

    GrValueGroupPtr CreateEmpty() const override;
    GrValueGroupPtr Clone() const override;
    bool Accepts(const GrValue&) const override { return true; }
    void Add(GrValue* value, int32_t pageIndex) override;
    // "lowest...highest", or the one value when both are equal or only one is held.
    void GetText(GString& out) const override;
    // "LowestValue", "HighestValue".
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    int32_t GetType() const override { return kRange; }

    GrValue* GetLowest() const { return mLowest.Get(); }
    GrValue* GetHighest() const { return mHighest.Get(); }

private:
    GrValueRef mLowest;
    GrValueRef mHighest;
};
