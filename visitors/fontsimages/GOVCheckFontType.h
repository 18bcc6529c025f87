#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOFontResource;
class GOVisitorRegistration;

// Reports every text and clipping text whose font is of one font type: 1 Type 1, 2 Type 3,
// 3 Type 0 (any descendant), 4 multiple master, 5 TrueType, 6 Type 0 over a CIDFontType0 and
// 7 Type 0 over a CIDFontType2 descendant. Each type has a visitor id of its own, which follows
// the type code whenever the code is loaded or read.
class GOVCheckFontType : public GOVDefaultCheck {
public:
    enum : int32_t { kFontTypeTag = 1, kIgnoreDoubleByteTag = 2, kIgnoreEmbedAsOpenTypeTag = 3 };

    GOVCheckFontType(int32_t typeCode, bool ignoreDoubleByte, bool ignoreEmbedAsOpenType);
    GOVCheckFontType(const GOVCheckFontType& other);
    ~GOVCheckFontType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    int32_t GetTypeCode() const { return mTypeCode; }
    bool GetIgnoreDoubleByte() const { return mIgnoreDoubleByte; }
    bool GetIgnoreEmbedAsOpenType() const { return mIgnoreEmbedAsOpenType; }

    // The visitor id of a type code 1-7; 0 for any other code.
    static int32_t IdOfTypeCode(int32_t typeCode);
    // The font's type code, a Type 0 font's taken from its first descendant: 1 for
    // CIDFontType0, 5 for CIDFontType2, 3 for any other.
    static int32_t ClassifyFont(GOFontResource& font);

private:
    // Whether a text in the font is a finding.
    bool IsFinding(GOFontResource& font) const;
    void SetIDFromTypeCode();

    int32_t mTypeCode;
    bool mIgnoreDoubleByte;
    bool mIgnoreEmbedAsOpenType;
};

void CreateCheckFontType(GOVisitorRegistration& registration);
