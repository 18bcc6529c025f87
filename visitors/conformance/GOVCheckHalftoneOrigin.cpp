/*
 * Flags elements of page and form contents by halftone origin. The decision belongs to an attached
 * select visitor; CheckElement merely adds an instance for what reaches it. Five values (log
 * method, predicate, x, y, coordinate system) exist in parallel as members, as published settings
 * and inside the select, so the constructor, LoadSettings and ReadSettings each end by bringing
 * the select in line with the members. ExpandInto places the select and this check in the run list
 * between stack operators, and ConfigurationCreated picks the message that fits the log method.
 */
#include "visitors/conformance/GOVCheckHalftoneOrigin.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectHalftoneOrigin.h"

namespace {
namespace checkhalftoneorigin {

const int32_t kNameMessage = 476700;
const int32_t kHasOriginMessage = 4313301;
const int32_t kHasNoOriginMessage = 4313300;
const int32_t kComparesMessage = 4313302;
const int32_t kOnPageText = 4313315;
const int32_t kInFormText = 4313316;
const uint32_t kWorkflowFlags = 0x1F000;

// PublishDefaults, PublishValues and LoadSettings all go through these keys, so a renamed key no
// longer finds values stored under its old name.
const GBuffer kLogMethodKey("LogMethod");
const GBuffer kPredicateKey("Predicate");
const GBuffer kHTOXKey("HTOX");
const GBuffer kHTOYKey("HTOY");
const GBuffer kCoordinateSystemKey("CoordinateSystem");

// The wrapped type matters: LoadSettings asks for exactly int32_t here and for double with the two
// coordinates, and throws when the stored value has another type.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace checkhalftoneorigin
} // namespace

GOVCheckHalftoneOrigin::GOVCheckHalftoneOrigin(int32_t logMethod)
    : mLogMethod(logMethod), mPredicate(0), mX(0.0), mY(0.0), mCoordinateSystem(0) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOPageContent::kKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOFormContent::kKind));
    SetID(kVisitorID);
    // Reads the members, so it relies on the initialiser list having run. Called from a
    // constructor, it resolves to this class's own version.
    PublishDefaults();
    SetFlags(checkhalftoneorigin::kWorkflowFlags);
    SetSubID(0);
    InstallSelectVisitor();
}

GOVCheckHalftoneOrigin::GOVCheckHalftoneOrigin(const GOVCheckHalftoneOrigin& other) = default;

GOVCheckHalftoneOrigin::~GOVCheckHalftoneOrigin() = default;

GOVisitorBase* GOVCheckHalftoneOrigin::Clone() const {
    return new GOVCheckHalftoneOrigin(*this);
}

void GOVCheckHalftoneOrigin::GetName(GString& out) const {
    LookupLocalizedString(checkhalftoneorigin::kNameMessage, out);
}

void GOVCheckHalftoneOrigin::GetDescription(GString& out) const {
    GetName(out);
}

// Null both when no select is attached and when the attached one is of another class; ExpandInto
// then falls back to the default expansion.
const GOVSelectHalftoneOrigin* GOVCheckHalftoneOrigin::Select() const {
    return dynamic_cast<const GOVSelectHalftoneOrigin*>(GetSelectVisitor());
}

void GOVCheckHalftoneOrigin::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    const GOVSelectHalftoneOrigin* select = Select();
    if (!select) {
        GOVDefaultCheck::ExpandInto(runList);
        return;
    }
    // The order of the entries is the logic: the selection is duplicated first so that the select
    // and kAnd work on a copy, this check follows on the combined result, and kRemoveTop then
    // takes that result off again. An entry moved or dropped would leave the stack unbalanced for
    // the visitors that follow.
    GOVSelectOperator(GOVSelectOperator::kDuplicateTop).ExpandInto(runList);
    if (select->ConsumesSelection() != 0)
        GOVSelectOperator(GOVSelectOperator::kDuplicateTop).ExpandInto(runList);
    select->ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kAnd).ExpandInto(runList);
    // The qualified call goes straight to the root version, since the select and the operators
    // that belong around this check are already being added by hand.
    GOVisitorBase::ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

void GOVCheckHalftoneOrigin::PublishDefaults() {
    using namespace checkhalftoneorigin;
    DeclareSetting(kLogMethodKey, LongValue(mLogMethod));
    DeclareSetting(kPredicateKey, LongValue(mPredicate));
    DeclareSetting(kHTOXKey, DoubleValue(mX));
    DeclareSetting(kHTOYKey, DoubleValue(mY));
    DeclareSetting(kCoordinateSystemKey, LongValue(mCoordinateSystem));
}

void GOVCheckHalftoneOrigin::PublishValues() {
    using namespace checkhalftoneorigin;
    SetSetting(kLogMethodKey, LongValue(mLogMethod));
    SetSetting(kPredicateKey, LongValue(mPredicate));
    SetSetting(kHTOXKey, DoubleValue(mX));
    SetSetting(kHTOYKey, DoubleValue(mY));
    SetSetting(kCoordinateSystemKey, LongValue(mCoordinateSystem));
}

// The select is rebuilt only after all five values are in. If HTOY is missing, for example, the
// log method and predicate are already the new ones, while x, y, the coordinate system and the
// select are still the old ones.
void GOVCheckHalftoneOrigin::LoadSettings() {
    using namespace checkhalftoneorigin;
    const int32_t* method = GetValueAs<int32_t>(GetSetting(kLogMethodKey).Get());
    if (!method)
        throw GSimpleException(kBadSettings);
    mLogMethod = *method;
    const int32_t* predicate = GetValueAs<int32_t>(GetSetting(kPredicateKey).Get());
    if (!predicate)
        throw GSimpleException(kBadSettings);
    mPredicate = *predicate;
    const double* y = GetValueAs<double>(GetSetting(kHTOYKey).Get());
    if (!y)
        throw GSimpleException(kBadSettings);
    mY = *y;
    const double* x = GetValueAs<double>(GetSetting(kHTOXKey).Get());
    if (!x)
        throw GSimpleException(kBadSettings);
    mX = *x;
    const int32_t* system = GetValueAs<int32_t>(GetSetting(kCoordinateSystemKey).Get());
    if (!system)
        throw GSimpleException(kBadSettings);
    mCoordinateSystem = *system;
    InstallSelectVisitor();
}

void GOVCheckHalftoneOrigin::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kLogMethodTag, mLogMethod);
    record.WriteLong(kPredicateTag, mPredicate);
    record.WriteLong(kCoordinateSystemTag, mCoordinateSystem);
    // Both coordinates share one tag, x first; ReadSettings takes them back in the same order.
    record.WriteDoublePair(kOriginTag, mX, mY);
}

bool GOVCheckHalftoneOrigin::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kLogMethodTag, mLogMethod);
    record.ReadLong(kPredicateTag, mPredicate);
    record.ReadLong(kCoordinateSystemTag, mCoordinateSystem);
    // The pair is read into locals and copied only on success, so a record without an origin
    // leaves the current reference point as it was.
    double x = mX;
    double y = mY;
    if (record.ReadDoublePair(kOriginTag, x, y)) {
        mX = x;
        mY = y;
    }
    // The members have changed, so both other copies must follow: the select that does the finding
    // and the settings that LoadSettings would read back later.
    InstallSelectVisitor();
    PublishValues();
    return true;
}

// The two has/has-not methods need no more than a message. A log method outside 0 to 2 leaves the
// configuration without one. Only the comparing method goes on to fill in record constants, and
// only for keys that are enabled.
void GOVCheckHalftoneOrigin::ConfigurationCreated() {
    using namespace checkhalftoneorigin;
    switch (mLogMethod) {
    case kHasOrigin:
        SetMessage(kHasOriginMessage);
        return;
    case kHasNoOrigin:
        SetMessage(kHasNoOriginMessage);
        return;
    case kComparesOrigin:
        break;
    default:
        return;
    }
    SetMessage(kComparesMessage);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    const GName comparatorKey("Comparator");
    // Any predicate other than kEquals is shown as "not equal".
    if (IsKeyEnabled(configuration, comparatorKey))
        SetRecordConstant(configuration, comparatorKey,
                          new GrValueComparator(mPredicate == GOVSelectHalftoneOrigin::kEquals
                                                    ? GrValueComparator::kEqual
                                                    : GrValueComparator::kNotEqual));
    const GName xKey("ReferenceX");
    if (IsKeyEnabled(configuration, xKey))
        SetRecordConstant(configuration, xKey, new GrValueWithUnit(new GrValueNumber(mX)));
    const GName yKey("ReferenceY");
    if (IsKeyEnabled(configuration, yKey))
        SetRecordConstant(configuration, yKey, new GrValueWithUnit(new GrValueNumber(mY)));
    // Anything but kFormSpace is worded as page space, so a new coordinate system would need its
    // own text here.
    LogOwnStringIDNoInstance(
        GName("CoordinateSystem"),
        mCoordinateSystem == GOVSelectHalftoneOrigin::kFormSpace ? kInFormText : kOnPageText);
}

void GOVCheckHalftoneOrigin::CheckElement(GOElement*) {
    AddOwnInstance();
}

// Builds a fresh select from the current members instead of updating the old one. Code that
// changes a member has to call this afterwards, or elements are still picked by the earlier
// values.
void GOVCheckHalftoneOrigin::InstallSelectVisitor() {
    SetSelectVisitor(
        new GOVSelectHalftoneOrigin(mLogMethod, mPredicate, mX, mY, mCoordinateSystem));
}

void CreateCheckHalftoneOrigin(GOVisitorRegistration&) {
    Register(new GOVCheckHalftoneOrigin(GOVCheckHalftoneOrigin::kHasOrigin));
}
