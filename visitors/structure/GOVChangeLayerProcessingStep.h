/*
 * Declares a layer change whose own state is just two names. They start from defaults, can be
 * replaced from a tagged record or from the named settings, and are then applied alike to each
 * layer that ChangeOCGroup receives.
 */
#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Gives each selected layer a processing step: the group name and the type name (an empty type
// removes the layer's type entry).
class GOVChangeLayerProcessingStep : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4854;
    // These numbers identify the values inside stored records, so renumbering them would make
    // existing records read wrongly.
    enum : int32_t { kGroupTag = 1, kTypeTag = 2 };

    GOVChangeLayerProcessingStep();
    GOVChangeLayerProcessingStep(const GOVChangeLayerProcessingStep& other);
    ~GOVChangeLayerProcessingStep() override;

    const GBuffer& GetGroup() const { return mGroup; }
    const GBuffer& GetType() const { return mType; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    int32_t ChangeOCGroup(GOOCGroup* group) override;

private:
    // Shared body of PublishDefaults (true, declares the settings) and PublishValues (false,
    // overwrites them).
    void Publish(bool declare);

    GBuffer mGroup;
    GBuffer mType;
};

void CreateChangeLayerProcessingStep(GOVisitorRegistration& registration);
