#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GAStream;
class GCICCProfile;
class GOOutputIntent;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Makes the output intent of a document (or of each page) fit a PDF/X or PDF/A version: finds
// the intent of the version's subtype, creates it when missing, writes its characterization
// from the registered conditions or the custom texts, embeds or replaces its profile, writes an
// external profile reference for the versions that want one, and removes an intent that ends
// without identifier and profile. Every document and page this instance fixes gets one and the
// same intent dictionary.
class GOVChangePDFXOutputIntent : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3173;
    // The choice of a condition that the registered ones do not hold.
    static constexpr int32_t kCustomIndex = 86;
    enum : int32_t {
        kOldCombinedFlagTag = 3,
        kOldIndexTag = 4,
        kRegistrationTag = 5,
        kProfileTag = 6,
        kVersionTag = 7,
        kIdentifierTag = 8,
        kConditionTag = 9,
        kInfoTag = 10,
        kRegistryNameTag = 11,
        kColorSpaceTag = 12,
        kURLsTag = 13,
        kUncheckedTag = 14,
        kConditionOverrideTag = 15,
        kInfoOverrideTag = 16,
        kOnlyIfMissingTag = 17,
        kDocumentTag = 18,
        kPagesTag = 19,
    };

    GOVChangePDFXOutputIntent(int32_t version, bool checkRegistration, bool checkProfile,
                              const GString& identifier, const GString& registryName,
                              const GString& colorSpace, const GOColorSpec& iccColor,
                              const GTable<GString>& urls, bool onlyIfMissing);
    // Copies every setting; the shared intent dictionary and the records are the copy's own.
    GOVChangePDFXOutputIntent(const GOVChangePDFXOutputIntent& other);
    ~GOVChangePDFXOutputIntent() override;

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
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangePage(GOPage* page) override;
    void ConfigurationCreated() override;

    // The profile of the ICC colour when it is ICCBased, else empty.
    GSharedObject<GCICCProfile> GetICCProfile() const;
    // The ICC colour becomes the ICCBased space made for the profile; empty without one.
    void SetICCProfile(const GSharedObject<GCICCProfile>& profile);

    int32_t GetTargetVersion() const { return mTargetVersion; }
    int32_t GetRegistryIndex() const { return mRegistryIndex; }
    bool GetCheckRegistration() const { return mCheckRegistration; }
    bool GetCheckProfile() const { return mCheckProfile; }
    bool GetOnlyIfMissing() const { return mOnlyIfMissing; }
    bool GetUncheckedIntent() const { return mUncheckedIntent; }
    void SetUncheckedIntent(bool on) { mUncheckedIntent = on; }
    const GString& GetCustomIdentifier() const { return mCustomIdentifier; }
    const GString& GetCustomCondition() const { return mCustomCondition; }
    const GTable<GString>& GetProfileURLs() const { return mURLs; }
    void SetConditionOverride(const GString& text) { mConditionOverride = text; }
    void SetInfoOverride(const GString& text) { mInfoOverride = text; }
    bool GetDocumentFlag() const { return mDocument; }
    bool GetPagesFlag() const { return mPages; }
    const GOColorSpec& GetICCColor() const { return mICCColor; }
    void SetICCColor(const GOColorSpec& color) { mICCColor = color; }

    GrRecordConfiguration* GetFailedConfiguration() const { return mFailed; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }
    GrRecordConfiguration* GetChangedConfiguration() const { return mChanged; }

    // The choice's identifier and registry name (the custom texts beyond the registry).
    GString ChoiceIdentifier() const;
    GString ChoiceRegistryName() const;

private:
    template <class Owner>
    int32_t FixIntents(Owner& owner, GODocument& document);
    template <class Owner>
    GOOutputIntent* PrepareIntent(Owner& owner, int32_t& index, const GBuffer& subtype);
    bool BuildOutputIntent(GOOutputIntent& intent) const;
    void BuildProfileReference(GOOutputIntent& intent, const GString& profileName,
                               const GAStream& profile) const;
    bool IsCompatible() const;
    void ResetToDefaults();

    int32_t mTargetVersion;
    int32_t mRegistryIndex;
    GOColorSpec mICCColor;
    bool mCheckRegistration;
    bool mCheckProfile;
    bool mOnlyIfMissing;
    bool mUncheckedIntent;
    GString mCustomIdentifier;
    GString mCustomCondition;
    GString mCustomInfo;
    GString mCustomRegistryName;
    GString mCustomColorSpace;
    GTable<GString> mURLs;
    GString mConditionOverride;
    GString mInfoOverride;
    bool mDocument;
    bool mPages;
    GAObject mSharedIntent;
    GrRecordConfiguration* mFailed;
    GrRecordConfiguration* mRemoved;
    GrRecordConfiguration* mChanged;
};

void CreateChangePDFXOutputIntent(GOVisitorRegistration& registration);
