#pragma once

#include "core/containers/GTable.h"
#include "model/elements/GOColorValue.h"

// A colour of any number of components (DeviceN, NChannel, operands of sc and scn).
class GOColorNValue : public GOColorValue {
public:
    // n components, all 0.
    explicit GOColorNValue(int32_t count);
    explicit GOColorNValue(const GTable<double>& components) : mComponents(components) {}
    GOColorNValue(const GOColorNValue& other) = default;
    GOColorNValue& operator=(const GOColorNValue& other) = default;

    std::unique_ptr<GOColorValue> Clone() const override;
    bool IsEqual(const GOColorValue& other) const override;
    // From another N value; values of other kinds hand over their components.
    void Assign(const GOColorValue& other) override;
    int32_t GetKind() const override { return kN; }
    int32_t GetComponentCount() const override { return mComponents.GetCount(); }
    void GetComponents(GTable<double>& components) const override;

    void SetComponents(const GTable<double>& components);
    // The components without a copy.
    const GTable<double>& GetComponentTable() const { return mComponents; }

private:
    GTable<double> mComponents;
};
