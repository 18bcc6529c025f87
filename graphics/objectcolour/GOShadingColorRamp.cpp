/*
 * Reduces the colour functions of an axial or radial shading to a short list of stops, and turns
 * such a list back into a function. The stops lie in three parallel tables, where midpoint i
 * shapes the interval from stop i to stop i + 1. The constructor breaks the function into pieces,
 * turns each into stops, then simplifies and sorts them; ColorAt, AddStop and ToFunction work on
 * the result. The tables must keep equal lengths and ascending positions, so any change to one has
 * to be made to all three.
 */
#include "graphics/objectcolour/GOShadingColorRamp.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GFunction.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOFunctionType2.h"
#include "model/resources/GOFunctionType3.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// Dividing this by log(m) gives the exponent that raises m to one half: m = 0.25 gives 0.5, and
// the square root of 0.25 is 0.5.
const double kLogHalf = std::log(0.5);
constexpr int32_t kDamagedShadingFunction = 1117004;

// Exact comparison, so that merging stops does not change a colour even slightly.
bool SameRampColor(const GTable<double>& a, const GTable<double>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// One part of the function that ToFunction stitches together. The midpoint is a share of the
// segment's length, not a position on the ramp.
struct RampSegment {
    double mStart;
    double mEnd;
    GTable<double> mFrom;
    GTable<double> mTo;
    double mMidpoint;
};

GAArray RampNumbers(const GADoc& doc, const GTable<double>& values) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < values.GetCount(); ++i)
        array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
    return array;
}

GAArray RampPair(const GADoc& doc, double a, double b) {
    GTable<double> pair;
    pair.Append(a);
    pair.Append(b);
    return RampNumbers(doc, pair);
}

// A midpoint below one half would need an exponent below 1, so the mirrored curve is written
// instead: 0.25 becomes c = 0.75 and n about 2.41, with C0 and C1 exchanged. ToFunction must then
// run the input backwards through Encode, by the same test on the midpoint.
GADict MakeExponentialSegment(const GADoc& doc, const RampSegment& segment) {
    const bool reversed = segment.mMidpoint < 0.5;
    const double c = reversed ? 1.0 - segment.mMidpoint : segment.mMidpoint;
    const double n = GComparisonTolerance::IsNearlyEqual(c, 0.5) ? 1.0 : kLogHalf / std::log(c);
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put(GName("FunctionType"), GANumber(doc, 2, GAObjectImp::kCreateDirect));
    dict.Put(GName("Domain"), RampPair(doc, 0, 1));
    dict.Put(GName("N"), GANumber(doc, n, GAObjectImp::kCreateDirect));
    dict.Put(GName("C0"), RampNumbers(doc, reversed ? segment.mTo : segment.mFrom));
    dict.Put(GName("C1"), RampNumbers(doc, reversed ? segment.mFrom : segment.mTo));
    return dict;
}

} // namespace

bool GOShadingColorRamp::sFlatSamples = true;

GOShadingColorRamp::GOShadingColorRamp(GOShadingResource& shading) {
    const int32_t type = shading.GetShadingType();
    GOShadingImp* imp = shading.GetImplementation();
    // Any other shading leaves the ramp without a domain or stops; ColorAt then answers an empty
    // colour and AddStop refuses.
    if ((type != 2 && type != 3) || !imp)
        return;
    mSpace = shading.GetColorSpace();
    // Needed before the functions are evaluated, since with several functions it limits how many
    // of them give a component.
    mComponents = mSpace.IsNull() ? 0 : GOShadingImp::GetComponentCountOf(*mSpace);
    GTable<double> domain;
    imp->GetDomain(domain);
    const double t0 = domain.GetCount() >= 2 ? domain[0] : 0.0;
    const double t1 = domain.GetCount() >= 2 ? domain[1] : 1.0;
    mDomain.Append(t0);
    mDomain.Append(t1);
    const GTable<GSharedObject<GOFunction>>& functions = imp->GetFunctions();
    if (functions.GetCount() == 1) {
        // The shading's parameter is the function's input here, so both ranges are the same. They
        // part ways below a stitching function, whose Encode maps one to the other.
        AddPiece(*functions[0], t0, t1, t0, t1, 0);
    } else if (functions.GetCount() > 1) {
        GTable<GFunction*> all;
        for (int32_t i = 0; i < functions.GetCount(); ++i)
            all.Append(functions[i].Get());
        // Several functions give one component each and share no single curve to read off, so they
        // are sampled together whatever their kinds.
        AddSampled(all, t0, t1, t0, t1, kDenseSamples);
    }
    Simplify();
    if (GetSampleCount() > 0)
        SortByPosition();
}

GOShadingColorRamp::~GOShadingColorRamp() = default;

// Adds the stops for the ramp from tStart to tEnd, where the function's input goes from inStart to
// inEnd. The input may run downwards, as under an Encode of 1 0.
void GOShadingColorRamp::AddPiece(GOFunction& function, double tStart, double tEnd, double inStart,
                                  double inEnd, int32_t depth) {
    const int32_t kind = function.GetFunctionKind();
    if (kind == GOFunction::kExponential) {
        AddExponential(static_cast<GOFunctionType2&>(function), tStart, tEnd, inStart, inEnd);
        return;
    }
    // Beyond the depth limit a stitching function is sampled as a whole like any unknown kind,
    // which bounds the recursion between AddPiece and AddStitching.
    if (kind == GOFunction::kStitching && depth < kMaxStitchingDepth) {
        AddStitching(static_cast<GOFunctionType3&>(function), tStart, tEnd, depth + 1);
        return;
    }
    int32_t count = kDenseSamples;
    if (kind == GOFunction::kSampled) {
        const GTable<int32_t>& size = static_cast<GOFunctionType0&>(function).GetSize();
        // One sample for each entry in the table's first dimension, kept between 1 and
        // kMaxDenseSamples. A count of 1 yields a single stop, at the end of the piece.
        count = size.GetCount() > 0 ? std::min(std::max(size[0], 1), kMaxDenseSamples) : 1;
    }
    const GTable<GFunction*> one = {&function};
    AddSampled(one, tStart, tEnd, inStart, inEnd, count);
}

void GOShadingColorRamp::EvaluateColor(const GTable<GFunction*>& functions, double input,
                                       GTable<double>& color) const {
    color.RemoveAll();
    GTable<double> in;
    in.Append(input);
    if (functions.GetCount() == 1) {
        functions[0]->Evaluate(in, color);
    } else {
        GTable<double> out;
        for (int32_t k = 0; k < mComponents && k < functions.GetCount(); ++k) {
            functions[k]->Evaluate(in, out);
            // A function that answers nothing counts as 0, so that the later components keep their
            // places.
            color.Append(out.GetCount() > 0 ? out[0] : 0.0);
        }
    }
    // A function that answers no number makes the shading a damaged one: no colour is made of it.
    for (int32_t k = 0; k < color.GetCount(); ++k)
        if (!std::isfinite(color[k]))
            throw GOSimpleException(kDamagedShadingFunction);
}

// Must give the same colour as EvaluateColor: spans are fitted to the colours made here, while the
// stops at their ends are evaluated again through AddFunctionSample.
void GOShadingColorRamp::EvaluateColorInto(const GTable<GFunction*>& functions, double input,
                                           GTable<double>& color, GTable<double>& in,
                                           GTable<double>& out) const {
    // EvaluateColor's colour, through the caller's tables (each as empty as a new one).
    color.RemoveAll();
    out.RemoveAll();
    in.RemoveAll();
    in.Append(input);
    if (functions.GetCount() == 1) {
        functions[0]->Evaluate(in, color);
    } else {
        for (int32_t k = 0; k < mComponents && k < functions.GetCount(); ++k) {
            functions[k]->Evaluate(in, out);
            color.Append(out.GetCount() > 0 ? out[0] : 0.0);
        }
    }
    for (int32_t k = 0; k < color.GetCount(); ++k)
        if (!std::isfinite(color[k]))
            throw GOSimpleException(kDamagedShadingFunction);
}

void GOShadingColorRamp::AppendSample(const GTable<double>& color, double t, double midpoint) {
    mColors.Append(color);
    mPositions.Append(t);
    mMidpoints.Append(midpoint);
}

// Fills two of the three tables. The caller has to append the midpoint right after, or the
// midpoints fall out of step with their stops.
void GOShadingColorRamp::AddFunctionSample(const GTable<GFunction*>& functions, double input,
                                           double t) {
    GTable<double> color;
    EvaluateColor(functions, input, color);
    mColors.Append(color);
    mPositions.Append(t);
}

void GOShadingColorRamp::AddExponential(GOFunctionType2& function, double tStart, double tEnd,
                                        double inStart, double inEnd) {
    const GTable<GFunction*> one = {&function};
    const double n = function.GetExponent();
    double midpoint = 0.5;
    // Exponents 1 and 0 need no curve: a straight run between the two evaluated ends will do.
    if (n != 1.0 && n != 0.0) {
        const GTable<double>& domain = function.GetDomain();
        // Just a run over the whole domain, in either direction, is taken as one curve. A part of
        // a power curve has another shape and is sampled, as is a negative exponent.
        const bool whole =
            domain.GetCount() >= 2 && ((inStart == domain[0] && inEnd == domain[1]) ||
                                       (inStart == domain[1] && inEnd == domain[0]));
        if (!whole || !(n > 0.0)) {
            AddSampled(one, tStart, tEnd, inStart, inEnd, kDenseSamples);
            return;
        }
        // The input at which the power reaches one half: exponent 2 gives 0.707. Run backwards,
        // the curve is mirrored and the midpoint becomes 0.293.
        midpoint = std::pow(0.5, 1.0 / n);
        if (inStart > inEnd)
            midpoint = 1.0 - midpoint;
    }
    AddFunctionSample(one, inStart, tStart);
    mMidpoints.Append(midpoint);
    AddFunctionSample(one, inEnd, tEnd);
    // The last stop's midpoint belongs to the interval up to the next piece's first stop; where
    // the pieces adjoin, that interval has no length.
    mMidpoints.Append(0.5);
}

void GOShadingColorRamp::AddStitching(GOFunctionType3& function, double tStart, double tEnd,
                                      int32_t depth) {
    const GTable<double>& bounds = function.GetSubdomainBounds();
    const GTable<double>& encode = function.GetEncode();
    const GTable<GSharedObject<GOFunction>>& parts = function.GetFunctions();
    // Part i runs from bounds[i] to bounds[i + 1], so the bounds must include both ends of the
    // domain. A part lacking its upper bound is passed over.
    for (int32_t i = 0; i < parts.GetCount() && i + 1 < bounds.GetCount(); ++i) {
        const double b0 = bounds[i];
        const double b1 = bounds[i + 1];
        // The comparisons are strict, so a part that touches the range in one point stays in, with
        // lo equal to hi.
        if (b0 > tEnd || tStart > b1)
            continue;
        const double lo = std::max(b0, tStart);
        const double hi = std::min(b1, tEnd);
        const double e0 = 2 * i + 1 < encode.GetCount() ? encode[2 * i] : 0.0;
        const double e1 = 2 * i + 1 < encode.GetCount() ? encode[2 * i + 1] : 1.0;
        double inLo = std::min(e0, e1);
        double inHi = std::max(e0, e1);
        // Maps the clipped ends through Encode. For bounds 0 to 0.5 and Encode 0 1, a lo of 0.25
        // becomes the input 0.5. A part without width skips this, as b1 - b0 would divide by zero.
        if (lo != hi && b1 != b0) {
            inLo = e0 + (lo - b0) * (e1 - e0) / (b1 - b0);
            inHi = e0 + (hi - b0) * (e1 - e0) / (b1 - b0);
        }
        AddPiece(*parts[i], lo, hi, inLo, inHi, depth);
    }
}

// Too many values raise an error instead of being cut short, with the same code as a function that
// answers no number.
void GOShadingColorRamp::CheckDenseValues(int64_t values) {
    if (values > kMaxDenseValues)
        throw GOSimpleException(kDamagedShadingFunction);
}

void GOShadingColorRamp::SetFlatSamples(bool on) {
    sFlatSamples = on;
}

// Evaluates count evenly spaced samples, then covers them from left to right with the longest
// spans that one midpoint curve can follow. A stop is kept where each span starts, and one at the
// very end.
void GOShadingColorRamp::AddSampled(const GTable<GFunction*>& functions, double tStart, double tEnd,
                                    double inStart, double inEnd, int32_t count) {
    if (count < 1)
        return;
    if (!sFlatSamples) {
        AddSampledAsTables(functions, tStart, tEnd, inStart, inEnd, count);
        return;
    }
    // The dense samples side by side: their colours one after the other in one array (a
    // colour's components from offsets[j] to offsets[j + 1]), evaluated through tables kept
    // for all of them rather than a table made for each.
    FlatSamples samples;
    samples.positions.reserve(size_t(count));
    samples.offsets.reserve(size_t(count) + 1);
    samples.offsets.push_back(0);
    std::vector<double> inputs;
    inputs.reserve(size_t(count));
    GTable<double> in;
    GTable<double> out;
    GTable<double> color;
    for (int32_t j = 0; j < count; ++j) {
        const bool last = j == count - 1;
        const double f = count > 1 ? double(j) / (count - 1) : 1.0;
        // The last sample takes the ends as given. A rounded position just short of the domain's
        // end would make Simplify add another stop there.
        const double input = last ? inEnd : inStart + (inEnd - inStart) * f;
        const double t = last ? tEnd : tStart + (tEnd - tStart) * f;
        EvaluateColorInto(functions, input, color, in, out);
        // The first colour foretells the total, so an oversized request fails before the other
        // samples are evaluated. The check after it catches later colours with more components.
        if (j == 0)
            CheckDenseValues(int64_t(count) * color.GetCount());
        CheckDenseValues(int64_t(samples.values.size()) + color.GetCount());
        samples.positions.push_back(t);
        inputs.push_back(input);
        samples.values.insert(samples.values.end(), color.GetElements(),
                              color.GetElements() + color.GetCount());
        samples.offsets.push_back(int32_t(samples.values.size()));
    }
    if (count >= 2) {
        int32_t s = 0;
        while (s < count - 1) {
            double m = 0.5;
            int32_t accepted = s;
            double acceptedMidpoint = 0.5;
            // Strides of ten find the rough length and single steps the rest. If 37 is the last
            // fitting end from 0, the ends tried are 10, 20, 30, 40 and then 31 to 38.
            for (int32_t e = s + 10; FitFlatSpanMidpoint(samples, s, e, m); e += 10) {
                accepted = e;
                // A refused fit may have written to m as well, so the midpoint of the last
                // accepted span is held apart.
                acceptedMidpoint = m;
            }
            for (int32_t e = accepted + 1; FitFlatSpanMidpoint(samples, s, e, m); ++e) {
                accepted = e;
                acceptedMidpoint = m;
            }
            if (accepted == s)
                break;
            // Stores the span's start alone. Its end becomes the start of the next span, or the
            // closing stop after the loop.
            AddFunctionSample(functions, inputs[size_t(s)], samples.positions[size_t(s)]);
            mMidpoints.Append(acceptedMidpoint);
            s = accepted;
        }
    }
    AddFunctionSample(functions, inputs[size_t(count - 1)], samples.positions[size_t(count - 1)]);
    mMidpoints.Append(0.5);
}

// The same walk as AddSampled with a table for each colour, taken when flat samples are switched
// off. Both must lead to the same stops, so a change to the spacing or the strides belongs in
// both.
void GOShadingColorRamp::AddSampledAsTables(const GTable<GFunction*>& functions, double tStart,
                                            double tEnd, double inStart, double inEnd,
                                            int32_t count) {
    GTable<double> positions;
    GTable<double> inputs;
    GTable<GTable<double>> colors;
    int64_t held = 0;
    for (int32_t j = 0; j < count; ++j) {
        const bool last = j == count - 1;
        const double f = count > 1 ? double(j) / (count - 1) : 1.0;
        const double input = last ? inEnd : inStart + (inEnd - inStart) * f;
        const double t = last ? tEnd : tStart + (tEnd - tStart) * f;
        GTable<double> color;
        EvaluateColor(functions, input, color);
        if (j == 0)
            CheckDenseValues(int64_t(count) * color.GetCount());
        held += color.GetCount();
        CheckDenseValues(held);
        positions.Append(t);
        inputs.Append(input);
        colors.Append(color);
    }
    if (count >= 2) {
        int32_t s = 0;
        while (s < count - 1) {
            double m = 0.5;
            int32_t accepted = s;
            double acceptedMidpoint = 0.5;
            for (int32_t e = s + 10; FitSpanMidpoint(positions, colors, s, e, m); e += 10) {
                accepted = e;
                acceptedMidpoint = m;
            }
            for (int32_t e = accepted + 1; FitSpanMidpoint(positions, colors, s, e, m); ++e) {
                accepted = e;
                acceptedMidpoint = m;
            }
            if (accepted == s)
                break;
            AddFunctionSample(functions, inputs[s], positions[s]);
            mMidpoints.Append(acceptedMidpoint);
            s = accepted;
        }
    }
    AddFunctionSample(functions, inputs[count - 1], positions[count - 1]);
    mMidpoints.Append(0.5);
}

// Not symmetric when the lengths differ: components missing from b count as 0, and those missing
// from a are ignored. For a = (1, 0.5) and b = (0.25) the sum is 0.75 + 0.5 = 1.25.
double GOShadingColorRamp::ColorDistanceL1(const GTable<double>& a, const GTable<double>& b) {
    double sum = 0.0;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        sum += std::fabs(a[i] - (i < b.GetCount() ? b[i] : 0.0));
    return sum;
}

// Decides whether the samples from s to e follow one curve between their end colours, and finds
// its midpoint: look for the sample halfway in colour, derive the exponent from its place, then
// test every sample against the curve.
bool GOShadingColorRamp::FitSpanMidpoint(const GTable<double>& positions,
                                         const GTable<GTable<double>>& colors, int32_t s, int32_t e,
                                         double& m) {
    // An end past the last sample is an ordinary refusal; it is what stops the caller's stretching
    // loops.
    if (e >= colors.GetCount())
        return false;
    // Short spans pass untested as straight runs. The single steps of the caller therefore succeed
    // at least once, and each span moves forward.
    if (e - s < 6) {
        m = 0.5;
        return true;
    }
    const GTable<double>& vs = colors[s];
    const GTable<double>& ve = colors[e];
    double largest = 0.0;
    for (int32_t c = 0; c < vs.GetCount() && c < ve.GetCount(); ++c)
        largest = std::max(largest, std::fabs(ve[c] - vs[c]));
    // With end colours this close there is no change worth searching for a halfway point.
    if (vs.GetCount() == 0 || largest < 0.005) {
        m = 0.5;
        return true;
    }
    // Halves the range towards the sample equally far in colour from both ends. For values rising
    // as a square from sample 0 to 10, it tries 5, 7 and 8 and stops there, giving m = 0.8.
    int32_t lo = s;
    int32_t hi = e;
    int32_t k = s;
    do {
        k = (lo + hi) / 2;
        const double a = ColorDistanceL1(colors[s], colors[k]);
        const double b = ColorDistanceL1(colors[k], colors[e]);
        if (std::fabs(a - b) <= 1e-5)
            break;
        if (b <= a)
            hi = k;
        else
            lo = k;
    } while (hi - lo >= 2);
    // The loop halves ranges of at least two steps, so k lies strictly between s and e and m
    // strictly between 0 and 1.
    m = double(k - s) / double(e - s);
    const double exponent = kLogHalf / std::log(m);
    if (!std::isfinite(exponent))
        return false;
    const double span = positions[e] - positions[s];
    for (int32_t i = s; i <= e; ++i) {
        // When all positions coincide u stays 0, and the samples must then match the starting
        // colour.
        const double u = span != 0.0 ? (positions[i] - positions[s]) / span : 0.0;
        const double w = std::pow(u, exponent);
        const GTable<double>& vi = colors[i];
        // Written as a negated comparison so that a NaN refuses the fit too.
        for (int32_t c = 0; c < vs.GetCount() && c < ve.GetCount() && c < vi.GetCount(); ++c)
            if (!(std::fabs((ve[c] - vs[c]) * w + vs[c] - vi[c]) <= 0.0075))
                return false;
    }
    return true;
}

double GOShadingColorRamp::FlatDistanceL1(const FlatSamples& samples, int32_t a, int32_t b) {
    const double* va = samples.values.data() + samples.offsets[size_t(a)];
    const double* vb = samples.values.data() + samples.offsets[size_t(b)];
    const int32_t na = samples.Count(a);
    const int32_t nb = samples.Count(b);
    double sum = 0.0;
    for (int32_t i = 0; i < na; ++i)
        sum += std::fabs(va[i] - (i < nb ? vb[i] : 0.0));
    return sum;
}

// The limits 0.005, 1e-5 and 0.0075 appear in both versions and must be changed together, or the
// stops would depend on the sampling switch.
bool GOShadingColorRamp::FitFlatSpanMidpoint(const FlatSamples& samples, int32_t s, int32_t e,
                                             double& m) {
    // FitSpanMidpoint's steps, sum for sum, over the samples side by side.
    if (e >= int32_t(samples.positions.size()))
        return false;
    if (e - s < 6) {
        m = 0.5;
        return true;
    }
    const double* vs = samples.values.data() + samples.offsets[size_t(s)];
    const double* ve = samples.values.data() + samples.offsets[size_t(e)];
    const int32_t ns = samples.Count(s);
    const int32_t ne = samples.Count(e);
    const int32_t common = std::min(ns, ne);
    double largest = 0.0;
    for (int32_t c = 0; c < common; ++c)
        largest = std::max(largest, std::fabs(ve[c] - vs[c]));
    if (ns == 0 || largest < 0.005) {
        m = 0.5;
        return true;
    }
    int32_t lo = s;
    int32_t hi = e;
    int32_t k = s;
    do {
        k = (lo + hi) / 2;
        const double a = FlatDistanceL1(samples, s, k);
        const double b = FlatDistanceL1(samples, k, e);
        if (std::fabs(a - b) <= 1e-5)
            break;
        if (b <= a)
            hi = k;
        else
            lo = k;
    } while (hi - lo >= 2);
    m = double(k - s) / double(e - s);
    const double exponent = kLogHalf / std::log(m);
    if (!std::isfinite(exponent))
        return false;
    const double* positions = samples.positions.data();
    const double span = positions[e] - positions[s];
    for (int32_t i = s; i <= e; ++i) {
        const double u = span != 0.0 ? (positions[i] - positions[s]) / span : 0.0;
        const double w = std::pow(u, exponent);
        const double* vi = samples.values.data() + samples.offsets[size_t(i)];
        // Compares just the components that both end colours and this sample have.
        const int32_t n = std::min(common, samples.Count(i));
        for (int32_t c = 0; c < n; ++c)
            if (!(std::fabs((ve[c] - vs[c]) * w + vs[c] - vi[c]) <= 0.0075))
                return false;
    }
    return true;
}

// Outside the domain, or without stops, the answer is a GOColorSpec without a colour, not null.
// Between the domain's ends and the outer stops the nearest stop's colour holds.
std::unique_ptr<GOColorSpec> GOShadingColorRamp::ColorAt(double t) const {
    auto empty = std::make_unique<GOColorSpec>();
    if (mDomain.GetCount() < 2 || GetSampleCount() == 0 || t < mDomain[0] || t > mDomain[1])
        return empty;
    const int32_t n = GetSampleCount();
    auto make = [this](const GTable<double>& components) {
        return std::make_unique<GOColorSpec>(mSpace.Get(),
                                             std::make_unique<GOColorNValue>(components));
    };
    if (t < mPositions[0] || mDomain[0] == mDomain[1])
        return make(mColors[0]);
    if (t > mPositions[n - 1])
        return make(mColors[n - 1]);
    for (int32_t d = 0; d + 1 < n; ++d) {
        const double td = mPositions[d];
        const double te = mPositions[d + 1];
        if (!(td <= t && t <= te))
            continue;
        // Guards the division below when two stops share a position. For stops at 0, 0.5, 0.5 and
        // 1, a t of 0.5 is met in the first interval and gets the second stop's colour, the one
        // before the jump.
        if (t == td || td == te)
            return make(mColors[d]);
        if (t == te)
            return make(mColors[d + 1]);
        const double u = (t - td) / (te - td);
        const double m = mMidpoints[d];
        const GTable<double>& a = mColors[d];
        const GTable<double>& b = mColors[d + 1];
        GTable<double> value;
        for (int32_t c = 0; c < a.GetCount(); ++c) {
            const double bc = c < b.GetCount() ? b[c] : 0.0;
            // The weight is one half exactly at the midpoint. Below 0.5 the curve is mirrored,
            // measured back from the end stop, which is the shape MakeExponentialSegment writes
            // for the same midpoint.
            if (m > 0.5) {
                const double w = std::pow(u, kLogHalf / std::log(m));
                value.Append(a[c] + (bc - a[c]) * w);
            } else if (m < 0.5) {
                const double w = std::pow(1.0 - u, kLogHalf / std::log(1.0 - m));
                value.Append(bc + (a[c] - bc) * w);
            } else {
                value.Append((1.0 - u) * a[c] + u * bc);
            }
        }
        return make(value);
    }
    // Reached when no interval holds t: with a single stop lying at t, or with a NaN, for which
    // every comparison above fails.
    return make(mColors[n - 1]);
}

// Turns the share into a position: stops at 2 and 4 with midpoint 0.25 give 0.75 * 2 + 0.25 * 4 =
// 2.5. The last stop starts no interval, so its index raises.
double GOShadingColorRamp::MidpointPosition(int32_t interval) const {
    if (interval < 0 || interval + 1 >= GetSampleCount())
        throw std::out_of_range("ramp interval");
    const double m = mMidpoints[interval];
    return (1.0 - m) * mPositions[interval] + m * mPositions[interval + 1];
}

bool GOShadingColorRamp::AddStop(double t, const GOColorSpec& color) {
    if (mDomain.GetCount() < 2 || t < mDomain[0] || t > mDomain[1])
        return false;
    GTable<double> components;
    // The components are taken as they stand, without conversion, so the colour has to be in the
    // ramp's own space. A colour without a space or value stands for the ramp's present colour at
    // t.
    if (color.HasColorSpace() && color.GetValue()) {
        color.GetValue()->GetComponents(components);
    } else {
        if (GetSampleCount() == 0)
            return false;
        const std::unique_ptr<GOColorSpec> own = ColorAt(t);
        if (own->GetValue())
            own->GetValue()->GetComponents(components);
    }
    // Appended last and then sorted, so the new stop comes after any others at the same position.
    AppendSample(components, t, 0.5);
    SortByPosition();
    return true;
}

void GOShadingColorRamp::Simplify() {
    for (int32_t i = 0; i + 1 < GetSampleCount();) {
        // Drops the first of the pair, whose midpoint shaped an interval without length; the
        // second keeps the midpoint of the interval that follows. The index stays, to compare the
        // next neighbour as well.
        if (mPositions[i] == mPositions[i + 1] && SameRampColor(mColors[i], mColors[i + 1]))
            RemoveSample(i);
        else
            ++i;
    }
    if (mDomain.GetCount() == 2 && GetSampleCount() > 0) {
        if (mDomain[0] < mPositions[0]) {
            // Copied first, because inserting changes the very table the colour is read from.
            const GTable<double> first = mColors[0];
            InsertSample(0, first, mDomain[0], 0.5);
        }
        if (mDomain[1] > mPositions[GetSampleCount() - 1]) {
            const GTable<double> last = mColors[GetSampleCount() - 1];
            AppendSample(last, mDomain[1], 0.5);
        }
    }
    // The middle one of three equal colours adds nothing. The joined interval is constant, so its
    // midpoint goes back to 0.5.
    for (int32_t i = 1; i + 1 < GetSampleCount();) {
        if (SameRampColor(mColors[i - 1], mColors[i]) &&
            SameRampColor(mColors[i], mColors[i + 1])) {
            RemoveSample(i);
            mMidpoints[i - 1] = 0.5;
        } else {
            ++i;
        }
    }
    // An outer stop that repeats its neighbour can go, since ColorAt and ToFunction extend the
    // outer colours to the domain's ends. Two stops stay in any case, as ToFunction needs them: a
    // ramp of one colour keeps its pair.
    while (GetSampleCount() > 2 && SameRampColor(mColors[0], mColors[1]))
        RemoveSample(0);
    while (GetSampleCount() > 2 &&
           SameRampColor(mColors[GetSampleCount() - 1], mColors[GetSampleCount() - 2]))
        RemoveSample(GetSampleCount() - 1);
}

// Exchanges neighbours, colour and midpoint included, when strictly out of order. Stops at one
// position thus keep their order, which decides the colour on each side of a jump.
void GOShadingColorRamp::SortByPosition() {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int32_t j = 1; j < GetSampleCount(); ++j) {
            if (mPositions[j - 1] > mPositions[j]) {
                std::swap(mPositions[j - 1], mPositions[j]);
                std::swap(mMidpoints[j - 1], mMidpoints[j]);
                GTable<double> held = mColors[j - 1];
                mColors[j - 1] = mColors[j];
                mColors[j] = held;
                swapped = true;
            }
        }
    }
}

void GOShadingColorRamp::InsertSample(int32_t index, const GTable<double>& color, double t,
                                      double midpoint) {
    mColors.InsertAt(index, color);
    mPositions.InsertAt(index, t);
    mMidpoints.InsertAt(index, midpoint);
}

void GOShadingColorRamp::RemoveSample(int32_t index) {
    mColors.RemoveAt(index);
    mPositions.RemoveAt(index);
    mMidpoints.RemoveAt(index);
}

// Builds a stitching function with one exponential part for each interval, or answers null when
// there are fewer than two stops, no domain, or tables of unequal length.
GOFunction* GOShadingColorRamp::ToFunction(const GADoc& doc) const {
    const int32_t n = GetSampleCount();
    if (mMidpoints.GetCount() != n || n <= 1 || mDomain.GetCount() != 2)
        return nullptr;
    std::vector<RampSegment> segments;
    // Simplify may have dropped the outer stops, so constant segments fill the domain before the
    // first stop and after the last.
    if (mDomain[0] < mPositions[0])
        segments.push_back({mDomain[0], mPositions[0], mColors[0], mColors[0], 0.5});
    for (int32_t k = 1; k < n; ++k)
        if (mPositions[k - 1] <= mPositions[k])
            segments.push_back(
                {mPositions[k - 1], mPositions[k], mColors[k - 1], mColors[k], mMidpoints[k - 1]});
    if (mPositions[n - 1] < mDomain[1])
        segments.push_back({mPositions[n - 1], mDomain[1], mColors[n - 1], mColors[n - 1], 0.5});
    if (segments.empty())
        return nullptr;
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put(GName("FunctionType"), GANumber(doc, 3, GAObjectImp::kCreateDirect));
    dict.Put(GName("Domain"), RampPair(doc, segments.front().mStart, segments.back().mEnd));
    const GAArray functions(doc, GAObjectImp::kCreateDirect);
    const GAArray bounds(doc, GAObjectImp::kCreateDirect);
    const GAArray encode(doc, GAObjectImp::kCreateDirect);
    for (size_t i = 0; i < segments.size(); ++i) {
        functions.Append(MakeExponentialSegment(doc, segments[i]));
        // Bounds holds the inner borders alone, one fewer than the parts: segments 0 to 0.3 and
        // 0.3 to 1 give the single bound 0.3.
        if (i + 1 < segments.size())
            bounds.Append(GANumber(doc, segments[i].mEnd, GAObjectImp::kCreateDirect));
        // Must match the test in MakeExponentialSegment. Its colours are exchanged there, so the
        // input has to run from 1 to 0 for the segment still to start at mFrom.
        const bool reversed = segments[i].mMidpoint < 0.5;
        encode.Append(GANumber(doc, reversed ? 1 : 0, GAObjectImp::kCreateDirect));
        encode.Append(GANumber(doc, reversed ? 0 : 1, GAObjectImp::kCreateDirect));
    }
    dict.Put(GName("Functions"), functions);
    dict.Put(GName("Bounds"), bounds);
    dict.Put(GName("Encode"), encode);
    return GOObjectFactory::Instance()->GetFunction(dict);
}

// The holder is emptied first: a shading of another type leaves kind 0 and no ramp, and an error
// raised while building leaves no earlier ramp behind.
void MakeShadingColorRamp(GOShadingColorRampHolder& out, GOShadingResource& shading) {
    out.mKind = 0;
    out.mRamp.reset();
    const int32_t type = shading.GetShadingType();
    if (type != 2 && type != 3)
        return;
    out.mKind = type;
    out.mRamp = std::make_unique<GOShadingColorRamp>(shading);
}
