/*
 * Reads a function's dictionary entries on demand, keeps the parsed tables and tells which outputs
 * can leave a neutral value. Domain and Range pass through GetDictOf and ReadNumbers into tables
 * that are filled once and not replaced, so references handed out last as long as the function.
 * FindVaryingOutputs branches by kind: samples decide for sampled functions, C0, C1 and N for
 * exponential ones, and the parts for stitching ones. One flags table travels through the whole
 * walk and flags are only set, so the findings of several parts add up.
 */
#include "model/resources/GOFunction.h"

#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOFunctionType2.h"
#include "model/resources/GOFunctionType3.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>

GOFunction::GOFunction(const GAObject& object) : mObject(object) {}

GOFunction::~GOFunction() = default;

// A stream answers with its own dictionary, so callers read entries the same way for both forms.
// On false, dict is left untouched.
bool GOFunction::GetDictOf(const GAObject& object, GADict& dict) {
    switch (object.GetType()) {
    case GAObjectImp::kDict:
        dict = GADict(object);
        return true;
    case GAObjectImp::kStream:
        dict = GAStream(object).GetDict();
        return true;
    default:
        return false;
    }
}

// Numbers are appended without clearing the table, which lets GOFunctionType3 put the domain start
// in front of its bounds. An exception partway leaves the numbers read so far in out, so callers
// that keep the result read into a local table first.
void GOFunction::ReadNumbers(const GAObject& object, GTable<double>& out) {
    const GAArray array(object);
    const int32_t count = array.GetCount();
    out.Reserve(count);
    for (int32_t i = 0; i < count; ++i)
        out.Append(array.GetNumber(i).GetReal());
}

const GTable<double>& GOFunction::GetDomain() const {
    if (mDomain)
        return *mDomain;
    // Read into a table of its own first: a failure must not leave a half-read domain behind.
    auto domain = std::make_unique<GTable<double>>();
    GADict dict;
    if (GetDict(dict))
        ReadNumbers(dict.Get(GName("Domain")), *domain);
    mDomain = std::move(domain);
    return *mDomain;
}

const GTable<double>* GOFunction::GetPDFRange() const {
    if (mPDFRange)
        return mPDFRange.get();
    GADict dict;
    // Absence is not remembered: each call looks again until a Range is found, and from then on
    // the same table is returned.
    if (!GetDict(dict) || !dict.HasKey(GName("Range")))
        return nullptr;
    auto range = std::make_unique<GTable<double>>();
    ReadNumbers(dict.Get(GName("Range")), *range);
    mPDFRange = std::move(range);
    return mPDFRange.get();
}

GTable<double> GOFunction::GetRange() const {
    const GTable<double>* range = GetPDFRange();
    return range ? *range : GTable<double>();
}

GOFunction* GOFunction::Clone(GOCloneStrategy& strategy) {
    GAObject object = mObject;
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        object.Clone(*lowLevel, strategy.GetTargetDoc());
    return GOObjectFactory::Instance()->GetFunction(object);
}

namespace {

// Whether the range pair of output i is exactly [neutral neutral].
bool RangeFixesOutputAt(const GTable<double>* range, int32_t i, double neutral) {
    // Output 2 needs entries 4 and 5, so a Range of five numbers says nothing about it.
    return range && 2 * i + 1 < range->GetCount() && (*range)[2 * i] == neutral &&
           (*range)[2 * i + 1] == neutral;
}

void MarkAllOutputsVarying(GTable<bool>& flags) {
    for (int32_t i = 0; i < flags.GetCount(); ++i)
        flags[i] = true;
}

bool AllOutputsVarying(const GTable<bool>& flags) {
    for (int32_t i = 0; i < flags.GetCount(); ++i)
        if (!flags[i])
            return false;
    return true;
}

} // namespace

void GOFunction::FindVaryingOutputs(double neutral, GTable<bool>& flags) {
    FindVaryingOutputsAt(neutral, flags, 0);
}

void GOFunction::FindVaryingOutputsAt(double neutral, GTable<bool>& flags, int32_t depth) {
    // The kind is checked against the class as well, because the helpers need that class's own
    // data. Calculator and identity functions are not analysed and count as varying.
    switch (GetFunctionKind()) {
    case kSampled:
        if (dynamic_cast<GOFunctionType0*>(this))
            FindVaryingSampledOutputs(neutral, flags);
        else
            MarkAllOutputsVarying(flags);
        return;
    case kExponential:
        if (dynamic_cast<GOFunctionType2*>(this))
            FindVaryingExponentialOutputs(neutral, flags);
        else
            MarkAllOutputsVarying(flags);
        return;
    case kStitching: {
        const auto* stitching = dynamic_cast<GOFunctionType3*>(this);
        // Stitching functions can hold one another: beyond the nesting a load allows, nothing
        // is told and everything counts as varying.
        if (!stitching || stitching->GetFunctions().GetCount() == 0 ||
            depth >= GOFunctionType3::kMaxNesting) {
            MarkAllOutputsVarying(flags);
            return;
        }
        const GTable<GSharedObject<GOFunction>>& functions = stitching->GetFunctions();
        // One part that flags an output is enough to make it varying. The walk stops once all
        // flags are set, since further parts could add nothing.
        for (int32_t i = 0; i < functions.GetCount() && !AllOutputsVarying(flags); ++i)
            functions[i]->FindVaryingOutputsAt(neutral, flags, depth + 1);
        return;
    }
    default:
        MarkAllOutputsVarying(flags);
        return;
    }
}

void GOFunction::FindVaryingSampledOutputs(double neutral, GTable<bool>& flags) {
    auto* sampled = dynamic_cast<GOFunctionType0*>(this);
    if (!sampled) {
        MarkAllOutputsVarying(flags);
        return;
    }
    const GTable<double>* range = GetPDFRange();
    GTable<double> zeros;
    for (int32_t i = 0; i < GetInputCount(); ++i)
        zeros.Append(0.0);
    GTable<double> atZero;
    bool evaluated = false;
    const int32_t outputs = GetOutputCount();
    for (int32_t j = 0; j < flags.GetCount(); ++j) {
        if (flags[j] || RangeFixesOutputAt(range, j, neutral))
            continue;
        // The function is evaluated at most once, and not at all when each output is already
        // flagged or pinned by its range.
        if (!evaluated) {
            sampled->Evaluate(zeros, atZero);
            evaluated = true;
        }
        // An output the function does not give cannot be told.
        if (j >= atZero.GetCount() || j >= outputs || atZero[j] != neutral) {
            flags[j] = true;
            continue;
        }
        const GTable<double>& samples = sampled->GetSamples();
        // Samples are interleaved by output: with three outputs, entries 4, 7, 10 and so on are
        // compared with entry 1 for output 1. If they are all equal, the value at the zero input
        // stands for the whole grid. The test of j against outputs above also keeps this step from
        // being 0.
        for (int32_t k = j + outputs; k < samples.GetCount(); k += outputs) {
            if (samples[k] != samples[j]) {
                flags[j] = true;
                break;
            }
        }
    }
}

void GOFunction::FindVaryingExponentialOutputs(double neutral, GTable<bool>& flags) {
    const auto* exponential = static_cast<GOFunctionType2*>(this);
    const GTable<double>& c0 = exponential->GetC0();
    const GTable<double>& c1 = exponential->GetC1();
    const double n = exponential->GetExponent();
    const GTable<double>* range = GetPDFRange();
    for (int32_t i = 0; i < flags.GetCount(); ++i) {
        if (flags[i] || RangeFixesOutputAt(range, i, neutral))
            continue;
        if (i >= c0.GetCount() || i >= c1.GetCount()) {
            flags[i] = true;
            continue;
        }
        if (n != 0 && c0[i] != c1[i]) {
            flags[i] = true;
            continue;
        }
        // x^0 is 1, so with N 0 the formula gives C1; otherwise C0 equals C1 here. Clamping comes
        // before the comparison: C0 and C1 of 1.2 with Range [0 1] yield 1, which does not vary
        // from a neutral 1.
        double constant = (n != 0 || c0[i] == c1[i]) ? c0[i] : c1[i];
        if (range && 2 * i + 1 < range->GetCount())
            constant = std::min(std::max(constant, (*range)[2 * i]), (*range)[2 * i + 1]);
        if (constant != neutral)
            flags[i] = true;
    }
}
