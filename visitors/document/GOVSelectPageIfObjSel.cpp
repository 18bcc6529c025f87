/*
 * Turns a selection of objects left by an earlier step into a selection of pages. While a page is
 * walked, the callbacks count what is already selected and answer false themselves; on leaving,
 * the count is compared with a reference number. If the comparison holds, the page is selected,
 * and unless only the page is wanted a second pass over it inverts those answers so that its
 * objects are selected too. The count belongs to one page at a time and is reset on entering it.
 */
#include "visitors/document/GOVSelectPageIfObjSel.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectPageIfObjSelName = 493050;
const int32_t kGOVSelectPageIfObjSelVersion = 2;
const int32_t kGOVSelectPageIfObjSelDefaultOperator = GComparatorBase::kGreaterThanOrEqual;
const int32_t kGOVSelectPageIfObjSelDefaultNumber = 1;

const GBuffer kGOVSelectPageIfObjSelOnlyKey("PageObjectOnly");
const GBuffer kGOVSelectPageIfObjSelNumberKey("NumberOfObjectsToCompare");
const GBuffer kGOVSelectPageIfObjSelOperatorKey("CompareOperator");

GSharedObject<GValueImp> PageIfObjSelLong(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> PageIfObjSelBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace

GOVSelectPageIfObjSel::GOVSelectPageIfObjSel(bool pageObjectOnly)
    : mPageObjectOnly(pageObjectOnly), mCompareOperator(kGOVSelectPageIfObjSelDefaultOperator),
      mNumber(kGOVSelectPageIfObjSelDefaultNumber), mCount(0) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(0);
}

// Written out rather than defaulted so that a clone takes over the comparison but not a count in
// progress.
GOVSelectPageIfObjSel::GOVSelectPageIfObjSel(const GOVSelectPageIfObjSel& other)
    : GOVDefaultSelect(other), mPageObjectOnly(other.mPageObjectOnly),
      mCompareOperator(other.mCompareOperator), mNumber(other.mNumber), mCount(0) {}

GOVSelectPageIfObjSel::~GOVSelectPageIfObjSel() = default;

// Changes the members only. The settings keep the earlier comparison until PublishValues runs, and
// a LoadSettings before that would put it back.
void GOVSelectPageIfObjSel::SetComparison(int32_t compareOperator, int32_t number) {
    mCompareOperator = compareOperator;
    mNumber = number;
}

GOVisitorBase* GOVSelectPageIfObjSel::Clone() const {
    return new GOVSelectPageIfObjSel(*this);
}

int32_t GOVSelectPageIfObjSel::GetVersion() const {
    return kGOVSelectPageIfObjSelVersion;
}

void GOVSelectPageIfObjSel::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectPageIfObjSelName, out);
}

void GOVSelectPageIfObjSel::GetDescription(GString& out) const {
    GetName(out);
}

// The one operand is the earlier selection whose objects are counted.
int32_t GOVSelectPageIfObjSel::OperandCount() const {
    return 1;
}

// The default comparison can be left out of the record, so it is written in the first layout. At
// least 1 gives version 1; at least 5, or any other operator with 1, gives version 2.
int32_t GOVSelectPageIfObjSel::StoredVersion() const {
    return mCompareOperator == kGOVSelectPageIfObjSelDefaultOperator &&
                   mNumber == kGOVSelectPageIfObjSelDefaultNumber
               ? 1
               : 2;
}

void GOVSelectPageIfObjSel::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteBool(kPageObjectOnlyTag, mPageObjectOnly);
    // The version written above tells the reader whether these two fields follow, so both have to
    // come from the same StoredVersion result.
    if (version >= 2) {
        record.WriteLong(kCompareOperatorTag, mCompareOperator);
        record.WriteLong(kNumberTag, mNumber);
    }
}

bool GOVSelectPageIfObjSel::ReadSettings(const GOTaggedRecord& record) {
    // A version 1 record carries no comparison and stands for the default one, so the defaults
    // have to be in place before the version is looked at.
    mCompareOperator = kGOVSelectPageIfObjSelDefaultOperator;
    mNumber = kGOVSelectPageIfObjSelDefaultNumber;
    const int32_t version = ReadVersions(record);
    record.ReadBool(kPageObjectOnlyTag, mPageObjectOnly);
    if (version >= 2) {
        record.ReadLong(kCompareOperatorTag, mCompareOperator);
        record.ReadLong(kNumberTag, mNumber);
    }
    PublishValues();
    return true;
}

void GOVSelectPageIfObjSel::PublishDefaults() {
    DeclareSetting(kGOVSelectPageIfObjSelOnlyKey, PageIfObjSelBool(mPageObjectOnly));
    DeclareSetting(kGOVSelectPageIfObjSelNumberKey, PageIfObjSelLong(mNumber));
    DeclareSetting(kGOVSelectPageIfObjSelOperatorKey, PageIfObjSelLong(mCompareOperator));
}

void GOVSelectPageIfObjSel::PublishValues() {
    SetSetting(kGOVSelectPageIfObjSelOnlyKey, PageIfObjSelBool(mPageObjectOnly));
    SetSetting(kGOVSelectPageIfObjSelNumberKey, PageIfObjSelLong(mNumber));
    SetSetting(kGOVSelectPageIfObjSelOperatorKey, PageIfObjSelLong(mCompareOperator));
}

void GOVSelectPageIfObjSel::LoadSettings() {
    if (const bool* only = GetValueAs<bool>(GetSetting(kGOVSelectPageIfObjSelOnlyKey).Get()))
        mPageObjectOnly = *only;
    if (const int32_t* number =
            GetValueAs<int32_t>(GetSetting(kGOVSelectPageIfObjSelNumberKey).Get()))
        mNumber = *number;
    // A comparison of another type compares false for every page.
    const int32_t* comparison =
        GetValueAs<int32_t>(GetSetting(kGOVSelectPageIfObjSelOperatorKey).Get());
    mCompareOperator = comparison ? *comparison : -1;
}

bool GOVSelectPageIfObjSel::SelectPage(GOPage*) {
    mCount = 0;
    return false;
}

// The selection state tested here is the one from the earlier step; the false returned is this
// step's own answer.
bool GOVSelectPageIfObjSel::SelectContentObject(GOContentObject* contentObject) {
    if (contentObject->IsSelected())
        ++mCount;
    return false;
}

bool GOVSelectPageIfObjSel::SelectSubPath(GOSubPath* subPath) {
    const GOPathBase* owner = subPath->GetOwnerPath();
    // A sub-path of a selected path is left out so that one path is not counted several times. Two
    // selected sub-paths add 2 if their path is not selected and nothing if it is. A sub-path
    // without an owner counts by its own state.
    if (subPath->IsSelected() && !(owner && owner->IsSelected()))
        ++mCount;
    return false;
}

bool GOVSelectPageIfObjSel::SelectOnLeavePage(GOPage* page) {
    // The count is complete only here, after the page's content has been walked. With the default,
    // a count of 0 fails 0 >= 1 and a count of 1 passes.
    const bool holds = GComparator<double>(mCompareOperator).Compare(mCount, mNumber);
    if (holds && !mPageObjectOnly) {
        // The callbacks answered false throughout the walk, so one inversion over the page turns
        // these answers into true. It runs only if the comparison holds; otherwise the false
        // answers stand.
        GOVSelectOperator invert(GOVSelectOperator::kNot);
        page->Process(invert);
    }
    return holds;
}

void CreateSelectPageIfObjSel(GOVisitorRegistration&) {
    Register(new GOVSelectPageIfObjSel(false));
}
