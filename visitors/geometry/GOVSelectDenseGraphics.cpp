/*
 * Selects page content from a set worked out once per page. SelectPage runs a collector over the
 * whole page with the threshold, the window size and the set mDense, and the element and clipping
 * object tests afterwards only look things up in that set. SelectPage therefore has to run before
 * the other two for the same page. The two settings live as members, as published values and as
 * tagged record entries, and the publish, load, read and write methods carry them between these
 * forms.
 */
#include "visitors/geometry/GOVSelectDenseGraphics.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace selectdensegraphics {

const int32_t kName = 476020;
const int32_t kWindowMessage = 476021;
const uint32_t kFlags = 0x4000;
const int32_t kDefaultThreshold = 100;
const double kDefaultWindowSize = 10.0;

const GBuffer kThresholdKey("NodesPerAreaThreshold");
const GBuffer kWindowKey("WindowSize");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace selectdensegraphics

GOVSelectDenseGraphics::GOVSelectDenseGraphics()
    : mThreshold(selectdensegraphics::kDefaultThreshold),
      mWindowSize(selectdensegraphics::kDefaultWindowSize) {
    // Reads both members, so they must be initialised before this call.
    PublishDefaults();
    SetID(kVisitorID);
    SetFlags(selectdensegraphics::kFlags);
    SetSubID(3);
}

GOVSelectDenseGraphics::GOVSelectDenseGraphics(const GOVSelectDenseGraphics& other) = default;

GOVSelectDenseGraphics::~GOVSelectDenseGraphics() = default;

GOVisitorBase* GOVSelectDenseGraphics::Clone() const {
    return new GOVSelectDenseGraphics(*this);
}

void GOVSelectDenseGraphics::GetName(GString& out) const {
    LookupLocalizedString(selectdensegraphics::kName, out);
}

void GOVSelectDenseGraphics::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVSelectDenseGraphics::Validate(GString& why) const {
    if (mWindowSize > 0)
        return true;
    LookupLocalizedString(selectdensegraphics::kWindowMessage, why);
    return false;
}

void GOVSelectDenseGraphics::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kThresholdTag, mThreshold);
    record.WriteDouble(kWindowSizeTag, mWindowSize);
}

bool GOVSelectDenseGraphics::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kThresholdTag, mThreshold);
    // A record without a window size gives 0 and not the default 10.0; Validate then refuses the
    // visitor instead of letting it run with a size nobody stored.
    if (!record.ReadDouble(kWindowSizeTag, mWindowSize))
        mWindowSize = 0;
    PublishValues();
    return true;
}

void GOVSelectDenseGraphics::PublishDefaults() {
    DeclareSetting(selectdensegraphics::kThresholdKey, selectdensegraphics::LongValue(mThreshold));
    DeclareSetting(selectdensegraphics::kWindowKey, selectdensegraphics::DoubleValue(mWindowSize));
}

void GOVSelectDenseGraphics::PublishValues() {
    SetSetting(selectdensegraphics::kThresholdKey, selectdensegraphics::LongValue(mThreshold));
    SetSetting(selectdensegraphics::kWindowKey, selectdensegraphics::DoubleValue(mWindowSize));
}

void GOVSelectDenseGraphics::LoadSettings() {
    // Each setting is taken on its own: when no int32_t comes back here, the threshold keeps its
    // value and the window size is still tried.
    if (const int32_t* threshold =
            GetValueAs<int32_t>(GetSetting(selectdensegraphics::kThresholdKey).Get()))
        mThreshold = *threshold;
    if (const double* window =
            GetValueAs<double>(GetSetting(selectdensegraphics::kWindowKey).Get()))
        mWindowSize = *window;
}

bool GOVSelectDenseGraphics::IsClipStateDense(const GOClippingObject* clip) const {
    if (!clip)
        return false;
    // A group is judged by its members alone, recursively, so nested groups work and an empty
    // group is not dense. The group's own pointer is not looked up.
    const auto* group = dynamic_cast<const GOClippingGroup*>(clip);
    if (!group)
        return mDense.count(clip) != 0;
    for (int32_t i = group->GetMemberCount() - 1; i >= 0; --i)
        if (IsClipStateDense(group->GetMember(i)))
            return true;
    return false;
}

bool GOVSelectDenseGraphics::SelectPage(GOPage* page) {
    // The set holds pointers to objects of the page processed before; left in place, they would
    // mix with the new page's results.
    mDense.clear();
    GOVCollectDenseGraphics collector(mThreshold, mWindowSize, mDense);
    page->Process(collector);
    return false;
}

bool GOVSelectDenseGraphics::SelectElement(GOElement* element) {
    // The second test selects an element that is not dense itself but is clipped by a dense path,
    // directly or through a group.
    return mDense.count(element) != 0 || IsClipStateDense(element->GetClipState());
}

bool GOVSelectDenseGraphics::SelectClippingObject(GOClippingObject* clippingObject) {
    // Looks up the object itself only, so a clipping group is not selected here because of a dense
    // member.
    return mDense.count(clippingObject) != 0;
}

void CreateSelectDenseGraphics(GOVisitorRegistration&) {
    Register(new GOVSelectDenseGraphics());
}
