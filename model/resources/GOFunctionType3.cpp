/*
 * Evaluates by finding the subdomain that holds the input, mapping the input through that
 * subdomain's Encode pair and passing it to the matching function, whose output is then clamped to
 * the PDF Range. Load prepares this once: a bounds table with the domain ends added, the functions
 * from the factory, and a range that joins theirs. Functions can be nested or even contain
 * themselves, so loading and evaluating share the counter sDepth, which ends runaway recursion
 * with an exception.
 */
#include "model/resources/GOFunctionType3.h"

#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"

#include <algorithm>

namespace {

// How many stitching functions are loading or evaluating inside one another right now; the
// model runs on one thread.
int32_t sDepth = 0;

// Counts one nesting level for as long as it lives. When the constructor throws, nothing has been
// counted and no destructor runs; when an exception passes through a live guard, its destructor
// still takes the level back.
class DepthGuard {
public:
    DepthGuard() {
        if (sDepth >= GOFunctionType3::kMaxNesting)
            throw GOSimpleException(1122001);
        ++sDepth;
    }
    ~DepthGuard() { --sDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

} // namespace

GOFunctionType3::GOFunctionType3(const GAObject& object) : GOFunction(object) {}

GOFunctionType3::~GOFunctionType3() = default;

void GOFunctionType3::Load() const {
    if (mLoaded)
        return;
    // A function that contains itself arrives here again while mLoaded is still false, and this
    // guard ends that cycle.
    const DepthGuard depth;
    GADict dict;
    if (!GetDict(dict))
        dict = GADict(GetPDFObject());
    const GTable<double>& domain = GetDomain();
    const double d0 = domain.GetCount() > 0 ? domain[0] : 0.0;
    const double d1 = domain.GetCount() > 1 ? domain[1] : d0;

    GTable<double> bounds;
    // Domain [0 1] with Bounds [0.3 0.6] becomes [0 0.3 0.6 1], so subdomain i lies between
    // entries i and i + 1.
    bounds.Append(d0);
    const GAArray boundsArray(dict.Get(GName("Bounds")));
    GOFunction::ReadNumbers(boundsArray, bounds);
    // Both flags must be taken before d1 is appended; after that, the last entry would equal d1 in
    // every case. They mark a first or last subdomain of zero width.
    const bool firstClosed = bounds.GetCount() > 1 && d0 == bounds[1];
    const bool lastClosed = bounds[bounds.GetCount() - 1] == d1;
    bounds.Append(d1);

    GTable<GSharedObject<GOFunction>> functions;
    const GAArray functionArray(dict.Get(GName("Functions")));
    GOObjectFactory* factory = GOObjectFactory::Instance();
    for (int32_t i = 0; i < functionArray.GetCount(); ++i) {
        GOFunction* function = factory->GetFunction(functionArray.Get(i));
        if (!function)
            throw GOSimpleException(1122001);
        functions.Append(GSharedObject<GOFunction>(function));
    }

    GTable<double> encode;
    const GAObject encodeObject = dict.Get(GName("Encode"));
    if (encodeObject.GetType() == GAObjectImp::kArray)
        GOFunction::ReadNumbers(encodeObject, encode);

    const int32_t count = functions.GetCount() > 0 ? functions[0]->GetOutputCount() : 0;
    GTable<double> range;
    range.Reserve(2 * count);
    for (int32_t j = 0; j < count; ++j) {
        // The pair starts upside down so that the first function's range replaces both ends: [0
        // 0.5] and then [0.2 1] join to [0 1].
        range.Append(2147483647.0);
        range.Append(-2147483648.0);
    }
    for (int32_t i = 0; i < functions.GetCount(); ++i) {
        const GTable<double> sub = functions[i]->GetRange();
        for (int32_t j = 0; j < count && 2 * j + 1 < sub.GetCount(); ++j) {
            range[2 * j] = std::min(range[2 * j], sub[2 * j]);
            range[2 * j + 1] = std::max(range[2 * j + 1], sub[2 * j + 1]);
        }
    }

    // The members are set only after all reading has succeeded, so an exception above leaves the
    // function unloaded.
    mBounds = bounds;
    mFunctions = functions;
    mEncode = encode;
    mComputedRange = range;
    mFirstClosed = firstClosed;
    mLastClosed = lastClosed;
    mClampRange = GetPDFRange();
    mLoaded = true;
}

const GTable<double>& GOFunctionType3::GetSubdomainBounds() const {
    Load();
    return mBounds;
}

const GTable<double>& GOFunctionType3::GetEncode() const {
    Load();
    return mEncode;
}

const GTable<GSharedObject<GOFunction>>& GOFunctionType3::GetFunctions() const {
    Load();
    return mFunctions;
}

int32_t GOFunctionType3::GetOutputCount() const {
    Load();
    return mFunctions.GetCount() > 0 ? mFunctions[0]->GetOutputCount() : 0;
}

int32_t GOFunctionType3::GetRangeSize() const {
    Load();
    return mFunctions.GetCount() > 0 ? mFunctions[0]->GetRangeSize() : 0;
}

GTable<double> GOFunctionType3::GetRange() const {
    Load();
    const GTable<double>* range = GetPDFRange();
    return range ? *range : mComputedRange;
}

bool GOFunctionType3::CanSetOutputCount(int32_t count) const {
    Load();
    for (int32_t i = 0; i < mFunctions.GetCount(); ++i)
        if (!mFunctions[i]->CanSetOutputCount(count))
            return false;
    return true;
}

bool GOFunctionType3::SetOutputCount(int32_t count) {
    // All functions are asked before the first is changed, so a refusal leaves them as they were.
    // They are shared through the factory, so other holders see the new count too.
    if (!CanSetOutputCount(count))
        return false;
    for (int32_t i = 0; i < mFunctions.GetCount(); ++i)
        mFunctions[i]->SetOutputCount(count);
    return true;
}

void GOFunctionType3::Evaluate(const GTable<double>& input, GTable<double>& output) {
    Load();
    const int32_t k = mFunctions.GetCount();
    if (k == 0 || input.GetCount() == 0) {
        output.RemoveAll();
        return;
    }
    const GTable<double>& b = mBounds;
    const double d0 = b[0];
    const double d1 = b[b.GetCount() - 1];
    double x = input[0];
    if (x > d1)
        x = d1;
    if (x < d0)
        x = d0;
    // Encode values a short Encode lacks read as 0.
    auto encodeAt = [this](int32_t index) {
        return index < mEncode.GetCount() ? mEncode[index] : 0.0;
    };
    // With the table [0 0.3 0.6 1] and x 0.3, the search passes entry 1, stops at 0.6 and gives
    // subdomain 1.
    int32_t i = 0;
    double e = 0.0;
    // With Domain [0 1] and Bounds [0], the search would carry x 0 on to function 1, and function
    // 0 would not be reached. This branch keeps that single point for function 0.
    if (mFirstClosed && x == d0) {
        e = encodeAt(0);
    } else {
        // A value equal to a bound belongs to the subdomain above it.
        // A Bounds array of the wrong length never leads outside the bounds table.
        while (i + 1 < k && i + 2 < b.GetCount() && b[i + 1] <= x)
            ++i;
        if (mLastClosed && x == d1) {
            e = encodeAt(2 * i);
        } else {
            // Between 0.3 and 0.6 with the Encode pair [1 0], x 0.45 gives 1 + 0.15 * (0 - 1) /
            // 0.3 = 0.5. A subdomain of zero width skips the division and keeps the pair's first
            // value.
            const double width = b[i + 1] - b[i];
            e = encodeAt(2 * i);
            if (width != 0.0)
                e += (x - b[i]) * (encodeAt(2 * i + 1) - encodeAt(2 * i)) / width;
        }
    }
    // One table kept for every evaluation: a function that reached here is loaded, so it is
    // not inside itself.
    if (mSubInput.GetCount() != 1)
        mSubInput.Resize(1);
    mSubInput[0] = e;
    {
        const DepthGuard depth;
        mFunctions[i]->Evaluate(mSubInput, output);
    }
    // The chosen function decides how many outputs there are; outputs without a Range pair pass
    // unclamped and surplus pairs are ignored.
    const GTable<double>* range = mClampRange;
    const int32_t pairs = range ? range->GetCount() / 2 : 0;
    for (int32_t j = 0; j < output.GetCount() && j < pairs; ++j) {
        if (output[j] > (*range)[2 * j + 1])
            output[j] = (*range)[2 * j + 1];
        else if (output[j] < (*range)[2 * j])
            output[j] = (*range)[2 * j];
    }
}
