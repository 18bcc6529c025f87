#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Checks the appearance dictionaries of annotations against the rules of a standard version
// (PDF/A-1, PDF/A-2, PDF/X-6) and reports an interactive form that asks for appearances.
class GOVCheckAppearances : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4608;
    enum : int32_t { kVersionTag = 1, kDefaultVersion = 6 };
    enum Finding : int32_t {
        kNotAccordingToVersion = 0,
        kNeedAppearances = 1,
        kButton = 2,
        kNonButton = 3,
        kNoAppearance = 4,
        kMultipleAppearances = 5,
        kFindingCount = 6,
    };

    explicit GOVCheckAppearances(int32_t version);
    GOVCheckAppearances(const GOVCheckAppearances& other);
    ~GOVCheckAppearances() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Version 2 with the tag for a version other than the default, else version 1 alone.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetStandardVersion() const { return mVersion; }
    GrRecordConfiguration* GetConfiguration(Finding finding) const { return mRecords[finding]; }

private:
    void Report(Finding finding);

    int32_t mVersion;
    // Owned by the report database.
    GrRecordConfiguration* mRecords[kFindingCount];
};

void CreateCheckAppearances(GOVisitorRegistration& registration);
