#pragma once

#include "report/values/GrValue.h"

class GString;

// A truth value, stored as a PDF boolean. The run shares one instance per truth value (Get);
// readers and visitors report through those instead of making their own.
class GrValueBool : public GrValue {
public:
    explicit GrValueBool(bool value = false) : mValue(value) {}
    ~GrValueBool() override;

    // The shared instance of the truth value, alive until the program ends.
    static GrValueBool* Get(bool value);

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override { return mValue ? 1 : 0; }
    bool Equals(const GrValue& other) const override;
    // False before true.
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kBool; }
    void Accept(GrValueVisitor& visitor) const override;

    bool GetValue() const { return mValue; }
    // The report library's "true" or "false" in the current language.
    GString GetText() const;

private:
    bool mValue;
};
