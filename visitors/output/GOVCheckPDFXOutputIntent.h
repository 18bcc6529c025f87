#pragma once

#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/output/GOVOutputIntentSettings.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>
#include <map>
#include <vector>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Judges the output intent of a document (and of each page for PDF/X-6 and PDF/X-6p) against a
// PDF/X or PDF/A version and, optionally, a reference characterization and ICC profile, and
// reports one finding per failure. Every finding marks the shared PDF/X state violated.
class GOVCheckPDFXOutputIntent : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3174;
    static constexpr int32_t kCustomIndex = 86;
    enum : int32_t {
        kIndexTag = 4,
        kRegistrationTag = 5,
        kProfileTag = 6,
        kVersionTag = 7,
        kIdentifierTag = 8,
        kConditionTag = 9,
        kInfoTag = 10,
        kRegistryNameTag = 11,
        kColorSpaceTag = 12,
        kProfileInfoTag = 13,
    };
    // The record of a PDF/X-6p document none of whose intents has a profile reference.
    static constexpr int32_t kNoReferenceCode = 21;

    GOVCheckPDFXOutputIntent(int32_t version, bool checkRegistration, bool checkProfile,
                             const GString& identifier, const GString& registryName,
                             const GString& colorSpace, const GOColorSpec& iccColor);
    // Settings copied; stacks empty.
    GOVCheckPDFXOutputIntent(const GOVCheckPDFXOutputIntent& other);
    ~GOVCheckPDFXOutputIntent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void PrepareRun() override;
    void EndOfDocument(GODocument* document) override;
    void VisitDocument(GODocument* document) override;
    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;
    void CheckDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;
    void ConfigurationCreated() override;

    int32_t GetTargetVersion() const { return mIntent.mTargetVersion; }
    int32_t GetRegistryIndex() const { return mIntent.mRegistryIndex; }
    bool GetStoreICCProfile() const { return mIntent.mStoreICCProfile; }
    const GOPDFXSupport::ICCProfileInfo& GetProfileInfo() const { return mIntent.mProfileInfo; }
    // The record of a result code (for code 7 the one without identifier, for code 17 the first
    // profile record); null before the records are made.
    GrRecordConfiguration* GetCodeConfiguration(int32_t code) const;

private:
    struct OutputIntentScope {
        int32_t code = 0;
        GString description;
        GString identifier;
        bool hasReference = false;
    };
    bool PerPage() const;
    void ReportScope();
    GString ChoiceIdentifier() const;
    GString ChoiceRegistryName() const;

    GOVOutputIntentSettings mIntent;
    std::vector<OutputIntentScope> mScopes;
    bool mAnyReference;
    // Owned by the report database.
    std::map<int32_t, GrRecordConfiguration*> mRecords;
    GrRecordConfiguration* mNamedCharacterization;
    GrRecordConfiguration* mSameNameProfile;
};

void CreateCheckPDFXOutputIntent(GOVisitorRegistration& registration);
