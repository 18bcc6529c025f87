#include "graphics/render/GprShadingColorCache.h"

#include "core/platform/GProcessorFeatures.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprColorConversion.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprRasterRow.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType2.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

GprShadingColorCache::GprShadingColorCache(GOColorSpaceResource* space,
                                           const GprPaintAttributes& attributes,
                                           const GprColorContext& context)
    : mSpace(space), mAttributes(attributes),
      mContext(nullptr, false, context.GetProcessSpace(), context.GetInkChannelMap(), &context),
      mKeyCount(-1), mRunsMode(-1), mSpaceComponents(0), mConversions(0),
      mTable(std::make_shared<GprShadingDomainTables::Table>()) {}

GprShadingColorCache::~GprShadingColorCache() = default;

void GprShadingColorCache::Restart() {
    // A pass given up for the colours of one paint is tried again on the next, as a new cache
    // would.
    mRunsMode = mDecidedRunsMode;
    mInterpolationTolerance = 0.0;
    mInterpolationSeen = 0;
    mInterpolationSpared = 0;
    // The colours' function belongs to the evaluator of the paint before: the table stays
    // unused until the next paint sets the same colours again.
    mParameterColours = nullptr;
    mParameterTolerance = 0.0;
    mParameterTints = false;
    // The runs of converting cells convert their colours again, as on the paint before.
    mKeptSelectedKeys.clear();
    mRestarted = true;
    mCellColours = nullptr;
    mCellsAtColours = nullptr;
    mDomainColours = nullptr;
    std::fill(mDomainRect, mDomainRect + 4, 0.0);
    std::fill(mToDomain, mToDomain + 6, 0.0);
    mDomainCellsU = 0;
    mDomainCellsV = 0;
    mTable = std::make_shared<GprShadingDomainTables::Table>();
    mDomainRowRuns.clear();
    ++mDomainColoursSet;
}

void GprShadingColorCache::Convert(const float* sample, int32_t count, GprChannelValues& out) {
    GOColorSpaceResource* valueSpace = nullptr;
    GprShadingComponents(sample, count, mSpace, mComponents, valueSpace);
    const GOColorNValue value(mComponents);
    GprColorToChannels(value, valueSpace, mAttributes, mContext, out);
    ++mConversions;
}

const GprChannelValues& GprShadingColorCache::ChannelsOf(const float* sample, int32_t count) {
    if (count < 0 || count > kMaxKeptComponents) {
        Convert(sample, count < 0 ? 0 : count, mUncached);
        return mUncached;
    }
    // The table is laid out for the first count it meets; the evaluator of one shading gives
    // one count throughout, a change starts the table anew.
    const size_t slots = size_t(1) << kSlotBits;
    if (count != mKeyCount) {
        mKeyCount = count;
        mKeys.assign(slots * size_t(count), 0u);
        mFilled.assign(slots, 0);
        mValues.clear();
        mValues.resize(slots);
    }
    uint32_t bits[kMaxKeptComponents];
    if (count > 0)
        std::memcpy(bits, sample, size_t(count) * sizeof(uint32_t));
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < count; ++i)
        hash = (hash ^ bits[i]) * 16777619u;
    hash ^= hash >> 15;
    hash *= 2654435761u;
    const size_t slot = size_t(hash >> (32 - kSlotBits));
    uint32_t* key = mKeys.data() + slot * size_t(count);
    GprChannelValues& entry = mValues[slot];
    if (mFilled[slot] && (count == 0 || std::memcmp(key, bits, size_t(count) * 4) == 0))
        return entry;
    // A failing conversion leaves the slot empty.
    mFilled[slot] = 0;
    Convert(sample, count, entry);
    if (count > 0)
        std::memcpy(key, bits, size_t(count) * sizeof(uint32_t));
    mFilled[slot] = 1;
    return entry;
}

GprRasterRow* GprShadingColorCache::TintRow(int32_t runs, int32_t count) {
    if (!mRow)
        mRow = std::make_unique<GprRasterRow>(mContext);
    GprRasterRow& row = *mRow;
    row.SetColorModel(GprProcessSpace(mSpace), mContext.GetInkChannelMap());
    if (row.mProcessCount != count ||
        int64_t(runs) * row.mStride > std::numeric_limits<int32_t>::max())
        return nullptr;
    row.mValues.Resize(runs * row.mStride);
    return &row;
}

bool GprShadingColorCache::ConvertTintRow(int32_t runs) {
    GprRasterRow& row = *mRow;
    GSmartPtr<GCConverter> converter = mConverter;
    GprConvertRow(row, mAttributes, converter, mContext);
    const GprProcessSpace& target = mContext.GetProcessSpace();
    const int32_t p = target.GetComponentCount();
    // The row ends on the raster's channels when its values were converted, or when their value
    // space needs no conversion; anything else is left to each colour's own conversion.
    const bool onRaster =
        row.mProcessCount == p &&
        (row.mProcessSpace.GetSpace() == target.GetSpace() ||
         (!mConverter.Get() && GprDecideConversion(row.mProcessSpace.GetSpace(), mAttributes,
                                                   mContext) == kGprNoConversion));
    return onRaster && row.mValues.GetCount() == runs * row.mStride;
}

void GprShadingColorCache::TintRunsToChannels(const float* colours, int32_t runs, int32_t count,
                                              std::vector<const GprChannelValues*>& out) {
    GprRasterRow* tints = TintRow(runs, count);
    if (!tints) {
        mRunsMode = 0;
        ConvertRuns(colours, runs, count, out);
        return;
    }
    GprRasterRow& row = *tints;
    const int32_t stride = row.mStride;
    double* values = row.mValues.GetElements();
    for (int32_t r = 0; r < runs; ++r) {
        double* pixel = values + int64_t(r) * stride;
        for (int32_t k = 0; k < count; ++k)
            pixel[k] = double(colours[int64_t(r) * count + k]);
        for (int32_t k = count; k < stride; ++k)
            pixel[k] = 0.0;
    }
    if (!ConvertTintRow(runs)) {
        mRunsMode = 0;
        ConvertRuns(colours, runs, count, out);
        return;
    }
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    const int32_t spots = row.mSpotCount;
    if (mRunValues.size() < size_t(runs))
        mRunValues.resize(size_t(runs));
    const double* converted = row.mValues.GetElements();
    for (int32_t r = 0; r < runs; ++r) {
        GprChannelValues& entry = mRunValues[size_t(r)];
        const double* pixel = converted + int64_t(r) * row.mStride;
        entry.mProcessValues.Resize(p);
        entry.mSpotValues.Resize(spots);
        for (int32_t k = 0; k < p; ++k)
            entry.mProcessValues[k] = pixel[k];
        for (int32_t k = 0; k < spots; ++k)
            entry.mSpotValues[k] = pixel[p + k];
        out.push_back(&entry);
    }
}

bool GprShadingColorCache::CanConvertRuns(int32_t count) {
    if (mRunsMode < 0) {
        mRunsMode = 0;
        const int32_t type = mSpace ? mSpace->GetType() : GOColorSpaceResource::kIndexed;
        const bool process =
            type == GOColorSpaceResource::kDeviceGray || type == GOColorSpaceResource::kDeviceRGB ||
            type == GOColorSpaceResource::kDeviceCMYK || type == GOColorSpaceResource::kCalGray ||
            type == GOColorSpaceResource::kCalRGB || type == GOColorSpaceResource::kICCBased;
        mSpaceComponents = process ? GprProcessSpace(mSpace).GetComponentCount() : 0;
        const GprProcessSpace& target = mContext.GetProcessSpace();
        const bool special =
            type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN;
        if (special && target.GetSpace()) {
            // Tints go through the ink map and their value space's converter, as image rows do.
            mSpaceComponents = GprProcessSpace(mSpace).GetComponentCount();
            try {
                mConverter =
                    GprMakeConverter(GprProcessSpace(mSpace), mAttributes, mContext, false);
                mRunsMode = 3;
            } catch (const GException&) {
                mConverter.Reset();
            }
        } else if (process && target.GetSpace()) {
            const GprConversionDecision decision =
                GprDecideConversion(mSpace, mAttributes, mContext);
            if (decision == kGprNoConversion) {
                mRunsMode = 1;
            } else {
                // A converter that cannot be built leaves each colour to its own conversion,
                // with the failure it meets.
                try {
                    mConverter =
                        GprMakeConverter(GprProcessSpace(mSpace), mAttributes, mContext, false);
                } catch (const GException&) {
                    mConverter.Reset();
                }
                mRunsMode = mConverter.Get() ? 2 : 0;
            }
        }
        mDecidedRunsMode = mRunsMode;
    }
    if (mRunsMode == 0 || count <= 0)
        return false;
    return mSpaceComponents == count;
}

namespace {

// Whether WidenWithinUnit takes eight components a register where the processor has AVX.
bool gRunsWidenedByEights = true;

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// WidenWithinUnit's loop of four components a register with eight: the same comparisons (a
// lane outside 0 ... 1 or NaN fails them) and the same exact widening. Answers the components
// done, a multiple of eight; inside is false where one of them fails.
__attribute__((target("avx"))) int64_t WidenEightsWithinUnit(const float* colours, int64_t values,
                                                             double* out, bool& inside) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 one = _mm256_set1_ps(1.0f);
    __m256 outside = zero;
    int64_t i = 0;
    for (; i + 8 <= values; i += 8) {
        const __m256 c = _mm256_loadu_ps(colours + i);
        outside = _mm256_or_ps(outside, _mm256_or_ps(_mm256_cmp_ps(c, zero, _CMP_NGE_UQ),
                                                     _mm256_cmp_ps(c, one, _CMP_NLE_UQ)));
        _mm256_storeu_pd(out + i, _mm256_cvtps_pd(_mm256_castps256_ps128(c)));
        _mm256_storeu_pd(out + i + 4, _mm256_cvtps_pd(_mm256_extractf128_ps(c, 1)));
    }
    inside = _mm256_movemask_ps(outside) == 0;
    return i;
}
#endif

// The components widened into out, with the check ChannelsOfRuns makes of each: false where one
// lies outside 0 ... 1 or is NaN.
bool WidenWithinUnit(const float* colours, int64_t values, double* out) {
    bool inside = true;
    int64_t i = 0;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    if (gRunsWidenedByEights && values >= 8 && GProcessorHasAvx())
        i = WidenEightsWithinUnit(colours, values, out, inside);
#endif
#if defined(__SSE2__)
    // Four at a time: a lane outside 0 ... 1 or NaN fails the check as the comparisons do.
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    __m128 outside = zero;
    for (; i + 4 <= values; i += 4) {
        const __m128 c = _mm_loadu_ps(colours + i);
        outside = _mm_or_ps(outside, _mm_or_ps(_mm_cmpnge_ps(c, zero), _mm_cmpnle_ps(c, one)));
        _mm_storeu_pd(out + i, _mm_cvtps_pd(c));
        _mm_storeu_pd(out + i + 2, _mm_cvtps_pd(_mm_movehl_ps(c, c)));
    }
    inside = inside && _mm_movemask_ps(outside) == 0;
#endif
    for (; i < values; ++i) {
        const float c = colours[i];
        inside &= (c >= 0.0f) & (c <= 1.0f);
        out[i] = double(c);
    }
    return inside;
}

} // namespace

int32_t GprShadingColorCache::PackingOfRuns(int32_t runs, int32_t count) {
    if (runs <= 0 || !CanConvertRuns(count) || (mRunsMode != 1 && mRunsMode != 2))
        return 0;
    if (!mContext.GetInkChannelMap().IsNull() &&
        mContext.GetInkChannelMap()->GetZeroSpotValues().GetCount() > 0)
        return 0;
    // Copied as they are only when every process channel has its value.
    if (mRunsMode == 1 && count != mContext.GetProcessSpace().GetComponentCount())
        return 0;
    if (int64_t(runs) * count > std::numeric_limits<int32_t>::max())
        return 0;
    return mRunsMode;
}

void GprShadingColorCache::SetRunsWidenedByEights(bool on) {
    gRunsWidenedByEights = on;
}

bool GprShadingColorCache::CopiedChannelsOfRunsInto(const float* colours, int32_t runs,
                                                    int32_t count, int32_t stride, double* out) {
    return stride == count && PackingOfRuns(runs, count) == 1 &&
           WidenWithinUnit(colours, int64_t(runs) * count, out);
}

const double* GprShadingColorCache::PackedChannelsOfRuns(const float* colours, int32_t runs,
                                                         int32_t count, int32_t& width) {
    width = 0;
    if (PackingOfRuns(runs, count) == 0)
        return nullptr;
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    const int64_t values = int64_t(runs) * count;
    mRunInput.Resize(int32_t(values));
    double* input = mRunInput.GetElements();
    const bool inside = WidenWithinUnit(colours, values, input);
    if (!inside)
        return nullptr;
    if (mRunsMode == 1) {
        width = count;
        return input;
    }
    if (InterpolatesRuns(runs)) {
        if (!InterpolateAndCount(colours, runs, count, p)) {
            // As ChannelsOfRuns: each colour converted alone from now on.
            mRunsMode = 0;
            return nullptr;
        }
        width = p;
        return mInterpolated.data();
    }
    mRunConversions += runs;
    mRunOutput.RemoveAll();
    mConverter->Convert(mRunInput, mAttributes.GetTransferTable(),
                        mAttributes.GetUndercolorRemovalFunction(),
                        mAttributes.GetBlackGenerationFunction(), mRunOutput);
    if (mRunOutput.GetCount() != int64_t(runs) * p)
        return nullptr;
    width = p;
    return mRunOutput.GetElements();
}

void GprShadingColorCache::ChannelsOfRuns(const float* colours, int32_t runs, int32_t count,
                                          std::vector<const GprChannelValues*>& out) {
    ConvertRuns(colours, runs, count, out);
    if (mRunsMode <= 0)
        return;
    // A colour's own conversion clamps what lies outside 0 ... 1 where the converters of a row
    // need not: such colours (and NaN) take their own.
    auto within = [](float c) { return (c >= 0.0f) & (c <= 1.0f); };
    for (int32_t r = 0; r < runs; ++r) {
        const float* colour = colours + int64_t(r) * count;
        // Every component checked, without a branch on each: nearly all colours lie inside.
        bool inside = true;
        if (count == 4) {
            inside = within(colour[0]) & within(colour[1]) & within(colour[2]) & within(colour[3]);
        } else if (count == 3) {
            inside = within(colour[0]) & within(colour[1]) & within(colour[2]);
        } else {
            for (int32_t k = 0; k < count; ++k)
                inside &= within(colour[k]);
        }
        if (!inside) {
            mRunValues[size_t(r)] = ChannelsOf(colour, count);
            out[size_t(r)] = &mRunValues[size_t(r)];
        }
    }
}

void GprShadingColorCache::ConvertRuns(const float* colours, int32_t runs, int32_t count,
                                       std::vector<const GprChannelValues*>& out) {
    out.clear();
    if (runs <= 0)
        return;
    if (!CanConvertRuns(count)) {
        // The channels of a slot live until the next call: each run's are copied.
        if (mRunValues.size() < size_t(runs))
            mRunValues.resize(size_t(runs));
        for (int32_t r = 0; r < runs; ++r) {
            mRunValues[size_t(r)] = ChannelsOf(colours + int64_t(r) * count, count);
            out.push_back(&mRunValues[size_t(r)]);
        }
        return;
    }
    if (mRunsMode == 3) {
        TintRunsToChannels(colours, runs, count, out);
        return;
    }
    const GprProcessSpace& target = mContext.GetProcessSpace();
    const int32_t p = target.GetComponentCount();
    const GTable<double>& zeroSpots = mContext.GetInkChannelMap().IsNull()
                                          ? GTable<double>()
                                          : mContext.GetInkChannelMap()->GetZeroSpotValues();
    if (mRunValues.size() < size_t(runs))
        mRunValues.resize(size_t(runs));
    const int64_t values = int64_t(runs) * count;
    if (values > std::numeric_limits<int32_t>::max())
        throw GMemoryException();
    const double* converted = nullptr;
    int32_t width = count;
    if (InterpolatesRuns(runs)) {
        if (!InterpolateAndCount(colours, runs, count, p)) {
            mRunsMode = 0;
            ConvertRuns(colours, runs, count, out);
            return;
        }
        converted = mInterpolated.data();
        width = p;
    } else if (mRunsMode == 2) {
        mRunConversions += runs;
        mRunInput.Resize(int32_t(values));
        double* input = mRunInput.GetElements();
        for (int64_t i = 0; i < values; ++i)
            input[i] = double(colours[i]);
        mRunOutput.RemoveAll();
        mConverter->Convert(mRunInput, mAttributes.GetTransferTable(),
                            mAttributes.GetUndercolorRemovalFunction(),
                            mAttributes.GetBlackGenerationFunction(), mRunOutput);
        converted = mRunOutput.GetElements();
        width = p;
        if (mRunOutput.GetCount() != int64_t(runs) * p) {
            // Not one colour out per colour in: each is converted alone.
            mRunsMode = 0;
            ConvertRuns(colours, runs, count, out);
            return;
        }
    }
    const double blank = target.IsCMYK() ? 0.0 : 1.0;
    // Copied as they are: one value per process channel, missing ones blank; the colours of
    // runs copied onto their own raster are read where they lie.
    if (converted)
        FillRunValues(converted, runs, width, p, blank, zeroSpots, out);
    else
        FillRunValues(colours, runs, width, p, blank, zeroSpots, out);
}

namespace {

// The line from colour a to colour b of count components, measured along the component that
// changes most: where a colour lies on it (s from 0 at a to 1 at b) and whether it lies on it
// to within the line distance. Count is a template argument for the usual counts (0: any).
template <int32_t K>
class ColourLine {
public:
    ColourLine(const float* a, const float* b, int32_t count) : mA(a), mCount(K ? K : count) {
        double span = 0.0;
        for (int32_t k = 0; k < mCount; ++k) {
            mDelta[k] = double(b[k]) - double(a[k]);
            const double d = std::fabs(mDelta[k]);
            if (d > span) {
                span = d;
                mWidest = k;
            }
        }
        mInverse = span > 0.0 ? 1.0 / mDelta[mWidest] : 0.0;
    }
    bool Holds(const float* q, double& s) const {
        s = (double(q[mWidest]) - double(mA[mWidest])) * mInverse;
        bool on = (s >= 0.0) & (s <= 1.0);
        for (int32_t k = 0; k < mCount; ++k)
            on &= std::fabs(double(q[k]) - (double(mA[k]) + s * mDelta[k])) <=
                  GprShadingColorCache::kLineDistance;
        return on;
    }

private:
    const float* mA;
    int32_t mCount;
    int32_t mWidest = 0;
    double mInverse = 0.0;
    // Written for every component before it is read.
    double mDelta[K ? K : GprShadingColorCache::kMaxKeptComponents];
};

// Whether every component lies in 0 ... 1, where a colour's own conversion clamps nothing.
bool WithinUnit(const float* colour, int32_t count) {
    bool inside = true;
    for (int32_t k = 0; k < count; ++k)
        inside &= (colour[k] >= 0.0f) & (colour[k] <= 1.0f);
    return inside;
}

} // namespace

bool GprShadingColorCache::ConvertSelectedRuns(const float* colours, int32_t count, int32_t p) {
    const int32_t selected = int32_t(mSelected.size());
    if (selected == 0)
        return true;
    mRunInput.Resize(selected * count);
    double* input = mRunInput.GetElements();
    for (const int32_t r : mSelected) {
        const float* colour = colours + int64_t(r) * count;
        for (int32_t k = 0; k < count; ++k)
            *input++ = double(colour[k]);
    }
    return ConvertRunInput(p, mSelected, mInterpolated.data());
}

namespace {

bool gFixedWidthPlaces = true;

// The p values of each of places, one place after another from values on, into into + place * p:
// three or four values by as many stores (GprShadingColorCache::SetFixedWidthPlaces), other
// counts copied a place at a time.
void PutInPlaces(const double* values, const std::vector<int32_t>& places, int32_t p,
                 double* into) {
    if (gFixedWidthPlaces && p == 3) {
        for (const int32_t place : places) {
            double* to = into + int64_t(place) * 3;
            const double a = values[0], b = values[1], c = values[2];
            to[0] = a;
            to[1] = b;
            to[2] = c;
            values += 3;
        }
        return;
    }
    if (gFixedWidthPlaces && p == 4) {
        for (const int32_t place : places) {
            double* to = into + int64_t(place) * 4;
            const double a = values[0], b = values[1], c = values[2], d = values[3];
            to[0] = a;
            to[1] = b;
            to[2] = c;
            to[3] = d;
            values += 4;
        }
        return;
    }
    for (const int32_t place : places) {
        std::copy(values, values + p, into + int64_t(place) * p);
        values += p;
    }
}

} // namespace

void GprShadingColorCache::SetFixedWidthPlaces(bool on) {
    gFixedWidthPlaces = on;
}

bool GprShadingColorCache::ConvertRunInput(int32_t p, const std::vector<int32_t>& places,
                                           double* into) {
    const int32_t listed = int32_t(places.size());
    mRunOutput.RemoveAll();
    mConverter->Convert(mRunInput, mAttributes.GetTransferTable(),
                        mAttributes.GetUndercolorRemovalFunction(),
                        mAttributes.GetBlackGenerationFunction(), mRunOutput);
    if (mRunOutput.GetCount() != listed * p)
        return false;
    mRunConversions += listed;
    PutInPlaces(mRunOutput.GetElements(), places, p, into);
    return true;
}

void GprShadingColorCache::HoldInterpolated(size_t values) {
    if (sInterpolatedKept ? mInterpolated.size() < values : mInterpolated.size() != values)
        mInterpolated.resize(values);
}

bool GprShadingColorCache::sInterpolatedKept = true;

bool GprShadingColorCache::sParameterCellTerms = true;
bool GprShadingColorCache::sParameterRunPairs = true;
bool GprShadingColorCache::sParameterRunQuads = true;
bool GprShadingColorCache::sSelectedParametersKept = true;
bool GprShadingColorCache::sParameterTablesKept = true;
bool GprShadingColorCache::sFewerCellsGiveWay = true;
bool GprShadingColorCache::sCellsAlongPieces = true;
bool GprShadingColorCache::sParameterTableAtOnce = true;

namespace {

// A parameter table kept in the process: its key, its cells (those it was made of once the
// cells asked for gave way) and its channels, steps and cells that convert their runs.
struct KeptParameterTable {
    std::vector<double> key;
    int32_t cells = 0;
    std::vector<double> table;
    std::vector<uint8_t> exact;
    std::vector<double> cellTerms;
};

// The longest key kept (a sampled function's samples, mostly): longer ones make their tables
// anew.
constexpr size_t kMaxKeptKeyValues = size_t(1) << 14;

std::mutex gKeptParameterTablesMutex;
// Least recently taken first.
std::vector<KeptParameterTable> gKeptParameterTables;

// The same values bit for bit: a NaN is the same NaN, and -0 is not 0.
bool SameKey(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

} // namespace

void GprShadingColorCache::SetParameterTablesKept(bool on) {
    sParameterTablesKept = on;
}

void GprShadingColorCache::ReleaseKeptParameterTables() {
    std::vector<KeptParameterTable> released;
    const std::lock_guard<std::mutex> lock(gKeptParameterTablesMutex);
    released.swap(gKeptParameterTables);
}

int32_t GprShadingColorCache::GetKeptParameterTableCount() {
    const std::lock_guard<std::mutex> lock(gKeptParameterTablesMutex);
    return int32_t(gKeptParameterTables.size());
}

std::vector<double> GprShadingColorCache::KeptParameterTableKey(int32_t count, int32_t p) const {
    std::vector<double> key;
    // Colours copied as they are make the table of their values alone; converted ones depend on
    // the conversion as well.
    if (!sParameterTablesKept || mParameterKey.empty() || mRunsMode != 1 ||
        mParameterKey.size() > kMaxKeptKeyValues)
        return key;
    const double settings[] = {double(count),           double(p),
                               mParameterLow,           mParameterHigh,
                               double(mParameterCells), double(mParameterPieces),
                               mParameterTolerance,     sFewerCellsGiveWay ? 1.0 : 0.0};
    key.reserve(std::size(settings) + mParameterKey.size());
    key.assign(std::begin(settings), std::end(settings));
    key.insert(key.end(), mParameterKey.begin(), mParameterKey.end());
    return key;
}

bool GprShadingColorCache::TakeKeptParameterTable(const std::vector<double>& key, int32_t count) {
    const std::lock_guard<std::mutex> lock(gKeptParameterTablesMutex);
    for (size_t e = 0; e < gKeptParameterTables.size(); ++e) {
        if (!SameKey(gKeptParameterTables[e].key, key))
            continue;
        // The most recently taken goes last.
        std::rotate(gKeptParameterTables.begin() + std::ptrdiff_t(e),
                    gKeptParameterTables.begin() + std::ptrdiff_t(e) + 1,
                    gKeptParameterTables.end());
        const KeptParameterTable& kept = gKeptParameterTables.back();
        mParameterCells = kept.cells;
        mParameterTable = kept.table;
        mParameterExact = kept.exact;
        mParameterCellTerms = kept.cellTerms;
        mParameterCount = count;
        return true;
    }
    return false;
}

void GprShadingColorCache::KeepParameterTable(const std::vector<double>& key) const {
    if (key.empty() || mParameterTable.empty())
        return;
    KeptParameterTable kept{key, mParameterCells, mParameterTable, mParameterExact,
                            mParameterCellTerms};
    const std::lock_guard<std::mutex> lock(gKeptParameterTablesMutex);
    for (size_t e = 0; e < gKeptParameterTables.size(); ++e) {
        if (SameKey(gKeptParameterTables[e].key, key)) {
            gKeptParameterTables.erase(gKeptParameterTables.begin() + std::ptrdiff_t(e));
            break;
        }
    }
    if (int32_t(gKeptParameterTables.size()) >= kKeptParameterTables)
        gKeptParameterTables.erase(gKeptParameterTables.begin());
    gKeptParameterTables.push_back(std::move(kept));
}

bool GprShadingColorCache::InterpolatesRuns(int32_t runs) const {
    // A transfer, black-generation or undercolour-removal function may bend any number of times
    // between a segment's ends and middle, which then prove nothing of the colours between.
    return mRunsMode == 2 && mInterpolationTolerance > 0 && runs > 2 * kInterpolatedRuns &&
           !mAttributes.HasTransferFunctions() && mAttributes.GetUndercolorRemoval().IsNull() &&
           mAttributes.GetBlackGeneration().IsNull();
}

bool GprShadingColorCache::InterpolateAndCount(const float* colours, int32_t runs, int32_t count,
                                               int32_t p) {
    const int64_t before = mRunConversions;
    if (!InterpolateRuns(colours, runs, count, p))
        return false;
    // Where few colours lie on lines the conversion keeps straight (runs that already step by
    // the tolerance, a conversion that bends), the looking costs more than it spares: after
    // enough runs every colour is converted again.
    mInterpolationSeen += runs;
    mInterpolationSpared += runs - (mRunConversions - before);
    if (mInterpolationSeen >= kInterpolationTrial && mInterpolationSpared * 4 < mInterpolationSeen)
        mInterpolationTolerance = 0;
    return true;
}

bool GprShadingColorCache::InterpolateRuns(const float* colours, int32_t runs, int32_t count,
                                           int32_t p) {
    HoldInterpolated(size_t(runs) * size_t(p));
    mSelected.clear();
    // Colours of more components than a line holds are all converted.
    if (count > kMaxKeptComponents) {
        for (int32_t r = 0; r < runs; ++r)
            mSelected.push_back(r);
        return ConvertSelectedRuns(colours, count, p);
    }
    // Segments of twice kInterpolatedRuns runs: their ends and middles converted.
    constexpr int32_t segment = 2 * kInterpolatedRuns;
    mSegments.clear();
    for (int32_t a = 0; a < runs - 1; a += segment) {
        const int32_t b = std::min(a + segment, runs - 1);
        mSelected.push_back(a);
        if (b - a >= 2) {
            mSelected.push_back(a + (b - a) / 2);
            mSegments.emplace_back(a, b);
        }
    }
    mSelected.push_back(runs - 1);
    if (!ConvertSelectedRuns(colours, count, p))
        return false;
    switch (count) {
    case 3:
        return InterpolateSegments<3>(colours, count, p);
    case 4:
        return InterpolateSegments<4>(colours, count, p);
    default:
        return InterpolateSegments<0>(colours, count, p);
    }
}

template <int32_t K>
bool GprShadingColorCache::InterpolateSegments(const float* colours, int32_t count, int32_t p) {
    const double allowed = mInterpolationTolerance / 2;
    double* channels = mInterpolated.data();
    auto colourOf = [&](int32_t r) { return colours + int64_t(r) * count; };
    auto channelsOf = [&](int32_t r) { return channels + int64_t(r) * p; };
    // The runs from first to last - 1 on the line from run a to run b take channels interpolated
    // between theirs; false at the first that does not lie on it.
    auto interpolateHalf = [&](int32_t a, int32_t b, int32_t first, int32_t last) {
        const ColourLine<K> line(colourOf(a), colourOf(b), count);
        const double* from = channelsOf(a);
        const double* to = channelsOf(b);
        for (int32_t r = first; r < last; ++r) {
            double s = 0.0;
            if (!line.Holds(colourOf(r), s))
                return false;
            double* at = channelsOf(r);
            for (int32_t k = 0; k < p; ++k)
                at[k] = from[k] + s * (to[k] - from[k]);
        }
        return true;
    };
    // Each segment's ends and middle are converted. One whose middle's own channels lie within
    // half the tolerance of those interpolated between its ends interpolates the colours of its
    // halves on their lines; any other is halved, the middles of its halves converted, until
    // segments of two runs, whose middle is all they hold.
    while (!mSegments.empty()) {
        mHalves.clear();
        mSelected.clear();
        for (const auto& [a, b] : mSegments) {
            const int32_t m = a + (b - a) / 2;
            // The few runs of a short segment cost less to convert than to look at.
            if (b - a <= kShortestInterpolated) {
                for (int32_t r = a + 1; r < b; ++r) {
                    if (r != m)
                        mSelected.push_back(r);
                }
                continue;
            }
            double s = 0.0;
            bool straight = WithinUnit(colourOf(a), count) && WithinUnit(colourOf(b), count) &&
                            WithinUnit(colourOf(m), count) &&
                            ColourLine<K>(colourOf(a), colourOf(b), count).Holds(colourOf(m), s);
            for (int32_t k = 0; straight && k < p; ++k) {
                const double between = channelsOf(a)[k] + s * (channelsOf(b)[k] - channelsOf(a)[k]);
                straight = std::fabs(channelsOf(m)[k] - between) <= allowed;
            }
            if (straight && interpolateHalf(a, m, a + 1, m) && interpolateHalf(m, b, m + 1, b))
                continue;
            for (const auto& [from, to] : {std::pair{a, m}, std::pair{m, b}}) {
                if (to - from < 2)
                    continue;
                mHalves.emplace_back(from, to);
                mSelected.push_back(from + (to - from) / 2);
            }
        }
        if (!ConvertSelectedRuns(colours, count, p))
            return false;
        mSegments.swap(mHalves);
    }
    return true;
}

int32_t GprShadingColorCache::MostCellsAlong(int32_t pieces) {
    if (pieces <= 0 || pieces > kParameterCells)
        return kParameterCells;
    return kParameterCells / pieces * pieces;
}

void GprShadingColorCache::SetParameterColours(double low, double high,
                                               ParameterColourFunction colours, int32_t cells,
                                               int32_t pieces, std::vector<double> key) {
    cells = std::min(std::max(cells, kFewestParameterCells), kParameterCells);
    if (!sCellsAlongPieces)
        pieces = 0;
    if (cells == kParameterCells)
        cells = MostCellsAlong(pieces);
    // After a restart, the same interval under the same tolerance is the same shading's colours
    // once more: the runs counted and the table made (or given up) for them stay.
    const bool same = mRestarted && colours && low == mParameterLow && high == mParameterHigh &&
                      cells == mParameterAskedCells && pieces == mParameterPieces &&
                      mParameterTolerance == mParameterSetTolerance && SameKey(key, mParameterKey);
    mRestarted = false;
    mParameterColours = std::move(colours);
    mParameterKey = std::move(key);
    // The table kept holds the cells it was made of, the most where fewer gave way.
    if (same)
        return;
    mParameterLow = low;
    mParameterHigh = high;
    mParameterCells = cells;
    mParameterAskedCells = cells;
    mParameterPieces = pieces;
    mParameterSetTolerance = mParameterTolerance;
    mParameterRuns = 0;
    mParameterTableTried = false;
    mParameterTable.clear();
    mParameterExact.clear();
    mParameterCellTerms.clear();
    mKeptSelectedKeys.clear();
}

void GprShadingColorCache::ExpectParameterRuns(int64_t pixels, int32_t count) {
    if (!sParameterTableAtOnce || mParameterTableTried || !mParameterColours || count <= 0 ||
        pixels < kPixelsForTableAtOnce)
        return;
    BuildParameterTable(count);
}

int32_t GprShadingColorCache::ParameterCellsFor(double pixels) {
    // A power of two from the fewest on, at least a cell a pixel.
    int32_t cells = kFewestParameterCells;
    while (cells < kParameterCells && !(double(cells) >= pixels))
        cells *= 2;
    return cells;
}

bool GprShadingColorCache::TableCanServe() const {
    // Process channels packed (copied or converted), and no spot channel beside them, which the
    // packed channels do not carry.
    return (mRunsMode == 1 || mRunsMode == 2) &&
           (mContext.GetInkChannelMap().IsNull() ||
            mContext.GetInkChannelMap()->GetZeroSpotValues().GetCount() == 0);
}

void GprShadingColorCache::BuildParameterTable(int32_t count) {
    mParameterTableTried = true;
    const double low = mParameterLow;
    const double high = mParameterHigh;
    // As InterpolatesRuns: converted in one pass, no function that may bend anywhere.
    if (!mParameterColours || !(low < high) || !std::isfinite(high - low) ||
        !(mParameterTolerance > 0) || count <= 0 || count > kMaxKeptComponents ||
        !CanConvertRuns(count) || mAttributes.HasTransferFunctions() ||
        !mAttributes.GetUndercolorRemoval().IsNull() || !mAttributes.GetBlackGeneration().IsNull())
        return;
    const bool tints = mParameterTints && mRunsMode == 3;
    if (tints ? !TintsOntoProcessChannels() : !TableCanServe())
        return;
    // More pieces than the most cells put several corners in every cell, whose middles may lie
    // on the lines between their ends (pieces up and down by turns): no table serves them.
    if (mParameterPieces > kParameterCells)
        return;
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    // Colours copied as they are fill every process channel.
    if (mRunsMode == 1 && count != p)
        return;
    const std::vector<double> key = KeptParameterTableKey(count, p);
    if (!key.empty() && TakeKeptParameterTable(key, count))
        return;
    // The points and the middles of the cells between them, converted together.
    const int32_t cells = mParameterCells;
    const int32_t points = 2 * cells + 1;
    mRunInput.Resize(points * count);
    double* input = mRunInput.GetElements();
    float colour[kMaxKeptComponents];
    for (int32_t j = 0; j < points; ++j) {
        const double t =
            j == points - 1 ? high : low + (high - low) * (double(j) / double(points - 1));
        if (!mParameterColours(t, colour, count) || !WithinUnit(colour, count))
            return;
        for (int32_t k = 0; k < count; ++k)
            *input++ = double(colour[k]);
    }
    mRunOutput.RemoveAll();
    std::vector<double> tinted;
    if (tints) {
        std::vector<int32_t> places(static_cast<size_t>(points));
        for (int32_t j = 0; j < points; ++j)
            places[size_t(j)] = j;
        tinted.resize(size_t(points) * size_t(p));
        if (!TintInputChannels(p, places, tinted.data()))
            return;
    } else if (mRunsMode == 1) {
        mRunOutput = mRunInput;
    } else {
        mConverter->Convert(mRunInput, mAttributes.GetTransferTable(),
                            mAttributes.GetUndercolorRemovalFunction(),
                            mAttributes.GetBlackGenerationFunction(), mRunOutput);
        if (mRunOutput.GetCount() != points * p)
            return;
        mRunConversions += points;
    }
    const double* output = tints ? tinted.data() : mRunOutput.GetElements();
    std::vector<double> table(size_t(cells + 1) * size_t(p));
    std::vector<uint8_t> exact(size_t(cells), 0);
    for (int32_t i = 0; i <= cells; ++i)
        std::copy(output + int64_t(2 * i) * p, output + int64_t(2 * i + 1) * p,
                  table.data() + int64_t(i) * p);
    const double allowed = mParameterTolerance / 4;
    int32_t exactCells = 0;
    for (int32_t i = 0; i < cells; ++i) {
        const double* a = table.data() + int64_t(i) * p;
        const double* b = a + p;
        const double* middle = output + int64_t(2 * i + 1) * p;
        for (int32_t k = 0; k < p; ++k) {
            if (!(std::fabs(middle[k] - (a[k] + 0.5 * (b[k] - a[k]))) <= allowed))
                exact[size_t(i)] = 1;
        }
        exactCells += exact[size_t(i)];
    }
    // A table of fewer cells than the most whose cells must so often convert their runs (a
    // function of steps, as a de-indexed one is) costs more by those runs than the most cells
    // cost to convert: it gives way to a table of the most.
    // Where the cells follow the pieces of a function linear between them, one of cells that
    // cuts pieces gives way to the fewest cells that do not (whose middles lie on their lines),
    // those of whole pieces to the most that follow them.
    const int32_t pieces = mParameterPieces;
    const int32_t most = MostCellsAlong(pieces);
    const int32_t whole = pieces > 0 && cells % pieces != 0
                              ? std::min((cells + pieces - 1) / pieces * pieces, most)
                              : most;
    // Cells wider than the pieces hold several corners each, whose middles may lie on the lines
    // between their ends (a piece up and a piece down, up again): they give way whatever their
    // middles show.
    const bool severalCorners = pieces > cells;
    if (cells < whole &&
        (severalCorners ||
         (sFewerCellsGiveWay && int64_t(exactCells) * kGiveWayShare > int64_t(cells)))) {
        mParameterCells = whole;
        BuildParameterTable(count);
        KeepParameterTable(key);
        return;
    }
    // Per cell its first point and the step to the next, side by side, as the lookup reads
    // them.
    mParameterCellTerms.resize(size_t(cells) * size_t(2 * p));
    for (int32_t i = 0; i < cells; ++i) {
        const double* a = table.data() + int64_t(i) * p;
        double* terms = mParameterCellTerms.data() + int64_t(i) * 2 * p;
        for (int32_t k = 0; k < p; ++k) {
            terms[k] = a[k];
            terms[p + k] = a[p + k] - a[k];
        }
    }
    mParameterTable = std::move(table);
    mParameterExact = std::move(exact);
    mParameterCount = count;
    KeepParameterTable(key);
}

const double* GprShadingColorCache::PackedChannelsOfParameters(const float* parameters,
                                                               const float* colours, int32_t runs,
                                                               int32_t count, int32_t& width) {
    width = 0;
    if (runs <= 0 || !parameters || !mParameterColours || count <= 0 ||
        int64_t(runs) * count > std::numeric_limits<int32_t>::max())
        return PackedChannelsOfRuns(colours, runs, count, width);
    if (!mParameterTableTried) {
        mParameterRuns += runs;
        if (mParameterRuns > kParameterRunsBeforeTable)
            BuildParameterTable(count);
    }
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    // Colours copied as they are cost less to copy than to look up.
    if (mParameterTable.empty() || mRunsMode != 2 || !TableCanServe() || count != mParameterCount ||
        mParameterTable.size() != size_t(mParameterCells + 1) * size_t(p))
        return PackedChannelsOfRuns(colours, runs, count, width);
    LookUpParameterChannels(parameters, runs, p);
    // A colour outside 0 ... 1, which its own conversion clamps, leaves the runs to
    // ChannelsOfRuns, as PackedChannelsOfRuns does; the others are converted.
    if (!WithinUnit(colours, runs * count))
        return PackedChannelsOfRuns(colours, runs, count, width);
    if (!ConvertSelectedRuns(colours, count, p)) {
        mRunsMode = 0;
        return nullptr;
    }
    width = p;
    return mInterpolated.data();
}

// The channels of each run from the table of parameter colours into mInterpolated (p a run);
// runs outside the table's interval or in a cell that must be converted exactly are listed in
// mSelected instead.
void GprShadingColorCache::LookUpParameterChannels(const float* parameters, int32_t runs,
                                                   int32_t p) {
    HoldInterpolated(size_t(runs) * size_t(p));
    LookUpParameterRuns<false>(parameters, nullptr, runs, p, mInterpolated.data(), nullptr);
}

namespace {

#if defined(__SSE2__)
// The channels of a run in the cell of terms t, f of the way along it, into c: each the cell's
// first point plus f times its step, as the lookup of one run sums them.
template <int32_t P>
inline void CellTermChannels(const double* t, __m128d f, double* c) {
    const __m128d lanes = _mm_unpacklo_pd(f, f);
    _mm_storeu_pd(c, _mm_add_pd(_mm_loadu_pd(t), _mm_mul_pd(lanes, _mm_loadu_pd(t + P))));
    if (P == 4)
        _mm_storeu_pd(c + 2,
                      _mm_add_pd(_mm_loadu_pd(t + 2), _mm_mul_pd(lanes, _mm_loadu_pd(t + P + 2))));
    else
        c[2] = t[2] + _mm_cvtsd_f64(f) * t[P + 2];
}

// The lookup of the parameter table's runs by the cells' terms, two runs at a time from the first
// on: their parameters' places in the table found in the lanes of one register, by the same
// differences, products and truncations as a run's own. A pair of which a run lies outside the
// interval or in a cell that converts its runs (or, spread, has no pixel) takes its first run
// through one, the run's own lookup, and the pairs go on from the next. The runs done; next
// moves channels past a run's pixels.
template <int32_t P, bool Spread, class One, class Next>
int32_t LookUpRunPairs(const float* parameters, const int32_t* lengths, int32_t from, int32_t runs,
                       double low, double scale, int32_t cells, const double* cellTerms,
                       const uint8_t* exact, double*& channels, One& one, Next& next) {
    const __m128d lowLanes = _mm_set1_pd(low);
    const __m128d scaleLanes = _mm_set1_pd(scale);
    const __m128d zero = _mm_setzero_pd();
    const __m128d top = _mm_set1_pd(double(cells));
    int32_t r = from;
    while (r + 1 < runs) {
        bool paired = !Spread || (lengths[r] > 0 && lengths[r + 1] > 0);
        __m128d u = zero;
        int32_t i0 = 0, i1 = 0;
        if (paired) {
            const __m128 two =
                _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(parameters + r)));
            u = _mm_mul_pd(_mm_sub_pd(_mm_cvtps_pd(two), lowLanes), scaleLanes);
            paired = _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(u, zero), _mm_cmple_pd(u, top))) == 3;
        }
        if (paired) {
            const __m128i whole = _mm_cvttpd_epi32(u);
            i0 = std::min(_mm_cvtsi128_si32(whole), cells - 1);
            i1 = std::min(_mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1)), cells - 1);
            paired = (exact[i0] | exact[i1]) == 0;
        }
        if (!paired) {
            one(r);
            next(r);
            ++r;
            continue;
        }
        const __m128d f = _mm_sub_pd(u, _mm_setr_pd(double(i0), double(i1)));
        CellTermChannels<P>(cellTerms + int64_t(i0) * 2 * P, f, channels);
        next(r);
        CellTermChannels<P>(cellTerms + int64_t(i1) * 2 * P, _mm_unpackhi_pd(f, f), channels);
        next(r + 1);
        r += 2;
    }
    return r;
}

// The lookup of the parameter table's runs of a pixel each (P channels a run, side by side) by
// the cells' terms, four runs at a time from the first on: their places in the table found in the
// lanes of one register by the same differences, products and truncations as a run's own, and
// each run's channels its cell's first point plus its fraction times the step, a product and a
// sum as the run's own lookup takes them (none fused). A quad of which a run lies outside the
// interval or in a cell that converts its runs takes its runs through one, the run's own lookup.
// Answers the runs done, a multiple of four.
template <int32_t P, class One>
__attribute__((target("avx"))) int32_t
LookUpRunQuads(const float* parameters, int32_t runs, double low, double scale, int32_t cells,
               const double* cellTerms, const uint8_t* exact, double*& channels, One& one) {
    const __m256d lowLanes = _mm256_set1_pd(low);
    const __m256d scaleLanes = _mm256_set1_pd(scale);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d top = _mm256_set1_pd(double(cells));
    const __m128i lastCell = _mm_set1_epi32(cells - 1);
    // Three channels are read and written through a mask: the fourth lane neither reads past a
    // cell's terms nor writes past the run's channels.
    const __m256i three = _mm256_setr_epi64x(-1, -1, -1, 0);
    int32_t r = 0;
    for (; r + 3 < runs; r += 4) {
        const __m256d u = _mm256_mul_pd(
            _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(parameters + r)), lowLanes), scaleLanes);
        const __m256d inside =
            _mm256_and_pd(_mm256_cmp_pd(u, zero, _CMP_GE_OQ), _mm256_cmp_pd(u, top, _CMP_LE_OQ));
        bool served = _mm256_movemask_pd(inside) == 15;
        alignas(16) int32_t cell[4] = {0, 0, 0, 0};
        if (served) {
            const __m128i whole = _mm_min_epi32(_mm256_cvttpd_epi32(u), lastCell);
            _mm_store_si128(reinterpret_cast<__m128i*>(cell), whole);
            served = (exact[cell[0]] | exact[cell[1]] | exact[cell[2]] | exact[cell[3]]) == 0;
        }
        if (!served) {
            for (int32_t k = 0; k < 4; ++k, channels += P)
                one(r + k);
            continue;
        }
        alignas(32) double fractions[4];
        _mm256_store_pd(fractions, _mm256_sub_pd(u, _mm256_cvtepi32_pd(_mm_load_si128(
                                                        reinterpret_cast<const __m128i*>(cell)))));
        for (int32_t k = 0; k < 4; ++k, channels += P) {
            const double* t = cellTerms + int64_t(cell[k]) * 2 * P;
            const __m256d f = _mm256_set1_pd(fractions[k]);
            if constexpr (P == 4)
                _mm256_storeu_pd(channels, _mm256_add_pd(_mm256_loadu_pd(t),
                                                         _mm256_mul_pd(f, _mm256_loadu_pd(t + P))));
            else {
                const __m256d sum =
                    _mm256_add_pd(_mm256_maskload_pd(t, three),
                                  _mm256_mul_pd(f, _mm256_maskload_pd(t + P, three)));
                _mm_storeu_pd(channels, _mm256_castpd256_pd128(sum));
                _mm_store_sd(channels + 2, _mm256_extractf128_pd(sum, 1));
            }
        }
    }
    return r;
}
#endif

} // namespace

template <bool Spread>
void GprShadingColorCache::LookUpParameterRuns(const float* parameters, const int32_t* lengths,
                                               int32_t runs, int32_t p, double* into,
                                               int64_t* places) {
    // The runs selected are noted through a pointer into room for all of them, not appended:
    // the loops keep their terms in registers rather than around a growth they never take.
    mSelected.resize(size_t(std::max(runs, 0)));
    int32_t* const selected = mSelected.data();
    size_t chosen = 0;
    const double low = mParameterLow;
    const int32_t cells = mParameterCells;
    const double scale = double(cells) / (mParameterHigh - mParameterLow);
    const double* table = mParameterTable.data();
    const double* cellTerms = mParameterCellTerms.data();
    const uint8_t* exact = mParameterExact.data();
    const bool byTerms = sParameterCellTerms;
    double* const first = into;
    // The usual channel counts with a loop of their own, unrolled over the channels (P 0: any).
    auto lookUp = [&](auto channelCount) __attribute__((always_inline)) {
        constexpr int32_t P = decltype(channelCount)::value;
        const int32_t q = P ? P : p;
        // Spread, a run's channels go to each of its pixels: the first written, the rest copies.
        double* channels = first;
        auto next = [&](int32_t r) {
            if (!Spread) {
                channels += q;
                return;
            }
            const int32_t length = lengths[r];
            for (int32_t n = 1; n < length; ++n)
                for (int32_t k = 0; k < q; ++k)
                    channels[int64_t(n) * q + k] = channels[k];
            channels += int64_t(std::max(length, 0)) * q;
        };
        auto select = [&](int32_t r) {
            if (Spread)
                places[chosen] = channels - first;
            selected[chosen++] = r;
        };
        if (byTerms) {
            // Each cell's first point and step read together: the same sums, fewer reads.
            auto one = [&](int32_t r) __attribute__((always_inline)) {
                if (Spread && lengths[r] <= 0)
                    return;
                const double u = (double(parameters[r]) - low) * scale;
                if (!(u >= 0.0 && u <= double(cells))) {
                    select(r);
                    return;
                }
                const int32_t i = std::min(int32_t(u), cells - 1);
                if (exact[i]) {
                    select(r);
                    return;
                }
                const double f = u - double(i);
                const double* terms = cellTerms + int64_t(i) * 2 * q;
                for (int32_t k = 0; k < q; ++k)
                    channels[k] = terms[k] + f * terms[q + k];
            };
            int32_t r = 0;
#if defined(__SSE2__)
            if constexpr (P >= 3) {
                if constexpr (!Spread) {
                    if (sParameterRunQuads && GProcessorHasAvx())
                        r = LookUpRunQuads<P>(parameters, runs, low, scale, cells, cellTerms, exact,
                                              channels, one);
                }
                if (sParameterRunPairs)
                    r = LookUpRunPairs<P, Spread>(parameters, lengths, r, runs, low, scale, cells,
                                                  cellTerms, exact, channels, one, next);
            }
#endif
            for (; r < runs; next(r), ++r)
                one(r);
            return;
        }
        for (int32_t r = 0; r < runs; next(r), ++r) {
            if (Spread && lengths[r] <= 0)
                continue;
            const double u = (double(parameters[r]) - low) * scale;
            if (!(u >= 0.0 && u <= double(cells))) {
                select(r);
                continue;
            }
            const int32_t i = std::min(int32_t(u), cells - 1);
            if (exact[i]) {
                select(r);
                continue;
            }
            const double f = u - double(i);
            const double* a = table + int64_t(i) * q;
            const double* b = a + q;
            for (int32_t k = 0; k < q; ++k)
                channels[k] = a[k] + f * (b[k] - a[k]);
        }
    };
    if (p == 3)
        lookUp(std::integral_constant<int32_t, 3>());
    else if (p == 4)
        lookUp(std::integral_constant<int32_t, 4>());
    else
        lookUp(std::integral_constant<int32_t, 0>());
    mSelected.resize(chosen);
}

void GprShadingColorCache::LookUpParameterChannelsOf(const float* parameters,
                                                     const int32_t* lengths, int32_t runs,
                                                     int32_t p, double* into, int64_t* places) {
    if (lengths)
        LookUpParameterRuns<true>(parameters, lengths, runs, p, into, places);
    else
        LookUpParameterRuns<false>(parameters, nullptr, runs, p, into, nullptr);
}

bool GprShadingColorCache::ParameterRunsServed(const float* parameters, int32_t runs, int32_t count,
                                               int32_t p) const {
    return runs > 0 && parameters && mParameterColours && !mParameterTable.empty() &&
           count == mParameterCount && count <= kMaxKeptComponents && ParameterTableCanServe() &&
           mParameterTable.size() == size_t(mParameterCells + 1) * size_t(p) &&
           int64_t(runs) * std::max(count, p) <= std::numeric_limits<int32_t>::max();
}

const double* GprShadingColorCache::PackedChannelsOfParameterRuns(const float* parameters,
                                                                  int32_t runs, int32_t count,
                                                                  int32_t& width) {
    width = 0;
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    if (!ParameterRunsServed(parameters, runs, count, p))
        return nullptr;
    LookUpParameterChannels(parameters, runs, p);
    if (!mSelected.empty() && !SelectedParameterChannels(parameters, count, p))
        return nullptr;
    width = p;
    return mInterpolated.data();
}

bool GprShadingColorCache::ChannelsOfParameterRunsInto(const float* parameters,
                                                       const int32_t* lengths, int32_t runs,
                                                       int32_t count, double* out) {
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    if (!ParameterRunsServed(parameters, runs, count, p))
        return false;
    // Runs of one pixel each take the channels run after run, as the packed runs do.
    mSelectedPlaces.resize(size_t(runs));
    LookUpParameterChannelsOf(parameters, lengths, runs, p, out, mSelectedPlaces.data());
    if (!lengths)
        for (size_t s = 0; s < mSelected.size(); ++s)
            mSelectedPlaces[s] = int64_t(mSelected[s]) * p;
    if (mSelected.empty())
        return true;
    // The selected runs' channels found as the packed runs find them, then spread.
    HoldInterpolated(size_t(runs) * size_t(p));
    if (!SelectedParameterChannels(parameters, count, p))
        return false;
    for (size_t s = 0; s < mSelected.size(); ++s) {
        const int32_t r = mSelected[s];
        const double* channels = mInterpolated.data() + int64_t(r) * p;
        double* pixel = out + mSelectedPlaces[s];
        for (int32_t n = 0; n < (lengths ? lengths[r] : 1); ++n, pixel += p)
            std::copy(channels, channels + p, pixel);
    }
    return true;
}

bool GprShadingColorCache::SelectedParameterChannels(const float* parameters, int32_t count,
                                                     int32_t p) {
    // Colours copied as they are cost less to copy again than to look up.
    if (!sSelectedParametersKept || mRunsMode == 1 || p <= 0 || mSelected.empty())
        return ConvertSelectedParameters(parameters, count, p);
    if (mKeptSelectedCount != count || mKeptSelectedChannels != p ||
        mKeptSelectedMode != mRunsMode || mKeptSelectedKeys.empty()) {
        mKeptSelectedKeys.assign(size_t(1) << kKeptSelectedBits, 0);
        mKeptSelectedFilled.assign(size_t(1) << kKeptSelectedBits, 0);
        mKeptSelectedValues.assign((size_t(1) << kKeptSelectedBits) * size_t(p), 0.0);
        mKeptSelectedCount = count;
        mKeptSelectedChannels = p;
        mKeptSelectedMode = mRunsMode;
    }
    auto slotOf = [](uint32_t bits) {
        return size_t((bits * 2654435761u) >> (32 - kKeptSelectedBits));
    };
    // The runs of parameters kept take their channels; the others are converted together.
    mKeptSelectedMisses.clear();
    for (const int32_t r : mSelected) {
        uint32_t bits;
        std::memcpy(&bits, parameters + r, sizeof(bits));
        const size_t slot = slotOf(bits);
        if (mKeptSelectedFilled[slot] && mKeptSelectedKeys[slot] == bits) {
            const double* kept = mKeptSelectedValues.data() + slot * size_t(p);
            std::copy(kept, kept + p, mInterpolated.data() + int64_t(r) * p);
        } else {
            mKeptSelectedMisses.push_back(r);
        }
    }
    if (mKeptSelectedMisses.empty())
        return true;
    // The callers read the selected runs after the call: the list of all of them comes back.
    mSelected.swap(mKeptSelectedMisses);
    const bool converted = ConvertSelectedParameters(parameters, count, p);
    if (converted) {
        for (const int32_t r : mSelected) {
            uint32_t bits;
            std::memcpy(&bits, parameters + r, sizeof(bits));
            const size_t slot = slotOf(bits);
            const double* channels = mInterpolated.data() + int64_t(r) * p;
            std::copy(channels, channels + p, mKeptSelectedValues.data() + slot * size_t(p));
            mKeptSelectedKeys[slot] = bits;
            mKeptSelectedFilled[slot] = 1;
        }
    }
    mSelected.swap(mKeptSelectedMisses);
    return converted;
}

bool GprShadingColorCache::ConvertSelectedParameters(const float* parameters, int32_t count,
                                                     int32_t p) {
    // The others take the channels of their own colours, which must lie inside 0 ... 1.
    const int32_t selected = int32_t(mSelected.size());
    mRunInput.Resize(selected * count);
    double* input = mRunInput.GetElements();
    float colour[kMaxKeptComponents];
    for (const int32_t r : mSelected) {
        if (!mParameterColours(double(parameters[r]), colour, count) || !WithinUnit(colour, count))
            return false;
        for (int32_t k = 0; k < count; ++k)
            *input++ = double(colour[k]);
    }
    if (mRunsMode == 3)
        return TintInputChannels(p, mSelected, mInterpolated.data());
    const double* output = mRunInput.GetElements();
    if (mRunsMode == 2) {
        mRunOutput.RemoveAll();
        mConverter->Convert(mRunInput, mAttributes.GetTransferTable(),
                            mAttributes.GetUndercolorRemovalFunction(),
                            mAttributes.GetBlackGenerationFunction(), mRunOutput);
        if (mRunOutput.GetCount() != selected * p)
            return false;
        mRunConversions += selected;
        output = mRunOutput.GetElements();
    }
    for (const int32_t r : mSelected) {
        std::copy(output, output + p, mInterpolated.data() + int64_t(r) * p);
        output += p;
    }
    return true;
}

void GprShadingColorCache::SetDomainColours(const double domainRect[4], const double toDomain[6],
                                            int32_t cellsAlongU, int32_t cellsAlongV,
                                            CellColourFunction cells, DomainColourFunction points,
                                            GprShadingDomainTables* tables,
                                            std::vector<double> coloursKey) {
    mCellColours = std::move(cells);
    mCellsAtColours = nullptr;
    mDomainColours = std::move(points);
    std::copy(domainRect, domainRect + 4, mDomainRect);
    std::copy(toDomain, toDomain + 6, mToDomain);
    const bool usable = mDomainRect[0] < mDomainRect[2] && mDomainRect[1] < mDomainRect[3] &&
                        std::isfinite(mDomainRect[2] - mDomainRect[0]) &&
                        std::isfinite(mDomainRect[3] - mDomainRect[1]) && cellsAlongU >= 1 &&
                        cellsAlongV >= 1 && cellsAlongU <= kMaxDomainCells &&
                        cellsAlongV <= kMaxDomainCells;
    mDomainCellsU = usable ? cellsAlongU : 0;
    mDomainCellsV = usable ? cellsAlongV : 0;
    mDomainRowRuns.clear();
    // Terms noted for the colours before serve none of the new ones.
    ++mDomainColoursSet;
    mTable = nullptr;
    // The channels of the table's points and the states of its cells follow from the colours at
    // the domain's points (the key given), the space, the attributes, the context, the grid and
    // the tolerance the cells are checked against, none of them from the mapping into the
    // domain: a table of the same ones is taken from those built before.
    const bool plainAttributes = !mAttributes.HasTransferFunctions() &&
                                 mAttributes.GetUndercolorRemoval().IsNull() &&
                                 mAttributes.GetBlackGeneration().IsNull();
    if (tables && !coloursKey.empty() && mSpace && mDomainCellsU > 0 && plainAttributes) {
        GprShadingDomainTables::Key key;
        key.space = GSharedObject<GOColorSpaceResource>(mSpace);
        key.processSpace =
            GSharedObject<GOColorSpaceResource>(mContext.GetProcessSpace().GetSpace());
        key.values = std::move(coloursKey);
        const double own[] = {double(mAttributes.GetObjectColorKind()),
                              mAttributes.GetKOnly() ? 1.0 : 0.0,
                              mAttributes.GetColorManaged() ? 1.0 : 0.0,
                              double(mAttributes.GetRenderingIntent()),
                              mAttributes.GetBlackPointCompensation() ? 1.0 : 0.0,
                              double(mContext.GetProcessSpace().GetComponentCount()),
                              double(mContext.GetSpotCount()),
                              mParameterTolerance,
                              double(mDomainCellsU),
                              double(mDomainCellsV),
                              mDomainRect[0],
                              mDomainRect[1],
                              mDomainRect[2],
                              mDomainRect[3],
                              sDomainCellHalving ? 1.0 : 0.0,
                              sQuartersAtCellAllowance ? 1.0 : 0.0};
        key.values.insert(key.values.end(), std::begin(own), std::end(own));
        // Once the halved cells' room is full, which cells are halved depends on the order they
        // were made in: a table others built on is taken only where neither it nor one of the
        // cache's own could fill it.
        const int64_t channels =
            std::max<int64_t>(1, mContext.GetProcessSpace().GetComponentCount());
        const int64_t halvedRoom =
            sDomainCellHalving ? HalvedCellsRoom(channels) : std::numeric_limits<int64_t>::max();
        mTable = tables->Take(std::move(key), halvedRoom);
    }
    if (!mTable)
        mTable = std::make_shared<GprShadingDomainTables::Table>();
}

int32_t GprShadingColorCache::DomainCellsFor(double deviceCells, int32_t sampleIntervals,
                                             int32_t cellPixels) {
    if (!(deviceCells >= 0) || !std::isfinite(deviceCells) || cellPixels < 1)
        return 0;
    // A larger side takes larger table cells, those that bend converting their cells.
    const double samples = 2.0 * std::max(sampleIntervals, 0);
    if (samples > kMaxDomainCells)
        return 0;
    const double wanted =
        std::max(std::min(std::ceil(deviceCells / cellPixels), double(kMaxDomainCells)), samples);
    return std::max(int32_t(wanted), 1);
}

bool GprShadingColorCache::CopiesColours(int32_t count) {
    return CanConvertRuns(count) && mRunsMode == 1 &&
           count == mContext.GetProcessSpace().GetComponentCount();
}

bool GprShadingColorCache::ConvertsColours(int32_t count) {
    return CanConvertRuns(count) && (mRunsMode == 2 || mRunsMode == 3) && mConverter.Get();
}

bool GprShadingColorCache::DomainTableCanServe(int32_t count) {
    // As BuildParameterTable: converted in one pass or copied as they are onto every process
    // channel, no function that may bend anywhere; or tints through the ink map onto the process
    // channels alone. Copied colours are looked up too: the table spares the evaluation of the
    // shading's functions, which costs more than the lookup.
    if (!(mCellColours && mDomainColours && mDomainCellsU > 0 && mDomainCellsV > 0 &&
          mParameterTolerance > 0 && count > 0 && count <= kMaxKeptComponents &&
          CanConvertRuns(count) && !mAttributes.HasTransferFunctions() &&
          mAttributes.GetUndercolorRemoval().IsNull() && mAttributes.GetBlackGeneration().IsNull()))
        return false;
    if (mRunsMode == 3)
        return TintsOntoProcessChannels();
    return TableCanServe() &&
           (mRunsMode == 2 ||
            (mRunsMode == 1 && count == mContext.GetProcessSpace().GetComponentCount()));
}

namespace {

// Whether the alternate space takes the values as they are: clamped to its ranges, they stay.
bool WithinAlternateRanges(const GOColorSpaceResource& alternate, const GTable<double>& values) {
    GTable<double> clamped = values;
    if (!GprInkChannelMap::ClampAsSpaceClamps(alternate, clamped))
        return false;
    for (int32_t j = 0; j < values.GetCount(); ++j) {
        if (!(clamped[j] == values[j]))
            return false;
    }
    return true;
}

// Whether an exponential tint transform's outputs bend one way over the tints 0 ... 1: its
// Domain clamps none of them, its exponent is no negative one, its Range clips none of the
// values between C0 and C1, and neither does the alternate space's conversion, which clamps
// them to its ranges. A tint clamped at both ends of a narrower Domain, or values clipped at
// both ends of a Range or of the alternate's ranges, rise straight (or bent) between two flat
// stretches, and the middle of a table cell across both ends may lie on the line between its
// corners.
bool BendsOneWay(const GOFunctionType2& tint, const GOColorSpaceResource& alternate) {
    const GTable<double>& domain = tint.GetDomain();
    const double exponent = tint.GetExponent();
    if (domain.GetCount() < 2 || !(domain[0] <= 0.0 && domain[1] >= 1.0) || !(exponent >= 0.0) ||
        !std::isfinite(exponent))
        return false;
    const GTable<double>& c0 = tint.GetC0();
    const GTable<double>& c1 = tint.GetC1();
    // The values between C0 and C1 lie between them, one component at a time.
    GTable<double> first;
    for (int32_t j = 0; j < c1.GetCount(); ++j)
        first.Append(j < c0.GetCount() ? c0[j] : 0.0);
    if (!WithinAlternateRanges(alternate, first) || !WithinAlternateRanges(alternate, c1))
        return false;
    const GTable<double>* range = tint.GetPDFRange();
    if (!range)
        return true;
    const int32_t pairs = std::min(range->GetCount() / 2, c1.GetCount());
    for (int32_t j = 0; j < pairs; ++j) {
        const double low = j < c0.GetCount() ? c0[j] : 0.0;
        if (!((*range)[2 * j] <= std::min(low, c1[j]) &&
              (*range)[2 * j + 1] >= std::max(low, c1[j])))
            return false;
    }
    return true;
}

} // namespace

bool GprShadingColorCache::TintsOntoProcessChannels() {
    if (mTintsOntoProcess < 0) {
        mTintsOntoProcess = 0;
        // Tints land on the process channels alone when no spot channel stands beside them;
        // an exponential tint transform that clamps and clips none of them bends only one way,
        // as the conversions the table's cells are checked against do (a calculator or sampled
        // one may bend anywhere).
        const bool noSpots = mContext.GetInkChannelMap().IsNull() ||
                             mContext.GetInkChannelMap()->GetZeroSpotValues().GetCount() == 0;
        auto* special = dynamic_cast<GOSpecialColorSpace*>(mSpace);
        if (noSpots && special) {
            try {
                const GSharedObject<GOFunction> tint = special->GetTintTransform();
                const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
                auto* exponential = dynamic_cast<GOFunctionType2*>(tint.Get());
                mTintsOntoProcess =
                    exponential && alternate.Get() && BendsOneWay(*exponential, *alternate.Get())
                        ? 1
                        : 0;
            } catch (const GException&) {
                mTintsOntoProcess = 0;
            }
        }
    }
    return mTintsOntoProcess == 1;
}

bool GprShadingColorCache::DomainInputChannels(int32_t p, const std::vector<int32_t>& places,
                                               double* into) {
    if (mRunsMode == 3)
        return TintInputChannels(p, places, into);
    if (mRunsMode != 1)
        return ConvertRunInput(p, places, into);
    if (mRunInput.GetCount() != int64_t(places.size()) * p)
        return false;
    PutInPlaces(mRunInput.GetElements(), places, p, into);
    return true;
}

bool GprShadingColorCache::TintInputChannels(int32_t p, const std::vector<int32_t>& places,
                                             double* into) {
    const int32_t listed = int32_t(places.size());
    const int32_t count = mSpaceComponents;
    if (count <= 0 || mRunInput.GetCount() != int64_t(listed) * count)
        return false;
    GprRasterRow* tints = TintRow(listed, count);
    if (!tints)
        return false;
    const int32_t stride = tints->mStride;
    const double* input = mRunInput.GetElements();
    double* values = tints->mValues.GetElements();
    for (int32_t r = 0; r < listed; ++r) {
        double* pixel = values + int64_t(r) * stride;
        for (int32_t k = 0; k < count; ++k)
            pixel[k] = input[int64_t(r) * count + k];
        for (int32_t k = count; k < stride; ++k)
            pixel[k] = 0.0;
    }
    if (!ConvertTintRow(listed) || tints->mSpotCount != 0 || tints->mProcessCount != p)
        return false;
    mRunConversions += listed;
    const double* converted = tints->mValues.GetElements();
    for (int32_t r = 0; r < listed; ++r) {
        const double* pixel = converted + int64_t(r) * tints->mStride;
        std::copy(pixel, pixel + p, into + int64_t(places[size_t(r)]) * p);
    }
    return true;
}

namespace {

// How far the p channels of the 3 x 3 points of a square (at(a, b), a and b in 0 ... 2) lie at
// most from the bilinear interpolation between its corners, at the middles of its sides and at
// its centre.
template <class At>
double SquareBend(At at, int32_t p) {
    double bend = 0.0;
    for (int32_t k = 0; k < p; ++k) {
        const double c00 = at(0, 0)[k], c20 = at(2, 0)[k], c02 = at(0, 2)[k], c22 = at(2, 2)[k];
        const double off[5] = {
            at(1, 0)[k] - (c00 + 0.5 * (c20 - c00)), at(1, 2)[k] - (c02 + 0.5 * (c22 - c02)),
            at(0, 1)[k] - (c00 + 0.5 * (c02 - c00)), at(2, 1)[k] - (c20 + 0.5 * (c22 - c20)),
            at(1, 1)[k] - 0.25 * (c00 + c20 + c02 + c22)};
        for (const double d : off) {
            // A NaN is no straight square.
            if (!(std::fabs(d) <= std::numeric_limits<double>::max()))
                return std::numeric_limits<double>::infinity();
            bend = std::max(bend, std::fabs(d));
        }
    }
    return bend;
}

} // namespace

bool GprShadingColorCache::MakeDomainCells(int32_t i, int32_t j, int32_t count, int32_t p) {
    const int32_t columns = 2 * mDomainCellsU + 1;
    const double u0 = mDomainRect[0], v0 = mDomainRect[1];
    const double du = (mDomainRect[2] - u0) / (2.0 * mDomainCellsU);
    const double dv = (mDomainRect[3] - v0) / (2.0 * mDomainCellsV);
    uint8_t* states = mTable->cells.data() + size_t(j) * size_t(mDomainCellsU);
    // The cells not made from i on, a few together: spans run from left to right.
    int32_t end = i;
    while (end < mDomainCellsU && end - i < kDomainCellsTogether && states[end] == 0)
        ++end;
    // Their points not found yet: the colour of each, one outside 0 ... 1 or that cannot be
    // found marked as such, the others converted together.
    mDomainPointList.clear();
    int32_t listed = 0;
    mRunInput.Resize(3 * (2 * (end - i) + 1) * count);
    double* input = mRunInput.GetElements();
    for (int32_t b = 0; b <= 2; ++b) {
        // The row's points not found yet, their colours found together.
        const int32_t pointRow = 2 * j + b;
        const double v = pointRow == 2 * mDomainCellsV ? mDomainRect[3] : v0 + dv * pointRow;
        mDomainRowPoints.clear();
        mDomainRowUs.clear();
        for (int32_t a = 2 * i; a <= 2 * end; ++a) {
            const int32_t point = pointRow * columns + a;
            if (mTable->pointMade[size_t(point)])
                continue;
            // The domain's far sides are its own ends, not the sums that reach them.
            mDomainRowPoints.push_back(point);
            mDomainRowUs.push_back(a == columns - 1 ? mDomainRect[2] : u0 + du * a);
        }
        const int32_t found = int32_t(mDomainRowPoints.size());
        if (found == 0)
            continue;
        mDomainRowColours.resize(size_t(found) * size_t(count));
        const bool coloured =
            mDomainColours(v, mDomainRowUs.data(), found, mDomainRowColours.data(), count);
        // Each point: one outside 0 ... 1 or that cannot be found marked as such, the others
        // converted together.
        for (int32_t f = 0; f < found; ++f) {
            const int32_t point = mDomainRowPoints[size_t(f)];
            const float* colour = mDomainRowColours.data() + int64_t(f) * count;
            if (!coloured || !WithinUnit(colour, count)) {
                mTable->pointMade[size_t(point)] = 2;
                continue;
            }
            mDomainPointList.push_back(point);
            for (int32_t k = 0; k < count; ++k)
                *input++ = double(colour[k]);
            ++listed;
        }
    }
    if (listed > 0) {
        mRunInput.Resize(listed * count);
        if (!DomainInputChannels(p, mDomainPointList, mTable->Points()))
            return false;
        for (const int32_t point : mDomainPointList)
            mTable->pointMade[size_t(point)] = 1;
    }
    // Each cell: the middles of its sides against their ends, its centre against the four
    // corners.
    const double allowed = mParameterTolerance / 4;
    mHalvingCells.clear();
    for (int32_t cell = i; cell < end; ++cell) {
        bool usable = true;
        for (int32_t b = 0; b <= 2; ++b) {
            for (int32_t a = 0; a <= 2; ++a)
                usable &= mTable->pointMade[size_t((2 * j + b) * columns + 2 * cell + a)] == 1;
        }
        if (!usable) {
            states[cell] = 3;
            continue;
        }
        auto at = [&](int32_t a, int32_t b) {
            return mTable->Points() + int64_t((2 * j + b) * columns + 2 * cell + a) * p;
        };
        const double bend = SquareBend(at, p);
        const bool straight = bend <= allowed;
        states[cell] = straight ? 1 : 2;
        ++mDomainCellsMade;
        mDomainCellsExact += straight ? 0 : 1;
        // A cell bent more than kHalvedBend times its allowance is left converting: a smooth
        // bend shows about a quarter as much in a quarter, a kink about half as much, and the
        // quarter is checked against the cell's allowance (or half of it, the path before,
        // which halves cells bent up to twice as much).
        const double halvedBend = sQuartersAtCellAllowance ? kHalvedBend : 2.0;
        if (!straight && sDomainCellHalving && bend <= halvedBend * allowed)
            mHalvingCells.push_back(cell);
    }
    if (!mHalvingCells.empty())
        HalveDomainCells(j, mHalvingCells, count, p);
    return true;
}

void GprShadingColorCache::HalveDomainCells(int32_t j, const std::vector<int32_t>& cells,
                                            int32_t count, int32_t p) {
    constexpr int32_t side = kHalvedSide;
    const int64_t perCell = int64_t(kHalvedPoints) * p;
    const int32_t columns = 2 * mDomainCellsU + 1;
    const double u0 = mDomainRect[0], v0 = mDomainRect[1];
    const double du = (mDomainRect[2] - u0) / (2.0 * mDomainCellsU);
    const double dv = (mDomainRect[3] - v0) / (2.0 * mDomainCellsV);
    if (mTable->halvedPlaces.empty())
        mTable->halvedPlaces.assign(size_t(mDomainCellsU) * size_t(mDomainCellsV), -1);
    // The cells the table has room for, their points' channels in place: the cell's own points
    // on the even places of the 5 x 5 grid, the others to be found.
    const int64_t first = int64_t(mTable->halvedQuarters.size() / 4);
    int64_t room = HalvedCellsRoom(p) - first;
    std::vector<int32_t>& halved = mDomainRowPoints;
    halved.clear();
    for (const int32_t cell : cells) {
        if (room-- <= 0) {
            mTable->halvingRefused = true;
            break;
        }
        halved.push_back(cell);
    }
    if (halved.empty())
        return;
    const int32_t n = int32_t(halved.size());
    mTable->ResizeHalved(size_t((first + n) * perCell));
    mTable->halvedQuarters.resize(size_t((first + n) * 4), 2);
    for (int32_t h = 0; h < n; ++h) {
        double* grid = mTable->Halved() + (first + h) * perCell;
        for (int32_t b = 0; b < side; b += 2) {
            for (int32_t a = 0; a < side; a += 2) {
                const double* point =
                    mTable->Points() +
                    int64_t((2 * j + b / 2) * columns + 2 * halved[size_t(h)] + a / 2) * p;
                std::copy(point, point + p, grid + int64_t(b * side + a) * p);
            }
        }
    }
    // The new points a grid row at a time, the row's points of every cell found together: the
    // odd places of the even rows, every place of the odd rows.
    std::vector<uint8_t> usableMade;
    std::vector<uint8_t>& usable = sDomainTablesInPool ? mHalvingUsable : usableMade;
    usable.assign(size_t(n), 1);
    mDomainPointList.clear();
    int32_t listed = 0;
    mRunInput.Resize(int64_t(n) * (kHalvedPoints - 9) * count);
    double* input = mRunInput.GetElements();
    std::vector<int32_t>& places = mDomainPointList;
    std::vector<int32_t> ownersMade;
    std::vector<int32_t>& owners = sDomainTablesInPool ? mHalvingOwners : ownersMade;
    // The domain's far sides are its own ends, not the sums that reach them.
    const int32_t lastRow = 4 * mDomainCellsV, lastColumn = 4 * mDomainCellsU;
    for (int32_t b = 0; b < side; ++b) {
        const int32_t row = 4 * j + b;
        const double v = row == lastRow ? mDomainRect[3] : v0 + dv * (0.5 * row);
        mDomainRowUs.clear();
        owners.clear();
        for (int32_t h = 0; h < n; ++h) {
            for (int32_t a = b % 2 == 0 ? 1 : 0; a < side; a += b % 2 == 0 ? 2 : 1) {
                const int32_t column = 4 * halved[size_t(h)] + a;
                mDomainRowUs.push_back(column == lastColumn ? mDomainRect[2]
                                                            : u0 + du * (0.5 * column));
                owners.push_back(h * kHalvedPoints + b * side + a);
            }
        }
        const int32_t found = int32_t(mDomainRowUs.size());
        mDomainRowColours.resize(size_t(found) * size_t(count));
        const bool coloured =
            mDomainColours(v, mDomainRowUs.data(), found, mDomainRowColours.data(), count);
        for (int32_t f = 0; f < found; ++f) {
            const int32_t owner = owners[size_t(f)];
            const float* colour = mDomainRowColours.data() + int64_t(f) * count;
            if (!coloured || !WithinUnit(colour, count)) {
                usable[size_t(owner / kHalvedPoints)] = 0;
                continue;
            }
            places.push_back(int32_t(first * kHalvedPoints) + owner);
            for (int32_t k = 0; k < count; ++k)
                *input++ = double(colour[k]);
            ++listed;
        }
    }
    mRunInput.Resize(int64_t(listed) * count);
    if (listed == 0 || !DomainInputChannels(p, places, mTable->Halved())) {
        mTable->ResizeHalved(size_t(first * perCell));
        mTable->halvedQuarters.resize(size_t(first * 4));
        return;
    }
    // Each quarter is checked as a cell is, against the cell's allowance: what holds a cell's
    // channels within half the tolerance holds a quarter's (along a side, a bend or a kink
    // between two points strays from their line at most twice as far as it shows at their
    // middle). The path before checked against half of it, which a quarter across a kink of the
    // conversion (the grid lines of an ICC link's table, where the tables of a colour bend
    // most) seldom met. The cells whose points are all found are halved.
    const double allowed = mParameterTolerance / (sQuartersAtCellAllowance ? 4 : 8);
    uint8_t* states = mTable->cells.data() + size_t(j) * size_t(mDomainCellsU);
    for (int32_t h = 0; h < n; ++h) {
        if (!usable[size_t(h)])
            continue;
        const double* grid = mTable->Halved() + (first + h) * perCell;
        uint8_t* quarters = mTable->halvedQuarters.data() + (first + h) * 4;
        for (int32_t q = 0; q < 4; ++q) {
            const int32_t qa = 2 * (q % 2), qb = 2 * (q / 2);
            const auto at = [&](int32_t a, int32_t b) {
                return grid + int64_t((qb + b) * side + qa + a) * p;
            };
            quarters[q] = SquareBend(at, p) <= allowed ? 1 : 2;
        }
        const int32_t cell = halved[size_t(h)];
        mTable->halvedPlaces[size_t(j) * size_t(mDomainCellsU) + size_t(cell)] = int32_t(first + h);
        states[cell] = 4;
        ++mDomainCellsHalved;
    }
}

namespace {

bool gDomainRowTermsStreamed = true;

// out[v] = a[v] + t b[v] for v < n. The whole cache lines of out are streamed to memory past
// the caches where asked (out lies in planes that far outgrow them) and SetDomainRowTermsStreamed
// allows (true when any was): a line written whole need not be read in first. Values are the
// same either way.
bool FillFromTerms(const double* __restrict a, const double* __restrict b, double t, int64_t n,
                   double* __restrict out, [[maybe_unused]] bool stream) {
    int64_t v = 0;
    bool streamed = false;
#if defined(__SSE2__)
    constexpr int64_t kLine = 8;
    if (stream && gDomainRowTermsStreamed && n >= 4 * kLine) {
        const int64_t head =
            int64_t((64 - (reinterpret_cast<uintptr_t>(out) & 63)) & 63) / int64_t(sizeof(double));
        for (; v < head; ++v)
            out[v] = a[v] + t * b[v];
        const __m128d t2 = _mm_set1_pd(t);
        for (; v + kLine <= n; v += kLine) {
            for (int64_t k = 0; k < kLine; k += 2)
                _mm_stream_pd(out + v + k, _mm_add_pd(_mm_loadu_pd(a + v + k),
                                                      _mm_mul_pd(t2, _mm_loadu_pd(b + v + k))));
        }
        streamed = true;
    }
#endif
    for (; v < n; ++v)
        out[v] = a[v] + t * b[v];
    return streamed;
}

// How many cells from first on (before end) lie in the table cell of positions low ... high
// (high itself only in the last column) with no clamp on them, first lying at position at: a
// count from the step of the position from cell to cell, moved until the positions that
// position(cell, found) finds (true for a cell no clamp holds) agree at the run's ends. 0 when
// a clamp holds the first or the step gives no count.
template <class Position>
int32_t RowRunInCell(int32_t first, int32_t end, double at, double stepPosition, double low,
                     double high, bool lastColumn, Position position) {
    auto inside = [&](int32_t cell) {
        double found = 0.0;
        const bool free = position(cell, found);
        return free && found >= low && (lastColumn ? found <= high : found < high);
    };
    if (!inside(first))
        return 0;
    const int32_t most = end - first;
    double room = 0.0;
    if (stepPosition > 0.0)
        room = (high - at) / stepPosition;
    else if (stepPosition < 0.0)
        room = (at - low) / -stepPosition;
    else
        room = double(most);
    if (!(room >= 0.0))
        return 0;
    int32_t run = int32_t(std::min(std::floor(room) + 1.0, double(most)));
    // The positions rise (or fall) with the cells, so the run holds every cell between its
    // ends: the estimate is moved until its last cell lies inside and the next one not.
    while (run > 1 && !inside(first + run - 1))
        --run;
    while (run < most && inside(first + run))
        ++run;
    return run;
}

} // namespace

bool GprShadingColorCache::sDomainRowSteps = true;

bool GprShadingColorCache::sDomainCellsFoundTogether = true;

bool GprShadingColorCache::sDomainCellHalving = true;

bool GprShadingColorCache::sDomainTablesInPool = true;

bool GprShadingColorCache::sQuartersAtCellAllowance = true;

bool GprShadingColorCache::sDomainPartRuns = true;

bool GprShadingColorCache::sDomainRowRunsKept = true;

bool GprShadingColorCache::sDomainRowTerms = true;

bool GprShadingColorCache::sNotingRowsFromTerms = true;

bool GprShadingColorCache::sHalvedCellRowTerms = true;

bool GprShadingColorCache::sNotedStretchesSearched = true;

bool GprShadingColorCache::sWholeCellTermsKept = true;

void GprShadingColorCache::SetDomainRowTermsStreamed(bool on) {
    gDomainRowTermsStreamed = on;
}

const double* GprShadingColorCache::PackedChannelsOfDomainCells(double y, double x, double step,
                                                                int32_t count, int32_t components,
                                                                int32_t& width) {
    width = 0;
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    if (!DomainCellsServable(count, components, p))
        return nullptr;
    HoldInterpolated(size_t(count) * size_t(p));
    if (!DomainCellChannels(y, x, step, count, components, p, mInterpolated.data()))
        return nullptr;
    width = p;
    return mInterpolated.data();
}

bool GprShadingColorCache::ChannelsOfDomainCellsInto(double y, double x, double step, int32_t count,
                                                     int32_t components, double* out,
                                                     bool streamed) {
    const int32_t p = mContext.GetProcessSpace().GetComponentCount();
    if (!DomainCellsServable(count, components, p))
        return false;
    mStreamedInto = streamed;
    const bool served = DomainCellChannels(y, x, step, count, components, p, out);
    mStreamedInto = false;
    return served;
}

bool GprShadingColorCache::DomainCellsServable(int32_t count, int32_t components, int32_t p) {
    return count > 0 && p > 0 && p <= kMaxKeptComponents && DomainTableCanServe(components) &&
           int64_t(count) * std::max(components, p) <= std::numeric_limits<int32_t>::max();
}

bool GprShadingColorCache::DomainCellChannels(double y, double x, double step, int32_t count,
                                              int32_t components, int32_t p, double* into) {
    const int32_t cellsU = mDomainCellsU, cellsV = mDomainCellsV;
    if (mTable->cells.empty()) {
        const size_t points = size_t(2 * cellsU + 1) * size_t(2 * cellsV + 1);
        // The points' channels are read only once made: in pool storage they are left as they
        // come.
        mTable->inPool = sDomainTablesInPool;
        mTable->SizePoints(points * size_t(p));
        mTable->pointMade.assign(points, 0);
        mTable->cells.assign(size_t(cellsU) * size_t(cellsV), 0);
    }
    mSelected.clear();
    const double* m = mToDomain;
    const double u0 = mDomainRect[0], v0 = mDomainRect[1];
    const double scaleU = cellsU / (mDomainRect[2] - u0);
    const double scaleV = cellsV / (mDomainRect[3] - v0);
    const int32_t columns = 2 * cellsU + 1;
    const int64_t rowStride = int64_t(2 * columns) * p;
    const double uHigh = mDomainRect[2], vHigh = mDomainRect[3];
    // The row's share of each input, and a loop per usual channel count (P 0: any) that keeps
    // what it reads in locals.
    const double rowU = m[2] * y + m[4], rowV = m[3] * y + m[5];
    bool served = true;
    // Whether values were streamed past the caches (FillFromTerms).
    bool streamed = false;
    auto lookUp = [&](auto channelCount) {
        constexpr int32_t P = decltype(channelCount)::value;
        const int32_t q = P ? P : p;
        uint8_t* states = mTable->cells.data();
        // The table cell of the last cell and its bilinear terms: channel k is
        // base + s along + t up + s t twist.
        int32_t lastI = -1, lastJ = -1;
        uint8_t lastState = 0;
        // The place of the last cell among the halved ones when it is halved.
        int32_t halvedPlace = 0;
        double base[P ? P : kMaxKeptComponents], along[P ? P : kMaxKeptComponents];
        double up[P ? P : kMaxKeptComponents], twist[P ? P : kMaxKeptComponents];
        // The table cell's position of cell c along the row, NaN and beyond the domain
        // clamped; false where it lies outside the table.
        auto position = [&](int32_t c, double& fu, double& fv) {
            const double cx = x + step * c;
            const double u = std::min(std::max(m[0] * cx + rowU, u0), uHigh);
            const double v = std::min(std::max(m[1] * cx + rowV, v0), vHigh);
            fu = (u - u0) * scaleU;
            fv = (v - v0) * scaleV;
            return fu >= 0.0 && fv >= 0.0 && fu <= cellsU && fv <= cellsV;
        };
        // Rows along which the second input stays put keep t and its terms along a table cell.
        const bool rowConstant = m[1] == 0.0;
        // The cells from first on whose first input's positions lie in low ... high (high
        // itself only where last), found as RowRunInCell finds them.
        const auto partRun = [&](int32_t first, int32_t end, double at, double stepPosition,
                                 double low, double high, bool last) {
            return RowRunInCell(first, end, at, stepPosition, low, high, last,
                                [&](int32_t cell, double& found) {
                                    const double raw = m[0] * (x + step * cell) + rowU;
                                    found = (std::min(std::max(raw, u0), uHigh) - u0) * scaleU;
                                    return raw >= u0 && raw <= uHigh;
                                });
        };
        // The runs found along the rows before serve this one when its cells and its first
        // input's share are theirs.
        int32_t* keptRuns = nullptr;
        if (rowConstant && sDomainRowSteps && sDomainRowRunsKept) {
            const double of[4] = {x, step, double(count), rowU};
            if (mDomainRowRuns.size() != size_t(count) ||
                !std::equal(of, of + 4, mDomainRowRunsOf)) {
                mDomainRowRuns.assign(size_t(count), 0);
                std::copy(of, of + 4, mDomainRowRunsOf);
            }
            keptRuns = mDomainRowRuns.data();
        }
        // The row's table cells' terms (SetDomainRowTerms): kept from a row before of the same
        // runs and table row, they fill its stretches of passing table cells at once; else this
        // row notes them, its table row's own, for the rows after it.
        const double rowFv = (std::min(std::max(rowV, v0), vHigh) - v0) * scaleV;
        const bool rowTermsOn = keptRuns && sDomainRowTerms && rowFv >= 0.0 && rowFv <= cellsV;
        const int32_t rowJ = rowTermsOn ? std::min(int32_t(rowFv), cellsV - 1) : -1;
        bool rowTermsReady = false;
        double* termsA = nullptr;
        double* termsB = nullptr;
        uint8_t* noted = nullptr;
        // The half of the table row the row lies in, where the interpolated quarters of halved
        // table cells are noted too (SetHalvedCellRowTerms): a quarter's terms hold for the rows
        // of its half alone. Colours converted alone: those copied as they are seldom bend
        // enough to be halved, and their rows note the terms once a table row. Whether the table
        // holds halved cells yet decides nothing, so that a table taken from another cache gives
        // the channels to the bit of one made anew.
        const bool halvedTerms = rowTermsOn && sHalvedCellRowTerms && sNotingRowsFromTerms &&
                                 sDomainPartRuns && sDomainRowSteps && mRunsMode != 1;
        const int32_t rowHalf = halvedTerms && rowFv - rowJ >= 0.5 ? 1 : 0;
        // A row in the other half of the table row the terms were completed for keeps those of
        // the cells of whole table cells, which hold for all its rows (SetWholeCellTermsKept),
        // and notes those of the quarters of halved ones again.
        bool keepWhole = false;
        if (rowTermsOn) {
            const size_t values = size_t(count) * size_t(q);
            const bool sameRows =
                mDomainRowTermsJ == rowJ && mDomainRowTermsHalved == halvedTerms &&
                mDomainRowTermsA.size() == values &&
                std::equal(mDomainRowRunsOf, mDomainRowRunsOf + 4, mDomainRowTermsOf) &&
                mDomainRowTermsColours == mDomainColoursSet;
            if (!sameRows || mDomainRowTermsHalf != rowHalf) {
                keepWhole = sameRows && sWholeCellTermsKept && halvedTerms &&
                            mDomainRowTermsReady && mDomainRowTermsNoted.size() == size_t(count) &&
                            mDomainRowTermsQuarter.size() == size_t(count);
                mDomainRowTermsJ = rowJ;
                mDomainRowTermsHalf = rowHalf;
                mDomainRowTermsHalved = halvedTerms;
                std::copy(mDomainRowRunsOf, mDomainRowRunsOf + 4, mDomainRowTermsOf);
                mDomainRowTermsColours = mDomainColoursSet;
                mDomainRowTermsReady = false;
                mDomainRowTermsA.resize(values);
                mDomainRowTermsB.resize(values);
                mDomainRowTermsEnds.resize(size_t(count));
            }
            rowTermsReady = mDomainRowTermsReady;
            termsA = mDomainRowTermsA.data();
            termsB = mDomainRowTermsB.data();
            if (!rowTermsReady) {
                if (keepWhole) {
                    // The flags of the quarters' cells cleared, those of whole table cells kept.
                    uint8_t* flags = mDomainRowTermsNoted.data();
                    const uint8_t* quarter = mDomainRowTermsQuarter.data();
                    for (int32_t e = 0; e < count; ++e)
                        flags[e] = uint8_t(flags[e] & (quarter[e] ^ 1));
                } else {
                    mDomainRowTermsNoted.assign(size_t(count), 0);
                    mDomainRowTermsQuarter.assign(size_t(count), 0);
                }
                noted = mDomainRowTermsNoted.data();
            }
        }
        const double rowT = rowFv - rowJ;
        double rowBase[P ? P : kMaxKeptComponents], rowSlope[P ? P : kMaxKeptComponents];
        int32_t c = 0;
        double fu = 0.0, fv = 0.0;
        // Once the row is done, the cells it noted make stretches for the rows after it.
        const auto noteStretches = [&]() {
            if (!noted)
                return;
            int32_t* ends = mDomainRowTermsEnds.data();
            if (sNotedStretchesSearched) {
                // The stretches found by searching the flags for their ends, each cell of a
                // stretch given its end and every other cell 0: the ends of the loop below.
                for (int32_t e = 0; e < count;) {
                    const uint8_t flag = noted[e];
                    const void* next = std::memchr(noted + e, flag ? 0 : 1, size_t(count - e));
                    const int32_t end =
                        next ? int32_t(static_cast<const uint8_t*>(next) - noted) : count;
                    std::fill(ends + e, ends + end, flag ? end : 0);
                    e = end;
                }
            } else {
                for (int32_t e = count - 1; e >= 0; --e)
                    ends[e] = noted[e] ? (e + 1 < count && noted[e + 1] ? ends[e + 1] : e + 1) : 0;
            }
            mDomainRowTermsReady = true;
            if (!sNotingRowsFromTerms)
                return;
            for (int32_t e = 0; e < count;) {
                if (!noted[e]) {
                    ++e;
                    continue;
                }
                // Both ways above end a noted cell's stretch past it and within the row; taken
                // as ending at or before the cell, the stretch would never end.
                const int32_t end = std::min(count, std::max(ends[e], e + 1));
                streamed |=
                    FillFromTerms(termsA + int64_t(e) * q, termsB + int64_t(e) * q, rowT,
                                  int64_t(end - e) * q, into + int64_t(e) * q, mStreamedInto);
                mDomainRowTermsFilled += end - e;
                e = end;
            }
        };
        while (c < count) {
            if (keepWhole && noted[c]) {
                // Cells of whole table cells whose terms were kept: filled with the cells noted
                // anew once the row is done. The cells ahead of this one noted are all kept.
                const void* next = std::memchr(noted + c, 0, size_t(count - c));
                c = next ? int32_t(static_cast<const uint8_t*>(next) - noted) : count;
                lastI = -1;
                continue;
            }
            if (rowTermsReady) {
                const int32_t end = mDomainRowTermsEnds[size_t(c)];
                if (end > c && end <= count) {
                    // A stretch of passing table cells: a + t b, value by value.
                    const double* a = termsA + int64_t(c) * q;
                    const double* b = termsB + int64_t(c) * q;
                    double* out = into + int64_t(c) * q;
                    const int64_t n = int64_t(end - c) * q;
                    streamed |= FillFromTerms(a, b, rowT, n, out, mStreamedInto);
                    mDomainRowTermsFilled += end - c;
                    c = end;
                    lastI = -1;
                    continue;
                }
            }
            if (!position(c, fu, fv)) {
                served = false;
                return;
            }
            const int32_t i = std::min(int32_t(fu), cellsU - 1);
            const int32_t j = std::min(int32_t(fv), cellsV - 1);
            if (i != lastI || j != lastJ) {
                uint8_t& state = states[size_t(j) * size_t(cellsU) + size_t(i)];
                if (state == 0 && !MakeDomainCells(i, j, components, p))
                    state = 3;
                if (state == 3) {
                    served = false;
                    return;
                }
                lastI = i;
                lastJ = j;
                lastState = state;
                if (state == 4)
                    halvedPlace = mTable->halvedPlaces[size_t(j) * size_t(cellsU) + size_t(i)];
                if (state == 1) {
                    const double* a = mTable->Points() + int64_t(2 * j * columns + 2 * i) * q;
                    const double* b = a + rowStride;
                    for (int32_t k = 0; k < q; ++k) {
                        base[k] = a[k];
                        along[k] = a[2 * q + k] - a[k];
                        up[k] = b[k] - a[k];
                        twist[k] = (b[2 * q + k] - b[k]) - along[k];
                    }
                }
            }
            if (lastState == 4) {
                // The quarter of the cell's position, interpolated between its corners, or
                // converted.
                const double s = fu - i, t = fv - j;
                const int32_t qa = s < 0.5 ? 0 : 1, qb = t < 0.5 ? 0 : 1;
                const bool interpolated =
                    mTable->halvedQuarters[size_t(halvedPlace) * 4 + size_t(2 * qb + qa)] == 1;
                const double sq = 2.0 * s - qa, tq = 2.0 * t - qb;
                const double* a =
                    mTable->Halved() +
                    (int64_t(halvedPlace) * kHalvedPoints + 2 * qb * kHalvedSide + 2 * qa) * q;
                const double* r = a + 2 * q;
                const double* b = a + 2 * kHalvedSide * q;
                const double* br = b + 2 * q;
                double* channels = into + int64_t(c) * q;
                // Along a row of one second input the cells in this quarter are found at the
                // ends of their run, as those of a whole table cell are: converted together, or
                // channels stepped evenly along the run.
                const int32_t run =
                    rowConstant && sDomainRowSteps && sDomainPartRuns
                        ? partRun(c, count, fu, m[0] * step * scaleU, i + 0.5 * qa,
                                  qa ? double(i + 1) : i + 0.5, qa == 1 && i == cellsU - 1)
                        : 0;
                if (run > 0 && !interpolated) {
                    for (int32_t n = 0; n < run; ++n)
                        mSelected.push_back(c + n);
                    c += run;
                    continue;
                }
                if (run > 0 && halvedTerms && noted && j == rowJ) {
                    // Channel k of each cell of the run is A + tq B, tq = 2 t - qb the row's
                    // place in the quarter: a + t b with a = A - qb B and b = 2 B, for the rows
                    // of this half of the table row; filled from them once the row is done.
                    const double rise = 2.0 * m[0] * step * scaleU;
                    double* ta = termsA + int64_t(c) * q;
                    double* tb = termsB + int64_t(c) * q;
                    for (int32_t n = 0; n < run; ++n, ta += q, tb += q) {
                        const double sn = sq + n * rise;
                        for (int32_t k = 0; k < q; ++k) {
                            const double alongQ = r[k] - a[k];
                            const double across = (b[k] - a[k]) + sn * ((br[k] - b[k]) - alongQ);
                            ta[k] = a[k] + sn * alongQ - qb * across;
                            tb[k] = 2.0 * across;
                        }
                        noted[c + n] = 1;
                    }
                    std::fill_n(mDomainRowTermsQuarter.data() + c, run, uint8_t(1));
                    mDomainRowTermsNotedCells += run;
                    c += run;
                    continue;
                }
                if (run > 0) {
                    const double rise = 2.0 * m[0] * step * scaleU;
                    double value[P ? P : kMaxKeptComponents], slope[P ? P : kMaxKeptComponents];
                    for (int32_t k = 0; k < q; ++k) {
                        const double alongQ = r[k] - a[k];
                        slope[k] = alongQ + tq * ((br[k] - b[k]) - alongQ);
                        value[k] = a[k] + tq * (b[k] - a[k]) + sq * slope[k];
                        slope[k] *= rise;
                    }
                    for (int32_t n = 0; n < run; ++n, channels += q) {
                        for (int32_t k = 0; k < q; ++k) {
                            channels[k] = value[k];
                            value[k] += slope[k];
                        }
                    }
                    c += run;
                    continue;
                }
                if (!interpolated) {
                    mSelected.push_back(c++);
                    continue;
                }
                for (int32_t k = 0; k < q; ++k) {
                    const double alongQ = r[k] - a[k];
                    channels[k] =
                        a[k] + sq * alongQ + tq * ((b[k] - a[k]) + sq * ((br[k] - b[k]) - alongQ));
                }
                ++c;
                continue;
            }
            if (lastState != 1) {
                // A converting table cell's cells along such a row: converted together.
                const int32_t run = rowConstant && sDomainRowSteps && sDomainPartRuns
                                        ? partRun(c, count, fu, m[0] * step * scaleU, double(i),
                                                  double(i + 1), i == cellsU - 1)
                                        : 0;
                for (int32_t n = 0; n < run; ++n)
                    mSelected.push_back(c + n);
                if (run > 0) {
                    c += run;
                    continue;
                }
                mSelected.push_back(c++);
                continue;
            }
            const double t = fv - j;
            if (!rowConstant) {
                const double s = fu - i;
                double* channels = into + int64_t(c) * q;
                for (int32_t k = 0; k < q; ++k)
                    channels[k] = base[k] + s * along[k] + t * (up[k] + s * twist[k]);
                ++c;
                continue;
            }
            // The cells of the row in this table cell: channels linear in s.
            for (int32_t k = 0; k < q; ++k) {
                rowBase[k] = base[k] + t * up[k];
                rowSlope[k] = along[k] + t * twist[k];
            }
            // The second input is the row's: the cells stay in this table cell while the first
            // input's position lies in i ... i + 1 (up to and with cellsU in the last one); any
            // other, NaN too, goes back to position.
            double* channels = into + int64_t(c) * q;
            const double low = double(i), high = double(i + 1);
            const bool lastColumn = i == cellsU - 1;
            const double along0 = m[0];
            if (sDomainRowSteps) {
                // Where no clamp holds the first input, its position moves by the same step from
                // cell to cell: the cells in this table cell are found at the ends of their run
                // (with the positions found cell by cell, so that the runs are the same) and
                // take channels stepped evenly between, within rounding of their own.
                const double stepPosition = along0 * step * scaleU;
                int32_t run = keptRuns ? keptRuns[c] : 0;
                if (run > 0) {
                    ++mDomainRowRunsReused;
                } else if (run == 0) {
                    run = RowRunInCell(c, count, fu, stepPosition, low, high, lastColumn,
                                       [&](int32_t at, double& position) {
                                           const double raw = along0 * (x + step * at) + rowU;
                                           position =
                                               (std::min(std::max(raw, u0), uHigh) - u0) * scaleU;
                                           return raw >= u0 && raw <= uHigh;
                                       });
                    if (keptRuns)
                        keptRuns[c] = run > 0 ? run : -1;
                }
                if (run > 0) {
                    // Each channel from the run's first cell on, a step of it a cell.
                    const double s0 = fu - i;
                    // Channel k of each cell of the run is a + t b, a and b its position's
                    // share of the table cell's terms.
                    const auto noteRun = [&] {
                        double* a = termsA + int64_t(c) * q;
                        double* b = termsB + int64_t(c) * q;
                        for (int32_t n = 0; n < run; ++n, a += q, b += q) {
                            const double sn = s0 + n * stepPosition;
                            for (int32_t k = 0; k < q; ++k) {
                                a[k] = base[k] + sn * along[k];
                                b[k] = up[k] + sn * twist[k];
                            }
                            noted[c + n] = 1;
                        }
                        mDomainRowTermsNotedCells += run;
                    };
                    if (noted && j == rowJ && sNotingRowsFromTerms) {
                        // The row's cells so noted are filled from their terms once it is
                        // done, as the rows after it are.
                        noteRun();
                        c += run;
                        continue;
                    }
                    double value[P ? P : kMaxKeptComponents], rise[P ? P : kMaxKeptComponents];
                    for (int32_t k = 0; k < q; ++k) {
                        value[k] = rowBase[k] + s0 * rowSlope[k];
                        rise[k] = stepPosition * rowSlope[k];
                    }
                    for (int32_t n = 0; n < run; ++n, channels += q) {
                        for (int32_t k = 0; k < q; ++k) {
                            channels[k] = value[k];
                            value[k] += rise[k];
                        }
                    }
                    if (noted && j == rowJ)
                        noteRun();
                    c += run;
                    continue;
                }
            }
            while (true) {
                const double s = fu - i;
                for (int32_t k = 0; k < q; ++k)
                    channels[k] = rowBase[k] + s * rowSlope[k];
                channels += q;
                if (++c >= count)
                    break;
                const double u = std::min(std::max(along0 * (x + step * c) + rowU, u0), uHigh);
                fu = (u - u0) * scaleU;
                if (!(fu >= low && (lastColumn ? fu <= high : fu < high)))
                    break;
            }
        }
        noteStretches();
    };
    if (p == 3)
        lookUp(std::integral_constant<int32_t, 3>());
    else if (p == 4)
        lookUp(std::integral_constant<int32_t, 4>());
    else
        lookUp(std::integral_constant<int32_t, 0>());
#if defined(__SSE2__)
    // The streamed stores are ordered before whatever reads the values next.
    if (streamed)
        _mm_sfence();
#endif
    if (!served)
        return false;
    if (!mSelected.empty()) {
        // The cells of converting table cells take their own colours' channels, their colours
        // found a row piece at a time.
        const int32_t selected = int32_t(mSelected.size());
        mDomainCellColours.resize(size_t(selected) * size_t(components));
        float* colours = mDomainCellColours.data();
        if (sDomainCellsFoundTogether && mCellsAtColours) {
            if (!mCellsAtColours(y, x, step, mSelected.data(), selected, colours, components))
                return false;
        } else {
            for (int32_t a = 0; a < selected;) {
                int32_t b = a + 1;
                while (b < selected && mSelected[size_t(b)] == mSelected[size_t(b - 1)] + 1)
                    ++b;
                if (!mCellColours(y, x + step * mSelected[size_t(a)], step, b - a,
                                  colours + int64_t(a) * components, components))
                    return false;
                a = b;
            }
        }
        if (!WithinUnit(colours, selected * components))
            return false;
        mRunInput.Resize(selected * components);
        double* input = mRunInput.GetElements();
        for (int64_t i = 0; i < int64_t(selected) * components; ++i)
            input[i] = double(colours[i]);
        if (!DomainInputChannels(p, mSelected, into))
            return false;
    }
    return true;
}

template <class Value>
void GprShadingColorCache::FillRunValues(const Value* values, int32_t runs, int32_t width,
                                         int32_t p, double blank, const GTable<double>& zeroSpots,
                                         std::vector<const GprChannelValues*>& out) {
    const int32_t spots = zeroSpots.GetCount();
    out.resize(size_t(runs));
    for (int32_t r = 0; r < runs; ++r) {
        GprChannelValues& entry = mRunValues[size_t(r)];
        GTable<double>& process = entry.mProcessValues;
        if (process.GetCount() != p) {
            process.RemoveAll();
            for (int32_t k = 0; k < p; ++k)
                process.Append(blank);
        }
        const Value* from = values + int64_t(r) * width;
        double* to = process.GetElements();
        if (width == p && p == 4) {
            to[0] = double(from[0]);
            to[1] = double(from[1]);
            to[2] = double(from[2]);
            to[3] = double(from[3]);
        } else if (width == p && p == 3) {
            to[0] = double(from[0]);
            to[1] = double(from[1]);
            to[2] = double(from[2]);
        } else {
            for (int32_t k = 0; k < p; ++k)
                to[k] = k < width ? double(from[k]) : blank;
        }
        if (entry.mSpotValues.GetCount() != spots)
            entry.mSpotValues = zeroSpots;
        out[size_t(r)] = &entry;
    }
}
