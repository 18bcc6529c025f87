#pragma once

#include "core/geometry/GFunction.h"

#include <cstdint>

// Two functions chained into one: the outputs of the first are the inputs of the second. The
// inputs and domain are the first's, the outputs and range the second's. The pair owns
// neither function; both must outlive it and must not be null.
class GFunctionPair : public GFunction {
public:
    GFunctionPair(GFunction* first, GFunction* second) : mFirst(first), mSecond(second) {}
    ~GFunctionPair() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override;
    int32_t GetOutputCount() const override;
    int32_t GetDomainSize() const override;
    int32_t GetRangeSize() const override;
    const GTable<double>& GetDomain() const override;
    GTable<double> GetRange() const override;
    // The composition's output count is the second function's and cannot be changed here.
    bool CanSetOutputCount(int32_t count) const override;
    bool SetOutputCount(int32_t count) override;

    // Borrowed.
    GFunction* GetFirst() const { return mFirst; }
    GFunction* GetSecond() const { return mSecond; }

private:
    GFunction* mFirst;
    GFunction* mSecond;
};
