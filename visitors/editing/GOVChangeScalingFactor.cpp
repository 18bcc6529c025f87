/*
 * Changes the user unit of a page, the factor that says how large one unit of its geometry is.
 * Depending on mOption, ChangePage picks a whole-number factor that brings an oversized media box
 * within kLargestSide, sets a fixed factor or multiplies the present one. Where effective sizes
 * are to stay the same, Rescale first adapts the page in the opposite direction. The final unit is
 * written after that, and Report logs the numbers.
 */
#include "visitors/editing/GOVChangeScalingFactor.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVRemoveScalingFactor.h"

#include <algorithm>
#include <cmath>

namespace changescalingfactor {

const int32_t kNameMessage = 471675;
const int32_t kOptimalMessage = 4313801;
const int32_t kSetKeepingMessage = 4313802;
const int32_t kSetChangingMessage = 4313803;
const int32_t kMultiplyKeepingMessage = 4313804;
const int32_t kMultiplyChangingMessage = 4313805;
const uint32_t kWorkflowFlags = 16384;
const GBuffer kSetKey("ScalingFactorSet");
const GBuffer kMultiplyKey("ScalingFactorMultiply");
const GBuffer kOptionsKey("ScalingFactorOptions");
const GBuffer kKeepKey("KeepEffectiveValuesConstant");

template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Infinite when an edge is.
double Extent(double a, double b) {
    // Keeps two equal infinities from giving NaN; the optimal case later turns an infinite extent
    // away.
    if (std::isinf(a) || std::isinf(b))
        return HUGE_VAL;
    // The absolute value makes the order of the edges irrelevant: 300 and 100 give 200 just as 100
    // and 300 do.
    return std::fabs(b - a);
}

} // namespace changescalingfactor

// No object kinds are added to the strategy, because the whole change is made from ChangePage.
GOVChangeScalingFactor::GOVChangeScalingFactor(double setFactor, double multiplier, int32_t option,
                                               bool keepEffectiveValues)
    : mSetFactor(setFactor), mMultiplier(multiplier), mOption(option), mKeep(keepEffectiveValues) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changescalingfactor::kWorkflowFlags);
}

GOVChangeScalingFactor::~GOVChangeScalingFactor() = default;

GOVisitorBase* GOVChangeScalingFactor::Clone() const {
    return new GOVChangeScalingFactor(*this);
}

void GOVChangeScalingFactor::GetName(GString& out) const {
    LookupLocalizedString(changescalingfactor::kNameMessage, out);
}

void GOVChangeScalingFactor::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeScalingFactor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kSetTag, mSetFactor);
    record.WriteDouble(kMultiplyTag, mMultiplier);
    record.WriteLong(kOptionsTag, mOption);
    record.WriteBool(kKeepTag, mKeep);
}

bool GOVChangeScalingFactor::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kSetTag, mSetFactor);
    record.ReadDouble(kMultiplyTag, mMultiplier);
    record.ReadLong(kOptionsTag, mOption);
    record.ReadBool(kKeepTag, mKeep);
    // Without this the published settings would still hold the values from before the read, and
    // LoadSettings would bring them back.
    PublishValues();
    return true;
}

void GOVChangeScalingFactor::PublishDefaults() {
    DeclareSetting(changescalingfactor::kSetKey, changescalingfactor::Value(mSetFactor));
    DeclareSetting(changescalingfactor::kMultiplyKey, changescalingfactor::Value(mMultiplier));
    DeclareSetting(changescalingfactor::kOptionsKey, changescalingfactor::Value(mOption));
    DeclareSetting(changescalingfactor::kKeepKey, changescalingfactor::Value(mKeep));
}

void GOVChangeScalingFactor::PublishValues() {
    SetSetting(changescalingfactor::kSetKey, changescalingfactor::Value(mSetFactor));
    SetSetting(changescalingfactor::kMultiplyKey, changescalingfactor::Value(mMultiplier));
    SetSetting(changescalingfactor::kOptionsKey, changescalingfactor::Value(mOption));
    SetSetting(changescalingfactor::kKeepKey, changescalingfactor::Value(mKeep));
}

void GOVChangeScalingFactor::LoadSettings() {
    if (const double* set = GetValueAs<double>(GetSetting(changescalingfactor::kSetKey).Get()))
        mSetFactor = *set;
    if (const double* multiplier =
            GetValueAs<double>(GetSetting(changescalingfactor::kMultiplyKey).Get()))
        mMultiplier = *multiplier;
    if (const int32_t* option =
            GetValueAs<int32_t>(GetSetting(changescalingfactor::kOptionsKey).Get()))
        mOption = *option;
    if (const bool* keep = GetValueAs<bool>(GetSetting(changescalingfactor::kKeepKey).Get()))
        mKeep = *keep;
}

void GOVChangeScalingFactor::ConfigurationCreated() {
    switch (mOption) {
    // One message is enough here, since the optimal factor rescales the page whatever mKeep says.
    case kOptimalFactor:
        SetMessage(changescalingfactor::kOptimalMessage);
        return;
    case kMultiplyFactor:
        SetMessage(mKeep ? changescalingfactor::kMultiplyKeepingMessage
                         : changescalingfactor::kMultiplyChangingMessage);
        return;
    default:
        SetMessage(mKeep ? changescalingfactor::kSetKeepingMessage
                         : changescalingfactor::kSetChangingMessage);
    }
}

// Uses the user unit as a carrier: the factor is set as a temporary unit, which
// GOVRemoveScalingFactor then works into the page. The unit the page had before is lost, so
// callers must read it first and write the final one afterwards.
void GOVChangeScalingFactor::Rescale(GOPage& page, double factor) {
    page.SetUserUnit(factor);
    GOVRemoveScalingFactor remove(true);
    GProgressSection section(0.0);
    page.Process(remove);
}

void GOVChangeScalingFactor::Report(double theValue, double finalValue) {
    LogOwnNumber(GName("TheValue"), theValue);
    LogOwnNumber(GName("FinalValue"), finalValue);
}

int32_t GOVChangeScalingFactor::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    // The box and the unit are read up front because Rescale changes both.
    const GRectBase<double> media = page->GetBox(GOPage::kMediaBox, false, 0);
    const double unit = page->GetUserUnit();
    switch (mOption) {
    case kOptimalFactor: {
        const double width = changescalingfactor::Extent(media.mX0, media.mX1);
        const double height = changescalingfactor::Extent(media.mY0, media.mY1);
        // Both sides within the limit means nothing to do. Written as negated comparisons, the
        // test also stops when the sides are NaN.
        if (!(width > kLargestSide) && !(height > kLargestSide))
            return 0;
        // Rounding up gives the smallest whole factor that is enough. A longer side of 2.5 times
        // kLargestSide gives n = 3; the geometry shrinks to a third, about 0.83 of the limit, and
        // a unit of 1 becomes 3.
        const double n = std::ceil(std::max(width, height) / kLargestSide);
        // An unbounded page has no factor that would bring it within the size.
        if (!std::isfinite(n))
            return 0;
        Rescale(*page, 1 / n);
        // Multiplying by the old unit keeps the effective size: the geometry is 1 / n as large and
        // each unit counts n times as much.
        page->SetUserUnit(n * unit);
        Report(unit, n * unit);
        return 3;
    }
    case kSetFactor: {
        const double d = mSetFactor;
        // Rejects zero, negative and NaN factors before the division below, and skips a page that
        // already has the wanted unit.
        if (!(d > 0) || d == unit)
            return 0;
        if (mKeep)
            Rescale(*page, unit / d);
        page->SetUserUnit(d);
        Report(unit, d);
        return 3;
    }
    case kMultiplyFactor: {
        const double e = mMultiplier;
        // Also false for NaN, so the division by e below gets a positive number.
        if (!(e > 0))
            return 0;
        if (mKeep)
            Rescale(*page, 1 / e);
        page->SetUserUnit(e * unit);
        // The first number logged is the multiplier, not the old unit as in the other two cases. A
        // unit of 2 multiplied by 3 logs 3 and 6.
        Report(e, e * unit);
        return 3;
    }
    default:
        return 0;
    }
}

void CreateChangeScalingFactor(GOVisitorRegistration&) {
    Register(new GOVChangeScalingFactor(1.0, 2.0, 0, false));
}
