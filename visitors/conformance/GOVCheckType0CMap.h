#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOType0FontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GString;

// Reports composite fonts whose CMap is neither an identity CMap nor embedded, and embedded
// CMaps whose character collection or writing mode disagree with the font. The mode chooses
// the tests: 0 and 1 ask for embedding, 1 and 2 test embedded CMaps.
class GOVCheckType0CMap : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4601;
    enum : int32_t { kModeTag = 1 };

    explicit GOVCheckType0CMap(int32_t mode);
    GOVCheckType0CMap(const GOVCheckType0CMap& other);
    ~GOVCheckType0CMap() override;

    int32_t GetMode() const { return mMode; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void CheckTextBase(GOTextBase* textBase) override;

    GrRecordConfiguration* GetNotEmbeddedConfiguration() const { return mNotEmbedded; }
    GrRecordConfiguration* GetSystemInfoConfiguration() const { return mSystemInfo; }
    GrRecordConfiguration* GetWritingModeConfiguration() const { return mWritingMode; }

private:
    void CheckFont(GOType0FontResource& font);
    void Report(GrRecordConfiguration* configuration, GOType0FontResource& font);

    int32_t mMode;
    GrRecordConfiguration* mNotEmbedded;
    GrRecordConfiguration* mSystemInfo;
    GrRecordConfiguration* mWritingMode;
};

// Registers the prototype of mode 1.
void CreateCheckType0CMap(GOVisitorRegistration&);
