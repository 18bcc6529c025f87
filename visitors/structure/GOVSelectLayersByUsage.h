/*
 * Declares a layer select with a single criterion, a usage value that can be set at construction,
 * from a record or from a named setting.
 */
#pragma once

#include "model/elements/GOOCGroup.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the layers whose print state in the default configuration is the one asked for.
class GOVSelectLayersByUsage : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4869;
    // Identifies the usage in stored records, so it must keep its number.
    enum : int32_t { kUsageTag = 1 };

    // Without an argument the select looks for layers whose print state is not set, rather than
    // for layers with any state.
    explicit GOVSelectLayersByUsage(GOOCGroup::Usage usage = GOOCGroup::kUsageNotSet);
    GOVSelectLayersByUsage(const GOVSelectLayersByUsage& other);
    ~GOVSelectLayersByUsage() override;

    GOOCGroup::Usage GetUsage() const { return mUsage; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectOCGroup(GOOCGroup* group) override;

private:
    GOOCGroup::Usage mUsage;
};

void CreateSelectLayersByUsage(GOVisitorRegistration& registration);
