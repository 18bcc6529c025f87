/*
 * Selects text, paths and images whose colour is gray to within a tolerance. Text and paths share
 * one template that uses mCheckWhat to decide which painted colours to test; images follow their
 * own rule and ignore mCheckWhat. Both values can come from the constructor, a tagged record or
 * the settings, and reading a record publishes them again so that the settings stay in step.
 */
#include "visitors/colour/GOVSelectGray.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstdio>
#include <string>

namespace {

const int32_t kSelectGrayName = 473530;
const int32_t kSelectGrayDescription = 473531;
const int32_t kSelectGrayCheckWhatTexts = 400121;
const uint32_t kSelectGrayFlags = 4096;
const GBuffer kSelectGrayCheckWhatKey("CheckWhat");
const GBuffer kSelectGrayEpsilonKey("Epsilon");

// "%f" without trailing zeros and a trailing point.
std::string SelectGrayNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    std::string number(text);
    // "%f" gives six decimals, so 1.0 goes from "1.000000" to "1." and then "1", and 0.25 becomes
    // "0.25". The zeros of 10 survive because the loop stops at the point. Text without a point,
    // such as "inf", is left as it is.
    if (number.find('.') != std::string::npos) {
        while (!number.empty() && number.back() == '0')
            number.pop_back();
        if (!number.empty() && number.back() == '.')
            number.pop_back();
    }
    return number;
}

} // namespace

GOVSelectGray::GOVSelectGray(int32_t checkWhat, double epsilon)
    : mCheckWhat(checkWhat), mEpsilon(epsilon) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kSelectGrayFlags);
    PublishDefaults();
}

GOVSelectGray::GOVSelectGray(const GOVSelectGray& other) = default;

GOVSelectGray::~GOVSelectGray() = default;

GOVisitorBase* GOVSelectGray::Clone() const {
    return new GOVSelectGray(*this);
}

int32_t GOVSelectGray::GetVersion() const {
    return 1;
}

void GOVSelectGray::GetName(GString& out) const {
    LookupLocalizedString(kSelectGrayName, out);
}

void GOVSelectGray::GetDescription(GString& out) const {
    GString what;
    // The texts for the kinds have consecutive ids, so mCheckWhat serves as an offset; a new kind
    // needs its text at the matching id.
    LookupLocalizedString(kSelectGrayCheckWhatTexts + mCheckWhat, what);
    LookupLocalizedString(kSelectGrayDescription, out);
    out.ReplaceArgs(what, GString(SelectGrayNumber(mEpsilon).c_str()));
}

void GOVSelectGray::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCheckWhatTag, mCheckWhat);
    record.WriteDouble(kEpsilonTag, mEpsilon);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVSelectGray::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kCheckWhatTag, mCheckWhat);
    record.ReadDouble(kEpsilonTag, mEpsilon);
    PublishValues();
    return true;
}

void GOVSelectGray::PublishDefaults() {
    DeclareSetting(kSelectGrayCheckWhatKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCheckWhat)));
    DeclareSetting(kSelectGrayEpsilonKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<double>(mEpsilon)));
}

void GOVSelectGray::PublishValues() {
    SetSetting(kSelectGrayCheckWhatKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCheckWhat)));
    SetSetting(kSelectGrayEpsilonKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<double>(mEpsilon)));
}

void GOVSelectGray::LoadSettings() {
    // A setting that yields no value of the expected type leaves its member unchanged.
    if (const double* epsilon = GetValueAs<double>(GetSetting(kSelectGrayEpsilonKey).Get()))
        mEpsilon = *epsilon;
    if (const int32_t* what = GetValueAs<int32_t>(GetSetting(kSelectGrayCheckWhatKey).Get()))
        mCheckWhat = *what;
}

// Works for text and paths alike because both offer the same two colour getters. The painted flag
// is tested before the colour, so an unpainted gray does not count, and an unknown mCheckWhat
// selects nothing.
template <class Element>
bool GOVSelectGray::SelectPainted(Element& element, bool filled, bool stroked) const {
    switch (mCheckWhat) {
    case kFill:
        return filled && element.GetFillColor().IsNearlyGray(mEpsilon);
    case kStroke:
        return stroked && element.GetStrokeColor().IsNearlyGray(mEpsilon);
    case kFillOrStroke:
        return (stroked && element.GetStrokeColor().IsNearlyGray(mEpsilon)) ||
               (filled && element.GetFillColor().IsNearlyGray(mEpsilon));
    default:
        return false;
    }
}

bool GOVSelectGray::SelectImageInterface(GOImageInterface* image) {
    if (image == nullptr)
        return false;
    // A mask is judged by the colour it is painted with. Another image is judged by its colour
    // space alone, without a value and without looking at pixels, so a picture that merely looks
    // gray is not detected as such here.
    if (image->IsImageMask())
        return image->GetStencilColor().IsNearlyGray(mEpsilon);
    return GOColorSpec(image->GetColorSpace()).IsNearlyGray(mEpsilon);
}

bool GOVSelectGray::SelectText(GOText* text) {
    return text != nullptr && SelectPainted(*text, text->IsTextFilled(), text->IsTextStroked());
}

bool GOVSelectGray::SelectPath(GOPath* path) {
    return path != nullptr && SelectPainted(*path, path->IsFilled(), path->IsStroked());
}

void CreateSelectGray(GOVisitorRegistration&) {
    // The registered instance looks at fills only, with a tolerance of 1.0, until a record or the
    // settings change it.
    Register(new GOVSelectGray(GOVSelectGray::kFill, 1.0));
}
