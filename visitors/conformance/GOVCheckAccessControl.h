#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GADict;
class GName;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports, once per document, a permissions dictionary (the catalog's /Perms) where none is
// allowed, each of its keys that is not allowed and, when asked, the digest keys of the
// reference dictionaries of a DocMDP signature.
class GOVCheckAccessControl : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4388;
    enum : int32_t { kFlagsTag = 1, kCheckDigestsTag = 2 };
    // A set bit allows the entry.
    enum : int32_t {
        kAllowPerms = 1,
        kAllowDocMDP = 2,
        kAllowUR = 4,
        kAllowUR3 = 8,
        kAllowDigestLocation = 16,
        kAllowDigestMethod = 32,
        kAllowDigestValue = 64,
        kDefaultFlags = kAllowPerms | kAllowUR | kAllowUR3,
    };

    GOVCheckAccessControl(int32_t flags, bool checkDigests);
    GOVCheckAccessControl(const GOVCheckAccessControl& other);
    ~GOVCheckAccessControl() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Rebuilds the flags from the settings alone, so the digest bits end up clear.
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetPermissionFlags() const { return mFlags; }
    bool GetCheckDigests() const { return mCheckDigests; }
    GrRecordConfiguration* GetPermsConfiguration() const { return mPermsNotAllowed; }
    GrRecordConfiguration* GetKeyConfiguration() const { return mKeyNotAllowed; }
    GrRecordConfiguration* GetDigestConfiguration() const { return mDigestKey; }

private:
    void Report(GrRecordConfiguration* configuration, const GName* key);
    void CheckDocMDPSignature(const GADict& signature);

    int32_t mFlags;
    bool mCheckDigests;
    // Owned by the report database.
    GrRecordConfiguration* mPermsNotAllowed;
    GrRecordConfiguration* mKeyNotAllowed;
    GrRecordConfiguration* mDigestKey;
};

void CreateCheckAccessControl(GOVisitorRegistration& registration);
