/*
 * Declares a layer select driven by two name and switch pairs, where the type pair refines the
 * group pair and counts only after the group has matched.
 */
#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the layers that carry a processing step: any one, or a given group name and
// optionally a given type name, compared byte for byte.
class GOVSelectLayersByProcessingStep : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4855;
    // The values are record keys and do not follow the order of the members. Keep them fixed, or
    // stored settings would be read into the wrong fields.
    enum : int32_t { kGroupTag = 0, kSelectTypeTag = 1, kTypeTag = 2, kSelectGroupTag = 3 };

    GOVSelectLayersByProcessingStep();
    GOVSelectLayersByProcessingStep(const GOVSelectLayersByProcessingStep& other);
    ~GOVSelectLayersByProcessingStep() override;

    bool GetSelectGroup() const { return mSelectGroup; }
    const GBuffer& GetGroup() const { return mGroup; }
    bool GetSelectType() const { return mSelectType; }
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

    bool SelectOCGroup(GOOCGroup* group) override;

private:
    // Shared by PublishDefaults, which passes true to declare, and PublishValues, which passes
    // false to update.
    void Publish(bool declare);

    bool mSelectGroup;
    GBuffer mGroup;
    // Has no effect on selection while mSelectGroup is false, since SelectOCGroup returns before
    // testing it.
    bool mSelectType;
    GBuffer mType;
};

void CreateSelectLayersByProcessingStep(GOVisitorRegistration& registration);
