/*
 * Declares a document-level fix whose whole state is one version pair, filled by the constructor,
 * a record or the settings and applied in ChangeDocument.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets the document's PDF version to a major.minor pair and drops the catalog's developer
// extensions.
class GOVChangePDFVersion : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3207;
    // The tags are part of the stored record: renumbering them would make records already written
    // unreadable.
    enum : int32_t { kMajorTag = 1, kMinorTag = 2 };

    GOVChangePDFVersion(int32_t major, int32_t minor);
    GOVChangePDFVersion(const GOVChangePDFVersion& other);
    ~GOVChangePDFVersion() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Answers 3 when the document took the version, 0 for a null document or a refusal.
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetMajor() const { return mMajor; }
    int32_t GetMinor() const { return mMinor; }

private:
    // Published together as major * 100 + minor, so keep the minor number below 100.
    int32_t mMajor;
    int32_t mMinor;
};

void CreateChangePDFVersion(GOVisitorRegistration& registration);
