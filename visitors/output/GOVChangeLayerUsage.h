/*
 * Declares a fix whose whole configuration is one print state, set by the constructor, a record or
 * the named setting and then written to each layer visited.
 */
#pragma once

#include "model/elements/GOOCGroup.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets the print state of each selected layer in the default configuration.
class GOVChangeLayerUsage : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4868;
    // Identifies the state inside a tagged record; WriteSettings and ReadSettings have to use the
    // same number, or stored records lose their state.
    enum : int32_t { kUsageTag = 1 };

    explicit GOVChangeLayerUsage(GOOCGroup::Usage usage = GOOCGroup::kUsageNotSet);
    GOVChangeLayerUsage(const GOVChangeLayerUsage& other);
    ~GOVChangeLayerUsage() override;

    GOOCGroup::Usage GetUsage() const { return mUsage; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // 3 when the layer's state changed, else 0.
    int32_t ChangeOCGroup(GOOCGroup* group) override;

private:
    // May hold a number outside the enumeration after ReadSettings, so test it before deriving a
    // text from it.
    GOOCGroup::Usage mUsage;
};

void CreateChangeLayerUsage(GOVisitorRegistration& registration);
