#pragma once

#include "report/values/GrValue.h"
#include "report/values/GrValueGroup.h"

// The one value of a key; a later value replaces it.
class GrGroupOne : public GrValueGroup {
public:
    GrGroupOne() = default;
    ~GrGroupOne() override;

    GrValueGroupPtr CreateEmpty() const override;
    GrValueGroupPtr Clone() const override;
    // When nothing is held yet or the value equals the held one.
    bool Accepts(const GrValue& value) const override;
    void Add(GrValue* value, int32_t pageIndex) override;
    // "<MISSING VALUE!!>" without a value.
    void GetText(GString& out) const override;
    // "Value".
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    int32_t GetType() const override { return kOne; }

    GrValue* GetValue() const { return mValue.Get(); }

private:
    GrValueRef mValue;
};
