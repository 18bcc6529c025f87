#pragma once

#include "model/resources/GOFunction.h"

class GName;

// An exponential function of one input: y = C0 + x^N (C1 - C0) per output. Without "Range" its
// range is the one the formula reaches over the domain's two ends. The number of outputs can be
// changed (a shading moving to a space of other components); the new C0 and C1 are written
// back into the dictionary.
class GOFunctionType2 : public GOFunction {
public:
    explicit GOFunctionType2(const GAObject& object);
    ~GOFunctionType2() override;

    int32_t GetFunctionKind() const override { return kExponential; }
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetOutputCount() const override;
    int32_t GetRangeSize() const override;
    GTable<double> GetRange() const override;
    bool CanSetOutputCount(int32_t count) const override { return count > 0; }
    // Cuts C0 and C1 to the count or pads them with 0.0; "Range" stays as it is.
    bool SetOutputCount(int32_t count) override;

    const GTable<double>& GetC0() const;
    const GTable<double>& GetC1() const;
    double GetExponent() const;

    // Puts a new direct array of the values under the key of the function's dictionary.
    void WriteNumberArray(const GName& key, const GTable<double>& values);

private:
    // Reads N, C0 and C1 and computes the range, once; a failure keeps nothing.
    void Load() const;
    void ComputeRange(double exponent, const GTable<double>& c0, const GTable<double>& c1,
                      GTable<double>& range) const;

    mutable bool mLoaded = false;
    // The PDF range as loaded, null without "Range": evaluations clamp to it.
    mutable const GTable<double>* mClampRange = nullptr;
    mutable GTable<double> mC0;
    mutable GTable<double> mC1;
    mutable double mExponent = 0.0;
    mutable GTable<double> mComputedRange;
};
