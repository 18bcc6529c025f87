#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the file identifiers xmpMM:VersionID, xmpMM:DocumentID and xmpMM:RenditionClass that
// the document's XMP metadata lacks, or the metadata itself when there is none; every finding
// marks the shared PDF/X state violated.
class GOVCheckXMPFileIdentifiers : public GOVDefaultCheck,
                                   public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4386;

    GOVCheckXMPFileIdentifiers();
    GOVCheckXMPFileIdentifiers(const GOVCheckXMPFileIdentifiers& other);
    ~GOVCheckXMPFileIdentifiers() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    // The missing-property record is the own one; the missing-metadata record follows.
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetMissingPropertyConfiguration() const { return mMissingProperty; }
    GrRecordConfiguration* GetMissingMetadataConfiguration() const { return mMissingMetadata; }

private:
    // Owned by the report database.
    GrRecordConfiguration* mMissingProperty;
    GrRecordConfiguration* mMissingMetadata;
};

void CreateCheckXMPFileIdentifiers(GOVisitorRegistration& registration);
