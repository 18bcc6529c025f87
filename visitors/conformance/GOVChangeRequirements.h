#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Removes the catalog's Requirements entry, or removes or adds requirements of listed types.
class GOVChangeRequirements : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4943;
    enum : int32_t { kByTypeTag = 1, kRemoveTag = 2, kTypesTag = 3 };

    GOVChangeRequirements(bool byType, bool remove, const GTable<int32_t>& types);
    GOVChangeRequirements(const GOVChangeRequirements& other);
    ~GOVChangeRequirements() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // The document's refusal of changes (1122100) passes to the visitor's handler; types changed
    // before it stay changed and nothing is reported.
    int32_t ChangeDocument(GODocument* document) override;

    bool IsByType() const { return mByType; }
    bool IsRemove() const { return mRemove; }
    const GTable<int32_t>& GetTypes() const { return mTypes; }
    GrRecordConfiguration* GetAddedConfiguration() const { return mAdded; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }
    GrRecordConfiguration* GetRemovedAllConfiguration() const { return mRemovedAll; }

private:
    void LogTypeNames(GrRecordConfiguration* configuration, const GTable<GBuffer>& names);

    bool mByType;
    bool mRemove;
    GTable<int32_t> mTypes;
    // Owned by the report database.
    GrRecordConfiguration* mAdded;
    GrRecordConfiguration* mRemoved;
    GrRecordConfiguration* mRemovedAll;
};

void CreateChangeRequirements(GOVisitorRegistration& registration);
