#pragma once

#include "core/text/GString.h"
#include "report/values/GrValue.h"

// A text, stored as a PDF text string.
class GrValueString : public GrValue {
public:
    GrValueString() = default;
    explicit GrValueString(const GString& text) : mText(text) {}
    ~GrValueString() override;

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override { return mText.Hash(); }
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kString; }
    void Accept(GrValueVisitor& visitor) const override;

    const GString& GetText() const { return mText; }

private:
    GString mText;
};
