#pragma once

#include "visitors/document/GOVInformLogWhenRun.h"

#include <cstdint>

class GAObject;
class GBuffer;
class GOVisitorRegistration;
class OPIInfo;

// Reports the OPI dictionary of every image and form XObject that has one: which versions it
// holds, whether it is an automatic-picture-replacement placeholder, and each 1.3 and 2.0 entry
// in readable form, on one record configuration per kind of dictionary.
class GOVInformOPI : public GOVInformLogWhenRun {
public:
    static constexpr int32_t kVisitorID = 1212;

    GOVInformOPI();
    // The configurations are made again for the copy.
    GOVInformOPI(const GOVInformOPI& other);
    ~GOVInformOPI() override;

    // The name a file specification gives: the string itself, else a dictionary's "F" string,
    // else its first string among "DOS", "Mac" and "Unix", in that order on every platform.
    static void ReadFileName(const GAObject& fileSpec, GBuffer& name);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformImage(GOImage* image) override;
    void InformForm(GOForm* form) override;
    int32_t NothingFoundMessageID() const override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;

    // Null until the logging made them.
    GrRecordConfiguration* GetVersion13Configuration() const { return mVersion13; }
    GrRecordConfiguration* GetVersion20Configuration() const { return mVersion20; }
    GrRecordConfiguration* GetBothConfiguration() const { return mBoth; }
    GrRecordConfiguration* GetNeitherConfiguration() const { return mNeither; }

private:
    void ReportOPI(const GAObject& opi);
    void Report13(GrRecordConfiguration* configuration, const OPIInfo& info);
    void Report20(GrRecordConfiguration* configuration, const OPIInfo& info);
    void LogEmpty(GrRecordConfiguration* configuration, const GName& key);
    void LogText(GrRecordConfiguration* configuration, const GName& key, const GBuffer& bytes);

    // Owned by the report database.
    GrRecordConfiguration* mVersion13;
    GrRecordConfiguration* mVersion20;
    GrRecordConfiguration* mBoth;
    GrRecordConfiguration* mNeither;
};

void CreateInformOPI(GOVisitorRegistration& registration);
