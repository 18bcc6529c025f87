/*
 * Declares a check that holds one wanted print state and compares layers with it, and the function
 * that registers it. The state comes from the constructor, a stored record or the published
 * setting.
 */
#pragma once

#include "model/elements/GOOCGroup.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each layer whose print state in the default configuration differs from the wanted one.
class GOVCheckLayerUsage : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4873;
    // Identifies the wanted state in stored records. With another number, records written earlier
    // would read as if they had no state, and the current one would stay.
    enum : int32_t { kUsageTag = 1 };

    explicit GOVCheckLayerUsage(GOOCGroup::Usage usage = GOOCGroup::kUsageNotSet);
    GOVCheckLayerUsage(const GOVCheckLayerUsage& other);
    ~GOVCheckLayerUsage() override;

    GOOCGroup::Usage GetUsage() const { return mUsage; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void CheckOCGroup(GOOCGroup* group) override;

private:
    GOOCGroup::Usage mUsage;
};

void CreateCheckLayerUsage(GOVisitorRegistration& registration);
