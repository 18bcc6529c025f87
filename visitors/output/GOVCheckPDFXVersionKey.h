#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVSelectPDFXVersionKey;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports, at the end of each document its select visitor picked, every way in which the
// document's PDF/X or PDF/A identification keys differ from what the version asks for: an empty
// or another version text, a wrong conformance, a GTS_PDFXConformance where none belongs, a
// version string in another encoding than PDFDocEncoding, a missing revision. Its settings are
// those of its select visitor.
class GOVCheckPDFXVersionKey : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3167;

    explicit GOVCheckPDFXVersionKey(int32_t version);
    // Shares the PDF/X state; the select visitor is cloned.
    GOVCheckPDFXVersionKey(const GOVCheckPDFXVersionKey& other);
    ~GOVCheckPDFXVersionKey() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void DeclareSetting(const GBuffer& key, const GSharedObject<GValueImp>& value) override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void EndOfDocument(GODocument* document) override;
    // The empty record is the own one; wrong version, conformance, conformance key, encoding
    // and revision follow in that order.
    void ConfigurationCreated() override;

    // The code of the select visitor.
    int32_t GetPDFXVersion() const;
    GrRecordConfiguration* GetWrongVersionConfiguration() const { return mWrongVersion; }
    GrRecordConfiguration* GetConformanceConfiguration() const { return mConformance; }
    GrRecordConfiguration* GetConformanceKeyConfiguration() const { return mConformanceKey; }
    GrRecordConfiguration* GetEncodingConfiguration() const { return mEncoding; }
    GrRecordConfiguration* GetRevisionConfiguration() const { return mRevision; }

    // The message id of the report text of a version code; 0 for a code without one.
    static int32_t ReportTextOfVersion(int32_t version);

private:
    GOVSelectPDFXVersionKey& Select() const;

    // Owned by the report database.
    GrRecordConfiguration* mWrongVersion;
    GrRecordConfiguration* mConformance;
    GrRecordConfiguration* mConformanceKey;
    GrRecordConfiguration* mEncoding;
    GrRecordConfiguration* mRevision;
};

void CreateCheckPDFXVersionKey(GOVisitorRegistration& registration);
