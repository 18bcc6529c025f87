#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the properties of the PDF/X identification schema in the document's XMP metadata
// other than pdfxid:GTS_PDFXVersion, a missing version property and missing metadata; every
// finding marks the shared PDF/X state violated.
class GOVCheckPdfxidXMPNamespace : public GOVDefaultCheck,
                                   public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4385;

    GOVCheckPdfxidXMPNamespace();
    GOVCheckPdfxidXMPNamespace(const GOVCheckPdfxidXMPNamespace& other);
    ~GOVCheckPdfxidXMPNamespace() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetInvalidPropertyConfiguration() const { return mInvalidProperty; }
    GrRecordConfiguration* GetVersionMissingConfiguration() const { return mVersionMissing; }
    GrRecordConfiguration* GetMetadataMissingConfiguration() const { return mMetadataMissing; }

private:
    // Owned by the report database.
    GrRecordConfiguration* mInvalidProperty;
    GrRecordConfiguration* mVersionMissing;
    GrRecordConfiguration* mMetadataMissing;
};

void CreateCheckPdfxidXMPNamespace(GOVisitorRegistration& registration);
