#include "visitors/colour/GOVCMMLevels.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kPushCMMLevelName = 410602;
const int32_t kPopCMMLevelName = 410603;
const int32_t kCMMLevelsPageKind = 3;
const int32_t kCMMLevelsReportMode = 1;

void CMMLevelsWantPages(GOProcessingStrategy& strategy) {
    static_cast<GOProcessingStrategyDefault&>(strategy).AddKinds(
        GOObjectKindSet(kCMMLevelsPageKind));
}

} // namespace

GOVPushCMMLevel::GOVPushCMMLevel() : mLevelCount(-1) {
    CMMLevelsWantPages(GetProcessingStrategy());
    SetReportMode(kCMMLevelsReportMode);
    SetID(kVisitorID);
}

GOVPushCMMLevel::GOVPushCMMLevel(const GOVPushCMMLevel& other) = default;

GOVPushCMMLevel::~GOVPushCMMLevel() = default;

GOVisitorBase* GOVPushCMMLevel::Clone() const {
    return new GOVPushCMMLevel(*this);
}

void GOVPushCMMLevel::GetName(GString& out) const {
    LookupLocalizedString(kPushCMMLevelName, out);
}

void GOVPushCMMLevel::GetDescription(GString& out) const {
    GetName(out);
}

void GOVPushCMMLevel::WriteSettings(const GOTaggedRecord&) const {}

bool GOVPushCMMLevel::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVPushCMMLevel::VisitPage(GOPage*) {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (manipulation == nullptr)
        return;
    mLevelCount = manipulation->GetLayerCount();
    manipulation->PushLayer();
}

void GOVPushCMMLevel::FinishPage(GOPage*) {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (manipulation == nullptr || mLevelCount == -1)
        return;
    while (manipulation->GetLayerCount() > mLevelCount)
        manipulation->PopLayer();
}

GOVPopCMMLevel::GOVPopCMMLevel() : mLevelCount(0) {
    CMMLevelsWantPages(GetProcessingStrategy());
    SetReportMode(kCMMLevelsReportMode);
    SetID(kVisitorID);
}

GOVPopCMMLevel::GOVPopCMMLevel(const GOVPopCMMLevel& other) = default;

GOVPopCMMLevel::~GOVPopCMMLevel() = default;

GOVisitorBase* GOVPopCMMLevel::Clone() const {
    return new GOVPopCMMLevel(*this);
}

void GOVPopCMMLevel::GetName(GString& out) const {
    LookupLocalizedString(kPopCMMLevelName, out);
}

void GOVPopCMMLevel::GetDescription(GString& out) const {
    GetName(out);
}

void GOVPopCMMLevel::WriteSettings(const GOTaggedRecord&) const {}

bool GOVPopCMMLevel::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVPopCMMLevel::BeginPage(GOPage*) {
    if (GCColorManipulation* manipulation = GCColorManipulation::Instance())
        mLevelCount = manipulation->GetLayerCount();
}

void GOVPopCMMLevel::VisitPage(GOPage*) {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (manipulation != nullptr && mLevelCount < manipulation->GetLayerCount())
        manipulation->PopLayer();
}

void CreatePushCMMLevel(GOVisitorRegistration&) {
    Register(new GOVPushCMMLevel());
}

void CreatePopCMMLevel(GOVisitorRegistration&) {
    Register(new GOVPopCMMLevel());
}
