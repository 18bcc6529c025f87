#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports every top-level property of the document's XMP metadata whose value does not have
// the type the XMP schemas of an edition ("Version": 2004, 2005 or 2016) give it, and a catalog
// /Metadata entry that is no stream. Metadata using deprecated properties is left alone.
class GOVCheckMetadataType : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4746;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckMetadataType(int32_t version);
    GOVCheckMetadataType(const GOVCheckMetadataType& other);
    ~GOVCheckMetadataType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // 2004 writes no tag and the version list [1]; another edition tag 1 and [2].
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetXMPVersion() const { return mVersion; }
    GrRecordConfiguration* GetWrongTypeConfiguration() const { return mWrongType; }
    GrRecordConfiguration* GetNotXMPConfiguration() const { return mNotXMP; }

private:
    int32_t mVersion;
    // Owned by the report database.
    GrRecordConfiguration* mWrongType;
    GrRecordConfiguration* mNotXMP;
};

void CreateCheckMetadataType(GOVisitorRegistration& registration);
