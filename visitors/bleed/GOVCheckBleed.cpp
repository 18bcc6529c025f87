/*
 * Finds places where the printed content does not fill the bleed of a page. For each side to be
 * checked, CheckPage has a strip along the trim edge rendered and passed to a computer vision
 * hook, which answers with gaps and exclusions in pixels. Those are mapped to display space, cut,
 * filtered by size, merged along the edge and collected in mAreas. The areas are finally turned
 * into page space and reported as one finding, with CurrentObjectID wrapping the same mAreas.
 * Without an available hook no page is checked, and VisitDocument reports that instead.
 */
#include "visitors/bleed/GOVCheckBleed.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrAreaID.h"
#include "visitors/bleed/GOVCheckBleedRenderingGuard.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace checkbleed {

const int32_t kName = 406150;
const int32_t kNoSidesMessage = 406151;
const int32_t kFindingMessage = 4312250;
const int32_t kNoHookMessage = 4312251;
const int32_t kNoHookCategory = 15;
const uint32_t kFlags = 0xC01F080;
const int32_t kVersion = 2;

// By side code: left, bottom, right, top.
const GBuffer kSideKeys[4] = {GBuffer("BleedLeft"), GBuffer("BleedBottom"), GBuffer("BleedRight"),
                              GBuffer("BleedTop")};
const GBuffer kMarginKeys[4] = {GBuffer("BleedLeftMargin"), GBuffer("BleedBottomMargin"),
                                GBuffer("BleedRightMargin"), GBuffer("BleedTopMargin")};
// Record tags by side code.
const int32_t kSideTags[4] = {GOVCheckBleed::kLeftTag, GOVCheckBleed::kBottomTag,
                              GOVCheckBleed::kRightTag, GOVCheckBleed::kTopTag};
const int32_t kMarginTags[4] = {GOVCheckBleed::kLeftMarginTag, GOVCheckBleed::kBottomMarginTag,
                                GOVCheckBleed::kRightMarginTag, GOVCheckBleed::kTopMarginTag};
const GBuffer kMirrorKey("MirrorMargins");
const GBuffer kLockedKey("Locked");
const GBuffer kWhiteToleranceKey("WhiteTolerance");
const GBuffer kMinSizeKey("MinSize");
const GBuffer kSensitivityKey("DetectionSensitivity");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Null stands both for no hook and for one that is not available, so callers need a single test.
GOVComputerVisionCheckBleedSupport* AvailableHook() {
    GOVComputerVisionCheckBleedSupport* hook = GOVComputerVisionCheckBleedSupport::Instance();
    return hook && hook->IsAvailable() ? hook : nullptr;
}

bool IsInfinite(double value) {
    return std::isinf(value);
}

// Along the right edge the walk runs downwards, along the bottom edge leftwards.
bool Before(int32_t side, double a, double b) {
    // The comparison is strict, so ranges that only touch do not overlap in SubtractAlongEdge. On
    // the right edge 700 comes before 100.
    return side == GOVCheckBleed::kLeft || side == GOVCheckBleed::kTop ? a < b : a > b;
}

bool AtOrBefore(int32_t side, double a, double b) {
    return side == GOVCheckBleed::kLeft || side == GOVCheckBleed::kTop ? a <= b : a >= b;
}

bool AlongY(int32_t side) {
    return side == GOVCheckBleed::kLeft || side == GOVCheckBleed::kRight;
}

// The coordinate where the walk along the side begins. For a box with y from 0 to 20 the right
// side starts at 20 and ends at 0, the left side the other way round.
double StartOf(int32_t side, const GRectBase<double>& r) {
    switch (side) {
    case GOVCheckBleed::kLeft:
        return r.mY0;
    case GOVCheckBleed::kBottom:
        return r.mX1;
    case GOVCheckBleed::kRight:
        return r.mY1;
    default:
        return r.mX0;
    }
}

double EndOf(int32_t side, const GRectBase<double>& r) {
    switch (side) {
    case GOVCheckBleed::kLeft:
        return r.mY1;
    case GOVCheckBleed::kBottom:
        return r.mX0;
    case GOVCheckBleed::kRight:
        return r.mY0;
    default:
        return r.mX1;
    }
}

// Replaces only the range along the side and keeps the extent across it. On the bottom and right
// sides the start goes into the upper coordinate, which keeps the corners in order.
GRectBase<double> WithAlong(int32_t side, const GRectBase<double>& r, double start, double end) {
    GRectBase<double> out = r;
    switch (side) {
    case GOVCheckBleed::kLeft:
        out.mY0 = start;
        out.mY1 = end;
        break;
    case GOVCheckBleed::kBottom:
        out.mX1 = start;
        out.mX0 = end;
        break;
    case GOVCheckBleed::kRight:
        out.mY1 = start;
        out.mY0 = end;
        break;
    default:
        out.mX0 = start;
        out.mX1 = end;
        break;
    }
    return out;
}

// The bounding box of the rectangle's corners through the matrix.
GRectBase<double> MappedBox(const GRectBase<double>& r, const GMatrix& m) {
    GRectBase<double> out = r;
    out.Transform(m);
    return out;
}

GRectBase<double> PixelsToDouble(const GRectBase<int32_t>& r) {
    return GRectBase<double>(r.mX0, r.mY0, r.mX1, r.mY1);
}

// Display space back to page space; the identity for a page matrix that cannot be inverted.
GMatrix InversePageMatrix(GOPage* page) {
    GMatrix matrix;
    page->GetPageMatrix(matrix);
    const double tiny = 1e-30;
    // Without rotation or skew the inverse is written out directly. With a scale of 2 and an
    // offset of 10, display 30 becomes 30 / 2 - 10 / 2 = 10, and 2 * 10 + 10 is 30 again.
    if (matrix.mB == 0 && matrix.mC == 0) {
        if (std::fabs(matrix.mA) < tiny || std::fabs(matrix.mD) < tiny)
            return GMatrix();
        return GMatrix(1 / matrix.mA, 0, 0, 1 / matrix.mD, -matrix.mE / matrix.mA,
                       -matrix.mF / matrix.mD);
    }
    // A quarter turn has mA and mD at 0 and can still be inverted, so here the determinant decides
    // and not the single factors.
    if (std::fabs(matrix.mA * matrix.mD - matrix.mB * matrix.mC) < tiny)
        return GMatrix();
    GMatrix inverse;
    matrix.Inverted(inverse);
    return inverse;
}

} // namespace checkbleed

namespace cb = checkbleed;

GOVCheckBleed::GOVCheckBleed()
    : mSides{true, true, true, true}, mMargins{kDefaultMargin, kDefaultMargin, kDefaultMargin,
                                               kDefaultMargin},
      mMirrorMargins(false), mLocked(true), mWhiteTolerance(0.1), mMinSize(0), mSensitivity(0.3),
      mFinding(nullptr), mNoHook(nullptr) {
    SetID(kVisitorID);
    // Declares the settings from the members, so the initialisers above are the declared defaults:
    // a white tolerance of 0.1 is published as 10 and a sensitivity of 0.3 as 30.
    PublishDefaults();
    SetFlags(cb::kFlags);
    SetSubID(cb::kVersion);
}

GOVCheckBleed::~GOVCheckBleed() = default;

// A side code outside 0 to 3 counts as switched off here and has margin 0 in GetMargin; the
// setters ignore it.
bool GOVCheckBleed::GetSide(int32_t side) const {
    return side >= 0 && side < 4 && mSides[side];
}

void GOVCheckBleed::SetSide(int32_t side, bool on) {
    if (side >= 0 && side < 4)
        mSides[side] = on;
}

double GOVCheckBleed::GetMargin(int32_t side) const {
    return side >= 0 && side < 4 ? mMargins[side] : 0;
}

void GOVCheckBleed::SetMargin(int32_t side, double margin) {
    if (side >= 0 && side < 4)
        mMargins[side] = margin;
}

GOVisitorBase* GOVCheckBleed::Clone() const {
    return new GOVCheckBleed(*this);
}

int32_t GOVCheckBleed::GetVersion() const {
    return cb::kVersion;
}

void GOVCheckBleed::GetName(GString& out) const {
    LookupLocalizedString(cb::kName, out);
}

void GOVCheckBleed::GetDescription(GString& out) const {
    GetName(out);
}

// At least one side must be on. The text is filled in only on failure, and the other settings are
// not examined.
bool GOVCheckBleed::Validate(GString& why) const {
    if (mSides[0] || mSides[1] || mSides[2] || mSides[3])
        return true;
    LookupLocalizedString(cb::kNoSidesMessage, why);
    return false;
}

void GOVCheckBleed::WriteSettings(const GOTaggedRecord& record) const {
    // A sensitivity below 1 is written and adds 2 to the versions. Otherwise the tag is left out,
    // and the 1.0 set by ResetForReading takes its place when the record is read.
    const bool sensitivity = mSensitivity < 1;
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          sensitivity ? GTable<int32_t>{1, 2} : GTable<int32_t>{1});
    for (int32_t side = 0; side < 4; ++side)
        record.WriteBool(cb::kSideTags[side], mSides[side]);
    for (int32_t side = 0; side < 4; ++side)
        record.WriteDouble(cb::kMarginTags[side], mMargins[side]);
    record.WriteBool(kMirrorMarginsTag, mMirrorMargins);
    record.WriteBool(kLockedTag, mLocked);
    record.WriteDouble(kWhiteToleranceTag, mWhiteTolerance);
    record.WriteDouble(kMinSizeTag, mMinSize);
    if (sensitivity)
        record.WriteDouble(kSensitivityTag, mSensitivity);
}

// Differs from the constructor in the sensitivity, which is 1.0 here and 0.3 there. A version 1
// record carries no sensitivity, so this value stays in force for it.
void GOVCheckBleed::ResetForReading() {
    for (int32_t side = 0; side < 4; ++side) {
        mSides[side] = true;
        mMargins[side] = kDefaultMargin;
    }
    mMirrorMargins = false;
    mLocked = true;
    mWhiteTolerance = 0.1;
    mMinSize = 0;
    mSensitivity = 1.0;
}

bool GOVCheckBleed::ReadSettings(const GOTaggedRecord& record) {
    ResetForReading();
    // With a version other than 1 or 2 the reset values stay, are published, and the answer is
    // still true.
    const int32_t version = ReadVersions(record);
    if (version == 1 || version == 2) {
        // A tag that is absent or of another type leaves false or 0, as the readers of the
        // numeric records do.
        auto readBool = [&record](int32_t tag, bool& out) {
            if (!record.ReadBool(tag, out))
                out = false;
        };
        auto readDouble = [&record](int32_t tag, double& out) {
            if (!record.ReadDouble(tag, out))
                out = 0;
        };
        // Must depend on the version: reading an absent tag would replace the 1.0 from the reset
        // with 0.
        if (version == 2)
            readDouble(kSensitivityTag, mSensitivity);
        for (int32_t side = 0; side < 4; ++side)
            readBool(cb::kSideTags[side], mSides[side]);
        for (int32_t side = 0; side < 4; ++side)
            readDouble(cb::kMarginTags[side], mMargins[side]);
        readBool(kMirrorMarginsTag, mMirrorMargins);
        readBool(kLockedTag, mLocked);
        readDouble(kWhiteToleranceTag, mWhiteTolerance);
        readDouble(kMinSizeTag, mMinSize);
    }
    // Brings the published settings in line with the members just read, as LoadSettings copies in
    // the opposite direction.
    PublishValues();
    return true;
}

void GOVCheckBleed::PublishDefaults() {
    // The keys in the order of the record's tags.
    const int32_t order[4] = {kLeft, kRight, kTop, kBottom};
    for (int32_t side : order)
        DeclareSetting(cb::kSideKeys[side], cb::BoolValue(mSides[side]));
    for (int32_t side : order)
        DeclareSetting(cb::kMarginKeys[side], cb::DoubleValue(mMargins[side]));
    DeclareSetting(cb::kMirrorKey, cb::BoolValue(mMirrorMargins));
    DeclareSetting(cb::kLockedKey, cb::BoolValue(mLocked));
    // White tolerance and sensitivity are fractions in the members and in the record but
    // percentages in the settings. LoadSettings divides by the same 100, so the factors must be
    // changed together.
    DeclareSetting(cb::kWhiteToleranceKey, cb::DoubleValue(mWhiteTolerance * 100));
    DeclareSetting(cb::kMinSizeKey, cb::DoubleValue(mMinSize));
    DeclareSetting(cb::kSensitivityKey, cb::DoubleValue(mSensitivity * 100));
}

void GOVCheckBleed::PublishValues() {
    for (int32_t side = 0; side < 4; ++side) {
        SetSetting(cb::kSideKeys[side], cb::BoolValue(mSides[side]));
        SetSetting(cb::kMarginKeys[side], cb::DoubleValue(mMargins[side]));
    }
    SetSetting(cb::kMirrorKey, cb::BoolValue(mMirrorMargins));
    SetSetting(cb::kLockedKey, cb::BoolValue(mLocked));
    SetSetting(cb::kWhiteToleranceKey, cb::DoubleValue(mWhiteTolerance * 100));
    SetSetting(cb::kMinSizeKey, cb::DoubleValue(mMinSize));
    SetSetting(cb::kSensitivityKey, cb::DoubleValue(mSensitivity * 100));
}

void GOVCheckBleed::LoadSettings() {
    // A setting that yields no value of the wanted type leaves the member as it was, unlike
    // ReadSettings, where it becomes false or 0.
    auto loadBool = [this](const GBuffer& key, bool& out) {
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            out = *value;
    };
    auto loadDouble = [this](const GBuffer& key, double& out, double scale) {
        if (const double* value = GetValueAs<double>(GetSetting(key).Get()))
            out = *value / scale;
    };
    for (int32_t side = 0; side < 4; ++side) {
        loadBool(cb::kSideKeys[side], mSides[side]);
        loadDouble(cb::kMarginKeys[side], mMargins[side], 1);
    }
    loadBool(cb::kMirrorKey, mMirrorMargins);
    loadBool(cb::kLockedKey, mLocked);
    loadDouble(cb::kWhiteToleranceKey, mWhiteTolerance, 100);
    loadDouble(cb::kMinSizeKey, mMinSize, 1);
    loadDouble(cb::kSensitivityKey, mSensitivity, 100);
}

// Both record pointers are null until this has run, which is why they are tested before an
// instance is added.
void GOVCheckBleed::ConfigurationCreated() {
    mFinding = CreateDefaultRecordConfiguration(GetSeverity());
    SetRecordMessage(mFinding, cb::kFindingMessage);
    mNoHook = CreateRecordConfiguration(GetReportMode(), cb::kNoHookCategory);
    SetRecordMessage(mNoHook, cb::kNoHookMessage);
}

// The identity is built from mAreas as it stands at the call, so the areas must be complete and in
// page space by then.
GrObjectIDPtr GOVCheckBleed::CurrentObjectID() {
    if (cb::AvailableHook() == nullptr)
        return GOVDefaultCheck::CurrentObjectID();
    return GrObjectIDPtr(new GrAreaID(mAreas));
}

// The notice belongs here because CheckPage returns silently without a hook and would otherwise
// leave no trace. The inherited visit runs in either case.
void GOVCheckBleed::VisitDocument(GODocument* document) {
    if (cb::AvailableHook() == nullptr && mNoHook != nullptr && IsRecordEnabled(mNoHook))
        AddInstance(mNoHook);
    GOVDefaultCheck::VisitDocument(document);
}

// Works out what to render for one side: the extent in display space, its size in pixels and the
// reference line within it. Here b is the bleed box, t the trim box and m how far the strip
// reaches inwards from the trim edge. False means there is nothing to render, either because the
// bleed edge does not lie outside the inner limit or because the side has no length.
bool GOVCheckBleed::StripOf(int32_t side, const GRectBase<double>& b, const GRectBase<double>& t,
                            double m, bool startCorner, bool endCorner, Strip& out) {
    double d = 0;
    switch (side) {
    case kLeft:
        d = b.mX0 - (t.mX0 + m);
        break;
    case kBottom:
        d = b.mY0 - (t.mY0 + m);
        break;
    case kRight:
        d = b.mX1 - (t.mX1 - m);
        break;
    default:
        d = b.mY1 - (t.mY1 - m);
        break;
    }
    // d runs from the inner limit to the bleed edge, so outwards is negative on the left and
    // bottom and positive on the right and top. With the bleed at 0, the trim at 9 and a margin of
    // 1, the left side gives d = 0 - 10 = -10.
    const bool reaches = side == kLeft || side == kBottom ? d < 0 : d > 0;
    if (!reaches)
        return false;
    const double w = std::fabs(d);
    // Up to a width of 18 there are two pixels per unit, rounded up: 8.5 gives 18 pixels of about
    // 0.47. The cap also keeps a huge or infinite width away from the integer conversion. As w is
    // above 0, n is at least 2 and the division below is defined.
    const int32_t n = w > 18 ? kMaxSteps : 2 * int32_t(std::ceil(w));
    const double step = w / n;

    const bool alongY = cb::AlongY(side);
    const double length = alongY ? t.mY1 - t.mY0 : t.mX1 - t.mX0;
    // Unbounded boxes give an infinite length, or NaN when both edges are the same infinity. They
    // go on with an infinite segment, and CheckBleedStrip then drops the strip because its extent
    // is not finite.
    const bool infinite = cb::IsInfinite(length) || std::isnan(length);
    if (!infinite && !(length > 0))
        return false;
    // Along the edge there is about one pixel per unit up to the cap. A length of 4.5 gives 5
    // pixels of 0.9 each.
    const int32_t a = infinite || length > kMaxSegments ? kMaxSegments : int32_t(std::ceil(length));
    const double seg = infinite ? std::numeric_limits<double>::infinity() : length / a;

    // Distances between the boxes at the start and the end corner of the side.
    double e1 = 0;
    double e2 = 0;
    switch (side) {
    case kLeft:
        e1 = std::fabs(b.mY0 - t.mY0);
        e2 = std::fabs(b.mY1 - t.mY1);
        break;
    case kBottom:
        e1 = std::fabs(b.mX1 - t.mX1);
        e2 = std::fabs(b.mX0 - t.mX0);
        break;
    case kRight:
        e1 = std::fabs(b.mY1 - t.mY1);
        e2 = std::fabs(b.mY0 - t.mY0);
        break;
    default:
        e1 = std::fabs(b.mX0 - t.mX0);
        e2 = std::fabs(b.mX1 - t.mX1);
        break;
    }
    // The corners are lengthened by whole pixels so that the pixel size stays seg. A distance of
    // 8.5 with segments of 1 adds 9 pixels, so the strip may end slightly beyond the bleed box. A
    // corner that is not wanted adds none.
    const int32_t k1 = startCorner && seg > 0 ? int32_t(std::ceil(e1 / seg)) : 0;
    const int32_t k2 = endCorner && seg > 0 ? int32_t(std::ceil(e2 / seg)) : 0;

    // The inner edge lies one step beyond trim plus margin, which is the extra pixel in n + 1.
    // With the bleed at 0, the trim at 9, margin 1 and step 0.5, the left strip runs from 0 to
    // 10.5 in 21 columns. On the bottom and right sides the start corner has the larger
    // coordinate, so k1 extends the upper end there.
    GRectBase<double>& r = out.mExtent;
    switch (side) {
    case kLeft:
        r = GRectBase<double>(b.mX0, t.mY0 - k1 * seg, t.mX0 + m + step, t.mY1 + k2 * seg);
        break;
    case kBottom:
        r = GRectBase<double>(t.mX0 - k2 * seg, b.mY0, t.mX1 + k1 * seg, t.mY0 + m + step);
        break;
    case kRight:
        r = GRectBase<double>(t.mX1 - (m + step), t.mY0 - k2 * seg, b.mX1, t.mY1 + k1 * seg);
        break;
    default:
        r = GRectBase<double>(t.mX0 - k1 * seg, t.mY1 - (m + step), t.mX1 + k2 * seg, b.mY1);
        break;
    }
    if (alongY) {
        out.mWidth = n + 1;
        out.mHeight = a + k1 + k2;
    } else {
        out.mWidth = a + k1 + k2;
        out.mHeight = n + 1;
    }
    const int32_t W = out.mWidth;
    const int32_t H = out.mHeight;
    // The line is the innermost row or column of pixels, without the corner extensions. Rows count
    // from the top, unlike y, so on the left side the top end k2 comes first: with H = 110, k1 = 4
    // and k2 = 6 it covers rows 6 up to 106.
    switch (side) {
    case kLeft:
        out.mReferenceLine = GRectBase<int32_t>(W - 1, k2, W, H - k1);
        break;
    case kBottom:
        out.mReferenceLine = GRectBase<int32_t>(k2, 0, W - k1, 1);
        break;
    case kRight:
        out.mReferenceLine = GRectBase<int32_t>(0, k1, 1, H - k2);
        break;
    default:
        out.mReferenceLine = GRectBase<int32_t>(k1, H - 1, W - k2, H);
        break;
    }
    return true;
}

// Cuts the exclusions out of a gap, comparing only positions along the side; how far an exclusion
// reaches across the edge plays no part. The remaining pieces are appended in no particular order,
// which suits MergeGapIntervals because it sorts them itself.
void GOVCheckBleed::SubtractAlongEdge(int32_t side, const GTable<GRectBase<double>>& exclusions,
                                      const GRectBase<double>& gap,
                                      GTable<GRectBase<double>>& pieces) {
    if (exclusions.GetCount() == 0) {
        pieces.Append(gap);
        return;
    }
    // A gap without length is dropped here, though with no exclusions it has already been passed
    // on unchanged.
    if (!cb::Before(side, cb::StartOf(side, gap), cb::EndOf(side, gap)))
        return;
    // Each remainder goes back on the stack and is tested against the whole list again. On the
    // left side, 0 to 100 with exclusions 20 to 30 and 50 to 60 becomes 0 to 20 and 30 to 100, and
    // the latter then 30 to 50 and 60 to 100. This ends because a remainder no longer overlaps the
    // exclusion that cut it.
    std::vector<GRectBase<double>> stack{gap};
    while (!stack.empty()) {
        const GRectBase<double> r = stack.back();
        stack.pop_back();
        const double rs = cb::StartOf(side, r);
        const double re = cb::EndOf(side, r);
        bool overlapped = false;
        for (int32_t i = 0; i < exclusions.GetCount(); ++i) {
            const double xs = cb::StartOf(side, exclusions[i]);
            const double xe = cb::EndOf(side, exclusions[i]);
            if (!(cb::Before(side, xs, re) && cb::Before(side, rs, xe)))
                continue;
            overlapped = true;
            // The exclusion covers the start of the piece, so only the part behind it is left, or
            // nothing if it reaches the end as well.
            if (cb::AtOrBefore(side, xs, rs)) {
                if (cb::Before(side, xe, re))
                    stack.push_back(cb::WithAlong(side, r, xe, re));
            } else if (cb::AtOrBefore(side, re, xe)) {
                stack.push_back(cb::WithAlong(side, r, rs, xs));
            } else {
                stack.push_back(cb::WithAlong(side, r, rs, xs));
                stack.push_back(cb::WithAlong(side, r, xe, re));
            }
            break;
        }
        if (!overlapped)
            pieces.Append(r);
    }
}

// Joins the gaps of one side into separate ranges along axis 0 (x) or 1 (y). Across the edge each
// result spans c0 to c1, so the areas show the full width of the bleed band and not that of the
// gap. The list stays sorted and free of overlaps after each insertion, which the searches below
// rely on.
void GOVCheckBleed::MergeGapIntervals(const GTable<GRectBase<double>>& found, double c0, double c1,
                                      int32_t axis, GTable<GRectBase<double>>& areas) {
    std::vector<std::pair<double, double>> merged;
    for (int32_t i = 0; i < found.GetCount(); ++i) {
        const GRectBase<double>& r = found[i];
        double start = axis == 0 ? std::min(r.mX0, r.mX1) : std::min(r.mY0, r.mY1);
        double end = axis == 0 ? std::max(r.mX0, r.mX1) : std::max(r.mY0, r.mY1);
        // The first interval that overlaps, touches or lies after the new one.
        size_t k = 0;
        while (k < merged.size() && merged[k].second < start)
            ++k;
        if (k == merged.size() || end < merged[k].first) {
            merged.insert(merged.begin() + std::ptrdiff_t(k), {start, end});
            continue;
        }
        // With 0 to 10, 20 to 30 and 50 to 60 in the list, a new range 10 to 25 touches the first
        // and overlaps the second. The three become 0 to 30, and 50 to 60 stays.
        start = std::min(start, merged[k].first);
        size_t last = k;
        while (last + 1 < merged.size() && merged[last + 1].first <= end)
            ++last;
        // In a sorted list without overlaps the last range reached ends furthest, so its end is
        // the only one to compare.
        end = std::max(end, merged[last].second);
        merged.erase(merged.begin() + std::ptrdiff_t(k), merged.begin() + std::ptrdiff_t(last) + 1);
        merged.insert(merged.begin() + std::ptrdiff_t(k), {start, end});
    }
    for (const auto& interval : merged)
        areas.Append(axis == 0 ? GRectBase<double>(interval.first, c0, interval.second, c1)
                               : GRectBase<double>(c0, interval.first, c1, interval.second));
}

// Appends the gaps of one side to out in display space and leaves what is already there, so the
// caller must empty the table between sides.
void GOVCheckBleed::CheckBleedStrip(GOPage* page, int32_t side, double margin, bool startCorner,
                                    bool endCorner, GTable<GRectBase<double>>& out) {
    GOVComputerVisionCheckBleedSupport* hook = cb::AvailableHook();
    if (page == nullptr || hook == nullptr)
        return;
    const GRectBase<double> bleed = page->GetBox(GOPage::kBleedBox, true, GOPage::kPageMatrixSpace);
    const GRectBase<double> trim = page->GetBox(GOPage::kTrimBox, true, GOPage::kPageMatrixSpace);
    Strip strip;
    if (!StripOf(side, bleed, trim, margin, startCorner, endCorner, strip))
        return;
    // An unbounded box cannot be rendered in pixels.
    const GRectBase<double>& e = strip.mExtent;
    if (!std::isfinite(e.mX0) || !std::isfinite(e.mY0) || !std::isfinite(e.mX1) ||
        !std::isfinite(e.mY1) || strip.mWidth <= 0 || strip.mHeight <= 0)
        return;

    const GCColorSettingsScope scope;
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = new GOVCheckBleedRenderingGuard(page, 1, GOVBleedObjectSet());
    // While this is true the guard still belongs to this function, and the handler below deletes
    // it before passing the exception on.
    guard.mOwned = true;
    std::unique_ptr<GprRenderedImage> rendered;
    try {
        rendered = std::make_unique<GprRenderedImage>(
            page, strip.mExtent, GprResolutionSettings(strip.mWidth, strip.mHeight), 0, nullptr,
            guard);
    } catch (...) {
        // The image takes the guard only once it has started to build.
        if (guard.mOwned)
            delete guard.mGuard;
        throw;
    }
    GprRenderedImage& image = *rendered;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Declared after the image it points to, so it is destroyed first.
    GprRenderedImageOutputPreviewStream preview(&image,
                                                factory ? factory->GetDeviceGraySpace() : nullptr);

    GTable<GRectBase<int32_t>> gaps;
    GTable<GRectBase<int32_t>> exclusions;
    hook->CheckBleed(preview, GRectBase<int32_t>(0, 0, strip.mWidth, strip.mHeight),
                     strip.mReferenceLine, side, mWhiteTolerance, mSensitivity, gaps, exclusions);
    // Exclusions alone mean nothing, since they only take parts away from gaps.
    if (gaps.GetCount() == 0)
        return;
    const GMatrix toDisplay = image.GetImageMatrix();
    GTable<GRectBase<double>> excluded;
    for (int32_t i = 0; i < exclusions.GetCount(); ++i)
        excluded.Append(cb::MappedBox(cb::PixelsToDouble(exclusions[i]), toDisplay));
    for (int32_t i = 0; i < gaps.GetCount(); ++i) {
        GTable<GRectBase<double>> pieces;
        SubtractAlongEdge(side, excluded, cb::MappedBox(cb::PixelsToDouble(gaps[i]), toDisplay),
                          pieces);
        for (int32_t k = 0; k < pieces.GetCount(); ++k) {
            const GRectBase<double>& piece = pieces[k];
            const double width = std::fabs(piece.mX1 - piece.mX0);
            const double height = std::fabs(piece.mY1 - piece.mY0);
            // One dimension reaching the minimum is enough: with a minimum of 5, a piece of 2 by 8
            // stays and one of 2 by 4 goes. Pieces are measured before they are merged, so short
            // neighbours do not add up.
            if (width >= mMinSize || height >= mMinSize)
                out.Append(piece);
        }
    }
}

void GOVCheckBleed::CheckPage(GOPage* page) {
    if (page == nullptr || cb::AvailableHook() == nullptr)
        return;
    const GProgressSection section(0);
    bool left = mSides[kLeft];
    bool right = mSides[kRight];
    double leftMargin = mMargins[kLeft];
    double rightMargin = mMargins[kRight];
    bool innerCorners = true;
    bool exchanged = false;
    if (mMirrorMargins) {
        // With mirrored margins the left settings describe the inner edge. Its corners take part
        // in the top and bottom strips only if that side is checked; the outer corners always do.
        innerCorners = mSides[kLeft];
        GODocument* document = page->GetDocument();
        const bool leftToRight =
            document && document->GetPageDirection() == GODocument::kLeftToRight;
        // In a left-to-right document the sides are exchanged on odd page indexes, otherwise on
        // even ones: index 1 gives true == true and swaps, index 0 gives false == true and does
        // not. A page without a document is treated as not left to right.
        if ((page->GetPageIndex() % 2 == 1) == leftToRight) {
            std::swap(left, right);
            std::swap(leftMargin, rightMargin);
            exchanged = true;
        }
    }
    // Without exchange the inner edge is the left one.
    const bool leftCorners = exchanged ? true : innerCorners;
    // After an exchange the inner edge is on the right. If the left setting is off, the right side
    // is then skipped and its corners are left out at the top and bottom.
    const bool rightCorners = exchanged ? innerCorners : true;

    // The table is a member and would otherwise still hold the areas of the page checked before.
    mAreas.RemoveAll();
    const GRectBase<double> b = page->GetBox(GOPage::kBleedBox, true, GOPage::kPageMatrixSpace);
    const GRectBase<double> t = page->GetBox(GOPage::kTrimBox, true, GOPage::kPageMatrixSpace);
    GTable<GRectBase<double>> found;
    if (mSides[kTop]) {
        CheckBleedStrip(page, kTop, mMargins[kTop], leftCorners, rightCorners, found);
        if (found.GetCount())
            MergeGapIntervals(found, t.mY1 - mMargins[kTop], b.mY1, 0, mAreas);
    }
    if (right) {
        found.RemoveAll();
        CheckBleedStrip(page, kRight, rightMargin, true, true, found);
        if (found.GetCount())
            MergeGapIntervals(found, t.mX1 - rightMargin, b.mX1, 1, mAreas);
    }
    if (mSides[kBottom]) {
        found.RemoveAll();
        // The bottom edge is walked leftwards, so its start corner is the right one and the two
        // flags are passed in the opposite order from the top.
        CheckBleedStrip(page, kBottom, mMargins[kBottom], rightCorners, leftCorners, found);
        if (found.GetCount())
            MergeGapIntervals(found, b.mY0, t.mY0 + mMargins[kBottom], 0, mAreas);
    }
    if (left) {
        found.RemoveAll();
        CheckBleedStrip(page, kLeft, leftMargin, true, true, found);
        if (found.GetCount())
            MergeGapIntervals(found, b.mX0, t.mX0 + leftMargin, 1, mAreas);
    }
    if (mAreas.GetCount() == 0)
        return;
    // Converted only once all sides are done, because merging needs the display space of the
    // boxes.
    const GMatrix toPage = cb::InversePageMatrix(page);
    for (int32_t i = 0; i < mAreas.GetCount(); ++i)
        mAreas[i] = cb::MappedBox(mAreas[i], toPage);
    // One instance covers the page, however many areas were found.
    if (mFinding != nullptr && IsRecordEnabled(mFinding))
        AddInstance(mFinding);
}

void CreateCheckBleed(GOVisitorRegistration&) {
    Register(new GOVCheckBleed);
}
