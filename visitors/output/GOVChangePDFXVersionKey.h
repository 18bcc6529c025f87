#pragma once

#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Writes the identification keys a PDF/X version (a GOPDFXSupport::PDFXVersion code) requires
// into /Info and XMP and removes those it forbids, together with the legacy pdfx and pdf
// properties of older files. Inside a compliance profile whose checks share a violation flag
// with its check part, it leaves the document alone until the end and then takes the claim
// away when a check failed. Codes without a version text (the PDF/A codes, PDF/X-6n and
// unknown ones) leave the document unchanged.
class GOVChangePDFXVersionKey : public GOVDefaultChange,
                                public GOPDFXSupport::GOPartialPDFXCheck,
                                public GOPDFXVersionSupport::GOPartialPDFXVersionChange {
public:
    static constexpr int32_t kVisitorID = 3168;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVChangePDFXVersionKey(int32_t version);
    // Shares both linked states.
    GOVChangePDFXVersionKey(const GOVChangePDFXVersionKey& other);
    ~GOVChangePDFXVersionKey() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The code and the versions a reader needs: 2 for PDF/X-4 and 4p, 3 for PDF/X-6 and 6p, 1
    // for every other code.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    int32_t EndOfDocument(GODocument* document) override;
    // The changed record is the own one; the removed-claim record follows.
    void ConfigurationCreated() override;

    int32_t GetPDFXVersion() const { return mVersion; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }

    // The GTS_PDFXVersion text the fix writes for the code; null for a code without one.
    static const char* VersionTextOfCode(int32_t version);
    // Deletes GTS_PDFXVersion and GTS_PDFXConformance of the legacy PDF/X 1.3 and PDF 1.3 name
    // spaces from the document's XMP object (not saved); false when there is no XMP metadata.
    static bool DeleteLegacyProperties(GODocument& document);
    // Whether the XMP metadata has one of those four properties.
    static bool HasLegacyProperties(GODocument& document);
    // Removes GTS_PDFXVersion, GTS_PDFXConformance and rev from /Info and XMP.
    static void RemovePDFXClaim(GODocument& document);
    // The XMP metadata or /Info holds GTS_PDFXVersion.
    static bool HasPDFXClaim(GODocument& document);

private:
    void WriteKeys(GODocument& document);

    int32_t mVersion;
    // Owned by the report database.
    GrRecordConfiguration* mRemoved;
};

void CreateChangePDFXVersionKey(GOVisitorRegistration& registration);
