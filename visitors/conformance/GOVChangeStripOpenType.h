#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>

class GOFontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Rewrites fonts embedded as OpenType programs (/FontFile3 of /Subtype /OpenType) into the
// older forms: a TrueType-flavoured program becomes /FontFile2, a CFF-flavoured one a bare CFF
// program (/Type1C, or /CIDFontType0C when CID-keyed) where its licence allows. Each font is
// examined once per run; its texts are given the rewritten copy.
class GOVChangeStripOpenType : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4700;
    enum Failure : int32_t {
        kGeneralFailure = 0,
        kLicenseFailure,
        kParseFailure,
        kSubsettingFailure,
        kNonCIDFailure,
        kFailureCount
    };

    GOVChangeStripOpenType();
    GOVChangeStripOpenType(const GOVChangeStripOpenType& other);
    ~GOVChangeStripOpenType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;
    void FinishRun() override;

    GrRecordConfiguration* GetSuccessConfiguration() const { return mSuccess; }
    GrRecordConfiguration* GetFailureConfiguration(int32_t failure) const;

private:
    struct Outcome {
        GSharedObject<GOFontResource> font;
        // The font itself, its rewritten copy, or null when it could not be stripped.
        GSharedObject<GOFontResource> replacement;
        int32_t failure;
    };
    // Steps through the font once: its replacement or the failure that kept it from one.
    Outcome Examine(GOFontResource& font);
    void Report(GrRecordConfiguration* configuration, GOFontResource& font);

    std::map<GOFontResource*, Outcome> mOutcomes;
    // Owned by the report database.
    GrRecordConfiguration* mSuccess;
    GrRecordConfiguration* mFailures[kFailureCount];
};

void CreateChangeStripOpenType(GOVisitorRegistration& registration);
