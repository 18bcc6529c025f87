/*
 * Compares a page's rotation with a wanted angle, after bringing both into the range 0 to 359, and
 * gives the page's objects the same answer. The answer is kept from the page callback for the
 * object callbacks that follow, so a page has to be visited before its objects. The wanted angle
 * is stored, published and described as it was given, and is normalised only for the comparison.
 */
#include "visitors/document/GOVSelectPageRotation.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace {

const int32_t kGOVSelectPageRotationName = 494250;
const int32_t kGOVSelectPageRotationDescription = 494251;
const int32_t kGOVSelectPageRotationVersion = 1;
const uint32_t kGOVSelectPageRotationFlags = 0xC01FFE0;

const GBuffer kGOVSelectPageRotationKey("Rotate");

} // namespace

GOVSelectPageRotation::GOVSelectPageRotation(int32_t rotation)
    : mRotation(rotation), mLastResult(false) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVSelectPageRotationFlags);
}

GOVSelectPageRotation::GOVSelectPageRotation(const GOVSelectPageRotation& other) = default;

GOVSelectPageRotation::~GOVSelectPageRotation() = default;

int32_t GOVSelectPageRotation::NormalizedAngle(int32_t degrees) {
    // In C++ the remainder takes the sign of the dividend, so negative angles need lifting: -450
    // leaves -90, which becomes 270. For -360 the remainder is 0 and stays 0. Adding 360 after the
    // division, not before, also rules out overflow.
    const int32_t remainder = degrees % 360;
    return remainder < 0 ? remainder + 360 : remainder;
}

GOVisitorBase* GOVSelectPageRotation::Clone() const {
    return new GOVSelectPageRotation(*this);
}

int32_t GOVSelectPageRotation::GetVersion() const {
    return kGOVSelectPageRotationVersion;
}

void GOVSelectPageRotation::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectPageRotationName, out);
}

void GOVSelectPageRotation::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVSelectPageRotationDescription, out);
    // The angle is shown as given, so -90 appears as -90 although it selects the same pages as
    // 270.
    out.ReplaceArgs(GString(std::to_string(mRotation).c_str()));
}

void GOVSelectPageRotation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kRotateTag, mRotation);
}

bool GOVSelectPageRotation::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kRotateTag, mRotation);
    PublishValues();
    return true;
}

void GOVSelectPageRotation::PublishDefaults() {
    DeclareSetting(kGOVSelectPageRotationKey, pageboxselect::LongValue(mRotation));
}

void GOVSelectPageRotation::PublishValues() {
    SetSetting(kGOVSelectPageRotationKey, pageboxselect::LongValue(mRotation));
}

void GOVSelectPageRotation::LoadSettings() {
    pageboxselect::LoadLong(*this, kGOVSelectPageRotationKey, mRotation);
}

bool GOVSelectPageRotation::SelectPage(GOPage* page) {
    mLastResult = NormalizedAngle(page->GetRotate()) == NormalizedAngle(mRotation);
    return mLastResult;
}

// Repeats the answer of the page visited last; before any page it is false.
bool GOVSelectPageRotation::SelectObject(GOObject*) {
    return mLastResult;
}

void CreateSelectPageRotation(GOVisitorRegistration&) {
    Register(new GOVSelectPageRotation(0));
}
