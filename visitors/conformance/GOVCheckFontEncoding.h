#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports every text set in a TrueType font whose encoding entries the chosen PDF/A part does
// not allow ("PDFAVersion" 0 PDF/A-1a, 1 PDF/A-1b, 2 PDF/A-2a, 3 PDF/A-2b, 4 PDF/A-2u); the font
// is judged by the PDF/X TrueType select built for PDF/A-1 or PDF/A-2.
class GOVCheckFontEncoding : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4603;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckFontEncoding(int32_t pdfaVersion = 1);
    GOVCheckFontEncoding(const GOVCheckFontEncoding& other);
    ~GOVCheckFontEncoding() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Stores the value only: the select keeps its code until the settings are next read.
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    int32_t GetPDFAVersion() const { return mPDFAVersion; }
    // The select's code: 7 (PDF/A-2) for 2, 3 and 4, else 6 (PDF/A-1).
    static int32_t SelectCodeOf(int32_t pdfaVersion);

private:
    void AttachSelect();

    int32_t mPDFAVersion;
};

void CreateCheckFontEncoding(GOVisitorRegistration& registration);
