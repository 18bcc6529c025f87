#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOFontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GString;

// Reports the embedded font programs of text whose XMP metadata is missing, unreadable or
// lacks the title and rights properties (xmpRights:Marked exactly "true").
class GOVCheckFontMetadata : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4752;

    GOVCheckFontMetadata();
    GOVCheckFontMetadata(const GOVCheckFontMetadata& other);
    ~GOVCheckFontMetadata() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetNoMetadataConfiguration() const { return mNoMetadata; }
    GrRecordConfiguration* GetInvalidMetadataConfiguration() const { return mInvalidMetadata; }
    GrRecordConfiguration* GetMissingPropertyConfiguration() const { return mMissingProperty; }
    GrRecordConfiguration* GetWrongValueConfiguration() const { return mWrongValue; }

private:
    // Examines the font of one text object; a font used by several is reported for each.
    void CheckFont(GOFontResource* font);
    // One finding on a fresh object id: an instance with the font's name and the further values.
    void Report(GrRecordConfiguration* configuration, const GString& fontName,
                const char* propertyName, const char* propertyValue);

    GrRecordConfiguration* mNoMetadata;
    GrRecordConfiguration* mInvalidMetadata;
    GrRecordConfiguration* mMissingProperty;
    GrRecordConfiguration* mWrongValue;
};

void CreateCheckFontMetadata(GOVisitorRegistration& registration);
