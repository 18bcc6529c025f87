#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOOCConfigDict;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Repairs the layer configurations (/D and /Configs) for the PDF/A rules: names for the
// unnamed, unique names, no /AS entries, no /Order that leaves out a layer, and optionally no
// alternate configurations at all.
class GOVChangeOptionalContent : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4763;
    enum : int32_t {
        kAddNamesTag = 1,
        kUniqueNamesTag = 2,
        kRemoveOrderTag = 3,
        kRemoveASTag = 4,
        kRemoveConfigsTag = 5,
    };
    // The constructor's flag bits, in the order of the fixes.
    enum : int32_t {
        kAddNamesBit = 1,
        kUniqueNamesBit = 2,
        kRemoveOrderBit = 4,
        kRemoveASBit = 8,
        kRemoveConfigsBit = 16,
    };

    // The registered defaults: every fix but the removal of the alternate configurations.
    GOVChangeOptionalContent();
    explicit GOVChangeOptionalContent(int32_t flags);
    GOVChangeOptionalContent(const GOVChangeOptionalContent& other);
    ~GOVChangeOptionalContent() override;

    bool GetAddNames() const { return mAddNames; }
    bool GetUniqueNames() const { return mUniqueNames; }
    bool GetRemoveOrder() const { return mRemoveOrder; }
    bool GetRemoveAS() const { return mRemoveAS; }
    bool GetRemoveConfigs() const { return mRemoveConfigs; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // One record per fix, in the order of the fixes.
    void ConfigurationCreated() override;
    int32_t ChangeDocument(GODocument* document) override;

    GrRecordConfiguration* GetFixConfiguration(int32_t index) const;

private:
    void Init();
    void Publish(bool declare);
    void LogFinding(GrRecordConfiguration* configuration);
    void LogConfigFinding(GrRecordConfiguration* configuration, const GString& name);

    bool mAddNames;
    bool mUniqueNames;
    bool mRemoveOrder;
    bool mRemoveAS;
    bool mRemoveConfigs;
    // Owned by the report database; in the order of the fixes.
    GrRecordConfiguration* mFixes[5];
};

void CreateChangeOptionalContent(GOVisitorRegistration& registration);
