/*
 * Holds three plain numbers, zero by default, that GOLabSpace clamps, creates and adopts; nothing
 * here enforces a range.
 */
#pragma once

#include "model/elements/GOColorValue.h"

// A colour of a Lab space: L*, a* and b*.
class GOLabValue : public GOColorValue {
public:
    GOLabValue() = default;
    GOLabValue(double c1, double c2, double c3) : mC1(c1), mC2(c2), mC3(c3) {}

    std::unique_ptr<GOColorValue> Clone() const override;
    bool IsEqual(const GOColorValue& other) const override;
    void Assign(const GOColorValue& other) override;
    int32_t GetKind() const override { return kLab; }
    int32_t GetComponentCount() const override { return 3; }
    void GetComponents(GTable<double>& components) const override;

    // This overload fills three variables directly and needs no table, which suits callers that
    // know they have a Lab value, such as GOLabSpace::ClampValue.
    void GetComponents(double& c1, double& c2, double& c3) const {
        c1 = mC1;
        c2 = mC2;
        c3 = mC3;
    }
    void SetComponents(double c1, double c2, double c3) {
        mC1 = c1;
        mC2 = c2;
        mC3 = c3;
    }

private:
    double mC1 = 0;
    double mC2 = 0;
    double mC3 = 0;
};
