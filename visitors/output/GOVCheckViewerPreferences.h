#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Checks the page boxes the viewer preferences name (/ViewArea, /ViewClip, /PrintArea,
// /PrintClip) against the rule of a PDF/X version: PDF/X-1a and -3 allow the media box and,
// when a page has one, the bleed box; PDF/X-4 the media box and, when every page has one, the
// bleed box; PDF/X-6 none of the entries.
class GOVCheckViewerPreferences : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4317;
    enum : int32_t { kCheckPDFXTag = 1 };

    explicit GOVCheckViewerPreferences(int32_t pdfxVersion);
    GOVCheckViewerPreferences(const GOVCheckViewerPreferences& other);
    ~GOVCheckViewerPreferences() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Every code is stored under tag 1 (version 2); a version-1 record, which holds none, reads
    // as 2.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    // The value record is the own one; the presence record follows.
    void ConfigurationCreated() override;

    int32_t GetPDFXVersion() const { return mPDFXVersion; }
    GrRecordConfiguration* GetPresenceConfiguration() const { return mPresence; }

private:
    void CheckValues(GODocument& document, bool bleedBoxAllowed);
    void CheckPresence(GODocument& document);

    int32_t mPDFXVersion;
    // Owned by the report database.
    GrRecordConfiguration* mPresence;
};

void CreateCheckViewerPreferences(GOVisitorRegistration& registration);
