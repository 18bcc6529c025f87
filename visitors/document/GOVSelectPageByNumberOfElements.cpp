/*
 * Counts the sub-paths or the images met while a page is walked and decides, on leaving the page,
 * whether that count satisfies a comparison. One class serves both uses: its variant picks which
 * counter runs, the visitor id and the texts. The walk has to enter a page before its content,
 * since entering resets the count that the element callbacks raise. The comparison is held twice,
 * in members that the walk reads and in named settings, and the publish and load methods carry it
 * between the two.
 */
#include "visitors/document/GOVSelectPageByNumberOfElements.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <limits>
#include <string>

namespace selectpagebynumberofelements {

const int32_t kPathsName = 473630;
const int32_t kPathsDescription = 473631;
const int32_t kImagesName = 473634;
const int32_t kImagesDescription = 473635;
const int32_t kOperatorTexts = 439999;
const uint32_t kFlags = 0x1F000;
const int32_t kSubID = 2;
const int32_t kDefaultOperator = GComparatorBase::kGreaterThan;
const int32_t kDefaultValue = 0;

const GBuffer kOperatorKey("CompareOperator");
const GBuffer kValueKey("CompareValue");

// The comparison is stored under its enum type, not as a plain int32_t, so LoadSettings has to ask
// for that same type to find it.
GSharedObject<GValueImp> OperatorValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
        static_cast<GComparatorBase::Operator>(code)));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace selectpagebynumberofelements

namespace spbne = selectpagebynumberofelements;

GOVSelectPageByNumberOfElements::GOVSelectPageByNumberOfElements(int32_t variant,
                                                                 int32_t compareOperator,
                                                                 int32_t compareValue)
    : mVariant(variant), mCompareOperator(compareOperator), mCompareValue(compareValue), mCount(0) {
    if (variant == kPaths)
        SetID(kPathsVisitorID);
    else if (variant == kImages)
        SetID(kImagesVisitorID);
    SetFlags(spbne::kFlags);
    SetSubID(spbne::kSubID);
    // The settings are declared from the members, so this works only once the initialiser list has
    // filled them. Called from a constructor, the virtual call runs this class's own version.
    PublishDefaults();
}

GOVSelectPageByNumberOfElements::GOVSelectPageByNumberOfElements(
    const GOVSelectPageByNumberOfElements& other) = default;

GOVSelectPageByNumberOfElements::~GOVSelectPageByNumberOfElements() = default;

GOVisitorBase* GOVSelectPageByNumberOfElements::Clone() const {
    return new GOVSelectPageByNumberOfElements(*this);
}

int32_t GOVSelectPageByNumberOfElements::GetVersion() const {
    return 1;
}

void GOVSelectPageByNumberOfElements::GetName(GString& out) const {
    LookupLocalizedString(mVariant == kImages ? spbne::kImagesName : spbne::kPathsName, out);
}

void GOVSelectPageByNumberOfElements::GetDescription(GString& out) const {
    LookupLocalizedString(
        mVariant == kImages ? spbne::kImagesDescription : spbne::kPathsDescription, out);
    GString comparison;
    // The comparison texts are numbered in the order of the operator codes, so the code is added
    // to the base: code 1 gives message 440000.
    LookupLocalizedString(spbne::kOperatorTexts + mCompareOperator, comparison);
    out.ReplaceArgs(comparison, GString(std::to_string(mCompareValue).c_str()));
}

void GOVSelectPageByNumberOfElements::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteLong(kCompareValueTag, mCompareValue);
}

bool GOVSelectPageByNumberOfElements::ReadSettings(const GOTaggedRecord& record) {
    // Resetting first makes the result depend on the record and the defaults alone, not on what
    // this object held before.
    mCompareOperator = spbne::kDefaultOperator;
    mCompareValue = spbne::kDefaultValue;
    record.ReadLong(kCompareOperatorTag, mCompareOperator);
    record.ReadLong(kCompareValueTag, mCompareValue);
    // Without this the settings would still hold the old comparison, and a later LoadSettings
    // would bring it back.
    PublishValues();
    return true;
}

void GOVSelectPageByNumberOfElements::PublishDefaults() {
    DeclareSetting(spbne::kOperatorKey, spbne::OperatorValue(mCompareOperator));
    DeclareSetting(spbne::kValueKey, spbne::LongValue(mCompareValue));
}

void GOVSelectPageByNumberOfElements::PublishValues() {
    SetSetting(spbne::kOperatorKey, spbne::OperatorValue(mCompareOperator));
    SetSetting(spbne::kValueKey, spbne::LongValue(mCompareValue));
}

void GOVSelectPageByNumberOfElements::LoadSettings() {
    if (const GComparatorBase::Operator* comparison =
            GetValueAs<GComparatorBase::Operator>(GetSetting(spbne::kOperatorKey).Get()))
        mCompareOperator = *comparison;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(spbne::kValueKey).Get()))
        mCompareValue = *value;
}

// The order matters: this selection and the one for the page's objects come first, and the
// operator that joins their two results comes last.
void GOVSelectPageByNumberOfElements::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(Clone());
    GOVSelectObjIfPageSel().ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
}

// The page cannot be judged before its content has been counted, so entering it answers false and
// SelectOnLeavePage gives the real answer.
bool GOVSelectPageByNumberOfElements::SelectPage(GOPage*) {
    mCount = 0;
    return false;
}

bool GOVSelectPageByNumberOfElements::SelectSubPath(GOSubPath*) {
    // Stopping at 2147483647 keeps the increment from overflowing a signed integer, which is
    // undefined behaviour.
    if (mVariant == kPaths && mCount < std::numeric_limits<int32_t>::max())
        ++mCount;
    return false;
}

bool GOVSelectPageByNumberOfElements::SelectImageInterface(GOImageInterface*) {
    if (mVariant == kImages && mCount < std::numeric_limits<int32_t>::max())
        ++mCount;
    return false;
}

bool GOVSelectPageByNumberOfElements::SelectOnLeavePage(GOPage*) {
    // A double holds both int32_t numbers exactly, so nothing is lost in the comparison. With the
    // default of more than 0, a page with one image passes in the images variant and a page with
    // none fails.
    return GComparator<double>(mCompareOperator).Compare(mCount, mCompareValue);
}

void CreateSelectPageByNumberOfElements(GOVisitorRegistration&) {
    Register(new GOVSelectPageByNumberOfElements(GOVSelectPageByNumberOfElements::kPaths,
                                                 spbne::kDefaultOperator, spbne::kDefaultValue));
    Register(new GOVSelectPageByNumberOfElements(GOVSelectPageByNumberOfElements::kImages,
                                                 spbne::kDefaultOperator, spbne::kDefaultValue));
}
