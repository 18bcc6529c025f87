/*
 * Rewrites the miter limit of stroked paths and stroked text so that, measured on the page, it
 * matches mLimit. ChangePath and ChangeText work alike: each skips objects without a stroke, asks
 * NewLimit for a value in the object's own space, and stores and counts it unless the answer is
 * negative. mLimit is the working copy: LoadSettings fills it from the published setting, while
 * ReadSettings fills it from a record and then publishes it.
 */
#include "visitors/output/GOVChangeMiterLimit.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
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
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>

namespace changemiterlimit {

const int32_t kNameMessage = 410010;
const int32_t kDescriptionMessage = 410011;
const int32_t kRecordMessage = 4308139;
const uint32_t kWorkflowFlags = 0x4000;
const GBuffer kLimitKey("MiterLimit");
const GName kReportKey("RequiredMiterLimit");
// Limits that differ by less than this are taken as the same.
const double kLimitTolerance = 0.009;

GSharedObject<GValueImp> LimitValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace changemiterlimit

// mLimit is set in the initializer list because PublishDefaults, called in the body, declares the
// setting from it.
GOVChangeMiterLimit::GOVChangeMiterLimit(double limit) : mLimit(limit) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changemiterlimit::kWorkflowFlags);
}

GOVChangeMiterLimit::~GOVChangeMiterLimit() = default;

GOVisitorBase* GOVChangeMiterLimit::Clone() const {
    return new GOVChangeMiterLimit(*this);
}

void GOVChangeMiterLimit::GetName(GString& out) const {
    LookupLocalizedString(changemiterlimit::kNameMessage, out);
}

void GOVChangeMiterLimit::GetDescription(GString& out) const {
    LookupLocalizedString(changemiterlimit::kDescriptionMessage, out);
    GString value;
    value.SetDoubleFixed(mLimit, 2);
    out.ReplaceArgs(value);
}

void GOVChangeMiterLimit::PublishDefaults() {
    DeclareSetting(changemiterlimit::kLimitKey, changemiterlimit::LimitValue(mLimit));
}

void GOVChangeMiterLimit::PublishValues() {
    SetSetting(changemiterlimit::kLimitKey, changemiterlimit::LimitValue(mLimit));
}

void GOVChangeMiterLimit::LoadSettings() {
    // A setting that yields no double leaves mLimit as it was.
    if (const double* limit = GetValueAs<double>(GetSetting(changemiterlimit::kLimitKey).Get()))
        mLimit = *limit;
}

void GOVChangeMiterLimit::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kMiterLimitTag, mLimit);
}

bool GOVChangeMiterLimit::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kMiterLimitTag, mLimit);
    // Publishing after the read keeps the setting equal to mLimit; otherwise a later LoadSettings
    // would put the old limit back.
    PublishValues();
    return true;
}

void GOVChangeMiterLimit::ConfigurationCreated() {
    SetMessage(changemiterlimit::kRecordMessage);
    LogNumberConstant(changemiterlimit::kReportKey, mLimit);
}

double GOVChangeMiterLimit::NewLimit(double current) const {
    // From the object's space to the page's default space: forms, patterns, user unit.
    const GMatrix& content = GOContextStack::TopPageMatrix();
    // Compares on the page, so an object already showing the wanted limit is left alone. With a
    // content scale of 2 and mLimit 10, a current limit of 5 gives 10 against 10 and returns -1; a
    // current limit of 10 gives 20 and goes on.
    if (IsNearlyEqual(mLimit, VisualLineScale(content) * current, changemiterlimit::kLimitTolerance,
                      GComparisonTolerance::GetRelative()))
        return -1;
    GMatrix inverse;
    content.Inverted(inverse);
    // Goes back from page to object space: an inverse scale of 0.5 makes 0.5 * 10 = 5. With scale
    // 1 and mLimit 0.5 the result is raised to 1.
    const double limit = std::max(1.0, VisualLineScale(inverse) * mLimit);
    // A limit asked for below 1 meets objects already at 1: they are left, not counted.
    return limit == current ? -1 : limit;
}

int32_t GOVChangeMiterLimit::ChangePath(GOPath* path) {
    if (!path->IsStroked())
        return 0;
    const double limit = NewLimit(path->GetMiterLimit());
    // Limits to be stored are at least 1, so a negative answer cannot be confused with one.
    if (limit < 0)
        return 0;
    path->SetMiterLimit(limit);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeMiterLimit::ChangeText(GOText* text) {
    if (!text->IsTextStroked())
        return 0;
    const double limit = NewLimit(text->GetMiterLimit());
    if (limit < 0)
        return 0;
    text->SetMiterLimit(limit);
    AddOwnInstance();
    return 3;
}

void CreateChangeMiterLimit(GOVisitorRegistration&) {
    Register(new GOVChangeMiterLimit(10.0));
}
