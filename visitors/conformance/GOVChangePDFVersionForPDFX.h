#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Sets the PDF version to one the standard (a PDF/X or PDF/A version code) allows: 2.x for the
// PDF/X-6 levels (2.0 unless the major is 2 already), 1.x for PDF/A-2 (1.7 unless the major is
// 1 already), header and catalog alike; developer extensions go in any case. The other codes
// change nothing.
class GOVChangePDFVersionForPDFX : public GOVDefaultChange {
public:
    enum : int32_t { kPDFXID = 4969, kPDFAID = 4973 };
    enum : int32_t { kVersionCodeTag = 1 };

    explicit GOVChangePDFVersionForPDFX(int32_t versionCode);
    // The record configurations are made per run: a copy starts without them.
    GOVChangePDFVersionForPDFX(const GOVChangePDFVersionForPDFX& other);
    ~GOVChangePDFVersionForPDFX() override;

    // The version the code asks for, given the current one; false when it asks for none.
    static bool TargetVersion(int32_t versionCode, int32_t currentMajor, int32_t currentMinor,
                              int32_t& major, int32_t& minor);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Takes the code; the id stays.
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetVersionCode() const { return mVersionCode; }
    GrRecordConfiguration* GetChangedConfiguration() const { return mChanged; }
    GrRecordConfiguration* GetFormatConfiguration() const { return mFormat; }

private:
    int32_t mVersionCode;
    // Owned by the report database.
    GrRecordConfiguration* mChanged;
    GrRecordConfiguration* mFormat;
};

void CreateChangePDFVersionForPDFX(GOVisitorRegistration& registration);
