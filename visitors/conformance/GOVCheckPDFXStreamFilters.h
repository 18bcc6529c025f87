#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the document when a stream reachable from the catalog, or an inline image of a
// content, uses a filter that the PDF/X or PDF/A version "PDFXVersion" does not allow.
class GOVCheckPDFXStreamFilters : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4397;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckPDFXStreamFilters(int32_t pdfxVersion = 0);
    GOVCheckPDFXStreamFilters(const GOVCheckPDFXStreamFilters& other);
    ~GOVCheckPDFXStreamFilters() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The version list [1] below PDF/X-6 (code 8), [2] from there.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;
    // The filters of an inline image count as a stream's would (LZW, "/F /LZW", in PDF/A).
    void CheckInlineImage(GOInlineImage* inlineImage) override;

    int32_t GetPDFXVersion() const { return mPDFXVersion; }

private:
    int32_t mPDFXVersion;
    // An inline image of the document uses a filter the version does not allow.
    bool mInlineFound = false;
};

void CreateCheckPDFXStreamFilters(GOVisitorRegistration& registration);
