#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVSelectFontWidths;
class GOVisitorRegistration;
class GString;

// Reports every text and clip text whose font declares wrong widths for the characters the text
// uses, as its font-widths select finds them, and counts as a PDF/X violation. The select
// visitor holds all settings ("Tolerance", "CheckVerticalWidth"): the check stores and shows them
// as its own.
class GOVCheckFontWidths : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4507;

    GOVCheckFontWidths();
    // Shares the PDF/X state.
    GOVCheckFontWidths(const GOVCheckFontWidths& other);
    ~GOVCheckFontWidths() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckTextBase(GOTextBase* text) override;

    GOVSelectFontWidths& Select() const;
};

// Registers the prototype: tolerance 5.0, vertical widths checked.
void CreateCheckFontWidths(GOVisitorRegistration&);
