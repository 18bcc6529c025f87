/*
 * Shifts a page by one translation so that the lower-left corner of the box mBox lands on mOrigin.
 * ChangePage measures the box, stops if the shift is negligible, then runs a short sequence of
 * selecting and changing visitors on the page and finally moves the page boxes by the same matrix.
 * Box and origin are members that ReadSettings fills from a record and LoadSettings from the
 * published settings; ReadSettings publishes them again so that the two agree.
 */
#include "visitors/output/GOVChangeMoveBoxToOrigin.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <cstdint>

namespace changemoveboxtoorigin {

const int32_t kName = 471472;
const int32_t kDescription = 471473;
const int32_t kRecordMessage = 4308106;
const int32_t kBoxNameBase = 4308604;
const uint32_t kFlags = 0x4020;
const int32_t kPageKind = 3;
const int32_t kInnerMode = 0;
const double kTolerance = 0.001;

const GBuffer kBoxKey("Box");
const GBuffer kOriginKey("NewOrigin");

template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace changemoveboxtoorigin

GOVChangeMoveBoxToOrigin::GOVChangeMoveBoxToOrigin() : mBox(GOPage::kMediaBox), mOrigin(0, 0) {
    mStrategy.AddKinds(GOObjectKindSet(changemoveboxtoorigin::kPageKind));
    SetID(kVisitorID);
    SetFlags(changemoveboxtoorigin::kFlags);
    PublishDefaults();
}

GOVChangeMoveBoxToOrigin::~GOVChangeMoveBoxToOrigin() = default;

GOVisitorBase* GOVChangeMoveBoxToOrigin::Clone() const {
    return new GOVChangeMoveBoxToOrigin(*this);
}

void GOVChangeMoveBoxToOrigin::GetName(GString& out) const {
    LookupLocalizedString(changemoveboxtoorigin::kName, out);
}

void GOVChangeMoveBoxToOrigin::GetDescription(GString& out) const {
    LookupLocalizedString(changemoveboxtoorigin::kDescription, out);
}

void GOVChangeMoveBoxToOrigin::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kBoxTag, mBox);
    record.WriteDouble(kOriginXTag, mOrigin.mX);
    record.WriteDouble(kOriginYTag, mOrigin.mY);
}

bool GOVChangeMoveBoxToOrigin::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kBoxTag, mBox);
    record.ReadDouble(kOriginXTag, mOrigin.mX);
    record.ReadDouble(kOriginYTag, mOrigin.mY);
    PublishValues();
    return true;
}

void GOVChangeMoveBoxToOrigin::PublishDefaults() {
    // The box is published as GOPage::PageBoxType, not as the int32_t held in mBox, because
    // LoadSettings asks for that type.
    DeclareSetting(changemoveboxtoorigin::kBoxKey,
                   changemoveboxtoorigin::Value(GOPage::PageBoxType(mBox)));
    DeclareSetting(changemoveboxtoorigin::kOriginKey, changemoveboxtoorigin::Value(mOrigin));
}

void GOVChangeMoveBoxToOrigin::PublishValues() {
    SetSetting(changemoveboxtoorigin::kBoxKey,
               changemoveboxtoorigin::Value(GOPage::PageBoxType(mBox)));
    SetSetting(changemoveboxtoorigin::kOriginKey, changemoveboxtoorigin::Value(mOrigin));
}

void GOVChangeMoveBoxToOrigin::LoadSettings() {
    // The two values are taken independently: if one is missing, its member stays while the other
    // can still change.
    if (const auto* box =
            GetValueAs<GOPage::PageBoxType>(GetSetting(changemoveboxtoorigin::kBoxKey).Get()))
        mBox = *box;
    if (const auto* origin =
            GetValueAs<GPointBase<double>>(GetSetting(changemoveboxtoorigin::kOriginKey).Get()))
        mOrigin = *origin;
}

void GOVChangeMoveBoxToOrigin::ConfigurationCreated() {
    SetMessage(changemoveboxtoorigin::kRecordMessage);
    // The sum is made in 64 bits because mBox can hold whatever 32-bit value a record supplied.
    // mBox 2 gives 4308606 and is logged; mBox 2147483647 gives 2151792251, which is past
    // INT32_MAX and is left out.
    const int64_t text = int64_t(changemoveboxtoorigin::kBoxNameBase) + mBox;
    if (text >= 0 && text <= INT32_MAX)
        LogOwnStringIDNoInstance(GName("BoxType"), int32_t(text));
}

int32_t GOVChangeMoveBoxToOrigin::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    const GRectBase<double> box = page->GetBox(mBox, false, 0);
    // The shift is the target minus the present corner: with the corner at (10, 20) and mOrigin
    // (0, 0) it is (-10, -20).
    const double dx = mOrigin.mX - box.mX0;
    const double dy = mOrigin.mY - box.mY0;
    const GOVComparator equal(GComparatorBase::kEqual, GOVComparator::kCoordinatesUnit,
                              GOVComparator::kTolerance, changemoveboxtoorigin::kTolerance);
    // Both directions must be within the tolerance; a page that is off in only one is still moved.
    if (equal.Compare(dx, 0) && equal.Compare(dy, 0))
        return 0;
    const GMatrix move(1, 0, 0, 1, dx, dy);
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVSelectContentsFromForm fromForms(1);
    GOVSelectOperator both(GOVSelectOperator::kAnd);
    GOVChangeMatrix change(move, false, changemoveboxtoorigin::kInnerMode);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    // Works like a postfix expression on a stack of selections: two selections are pushed, kAnd
    // joins them into one, the change acts on that, and kRemoveTop takes it off again. Another
    // order would hand the matrix a different selection.
    page->Process(all);
    page->Process(fromForms);
    page->Process(both);
    page->Process(change);
    page->Process(removeTop);
    // The boxes move by the same matrix as the contents, so the two keep their positions relative
    // to each other.
    page->TransformBoxes(move);
    AddOwnInstance();
    return 3;
}

void CreateChangeMoveBoxToOrigin(GOVisitorRegistration&) {
    Register(new GOVChangeMoveBoxToOrigin());
}
