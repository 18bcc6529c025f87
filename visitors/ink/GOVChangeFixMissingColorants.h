#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Completes DeviceN spaces whose spot colorants have no entry in the colorant definitions of
// their attributes: the definitions come from the Separation spaces the document's page tree
// uses (the first one met per name), or, with the option on, from the DeviceN space's own tint
// transform. Definitions of names that are no colorants of the space go; the completed copy
// takes the old space's place wherever it is used.
class GOVChangeFixMissingColorants : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4833;
    enum : int32_t { kCreateSeparationTag = 0 };

    explicit GOVChangeFixMissingColorants(bool createSeparationFromDeviceN);
    // Shares the gathered separations; the copy has no failed spaces and no records.
    GOVChangeFixMissingColorants(const GOVChangeFixMissingColorants& other);
    ~GOVChangeFixMissingColorants() override;

    bool GetCreateSeparationFromDeviceN() const { return mCreateSeparation; }
    GrRecordConfiguration* GetFixedConfiguration() const { return mFixed; }
    GrRecordConfiguration* GetFailedConfiguration() const { return mFailed; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void FinishRun() override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // Gathers the document's Separation spaces instead of the base's document visit.
    void VisitDocument(GODocument* document) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeElement(GOElement* element) override;

private:
    // Whether each spot colorant of the copy could be given a definition.
    bool Complete(GOColorSpaceResource& original, GOColorSpaceResource& copy);
    int32_t ReportFailed(GOColorSpaceResource* space);

    bool mCreateSeparation;
    GDict<GBuffer, GSharedObject<GOColorSpaceResource>> mSeparations;
    GDict<GOColorSpaceResource*, GSharedObject<GOColorSpaceResource>> mFailedSpaces;
    GrRecordConfiguration* mFixed = nullptr;
    GrRecordConfiguration* mFailed = nullptr;
};

void CreateChangeFixMissingColorants(GOVisitorRegistration&);
