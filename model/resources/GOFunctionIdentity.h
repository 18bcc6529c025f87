#pragma once

#include "model/resources/GOFunction.h"

// The function named /Identity: every input becomes the output of the same place. It has no
// domain and no range, so its counts are zero whatever it is given.
class GOFunctionIdentity : public GOFunction {
public:
    explicit GOFunctionIdentity(const GAObject& name);
    ~GOFunctionIdentity() override;

    int32_t GetFunctionKind() const override { return kIdentity; }
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
};
