#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Reads the first bytes from the PDF header on and reports, at most once per document, a missing
// comment line of four high bytes after the header line, more than one end-of-line marker after
// it, or a header version that is not well formed.
class GOVCheckHighASCIIBytesInHeader : public GOVDefaultCheck,
                                       public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4610;
    enum : int32_t { kPDFACheckTag = 1, kPDFA2CheckTag = 2, kVersionCheckTag = 3 };
    // What the check reads from the header on.
    static constexpr int32_t kHeaderBytes = 128;

    // What Evaluate finds.
    enum Finding : int32_t { kNone = 0, kHighBytes = 1, kEndOfLine = 2, kVersionFormat = 3 };

    GOVCheckHighASCIIBytesInHeader(bool pdfaCheck, bool pdfa2Check, bool versionCheck);
    GOVCheckHighASCIIBytesInHeader(const GOVCheckHighASCIIBytesInHeader& other);
    ~GOVCheckHighASCIIBytesInHeader() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // The three tags and version 2 when any setting is on, else version 1 alone.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // The finding for the bytes read from the header on and the header's version.
    Finding Evaluate(const GBuffer& bytes, int32_t major, int32_t minor) const;

    bool GetPDFACheck() const { return mPDFACheck; }
    bool GetPDFA2Check() const { return mPDFA2Check; }
    bool GetVersionCheck() const { return mVersionCheck; }
    GrRecordConfiguration* GetHighBytesConfiguration() const { return mHighBytes; }
    GrRecordConfiguration* GetEndOfLineConfiguration() const { return mEndOfLine; }
    GrRecordConfiguration* GetVersionFormatConfiguration() const { return mVersionFormat; }

private:
    bool mPDFACheck;
    bool mPDFA2Check;
    bool mVersionCheck;
    // Owned by the report database.
    GrRecordConfiguration* mHighBytes;
    GrRecordConfiguration* mEndOfLine;
    GrRecordConfiguration* mVersionFormat;
};

void CreateCheckHighASCIIBytesInHeader(GOVisitorRegistration& registration);
