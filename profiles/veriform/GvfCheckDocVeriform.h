#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <memory>

class GODocument;
class GOVisitorRegistration;
class GmProfile;
class GrRecordConfiguration;

// The setting value of a saved preflight profile; clones share the profile.
QZV_VALUE_TYPE_CODE(1025, std::shared_ptr<GmProfile>);

// Checks the Veriform workflow state of a document, once per document: that it carries the
// expected Veriform preflight profile (or none, when none is saved), that it was preflighted
// (optionally without errors) and that its saved sessions are valid. Each violated condition is
// one finding. The answers come from the installed workflow service; without one the check
// fails (its failure record) instead of calling every document "not Veriform".
class GvfCheckDocVeriform : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 2105;
    // Report messages of the findings.
    enum : int32_t {
        kNotVeriform = 4309474,
        kDifferentProfile = 4309475,
        kNotPreflighted = 4309476,
        kNotPreflightedWithoutErrors = 4309477,
        kNotAllSessionsValid = 4309700,
        kLastSessionInvalid = 4309701,
    };
    // Session-history modes.
    enum : int32_t { kAllSessions = 0, kLastSession = 1 };
    static constexpr int32_t kFindingCount = 6;

    // Profile and preflight checks on, "Preflighted without errors", no saved profile, no
    // session-history check, mode 0; only the document kind is visited.
    GvfCheckDocVeriform();
    // Same switches and mode, the same saved profile; no report configurations.
    GvfCheckDocVeriform(const GvfCheckDocVeriform& other);
    ~GvfCheckDocVeriform() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t GetCategory() const override;

    // Tag 100005 the settings version (3 with the session-history check, else 2 for a saved
    // profile of major version 2 or more, else 1); tag 1 the switches (bit 0 saved profile,
    // 1 profile check, 2 preflight check, 3 "Preflighted"; from version 3 bit 4 session-history
    // check and bits 5 up the mode); tag 2 the saved profile's dictionary.
    void WriteSettings(const GOTaggedRecord& record) const override;
    // The saved profile is copied into the shared scratch document. With bit 0 set, a tag 2
    // that is missing or no dictionary raises the object layer's wrong-type exception.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    // Makes the configurations of the six findings.
    void ConfigurationCreated() override;

    int32_t ComputeSettingsVersion() const;

    bool IsProfileCheckOn() const { return mProfileCheckOn; }
    bool IsPreflightCheckOn() const { return mPreflightCheckOn; }
    bool IsPreflightedSelected() const { return mPreflightSelected; }
    bool HasOldProfile() const { return mHasOldProfile; }
    bool IsHistoryCheckOn() const { return mHistoryCheckOn; }
    int32_t GetHistoryMode() const { return mHistoryMode; }
    const std::shared_ptr<GmProfile>& GetSavedProfile() const { return mSavedProfile; }

    void SetProfileCheckOn(bool on) { mProfileCheckOn = on; }
    void SetPreflightCheckOn(bool on) { mPreflightCheckOn = on; }
    void SetPreflightSelected(bool on) { mPreflightSelected = on; }
    void SetHistoryCheckOn(bool on) { mHistoryCheckOn = on; }
    void SetHistoryMode(int32_t mode) { mHistoryMode = mode; }
    // Shares the profile; null means "No Preflight Profile". Also sets the saved-profile flag.
    void SetSavedProfile(const std::shared_ptr<GmProfile>& profile);

    // The configuration of a finding's message, null before a run made them.
    GrRecordConfiguration* GetFindingConfiguration(int32_t messageId) const;

    // Resets the counter of the keys under which read profiles are kept in the scratch document.
    static void ResetScratchKeyCounter();

private:
    // Which findings the state and answers of the document give, in report order.
    void CollectFindings(GODocument& document, GTable<int32_t>& findings);
    // Calls visit(key, field) for each published setting: declaring, publishing and loading
    // go through the one list.
    template <typename Visit>
    void ForEachSetting(Visit&& visit);

    bool mProfileCheckOn;
    bool mPreflightCheckOn;
    bool mPreflightSelected;
    bool mHasOldProfile;
    bool mHistoryCheckOn;
    std::shared_ptr<GmProfile> mSavedProfile;
    int32_t mHistoryMode;
    // Owned by the report database.
    GrRecordConfiguration* mConfigurations[kFindingCount];
};

// The creator run by the module's visitor registration.
void CreateCheckDocVeriform(GOVisitorRegistration& registration);
