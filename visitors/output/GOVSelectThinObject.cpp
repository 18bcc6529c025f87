/*
 * Measures how wide a stroke or a filled rectangle comes out in page space and selects the object
 * when that width is below the reference. SelectPath picks the measurement from mType and
 * mAllowCombined: VisualStrokeWidth, FillWidth, or the sum of both. FillWidth passes the path's
 * one sub-path to SubPathWidth, which maps the corners to the page before QuadrilateralWidth
 * judges them, so a skewing matrix can disqualify a rectangle. SelectText measures strokes only
 * and ends at the same comparator.
 */
#include "visitors/output/GOVSelectThinObject.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace selectthinobject {

const int32_t kGOVSelectThinObjectNameMessage = 473780;
const uint32_t kGOVSelectThinObjectWorkflowFlags = 0x4000;
const int32_t kGOVSelectThinObjectSubID = 2;
const double kGOVSelectThinObjectTolerance = 0.0001;
const double kGOVSelectThinObjectSqrt2 = 1.4142135623730951;
// How far from a right angle the corner of a rectangle may be, as a cosine.
const double kRightAngleCosine = 0.001;

const GBuffer kGOVSelectThinObjectRefVisualWidthKey("RefVisualWidth");
const GBuffer kTypeKey("ThinObjectType");
const GBuffer kAllowCombinedKey("AllowCombined");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Includes the translation, because corners are positions. VisualStrokeWidth leaves it out,
// because a line width has no position.
GPointBase<double> MapPoint(const GMatrix& m, const GPointBase<double>& p) {
    return GPointBase<double>(m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF);
}

double Distance(const GPointBase<double>& a, const GPointBase<double>& b) {
    return std::hypot(b.mX - a.mX, b.mY - a.mY);
}

} // namespace selectthinobject

// The less-than operator and the tolerance are fixed here and are neither published nor written to
// the record; only the reference, the type and the combined flag can be configured.
GOVSelectThinObject::GOVSelectThinObject(int32_t type, bool allowCombined, double reference)
    : mReference(reference), mType(type), mAllowCombined(allowCombined),
      mComparator(GComparatorBase::kLessThan, GOVComparator::kLineWidthUnit,
                  GOVComparator::kTolerance, selectthinobject::kGOVSelectThinObjectTolerance) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectthinobject::kGOVSelectThinObjectWorkflowFlags);
    SetSubID(selectthinobject::kGOVSelectThinObjectSubID);
}

GOVSelectThinObject::~GOVSelectThinObject() = default;

GOVisitorBase* GOVSelectThinObject::Clone() const {
    return new GOVSelectThinObject(*this);
}

void GOVSelectThinObject::GetName(GString& out) const {
    LookupLocalizedString(selectthinobject::kGOVSelectThinObjectNameMessage, out);
}

void GOVSelectThinObject::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectThinObject::PublishDefaults() {
    using namespace selectthinobject;
    DeclareSetting(kGOVSelectThinObjectRefVisualWidthKey, DoubleValue(mReference));
    DeclareSetting(kTypeKey, LongValue(mType));
    DeclareSetting(kAllowCombinedKey, BoolValue(mAllowCombined));
}

void GOVSelectThinObject::PublishValues() {
    using namespace selectthinobject;
    SetSetting(kGOVSelectThinObjectRefVisualWidthKey, DoubleValue(mReference));
    SetSetting(kTypeKey, LongValue(mType));
    SetSetting(kAllowCombinedKey, BoolValue(mAllowCombined));
}

void GOVSelectThinObject::LoadSettings() {
    using namespace selectthinobject;
    if (const double* reference = GetValueAs<double>(GetSetting(kGOVSelectThinObjectRefVisualWidthKey).Get()))
        mReference = *reference;
    const int32_t* type = GetValueAs<int32_t>(GetSetting(kTypeKey).Get());
    // A missing type falls back to 0, which is kStrokes, while the other two members keep their
    // values when their setting is absent.
    mType = type ? *type : 0;
    if (const bool* combined = GetValueAs<bool>(GetSetting(kAllowCombinedKey).Get()))
        mAllowCombined = *combined;
}

void GOVSelectThinObject::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kRefVisualWidthTag, mReference);
    record.WriteLong(kTypeTag, mType);
    record.WriteBool(kAllowCombinedTag, mAllowCombined);
}

bool GOVSelectThinObject::ReadSettings(const GOTaggedRecord& record) {
    // Clearing all three members first keeps anything of the earlier configuration from surviving
    // the read.
    mReference = 0;
    mType = 0;
    mAllowCombined = false;
    record.ReadDouble(kRefVisualWidthTag, mReference);
    record.ReadLong(kTypeTag, mType);
    record.ReadBool(kAllowCombinedTag, mAllowCombined);
    PublishValues();
    return true;
}

// Sends the vector (1, 1) through the linear part of both matrices, element first, and takes its
// length relative to the original √2 as the scale. A uniform scale of 2 gives (2, 2), length
// 2.828, factor 2, so a 0.5 line becomes 1.0. An uneven scale of 3 by 1 yields one compromise
// factor, √10 / √2 = 2.236, and a rotation alone changes nothing.
double GOVSelectThinObject::VisualStrokeWidth(double lineWidth, const GMatrix& element,
                                              const GMatrix& context) {
    const double x = element.mA + element.mC;
    const double y = element.mB + element.mD;
    const double tx = x * context.mA + y * context.mC;
    const double ty = x * context.mB + y * context.mD;
    return lineWidth * std::hypot(tx, ty) / selectthinobject::kGOVSelectThinObjectSqrt2;
}

bool GOVSelectThinObject::QuadrilateralWidth(const GPointBase<double> (&p)[4], double& width) {
    using selectthinobject::Distance;
    const double m = Distance(p[0], p[1]);
    const double r = Distance(p[1], p[2]);
    const double u = Distance(p[2], p[3]);
    const double v = Distance(p[3], p[0]);
    // Opposite sides must agree first. A slanted parallelogram passes this test and is turned down
    // by the corner test below.
    if (!GComparisonTolerance::IsNearlyEqual(m, u) || !GComparisonTolerance::IsNearlyEqual(r, v))
        return false;
    // A side of length 0 collapses the shape to a line or a point, which counts as width 0.
    // Leaving here also keeps the division below from having a zero divisor.
    if (r * m == 0) {
        width = 0;
        return true;
    }
    const double dot =
        (p[1].mX - p[0].mX) * (p[2].mX - p[1].mX) + (p[1].mY - p[0].mY) * (p[2].mY - p[1].mY);
    // The quotient is the cosine of the angle at p[1], and 0.001 allows about 0.06 degrees off
    // square. Sides (10, 0) and (0.1, 5) give 1 / 50.01 = 0.02 and are refused. Written as a
    // negated <=, the test refuses a NaN as well.
    if (!(std::fabs(dot / (r * m)) <= selectthinobject::kRightAngleCosine))
        return false;
    // Each pair may differ slightly, so the longer of the two stands for it; a 100 by 0.5
    // rectangle gives 0.5.
    width = std::min(std::max(m, u), std::max(r, v));
    return true;
}

bool GOVSelectThinObject::SubPathWidth(const GOSubPath& subPath, const GMatrix& toPage,
                                       double& width) {
    GOPathSegmentReader reader(subPath.GetSegments());
    if (!reader.Next())
        return false;
    GPointBase<double> corners[4];
    if (reader.GetOpcode() == GOPathSegmentReader::kRect) {
        const GRectBase<double>& box = reader.GetRectBox();
        const GPointBase<double> rect[4] = {
            {box.mX0, box.mY0}, {box.mX1, box.mY0}, {box.mX1, box.mY1}, {box.mX0, box.mY1}};
        // The corners run round the box, so neighbours in the array share a side as
        // QuadrilateralWidth expects. They are mapped one by one because a rotated box no longer
        // lies along the axes.
        for (int i = 0; i < 4; ++i)
            corners[i] = selectthinobject::MapPoint(toPage, rect[i]);
        return QuadrilateralWidth(corners, width);
    }
    if (reader.GetOpcode() != GOPathSegmentReader::kMoveTo)
        return false;
    // Only the first few points matter: more than four is no rectangle.
    std::vector<GPointBase<double>> points{reader.GetPoint()};
    bool closed = false;
    while (reader.Next()) {
        // Any segment after the close, even a second close, means this is more than one simple
        // outline.
        if (closed)
            return false;
        if (reader.GetOpcode() == GOPathSegmentReader::kClosePath)
            closed = true;
        else if (reader.GetOpcode() != GOPathSegmentReader::kLineTo || points.size() == 5)
            return false;
        else
            points.push_back(reader.GetPoint());
    }
    // One line encloses no area, closed or not, so it is reported as a shape of width 0 instead of
    // being refused.
    if (points.size() == 2) {
        width = 0;
        return true;
    }
    if (points.size() != 4)
        return false;
    // Whether the outline was closed makes no difference here, since filling closes an open
    // sub-path implicitly.
    for (int i = 0; i < 4; ++i)
        corners[i] = selectthinobject::MapPoint(toPage, points[size_t(i)]);
    return QuadrilateralWidth(corners, width);
}

bool GOVSelectThinObject::FillWidth(GOPath& path, const GMatrix& context, double& width) const {
    // With several sub-paths there is no single width to report, so such a path is refused.
    if (!path.IsFilled() || path.GetSubPathCount() != 1)
        return false;
    GMatrix toPage = static_cast<const GOElement&>(path).GetMatrix();
    // Works on a copy, so the path keeps its own matrix. The element matrix applies first and the
    // context second, the same order as in VisualStrokeWidth.
    toPage.Concat(context);
    return SubPathWidth(*path.GetSubPath(0), toPage, width);
}

bool GOVSelectThinObject::SelectPath(GOPath* path) {
    const GMatrix& context = GOContextStack::TopPageMatrix();
    const GMatrix element = static_cast<const GOElement&>(*path).GetMatrix();
    double width = 0;
    // This case takes precedence over mType. Half the stroke lies outside the outline on each
    // side, so the visible width is the fill plus one full line width: 0.3 of stroke on a 0.5 fill
    // measures 0.8. When the fill has no measurable width the path is refused, not judged by its
    // stroke alone.
    if (mAllowCombined && path->IsStroked() && path->IsFilled() &&
        path->GetStrokeColor() == path->GetFillColor()) {
        double fill = 0;
        if (!FillWidth(*path, context, fill))
            return false;
        width = VisualStrokeWidth(path->GetLineWidth(), element, context) + fill;
    } else if (mType == kStrokes) {
        if (!path->IsStroked())
            return false;
        width = VisualStrokeWidth(path->GetLineWidth(), element, context);
    } else if (mType == kFills) {
        if (!FillWidth(*path, context, width))
            return false;
    } else {
        // A type other than 0 or 1 selects nothing.
        return false;
    }
    return mComparator.Compare(width, mReference);
}

bool GOVSelectThinObject::SelectText(GOText* text) {
    if (mType != kStrokes || !text->IsTextStroked())
        return false;
    // The stroke alone would understate how wide such glyphs look, and no fill width is measured
    // for text, so they are left unselected.
    if (mAllowCombined && text->IsTextFilled() && text->GetStrokeColor() == text->GetFillColor())
        return false;
    const double width =
        VisualStrokeWidth(text->GetLineWidth(), static_cast<const GOElement&>(*text).GetMatrix(),
                          GOContextStack::TopPageMatrix());
    return mComparator.Compare(width, mReference);
}

void CreateSelectThinObject(GOVisitorRegistration&) {
    Register(new GOVSelectThinObject(GOVSelectThinObject::kStrokes, false, 1.0));
}
