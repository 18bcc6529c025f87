#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the document when a top-level property of its XMP metadata does not have the value
// type that the XMP schemas of an edition ("Version": 2004, 2005 or 2016) prescribe. Metadata
// that uses deprecated properties is left to the deprecated-property check.
class GOVSelectInvalidMetadataType : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4745;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVSelectInvalidMetadataType(int32_t version = 2004);
    GOVSelectInvalidMetadataType(const GOVSelectInvalidMetadataType& other);
    ~GOVSelectInvalidMetadataType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // 2004 writes no tag and the version list [1]; another edition tag 1 and [2].
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectDocument(GODocument* document) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    int32_t GetXMPVersion() const { return mVersion; }

private:
    int32_t mVersion;
};

void CreateSelectInvalidMetadataType(GOVisitorRegistration& registration);
