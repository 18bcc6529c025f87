/*
 * Declares a check without data members of its own: its settings live in the select visitor
 * attached by the constructor, and the overrides reach them through Select().
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVSelectInlineImageSyntax;
class GOVisitorRegistration;

// Reports the inline images the inline-image syntax select finds: without a length key, with
// one, or with a wrong one. Every settings operation is the select's.
class GOVCheckInlineImageSyntax : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4950;

    GOVCheckInlineImageSyntax();
    GOVCheckInlineImageSyntax(const GOVCheckInlineImageSyntax& other);
    ~GOVCheckInlineImageSyntax() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // GetSetting, SetSetting and HasSetting have to be overridden together: a key stored in the
    // select but looked up in the check itself would not be found.
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void CheckInlineImage(GOInlineImage* inlineImage) override;

    // Changes made through the reference act on the attached select itself, not on a copy.
    GOVSelectInlineImageSyntax& Select() const;
};

void CreateCheckInlineImageSyntax(GOVisitorRegistration& registration);
