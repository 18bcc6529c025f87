/*
 * Evaluates y = C0 + x^N (C1 - C0) from coefficients that are read once from the dictionary. The
 * accessors, Evaluate and SetOutputCount call Load first, which fills the mutable members together
 * and sets mLoaded last. C1 decides the number of outputs, and C0 values that are missing count as
 * 0. SetOutputCount changes the loaded tables, the dictionary and the computed range together so
 * that they stay in step.
 */
#include "model/resources/GOFunctionType2.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>
#include <cmath>

namespace {

// The array's numbers, or the one value when the entry is no array.
void ReadValues(const GADict& dict, const char* key, double fallback, GTable<double>& out) {
    // A missing C0 becomes [0] and a missing C1 becomes [1], so a function with neither has one
    // output, y = x^N.
    const GAObject value = dict.Get(GName(key));
    if (value.GetType() == GAObjectImp::kArray)
        GOFunction::ReadNumbers(value, out);
    else
        out.Append(fallback);
}

} // namespace

GOFunctionType2::GOFunctionType2(const GAObject& object) : GOFunction(object) {}

GOFunctionType2::~GOFunctionType2() = default;

void GOFunctionType2::Load() const {
    if (mLoaded)
        return;
    GADict dict;
    if (!GetDict(dict))
        dict = GADict(GetPDFObject());
    const double exponent = dict.GetNumber(GName("N")).GetReal();
    GTable<double> c0;
    GTable<double> c1;
    ReadValues(dict, "C0", 0.0, c0);
    ReadValues(dict, "C1", 1.0, c1);
    GTable<double> range;
    // The values are passed as arguments because the members are not set yet. Calling GetC0 or
    // GetExponent here would enter Load again, as mLoaded is still false.
    ComputeRange(exponent, c0, c1, range);
    mExponent = exponent;
    mC0 = std::move(c0);
    mC1 = std::move(c1);
    mComputedRange = std::move(range);
    // Points into the table owned by the base, which is not replaced once read, so the pointer
    // holds for the life of this function.
    mClampRange = GetPDFRange();
    mLoaded = true;
}

void GOFunctionType2::ComputeRange(double exponent, const GTable<double>& c0,
                                   const GTable<double>& c1, GTable<double>& range) const {
    const GTable<double>& domain = GetDomain();
    const int32_t count = c1.GetCount();
    range.RemoveAll();
    range.Reserve(2 * count);
    // A short Domain or a C0 shorter than C1 reads as 0 where the values are missing.
    const double d0 = domain.GetCount() > 0 ? domain[0] : 0.0;
    const double d1 = domain.GetCount() > 1 ? domain[1] : d0;
    const double p0 = std::pow(d0, exponent);
    const double p1 = std::pow(d1, exponent);
    for (int32_t j = 0; j < count; ++j) {
        const double low = j < c0.GetCount() ? c0[j] : 0.0;
        const double a = low + p0 * (c1[j] - low);
        const double b = low + p1 * (c1[j] - low);
        // C1 may lie below C0, so the ends are sorted: C0 1, C1 0.25, N 1 over the domain [0 1]
        // give 1 and 0.25, stored as [0.25 1].
        range.Append(std::min(a, b));
        range.Append(std::max(a, b));
    }
}

const GTable<double>& GOFunctionType2::GetC0() const {
    Load();
    return mC0;
}

const GTable<double>& GOFunctionType2::GetC1() const {
    Load();
    return mC1;
}

double GOFunctionType2::GetExponent() const {
    Load();
    return mExponent;
}

// The base counts outputs from the PDF Range, which is optional here, so the count is taken from
// C1 instead.
int32_t GOFunctionType2::GetOutputCount() const {
    Load();
    return mC1.GetCount();
}

int32_t GOFunctionType2::GetRangeSize() const {
    Load();
    return 2 * mC1.GetCount();
}

GTable<double> GOFunctionType2::GetRange() const {
    Load();
    const GTable<double>* range = GetPDFRange();
    return range ? *range : mComputedRange;
}

void GOFunctionType2::Evaluate(const GTable<double>& input, GTable<double>& output) {
    Load();
    if (input.GetCount() != 1) {
        output.RemoveAll();
        return;
    }
    const GTable<double>& domain = GetDomain();
    // The input is copied before output is resized or written and is not read again, so one table
    // may serve as both.
    double x = input[0];
    if (domain.GetCount() >= 2) {
        x = std::max(x, domain[0]);
        x = std::min(x, domain[1]);
    }
    // The common exponents without the library's power, which gives the same values.
    const double d = mExponent == 1.0 ? x : mExponent == 2.0 ? x * x : std::pow(x, mExponent);
    const GTable<double>* range = mClampRange;
    const int32_t pairs = range ? range->GetCount() / 2 : 0;
    const int32_t count = mC1.GetCount();
    const int32_t known = std::min(count, mC0.GetCount());
    // Sized once: a caller that evaluates again with the same table allocates nothing.
    if (output.GetCount() != count)
        output.Resize(count);
    double* out = output.GetElements();
    for (int32_t j = 0; j < count; ++j) {
        const double low = j < known ? mC0[j] : 0.0;
        // With C0 1, C1 0.25, N 2 and x 0.5, d is 0.25 and y is 1 + 0.25 * (0.25 - 1) = 0.8125.
        double y = low + d * (mC1[j] - low);
        if (j < pairs) {
            y = std::max(y, (*range)[2 * j]);
            y = std::min(y, (*range)[2 * j + 1]);
        }
        out[j] = y;
    }
}

bool GOFunctionType2::SetOutputCount(int32_t count) {
    if (!CanSetOutputCount(count))
        return false;
    // Must come before the resizing: on a function not yet loaded the tables are empty, and
    // padding them would write zeros over the dictionary's coefficients.
    Load();
    mC0.Resize(count);
    mC1.Resize(count);
    WriteNumberArray(GName("C0"), mC0);
    WriteNumberArray(GName("C1"), mC1);
    // The computed range follows, so that the range keeps one pair per output.
    ComputeRange(mExponent, mC0, mC1, mComputedRange);
    return true;
}

// Changes the dictionary alone. The loaded tables are not read again, so a caller that wants
// evaluations to follow must update them too, as SetOutputCount does.
void GOFunctionType2::WriteNumberArray(const GName& key, const GTable<double>& values) {
    GADict dict;
    if (!GetDict(dict))
        dict = GADict(GetPDFObject());
    const GADoc doc = GetPDFObject().GetDoc();
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < values.GetCount(); ++i)
        array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
    dict.Put(key, array);
}
