/*
 * Drops the page scaling factor, or first multiplies it into the page so that the visible size is
 * kept. One class serves both modes, told apart by mScale, and is registered once for each.
 * Settings arrive through ReadSettings or LoadSettings, ConfigurationCreated then prepares the
 * records, and ChangePage does the work page by page. ChangePage settles the range question before
 * it touches the page, so a refused page stays as it was.
 */
#include "visitors/output/GOVRemoveScalingFactor.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOFormContent.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <cmath>

namespace removescalingfactor {

const int32_t kRemoveName = 433060;
const int32_t kApplyName = 433061;
const int32_t kRemovedMessage = 4309302;
const int32_t kAppliedMessage = 4309308;
const int32_t kOutOfRangeMessage = 4309304;
const uint32_t kWorkflowFlags = 0x4060;
const int32_t kPageKind = 3;
const GBuffer kScaleKey("Scale");

// The test is written as a negated <= so that a NaN coordinate, for which every comparison is
// false, counts as out of range. Exactly 32767 still passes.
bool WithinRange(const GRectBase<double>& box) {
    for (const double v : {box.mX0, box.mY0, box.mX1, box.mY1})
        if (!(std::fabs(v) <= GOVRemoveScalingFactor::kCoordinateLimit))
            return false;
    return true;
}

// ChangePage reads an all-zero box as "nothing there".
bool IsZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

} // namespace removescalingfactor

GOVRemoveScalingFactor::GOVRemoveScalingFactor(bool scale) : mScale(scale) {
    mStrategy.AddKinds(GOObjectKindSet(removescalingfactor::kPageKind));
    // Gives 3309 with scaling and 3307 without.
    SetID(kRemoveID + 2 * (scale ? 1 : 0));
    PublishDefaults();
    SetFlags(removescalingfactor::kWorkflowFlags);
}

// mApplied and mFailure are left out on purpose of the list and so start as null; a copy has no
// records until its own ConfigurationCreated runs.
GOVRemoveScalingFactor::GOVRemoveScalingFactor(const GOVRemoveScalingFactor& other)
    : GOVDefaultChange(other), mScale(other.mScale), mUserUnit(other.mUserUnit) {}

GOVRemoveScalingFactor::~GOVRemoveScalingFactor() = default;

GOVisitorBase* GOVRemoveScalingFactor::Clone() const {
    return new GOVRemoveScalingFactor(*this);
}

void GOVRemoveScalingFactor::GetName(GString& out) const {
    // The name follows the ID, not mScale: reading or loading settings can change mScale but
    // leaves the ID alone.
    LookupLocalizedString(GetID() == kApplyID ? removescalingfactor::kApplyName
                                              : removescalingfactor::kRemoveName,
                          out);
}

void GOVRemoveScalingFactor::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVRemoveScalingFactor::CanReportFailure() const {
    return true;
}

void GOVRemoveScalingFactor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kScaleTag, mScale);
}

// A record without the tag keeps the current value and still counts as read. The result is
// published so that a later LoadSettings finds it and does not bring back the old one.
bool GOVRemoveScalingFactor::ReadSettings(const GOTaggedRecord& record) {
    bool scale = mScale;
    if (record.ReadBool(kScaleTag, scale))
        mScale = scale;
    PublishValues();
    return true;
}

void GOVRemoveScalingFactor::PublishDefaults() {
    DeclareSetting(removescalingfactor::kScaleKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mScale)));
}

void GOVRemoveScalingFactor::PublishValues() {
    SetSetting(removescalingfactor::kScaleKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mScale)));
}

// The opposite direction to PublishValues: the setting overwrites the member. If no bool can be
// had from it, mScale stays unchanged.
void GOVRemoveScalingFactor::LoadSettings() {
    if (const bool* scale = GetValueAs<bool>(GetSetting(removescalingfactor::kScaleKey).Get()))
        mScale = *scale;
}

void GOVRemoveScalingFactor::ConfigurationCreated() {
    // Both are cleared first, so that the mode without scaling leaves them null and no record of
    // an earlier configuration is used again. ChangePage tests them for null before use.
    mApplied = nullptr;
    mFailure = nullptr;
    if (!mScale) {
        SetMessage(removescalingfactor::kRemovedMessage);
        return;
    }
    mApplied = CreateDefaultRecordConfiguration(GetSeverity());
    SetRecordMessage(mApplied, removescalingfactor::kAppliedMessage);
    mFailure = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
    SetRecordMessage(mFailure, removescalingfactor::kOutOfRangeMessage);
}

void GOVRemoveScalingFactor::ScalePage(GOPage& page, double factor) {
    const GMatrix scale(factor, 0, 0, factor, 0, 0);
    // The whole page scales, whatever a run selected on it: forms move as whole objects.
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    // The form content kind is taken out of this step's strategy because a form already scales
    // with its placement. With a factor of 2, scaling its inner content as well would enlarge it 4
    // times.
    GOVChangeMatrix change(scale, false, GOVChangeMatrix::kVisitorID);
    if (auto* strategy =
            dynamic_cast<GOProcessingStrategyDefault*>(&change.GetProcessingStrategy()))
        strategy->RemoveKinds(GOObjectKindSet(GOFormContent::kKind));
    // Takes away the selection pushed by the first step, so the page's own selection is on top
    // again.
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    {
        GProgressSection section(0.0);
        for (GOVisitorBase* step :
             {static_cast<GOVisitorBase*>(&all), static_cast<GOVisitorBase*>(&change),
              static_cast<GOVisitorBase*>(&removeTop)})
            page.Process(*step);
    }
    // Relies on the box constants being consecutive from media to bleed box. Boxes the page lacks
    // are not created. With a factor of 2, a box 0 0 612 792 becomes 0 0 1224 1584.
    for (int32_t box = GOPage::kMediaBox; box <= GOPage::kBleedBox; ++box) {
        if (!page.HasBox(box))
            continue;
        GRectBase<double> rect = page.GetBox(box, false, 0);
        rect.Transform(scale);
        page.SetBox(box, rect, false);
    }
}

int32_t GOVRemoveScalingFactor::ChangePage(GOPage* page) {
    if (page == nullptr || !page->ReadUserUnit(mUserUnit))
        return 0;
    GRectBase<double> bounds;
    {
        GOVGetFixedBoundingBox gather(false, false, nullptr, nullptr);
        page->Process(gather);
        gather.GetBoundingBox(bounds);
    }
    const GRectBase<double> media = page->GetBox(GOPage::kMediaBox, false, 0);
    if (!removescalingfactor::IsZero(media)) {
        // An empty page takes the media box alone; uniting it with the zero box would stretch the
        // bounds to the origin.
        if (removescalingfactor::IsZero(bounds))
            bounds = media;
        else
            bounds.Unite(media);
    }
    GRectBase<double> scaled = bounds;
    // A media box 0 0 14400 14400 reaches 28800 with a factor of 2 and passes; with 3 it reaches
    // 43200 and is out of range.
    scaled.Transform(GMatrix(mUserUnit, 0, 0, mUserUnit, 0, 0));
    const bool inRange = removescalingfactor::WithinRange(scaled);
    // The range matters only when scaling: dropping the factor leaves the coordinates as they are,
    // so that mode goes on regardless.
    if (mScale && !inRange) {
        if (mFailure != nullptr && IsRecordEnabled(mFailure))
            AddInstance(mFailure);
        return 3;
    }
    // The factor can go before the scaling because ScalePage works from the value saved in
    // mUserUnit.
    page->RemoveUserUnit();
    if (!mScale) {
        AddOwnInstance();
        return 3;
    }
    // A factor of about 1 changes no coordinates, so the scaling is skipped, but the page is still
    // reported as applied.
    if (!GComparisonTolerance::IsNearlyEqual(mUserUnit, 1))
        ScalePage(*page, mUserUnit);
    if (mApplied != nullptr && IsRecordEnabled(mApplied))
        AddInstance(mApplied);
    return 3;
}

void CreateRemoveScalingFactor(GOVisitorRegistration&) {
    Register(new GOVRemoveScalingFactor(true));
    Register(new GOVRemoveScalingFactor(false));
}
