#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the texts and clipping texts whose font is not embedded (MustBeEmbedded set) or, the
// other way round, whose font is. The fonts are found by an attached GOVSelectFontEmbedded of
// the opposite setting; a font whose subset the embed-font fix is still gathering is not judged.
// Four ids differ in their report text only: 1180 and 1182 (MustBeEmbedded), 1181 and 1183.
class GOVCheckFontEmbedded : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    enum : int32_t { kMustBeEmbeddedTag = 1 };

    // The variant chooses the id: see IdOf.
    GOVCheckFontEmbedded(bool mustBeEmbedded, bool variant);
    GOVCheckFontEmbedded(const GOVCheckFontEmbedded& other);
    ~GOVCheckFontEmbedded() override;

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

    bool GetMustBeEmbedded() const { return mMustBeEmbedded; }
    // 1180 (true, false), 1182 (true, true), 1181 (false, true), 1183 (false, false).
    static int32_t IdOf(bool mustBeEmbedded, bool variant);

private:
    // Replaces the select by one of the opposite of the member.
    void AttachSelect();

    bool mMustBeEmbedded;
};

void CreateCheckFontEmbedded(GOVisitorRegistration& registration);
