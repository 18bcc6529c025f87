/*
 * Holds four doubles and hands them out in two ways: as a table through the general colour
 * interface, and as four separate numbers for callers that know the type.
 */
#pragma once

#include "model/elements/GOColorValue.h"

// Cyan, magenta, yellow and black, unchecked; the default is full black.
class GOCMYKValue : public GOColorValue {
public:
    GOCMYKValue() = default;
    GOCMYKValue(double c, double m, double y, double k) : mC(c), mM(m), mY(y), mK(k) {}

    std::unique_ptr<GOColorValue> Clone() const override;
    bool IsEqual(const GOColorValue& other) const override;
    void Assign(const GOColorValue& other) override;
    int32_t GetKind() const override { return kCMYK; }
    int32_t GetComponentCount() const override { return 4; }
    void GetComponents(GTable<double>& components) const override;

    void GetComponents(double& c, double& m, double& y, double& k) const {
        c = mC;
        m = mM;
        y = mY;
        k = mK;
    }
    // Assign ends here for a value of another kind, but the constructor and an assignment from the
    // same kind set the fields directly.
    void SetComponents(double c, double m, double y, double k) {
        mC = c;
        mM = m;
        mY = y;
        mK = k;
    }

private:
    double mC = 0;
    double mM = 0;
    double mY = 0;
    double mK = 1;
};
