#pragma once

#include "core/memory/GSharedObject.h"
#include "model/resources/GOFunction.h"

// A stitching function: the domain is cut at "Bounds" into one subdomain per subfunction, each
// mapped through its "Encode" pair onto the subfunction's input. Subfunctions are the factory's
// shared functions. A file can make a stitching function hold itself or nest without end, so
// loading stops at kMaxNesting levels.
class GOFunctionType3 : public GOFunction {
public:
    // Stitching functions inside one another beyond this depth raise GOSimpleException 1122001.
    static constexpr int32_t kMaxNesting = 32;

    explicit GOFunctionType3(const GAObject& object);
    ~GOFunctionType3() override;

    int32_t GetFunctionKind() const override { return kStitching; }
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetOutputCount() const override;
    int32_t GetRangeSize() const override;
    GTable<double> GetRange() const override;
    bool CanSetOutputCount(int32_t count) const override;
    // Passes the count on to every subfunction; the stitching dictionary is not written.
    bool SetOutputCount(int32_t count) override;

    // Domain0, the Bounds values, Domain1.
    const GTable<double>& GetSubdomainBounds() const;
    const GTable<double>& GetEncode() const;
    const GTable<GSharedObject<GOFunction>>& GetFunctions() const;

private:
    // Reads bounds, subfunctions and Encode and computes the range, once; a failure (a missing
    // Bounds or Functions, a subfunction the factory cannot make: 1122001) keeps nothing.
    void Load() const;

    mutable bool mLoaded = false;
    // The PDF range as loaded, null without "Range": evaluations clamp to it.
    mutable const GTable<double>* mClampRange = nullptr;
    mutable GTable<double> mBounds;
    mutable GTable<double> mEncode;
    mutable GTable<GSharedObject<GOFunction>> mFunctions;
    mutable GTable<double> mComputedRange;
    mutable bool mFirstClosed = false;
    mutable bool mLastClosed = false;
    // The subfunction's input.
    GTable<double> mSubInput;
};
