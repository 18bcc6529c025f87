/*
 * Declares a layer change without any state of its own, which is why it has no publishing or
 * loading methods and why a clone differs in nothing from its source.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the processing steps (the whole /GTS_Metadata entry) of each selected layer.
class GOVChangeLayerRemoveProcessingStep : public GOVDefaultChange {
public:
    // Identifies this visitor and must stay distinct from the other visitors' IDs.
    static constexpr int32_t kVisitorID = 4856;

    GOVChangeLayerRemoveProcessingStep();
    GOVChangeLayerRemoveProcessingStep(const GOVChangeLayerRemoveProcessingStep& other);
    ~GOVChangeLayerRemoveProcessingStep() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    int32_t ChangeOCGroup(GOOCGroup* group) override;
};

void CreateChangeLayerRemoveProcessingStep(GOVisitorRegistration& registration);
