/*
 * Measures the outlines of subpaths in page coordinates and reports lengths that fail a
 * comparison, either for each subpath or once for the sum over the document. Subpaths arrive
 * directly through CheckSubPath or by way of their path in CheckPath, and a flag shared by the two
 * prevents double measuring. MeasureSubPath transforms the segments, has SegmentsLength add them
 * up, and then either judges the result or adds it to the running total. LeaveDocument judges that
 * total, so PrepareRun has to clear it before each run.
 */
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace checklengthoflineart {

const int32_t kName = 475900;
const int32_t kDescription = 475901;
const int32_t kOperatorTexts = 440019;
const int32_t kTotalMessage = 4312090;
const int32_t kEachMessage = 4312091;
const uint32_t kFlags = 0x1F000;
const double kBezierTolerance = 0.1;

const GBuffer kOperatorKey("CompareOperator");
const GBuffer kValueKey("CompareValue");
const GBuffer kOptionKey("PathOption");
const GName kLengthKey("Length");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Stored as Options, not as a plain integer, because LoadSettings asks for that type when it reads
// the setting back.
GSharedObject<GValueImp> OptionValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GOVCheckLengthOfLineArt::Options>(
        static_cast<GOVCheckLengthOfLineArt::Options>(value)));
}

double Distance(const GPointBase<double>& a, const GPointBase<double>& b) {
    return std::hypot(b.mX - a.mX, b.mY - a.mY);
}

double Distance(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

// A curve is never shorter than its chord nor longer than its control polygon, so the gap between
// them bounds the error. While the gap exceeds the tolerance, the curve is halved and each half
// gets half the tolerance, which keeps the summed error within the original limit unless the depth
// limit stops it first. The result is the polygon length, so it errs on the long side.
double Bezier(const double (&p)[8], double tolerance, int32_t depth) {
    const double polygon = Distance(p[0], p[1], p[2], p[3]) + Distance(p[2], p[3], p[4], p[5]) +
                           Distance(p[4], p[5], p[6], p[7]);
    const double chord = Distance(p[0], p[1], p[6], p[7]);
    // For (0,0), (0,4), (4,4), (4,0) the polygon is 12 and the chord 4; the gap of 8 forces a
    // split. The negated test also ends the recursion when a coordinate is not a number.
    if (!(polygon - chord > tolerance) || depth >= GOVCheckLengthOfLineArt::kMaxBezierDepth)
        return polygon;
    // De Casteljau at t = 1/2, x and y alike.
    double left[8];
    double right[8];
    // Pass 0 handles x and pass 1 handles y, as the points are stored in alternating order. Both
    // halves share mid, so they join without a gap; in the example above it is (2,3).
    for (int32_t k = 0; k < 2; ++k) {
        const double p01 = (p[k] + p[2 + k]) / 2;
        const double p12 = (p[2 + k] + p[4 + k]) / 2;
        const double p23 = (p[4 + k] + p[6 + k]) / 2;
        const double p012 = (p01 + p12) / 2;
        const double p123 = (p12 + p23) / 2;
        const double mid = (p012 + p123) / 2;
        left[k] = p[k];
        left[2 + k] = p01;
        left[4 + k] = p012;
        left[6 + k] = mid;
        right[k] = mid;
        right[2 + k] = p123;
        right[4 + k] = p23;
        right[6 + k] = p[6 + k];
    }
    return Bezier(left, tolerance / 2, depth + 1) + Bezier(right, tolerance / 2, depth + 1);
}

double Curve(const GPointBase<double>& p0, const GPointBase<double>& c1,
             const GPointBase<double>& c2, const GPointBase<double>& p3) {
    const double points[8] = {p0.mX, p0.mY, c1.mX, c1.mY, c2.mX, c2.mY, p3.mX, p3.mY};
    return GOVCheckLengthOfLineArt::BezierLength(points, kBezierTolerance);
}

} // namespace checklengthoflineart

namespace clla = checklengthoflineart;

GOVCheckLengthOfLineArt::GOVCheckLengthOfLineArt(int32_t compareOperator, double compareValue,
                                                 int32_t pathOption)
    : mCompareOperator(compareOperator), mCompareValue(compareValue), mPathOption(pathOption),
      mTotal(0), mSubPathsMeasured(false) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOSubPath::kKind) |
                                  GOObjectKindSet(GOFormContent::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(clla::kFlags);
    SetSubID(2);
}

GOVCheckLengthOfLineArt::GOVCheckLengthOfLineArt(const GOVCheckLengthOfLineArt& other)
    : GOVDefaultCheck(other), mCompareOperator(other.mCompareOperator),
      mCompareValue(other.mCompareValue), mPathOption(other.mPathOption), mTotal(other.mTotal),
      mSubPathsMeasured(false) {}

GOVCheckLengthOfLineArt::~GOVCheckLengthOfLineArt() = default;

double GOVCheckLengthOfLineArt::BezierLength(const double (&points)[8], double tolerance) {
    return clla::Bezier(points, tolerance, 0);
}

// Expects the segments of a single subpath, since closing returns to the first point of the whole
// sequence. Lines from (0,0) to (3,0) to (3,4), then closed, give 3 + 4 + 5 = 12.
double GOVCheckLengthOfLineArt::SegmentsLength(const GOPathSegments& segments) {
    GPointBase<double> first;
    segments.GetFirstPoint(first);
    GPointBase<double> current = first;
    double length = 0;
    GOPathSegmentReader reader(segments);
    GPointBase<double> c1, c2, end;
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            // A move only changes the position; the jump itself has no length.
            current = reader.GetPoint();
            break;
        case GOPathSegmentReader::kLineTo:
            length += clla::Distance(current, reader.GetPoint());
            current = reader.GetPoint();
            break;
        case GOPathSegmentReader::kRect: {
            const GPointBase<double>& size = reader.GetRectSize();
            // Width and height may be negative when a rectangle is drawn backwards; without the
            // absolute values, -3 by 4 would give 2 instead of 14.
            length += 2 * (std::fabs(size.mX) + std::fabs(size.mY));
            current = reader.GetPoint();
            break;
        }
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(c1, c2, end);
            length += clla::Curve(current, c1, c2, end);
            current = end;
            break;
        case GOPathSegmentReader::kCurveToV:
            reader.GetTwoPoints(c2, end);
            // This form carries no first control point; the current point stands in for it.
            length += clla::Curve(current, current, c2, end);
            current = end;
            break;
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(c1, end);
            // Here the second control point is absent and coincides with the end point.
            length += clla::Curve(current, c1, end, end);
            current = end;
            break;
        case GOPathSegmentReader::kClosePath:
            // The closing line counts as drawn length, and it adds 0 if the subpath already ended
            // where it began.
            length += clla::Distance(current, first);
            current = first;
            break;
        default:
            break;
        }
    }
    return length;
}

GOVisitorBase* GOVCheckLengthOfLineArt::Clone() const {
    return new GOVCheckLengthOfLineArt(*this);
}

int32_t GOVCheckLengthOfLineArt::GetVersion() const {
    return 1;
}

void GOVCheckLengthOfLineArt::GetName(GString& out) const {
    LookupLocalizedString(clla::kName, out);
}

void GOVCheckLengthOfLineArt::GetDescription(GString& out) const {
    LookupLocalizedString(clla::kDescription, out);
    GString comparison;
    // The operator texts have consecutive ids, so the operator serves as an offset: operator 2
    // selects 440021.
    LookupLocalizedString(clla::kOperatorTexts + mCompareOperator, comparison);
    out.ReplaceArgs(comparison, FormatLength(mCompareValue, 3));
}

void GOVCheckLengthOfLineArt::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteDouble(kCompareValueTag, mCompareValue);
    record.WriteLong(kPathOptionTag, mPathOption);
}

bool GOVCheckLengthOfLineArt::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kCompareOperatorTag, mCompareOperator);
    // A record without this value gives 0 and does not keep the value the visitor had before.
    if (!record.ReadDouble(kCompareValueTag, mCompareValue))
        mCompareValue = 0;
    record.ReadLong(kPathOptionTag, mPathOption);
    PublishValues();
    return true;
}

void GOVCheckLengthOfLineArt::PublishDefaults() {
    DeclareSetting(clla::kOperatorKey, clla::LongValue(mCompareOperator));
    DeclareSetting(clla::kValueKey, clla::DoubleValue(mCompareValue));
    DeclareSetting(clla::kOptionKey, clla::OptionValue(mPathOption));
}

void GOVCheckLengthOfLineArt::PublishValues() {
    SetSetting(clla::kOperatorKey, clla::LongValue(mCompareOperator));
    SetSetting(clla::kValueKey, clla::DoubleValue(mCompareValue));
    SetSetting(clla::kOptionKey, clla::OptionValue(mPathOption));
}

void GOVCheckLengthOfLineArt::LoadSettings() {
    // An operator of another type is 0, which never compares true.
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(clla::kOperatorKey).Get());
    mCompareOperator = comparison ? *comparison : 0;
    if (const double* value = GetValueAs<double>(GetSetting(clla::kValueKey).Get()))
        mCompareValue = *value;
    if (const Options* option = GetValueAs<Options>(GetSetting(clla::kOptionKey).Get()))
        mPathOption = *option;
}

void GOVCheckLengthOfLineArt::ConfigurationCreated() {
    // The message depends on the option at this moment, so the settings must be loaded before this
    // is called.
    SetMessage(mPathOption == kDocumentTotal ? clla::kTotalMessage : clla::kEachMessage);
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The settings state what a length must satisfy, while a finding states what was wrong, so the
    // comparison is negated for the record.
    SetRecordConstant(configuration, GName("Comparator"),
                      new GrValueComparator(NegateComparisonType(mCompareOperator)));
    SetRecordConstant(configuration, GName("ReferenceLength"),
                      new GrValueWithUnit(new GrValueNumber(mCompareValue)));
}

void GOVCheckLengthOfLineArt::PrepareRun() {
    GOVDefaultCheck::PrepareRun();
    mTotal = 0;
    mSubPathsMeasured = false;
}

// True means the length meets the condition, and callers report when it is false. With greater
// than 1, a length of 5 passes and one of 0.4 is reported.
bool GOVCheckLengthOfLineArt::Passes(double length) const {
    return GOVComparator(mCompareOperator, GOVComparator::kRound, 0).Compare(length, mCompareValue);
}

void GOVCheckLengthOfLineArt::Report(double length) {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The first test guards the second, which needs a configuration to ask about.
    if (!HasRecordConfiguration() || !IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, clla::kLengthKey))
        AddValue(configuration, clla::kLengthKey,
                 GrValueRef(new GrValueWithUnit(new GrValueNumber(length))));
}

void GOVCheckLengthOfLineArt::MeasureSubPath(GOSubPath* subPath) {
    GOPathSegments segments = subPath->GetSegments();
    GMatrix matrix;
    if (const GOPathBase* owner = subPath->GetOwnerPath())
        matrix = owner->GetMatrix();
    // The page matrix of the stack maps the current content as the page shows it.
    matrix.Concat(GOContextStack::TopPageMatrix());
    segments.Transform(matrix);
    const double length = SegmentsLength(segments);
    // For the document total no subpath is judged by itself, so short pieces give no findings of
    // their own.
    if (mPathOption == kDocumentTotal) {
        mTotal += length;
        return;
    }
    if (Passes(length))
        return;
    // The subpath is on the context stack during Report, so that the finding refers to it and not
    // just to its surroundings.
    const GOContextStack::Token token = GOContextStack::PushObject(subPath, 0);
    Report(length);
    GOContextStack::Pop(token);
}

void GOVCheckLengthOfLineArt::CheckSubPath(GOSubPath* subPath) {
    MeasureSubPath(subPath);
    mSubPathsMeasured = true;
}

// If subpaths were visited since the last path, they are already measured, and measuring them here
// again would double the total or repeat the findings. Clearing the flag limits the skip to one
// path, so a later path whose subpaths were not visited is still measured through the loop.
void GOVCheckLengthOfLineArt::CheckPath(GOPath* path) {
    if (mSubPathsMeasured) {
        mSubPathsMeasured = false;
        return;
    }
    for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
        MeasureSubPath(path->GetSubPath(i));
}

void GOVCheckLengthOfLineArt::LeaveDocument(GODocument*) {
    // The total is judged only if a finding could be recorded. A document without line art has a
    // total of 0, which is judged like any other and fails a greater-than condition with a limit
    // of 1.
    const bool logs = GetSeverity() != GrDefaultLogging::kDoNotLog || HasCustomMessages();
    if (!logs || !GrReportDatabase::Current() || mPathOption != kDocumentTotal)
        return;
    if (!Passes(mTotal))
        Report(mTotal);
}

// The registered visitor starts out requiring each subpath to be longer than 1.
void CreateCheckLengthOfLineArt(GOVisitorRegistration&) {
    Register(new GOVCheckLengthOfLineArt(GComparatorBase::kGreaterThan, 1,
                                         GOVCheckLengthOfLineArt::kEachSubPath));
}
