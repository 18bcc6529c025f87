/*
 * Measures how far an image's horizontal and vertical sample scales differ once it is placed on
 * the page, and logs the difference when it exceeds a percentage limit. The limit lives in mLimit
 * and is mirrored in a named setting: the Publish methods and LoadSettings carry it between the
 * two, the tagged record stores it. CheckImageInterface does the measuring and logs nothing for an
 * image within the limit.
 */
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <utility>

namespace checkxyscaling {

const int32_t kNameMessage = 410535;
const int32_t kRecordMessage = 4301121;
const uint32_t kWorkflowFlags = 0x4000;
const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const GBuffer kLimitKey("ScalingDifferenceLimit");

} // namespace checkxyscaling

GOVCheckXYScalingDifference::GOVCheckXYScalingDifference(int32_t limit) : mLimit(limit) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkxyscaling::kPageContentKind) |
                       GOObjectKindSet(checkxyscaling::kFormContentKind));
    SetID(kVisitorID);
    // Must follow the initialisation of mLimit, whose value becomes the declared default.
    PublishDefaults();
    SetFlags(checkxyscaling::kWorkflowFlags);
    SetSubID(0);
}

GOVisitorBase* GOVCheckXYScalingDifference::Clone() const {
    return new GOVCheckXYScalingDifference(*this);
}

void GOVCheckXYScalingDifference::GetName(GString& out) const {
    LookupLocalizedString(checkxyscaling::kNameMessage, out);
}

void GOVCheckXYScalingDifference::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckXYScalingDifference::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kLimitTag, mLimit);
}

bool GOVCheckXYScalingDifference::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kLimitTag, mLimit);
    // Brings the named setting in line with the limit just read; otherwise a later LoadSettings
    // would put the old value back.
    PublishValues();
    return true;
}

void GOVCheckXYScalingDifference::PublishDefaults() {
    DeclareSetting(checkxyscaling::kLimitKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mLimit)));
}

void GOVCheckXYScalingDifference::PublishValues() {
    SetSetting(checkxyscaling::kLimitKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mLimit)));
}

void GOVCheckXYScalingDifference::LoadSettings() {
    // With no int32_t value under the key, mLimit stays as it was.
    if (const int32_t* limit = GetValueAs<int32_t>(GetSetting(checkxyscaling::kLimitKey).Get()))
        mLimit = *limit;
}

void GOVCheckXYScalingDifference::ConfigurationCreated() {
    SetMessage(checkxyscaling::kRecordMessage);
    LogNumberConstant(GName("ScalingDifferenceLimit"), mLimit);
}

void GOVCheckXYScalingDifference::CheckImageInterface(GOImageInterface* image) {
    if (image == nullptr)
        return;
    const GMatrix m = image->GetMatrix();
    const GMatrix& c = GOContextStack::TopContentMatrix();
    const std::pair<int32_t, int32_t> size = image->GetSize();
    // Both counts are divisors below.
    if (size.first <= 0 || size.second <= 0)
        return;
    // The image's unit edges (1, 0) and (0, 1) pass through the image matrix, then the content
    // matrix. Offsets are left out because only the edge lengths count.
    const double ux = m.mA * c.mA + m.mB * c.mC;
    const double uy = m.mA * c.mB + m.mB * c.mD;
    const double vx = m.mC * c.mA + m.mD * c.mC;
    const double vy = m.mC * c.mB + m.mD * c.mD;
    const double sx = std::hypot(ux, uy) / size.first;
    const double sy = std::hypot(vx, vy) / size.second;
    // An image with an edge of no length paints nothing that could look stretched.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
        return;
    // The larger scale is divided by the smaller, so d is never negative whichever direction is
    // stretched: 0.24 against 0.2 gives 20 percent.
    const double d = sx > sy ? (sx / sy - 1) * 100 : (sy / sx - 1) * 100;
    // The extra 0.05 absorbs rounding noise: with a limit of 15, a difference of 15.04 passes and
    // 15.1 is logged.
    if (!(mLimit + 0.05 < d))
        return;
    // Rounded to two decimals for the log only, after the comparison used the full value.
    LogOwnNumber(GName("ScalingDifference"), std::floor(d * 100 + 0.5) / 100);
    LogOwnNumber(GName("XScaling"), sx);
    LogOwnNumber(GName("YScaling"), sy);
}

void CreateCheckXYScalingDifference(GOVisitorRegistration&) {
    Register(new GOVCheckXYScalingDifference(15));
}
