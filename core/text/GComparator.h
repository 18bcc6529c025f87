#pragma once

#include "core/text/GComparatorBase.h"

// A comparison of a measured value with a reference by one of the operator codes of
// GComparatorBase. Only the types that visitors measure are provided.
template <class T>
class GComparator;

template <>
class GComparator<double> : public GComparatorBase {
public:
    explicit GComparator(int32_t op = kEqual) : fOperator(op) {}
    ~GComparator() override;

    // Ordered IEEE comparisons: with a NaN on either side only "not equal" holds, and 0.0
    // equals -0.0. An unknown operator code never holds.
    virtual bool Compare(double value, double reference) const;

    int32_t GetOperator() const { return fOperator; }
    void SetOperator(int32_t op) { fOperator = op; }

private:
    int32_t fOperator;
};
