/*
 * Brings the smoothness of page elements to one value, including smoothness that reaches them
 * through a shading pattern's graphics state. ChangeElement handles the element's own value, while
 * ChangeColorSpaceResource builds an altered copy of a pattern and gives the pair to the
 * processing strategy. The two meet in the strategy's stop mark, from which ChangeElement learns
 * that its element took a replaced pattern. Settings pass between member, published value and
 * tagged record as one double.
 */
#include "visitors/output/GOVChangeSmoothness.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/resources/GOExtGStateResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace changesmoothness {

const int32_t kNameMessage = 410065;
const int32_t kDescriptionMessage = 410066;
const int32_t kRecordMessage = 4308141;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kShadingColorSpaceKind = 72;
const GBuffer kSmoothnessKey("Smoothness");
const GName kReportKey("RequiredSmoothness");
// Differences up to this size count as equal: 0.02 against 0.020005 differs by 0.000005 and causes
// no change.
const double kSmoothnessTolerance = 1e-5;

GSharedObject<GValueImp> SmoothnessValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace changesmoothness

GOVChangeSmoothness::GOVChangeSmoothness(double smoothness) : mSmoothness(smoothness) {
    // Shading colour spaces are asked for besides the page contents, as ChangeColorSpaceResource
    // works on them.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changesmoothness::kShadingColorSpaceKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changesmoothness::kWorkflowFlags);
}

GOVChangeSmoothness::~GOVChangeSmoothness() = default;

GOVisitorBase* GOVChangeSmoothness::Clone() const {
    return new GOVChangeSmoothness(*this);
}

void GOVChangeSmoothness::GetName(GString& out) const {
    LookupLocalizedString(changesmoothness::kNameMessage, out);
}

void GOVChangeSmoothness::GetDescription(GString& out) const {
    LookupLocalizedString(changesmoothness::kDescriptionMessage, out);
    GString value;
    value.SetDoubleFixed(mSmoothness, 4);
    out.ReplaceArgs(value);
}

void GOVChangeSmoothness::PublishDefaults() {
    DeclareSetting(changesmoothness::kSmoothnessKey,
                   changesmoothness::SmoothnessValue(mSmoothness));
}

void GOVChangeSmoothness::PublishValues() {
    SetSetting(changesmoothness::kSmoothnessKey, changesmoothness::SmoothnessValue(mSmoothness));
}

void GOVChangeSmoothness::LoadSettings() {
    if (const double* smoothness =
            GetValueAs<double>(GetSetting(changesmoothness::kSmoothnessKey).Get()))
        mSmoothness = *smoothness;
}

void GOVChangeSmoothness::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kSmoothnessTag, mSmoothness);
}

bool GOVChangeSmoothness::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kSmoothnessTag, mSmoothness);
    // Must follow the read, so that the published setting carries the value just loaded and not
    // the one from construction.
    PublishValues();
    return true;
}

void GOVChangeSmoothness::ConfigurationCreated() {
    SetMessage(changesmoothness::kRecordMessage);
    LogNumberConstant(changesmoothness::kReportKey, mSmoothness);
}

int32_t GOVChangeSmoothness::ChangeElement(GOElement* element) {
    bool changed = false;
    if (std::fabs(element->GetSmoothness() - mSmoothness) >
        changesmoothness::kSmoothnessTolerance) {
        element->SetSmoothness(mSmoothness);
        changed = true;
    }
    // The walk marks an element that it switched to a replaced pattern.
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    if (!changed && !replaced)
        return 0;
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeSmoothness::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    auto* pattern = dynamic_cast<GOShadingColorSpace*>(space);
    if (!pattern)
        return 0;
    auto* state = dynamic_cast<GOExtGStateResource*>(pattern->GetExtGState());
    // The cast gives null for a pattern without a graphics state, which ends here too. Written as
    // a negated "greater than", the test also turns away a difference that is not a number.
    if (!state ||
        !(std::fabs(state->GetSmoothness() - mSmoothness) > changesmoothness::kSmoothnessTolerance))
        return 0;
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return 0;
    GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(pattern));
    // The copy's own state is looked up afresh, because writing through the state found above
    // would alter the original pattern.
    auto* copiedPattern = dynamic_cast<GOShadingColorSpace*>(copy.Get());
    auto* copiedState =
        copiedPattern ? dynamic_cast<GOExtGStateResource*>(copiedPattern->GetExtGState()) : nullptr;
    if (!copiedState)
        return 0;
    copiedState->SetSmoothness(mSmoothness);
    // Announced only once the copy is complete; each earlier return leaves the pattern in use as
    // it is. No instance is added here, since ChangeElement does the counting.
    GetProcessingStrategy().TranslateObject(pattern, copiedPattern, false);
    return 3;
}

void CreateChangeSmoothness(GOVisitorRegistration&) {
    Register(new GOVChangeSmoothness(0.0));
}
