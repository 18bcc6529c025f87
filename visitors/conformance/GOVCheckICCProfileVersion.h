#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GCICCProfile;
class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Reports ICC-based colour spaces, transparency-group spaces and the profiles of the document's
// output intents whose ICC version is newer than a configured maximum (major, minor and bug-fix
// version; -1 lets any minor or bug-fix version pass). Each finding marks the shared PDF/X
// state violated.
class GOVCheckICCProfileVersion : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4328;
    enum : int32_t { kMajorTag = 1, kMinorTag = 2, kBugFixTag = 3 };

    GOVCheckICCProfileVersion(int32_t major, int32_t minor, int32_t bugFix);
    // Shares the PDF/X state; the record configurations are made again for each run.
    GOVCheckICCProfileVersion(const GOVCheckICCProfileVersion& other);
    ~GOVCheckICCProfileVersion() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckColorSpaceResource(GOColorSpaceResource* space) override;
    void CheckPage(GOPage* page) override;
    void CheckForm(GOForm* form) override;
    void CheckDocument(GODocument* document) override;

    // Whether a profile of the version is newer than the settings allow.
    bool IsTooNew(int32_t major, int32_t minor, int32_t bugFix) const;
    // The allowed version as a report shows it: "2.3.0", "2.3", "4".
    GString VersionText() const;
    // The version packed as in a profile header (2, 3, 0 gives 0x02300000) and back.
    static int32_t PackVersion(int32_t major, int32_t minor, int32_t bugFix);
    static void UnpackVersion(int32_t packed, int32_t& major, int32_t& minor, int32_t& bugFix);

    int32_t GetMajor() const { return mMajor; }
    int32_t GetMinor() const { return mMinor; }
    int32_t GetBugFix() const { return mBugFix; }
    GrRecordConfiguration* GetObjectsConfiguration() const { return mObjects; }
    GrRecordConfiguration* GetIntentsConfiguration() const { return mIntents; }

private:
    bool IsProfileTooNew(GCICCProfile& profile) const;
    void CheckSpace(GOColorSpaceResource* space);

    int32_t mMajor;
    int32_t mMinor;
    int32_t mBugFix;
    GrRecordConfiguration* mObjects;
    GrRecordConfiguration* mIntents;
};

// Registers the prototype: 2, 3, 0.
void CreateCheckICCProfileVersion(GOVisitorRegistration& registration);
