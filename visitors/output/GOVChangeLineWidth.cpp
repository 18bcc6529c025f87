/*
 * Converts a required width on the page into the coordinates of the content being walked, then
 * gives stroked paths and texts the line width that shows as that value. ChangePath and ChangeText
 * both go through ChangeStroke, which differs only in the accessors passed in.
 * RequiredWidthInContent relies on GOContextStack describing the content that holds the element,
 * and caches its last result; whatever changes mRequired has to drop that cache.
 */
#include "visitors/output/GOVChangeLineWidth.h"

#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOVisualLineScale.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const int32_t kGOVChangeLineWidthNameMessage = 400055;
const int32_t kDescriptionMessage = 400056;
const int32_t kRecordMessage = 4308117;
const uint32_t kGOVChangeLineWidthWorkflowFlags = 0x4000;

const GBuffer kNewVisualLineWidthKey("NewVisualLineWidth");
const GName kRequiredKey("RequiredVisualLineWeight");
const GName kBeforeKey("VisualLineWeightBefore");
const GName kAfterKey("VisualLineWeightAfter");

enum : int32_t { kGOVChangeLineWidthUnchanged = 0, kGOVChangeLineWidthChanged = 3 };

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Leaves out the translation: moving a content does not change how wide its lines show.
bool SameMatrix(const GMatrix& a, const GMatrix& b) {
    return a.mA == b.mA && a.mB == b.mB && a.mC == b.mC && a.mD == b.mD;
}

} // namespace

GOVChangeLineWidth::GOVChangeLineWidth(double required)
    : mRequired(required),
      // "Not equal" under the process-wide tolerance, or the line-width rounding rule.
      mComparator(GComparatorBase::kNotEqual, GOVComparator::kLineWidthUnit, 2, 0),
      mCacheValid(false), mCachedContent(nullptr), mCachedWidth(0) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVChangeLineWidthWorkflowFlags);
    // Lines in forms, patterns, glyphs, soft masks and appearances are changed too, each against
    // the matrix of the content that holds it.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

// Written by hand, so a new setting member has to be added to this list or clones lose it.
GOVChangeLineWidth::GOVChangeLineWidth(const GOVChangeLineWidth& other)
    : GOVDefaultChange(other), mRequired(other.mRequired), mComparator(other.mComparator),
      mCacheValid(false), mCachedContent(nullptr), mCachedWidth(0) {}

GOVChangeLineWidth::~GOVChangeLineWidth() = default;

GOVisitorBase* GOVChangeLineWidth::Clone() const {
    return new GOVChangeLineWidth(*this);
}

void GOVChangeLineWidth::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeLineWidthNameMessage, out);
}

void GOVChangeLineWidth::GetDescription(GString& out) const {
    LookupLocalizedString(kDescriptionMessage, out);
    out.ReplaceArgs(FormatLength(mRequired, 3));
}

void GOVChangeLineWidth::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // A new run may meet contents at the addresses of the last run's.
    ResetRunState();
}

// Clearing the flag is enough to retire the cached width and matrix, which are read only while it
// is set.
void GOVChangeLineWidth::ResetRunState() {
    mCacheValid = false;
    mCachedContent = nullptr;
}

void GOVChangeLineWidth::PublishDefaults() {
    DeclareSetting(kNewVisualLineWidthKey, DoubleValue(mRequired));
}

void GOVChangeLineWidth::PublishValues() {
    SetSetting(kNewVisualLineWidthKey, DoubleValue(mRequired));
}

void GOVChangeLineWidth::LoadSettings() {
    if (const double* required = GetValueAs<double>(GetSetting(kNewVisualLineWidthKey).Get())) {
        mRequired = *required;
        // mRequired is not part of the cache test. After a change from 10 to 5 the same content
        // would otherwise still get the width worked out for 10.
        ResetRunState();
    }
}

void GOVChangeLineWidth::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kNewVisualLineWidthTag, mRequired);
}

bool GOVChangeLineWidth::ReadSettings(const GOTaggedRecord& record) {
    double required = mRequired;
    if (record.ReadDouble(kNewVisualLineWidthTag, required)) {
        mRequired = required;
        ResetRunState();
    }
    PublishValues();
    return true;
}

void GOVChangeLineWidth::ConfigurationCreated() {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    SetMessage(kRecordMessage);
    if (!configuration)
        return;
    // This is the width on the page, one value for the whole run. The values logged per object are
    // in content coordinates, so 10 here can stand beside 5 there.
    SetRecordConstant(configuration, kRequiredKey,
                      new GrValueWithUnit(new GrValueNumber(mRequired)));
}

double GOVChangeLineWidth::RequiredWidthInContent() {
    const GOContent* content = GOContextStack::TopContent();
    const GMatrix& matrix = GOContextStack::TopContentMatrix();
    // The pointer is only compared, never followed. The matrix is compared as well because the
    // same content can be met again under another one, as when a form is placed twice at different
    // sizes.
    if (mCacheValid && content == mCachedContent && SameMatrix(matrix, mCachedMatrix))
        return mCachedWidth;
    // Inverts a copy, since the matrix on the context stack has to stay as it is for the walk.
    GMatrix inverse = matrix;
    inverse.Invert();
    // With a required width of 10 and an inverse whose scale is 0.5, as in a content shown at
    // double size, the width in the content is 5.
    mCachedWidth = VisualLineScale(inverse) * mRequired;
    mCachedContent = content;
    mCachedMatrix = matrix;
    mCacheValid = true;
    return mCachedWidth;
}

int32_t GOVChangeLineWidth::ChangePath(GOPath* path) {
    return ChangeStroke(
        *path, path->IsStroked(), [](GOPath& p) { return p.GetTransformedLineWidth(); },
        [](GOPath& p, double width) { p.SetTransformedLineWidth(width); });
}

int32_t GOVChangeLineWidth::ChangeText(GOText* text) {
    return ChangeStroke(
        *text, text->IsTextStroked(), [](GOText& t) { return t.GetScaledLineWidth(); },
        [](GOText& t, double width) { t.SetScaledLineWidth(width); });
}

// Defined in this source file, so it can be instantiated only here, by ChangePath and ChangeText.
template <class Element, class Get, class Set>
int32_t GOVChangeLineWidth::ChangeStroke(Element& element, bool stroked, Get visualWidth,
                                         Set setVisualWidth) {
    const double required = RequiredWidthInContent();
    if (!stroked)
        return kGOVChangeLineWidthUnchanged;
    // Read before the setter runs, because both the comparison and the report need the old width.
    const double before = visualWidth(element);
    // True means the widths differ by more than the comparator allows. Otherwise the element is
    // left alone and nothing is logged.
    if (!mComparator.Compare(required, before))
        return kGOVChangeLineWidthUnchanged;
    // A matrix that flattens the element's diagonal shows every width as 0: no line width
    // gives the required one, and writing an infinite width would spoil the content.
    const double scale = VisualLineScale(static_cast<const GOElement&>(element).GetMatrix());
    // Written as a negated test so that a NaN scale is refused along with 0. The division catches
    // scales that are positive but too small: 5 / 1e-320 overflows to infinity, while 5 / 0.25 =
    // 20 passes.
    if (!(scale > 0) || !std::isfinite(required / scale))
        return kGOVChangeLineWidthUnchanged;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    LogInstanceNumberWithUnit(configuration, kBeforeKey, before);
    setVisualWidth(element, required);
    // Logs the requested width; it is not read back from the element.
    LogInstanceNumberWithUnit(configuration, kAfterKey, required);
    return kGOVChangeLineWidthChanged;
}

void CreateChangeLineWidth(GOVisitorRegistration&) {
    Register(new GOVChangeLineWidth(10.0));
}
