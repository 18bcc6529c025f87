#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Reports DeviceN spaces whose process colour space does not suit the document's PDF/X output
// intent: a process space of another device or a parameterised one (mismatch), a process
// dictionary without a usable space (invalid), and NChannel spaces with process colorants but
// no process dictionary (missing process). Nothing is reported without a single PDF/X output
// intent.
class GOVCheckDeviceNProcessCS : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4371;

    GOVCheckDeviceNProcessCS();
    // The records and the document's colour kind are per run and are not copied.
    GOVCheckDeviceNProcessCS(const GOVCheckDeviceNProcessCS& other);
    ~GOVCheckDeviceNProcessCS() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckDocument(GODocument* document) override;
    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

    int32_t GetOutputIntentColorKind() const { return mOutputIntentColorKind; }
    GrRecordConfiguration* GetMismatchConfiguration() const { return mMismatch; }
    GrRecordConfiguration* GetInvalidConfiguration() const { return mInvalid; }
    GrRecordConfiguration* GetMissingProcessConfiguration() const { return mMissingProcess; }

private:
    void ExamineColorSpace(GOColorSpaceResource* space);
    void Report(GrRecordConfiguration* configuration);

    int32_t mOutputIntentColorKind;
    GrRecordConfiguration* mMismatch = nullptr;
    GrRecordConfiguration* mInvalid = nullptr;
    GrRecordConfiguration* mMissingProcess = nullptr;
};

void CreateCheckDeviceNProcessCS(GOVisitorRegistration&);
