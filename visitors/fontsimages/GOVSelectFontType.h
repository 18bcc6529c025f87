#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose font is of the type its code names (the codes of
// GOVCheckFontType). Code 3 takes every Type 0 font, 6 and 7 only those with a CIDFontType0 or a
// CIDFontType2 descendant; 1 and 5 never take a Type 0 font. Any other code selects nothing.
class GOVSelectFontType : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1238;
    enum : int32_t { kFontTypeTag = 1 };

    explicit GOVSelectFontType(int32_t typeCode);
    GOVSelectFontType(const GOVSelectFontType& other);
    ~GOVSelectFontType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectTextBase(GOTextBase* textBase) override;

    int32_t GetTypeCode() const { return mTypeCode; }

private:
    int32_t mTypeCode;
};

void CreateSelectFontType(GOVisitorRegistration& registration);
