#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// "Make DeviceN without NChannel information": turns the chosen kinds of DeviceN space into
// plain DeviceN spaces, the process colorants renamed to the process names where the process
// space allows it, and "Process", "MixingHints" and an NChannel "Subtype" removed. Every object
// painted with a replaced space is reported as changed.
class GOVChangeRemoveNChannel : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3303;
    // The bits of DeviceNTypes.
    enum : int32_t {
        kPlainDeviceN = 1,
        kRegularNChannel = 2,
        kAdditionalNChannel = 4,
        kDefaultTypes = kRegularNChannel | kAdditionalNChannel,
    };
    enum : int32_t { kOnlyNonTrivialTag = 1, kDeviceNTypesTag = 3 };

    explicit GOVChangeRemoveNChannel(int32_t deviceNTypes);
    // The copy has no record configurations.
    GOVChangeRemoveNChannel(const GOVChangeRemoveNChannel& other);
    ~GOVChangeRemoveNChannel() override;

    int32_t GetDeviceNTypes() const { return mDeviceNTypes; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }
    GrRecordConfiguration* GetRemapFailureConfiguration() const { return mRemapFailure; }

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

    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeInlineImage(GOInlineImage* image) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    int32_t ReportReplaced();

    int32_t mDeviceNTypes;
    GrRecordConfiguration* mRemoved = nullptr;
    GrRecordConfiguration* mRemapFailure = nullptr;
};

void CreateChangeRemoveNChannel(GOVisitorRegistration&);
