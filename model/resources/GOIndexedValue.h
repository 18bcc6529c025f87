#pragma once

#include "model/elements/GOColorValue.h"

// A palette index of an Indexed space.
class GOIndexedValue : public GOColorValue {
public:
    GOIndexedValue() = default;
    explicit GOIndexedValue(int32_t index) : mIndex(index) {}

    std::unique_ptr<GOColorValue> Clone() const override;
    bool IsEqual(const GOColorValue& other) const override;
    // From an N value: its first component truncated toward zero.
    void Assign(const GOColorValue& other) override;
    int32_t GetKind() const override { return kIndexed; }
    int32_t GetComponentCount() const override { return 1; }
    void GetComponents(GTable<double>& components) const override;

    int32_t GetIndex() const { return mIndex; }
    void SetIndex(int32_t index) { mIndex = index; }

private:
    int32_t mIndex = 0;
};
