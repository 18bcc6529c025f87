/*
 * Selects elements whose overprint flags equal the wanted states, judging fill and stroke
 * separately. Each side has a check flag, which says whether the side counts, and a state, which
 * says which overprint value is wanted. SelectPath and SelectText find out how the element is
 * painted and leave the decision to SelectPainted, while SelectElement looks at the fill alone.
 * The four booleans are published as separate settings but packed into one integer in a record.
 */
#include "visitors/output/GOVSelectByOverprint.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectbyoverprint {

const int32_t kNameMessage = 472600;
const int32_t kBothDifferentMessage = 472601;
const int32_t kOneMessage = 472602;
const int32_t kNeitherMessage = 472603;
const int32_t kBothEqualMessage = 472604;
const int32_t kNothingSelectedMessage = 472606;
const int32_t kOnMessage = 440962;
const int32_t kOffMessage = 440963;
const int32_t kFillOverprintMessage = 471232;
const int32_t kStrokeOverprintMessage = 471233;
const uint32_t kWorkflowFlags = 0x1F000;

// These bits are the stored form, so changing a value changes how existing records read. Both
// sides checked with state on give 1 + 2 + 4 + 8 = 15; only the stroke checked, with its state off
// and the fill state on, gives 1 + 8 = 9.
enum : int32_t { kFillStateBit = 1, kFillCheckBit = 2, kStrokeStateBit = 4, kStrokeCheckBit = 8 };

const GBuffer kFillStateKey("FillState");
const GBuffer kFillCheckKey("FillCheck");
const GBuffer kStrokeStateKey("StrokeState");
const GBuffer kStrokeCheckKey("StrokeCheck");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GString StateText(bool on) {
    GString text;
    LookupLocalizedString(on ? kOnMessage : kOffMessage, text);
    return text;
}

// When there is no bool to read, the member keeps its value.
void LoadFlag(const GOVisitorBase& visitor, const GBuffer& key, bool& member) {
    if (const bool* on = GetValueAs<bool>(visitor.GetSetting(key).Get()))
        member = *on;
}

} // namespace selectbyoverprint
} // namespace

namespace sbo = selectbyoverprint;

// A side that is not checked still gets the state on. Of the other codes, 1 means on and the rest
// mean off.
GOVSelectByOverprint::GOVSelectByOverprint(int32_t fillCode, int32_t strokeCode)
    : mFillCheck(fillCode != kNotChecked), mFillState(fillCode == kNotChecked || fillCode == 1),
      mStrokeCheck(strokeCode != kNotChecked),
      mStrokeState(strokeCode == kNotChecked || strokeCode == 1) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(sbo::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectByOverprint::GOVSelectByOverprint(const GOVSelectByOverprint& other) = default;

GOVSelectByOverprint::~GOVSelectByOverprint() = default;

GOVisitorBase* GOVSelectByOverprint::Clone() const {
    return new GOVSelectByOverprint(*this);
}

bool GOVSelectByOverprint::Validate(GString& why) const {
    // With both checks off, SelectPainted and SelectElement return false whatever the element, so
    // such settings are refused.
    if (mFillCheck || mStrokeCheck)
        return true;
    LookupLocalizedString(sbo::kNothingSelectedMessage, why);
    return false;
}

void GOVSelectByOverprint::GetName(GString& out) const {
    LookupLocalizedString(sbo::kNameMessage, out);
}

void GOVSelectByOverprint::GetDescription(GString& out) const {
    if (!mFillCheck && !mStrokeCheck) {
        LookupLocalizedString(sbo::kNeitherMessage, out);
        return;
    }
    if (mFillCheck != mStrokeCheck) {
        LookupLocalizedString(sbo::kOneMessage, out);
        GString paint;
        LookupLocalizedString(
            mFillCheck ? sbo::kFillOverprintMessage : sbo::kStrokeOverprintMessage, paint);
        out.ReplaceArgs(paint, sbo::StateText(mFillCheck ? mFillState : mStrokeState));
        return;
    }
    // Both sides are checked from here on, as the branches above have dealt with neither and just
    // one, so the states alone choose the text.
    if (mFillState == mStrokeState) {
        LookupLocalizedString(sbo::kBothEqualMessage, out);
        out.ReplaceArgs(sbo::StateText(mFillState));
        return;
    }
    LookupLocalizedString(sbo::kBothDifferentMessage, out);
    out.ReplaceArgs(sbo::StateText(mFillState), sbo::StateText(mStrokeState));
}

void GOVSelectByOverprint::PublishDefaults() {
    DeclareSetting(sbo::kFillStateKey, sbo::BoolValue(mFillState));
    DeclareSetting(sbo::kFillCheckKey, sbo::BoolValue(mFillCheck));
    DeclareSetting(sbo::kStrokeStateKey, sbo::BoolValue(mStrokeState));
    DeclareSetting(sbo::kStrokeCheckKey, sbo::BoolValue(mStrokeCheck));
}

void GOVSelectByOverprint::PublishValues() {
    SetSetting(sbo::kFillStateKey, sbo::BoolValue(mFillState));
    SetSetting(sbo::kFillCheckKey, sbo::BoolValue(mFillCheck));
    SetSetting(sbo::kStrokeStateKey, sbo::BoolValue(mStrokeState));
    SetSetting(sbo::kStrokeCheckKey, sbo::BoolValue(mStrokeCheck));
}

void GOVSelectByOverprint::LoadSettings() {
    sbo::LoadFlag(*this, sbo::kFillStateKey, mFillState);
    sbo::LoadFlag(*this, sbo::kFillCheckKey, mFillCheck);
    sbo::LoadFlag(*this, sbo::kStrokeStateKey, mStrokeState);
    sbo::LoadFlag(*this, sbo::kStrokeCheckKey, mStrokeCheck);
}

void GOVSelectByOverprint::WriteSettings(const GOTaggedRecord& record) const {
    // States are stored even for a side that is not checked, so they survive a write and a read.
    int32_t flags = 0;
    if (mFillState)
        flags |= sbo::kFillStateBit;
    if (mFillCheck)
        flags |= sbo::kFillCheckBit;
    if (mStrokeState)
        flags |= sbo::kStrokeStateBit;
    if (mStrokeCheck)
        flags |= sbo::kStrokeCheckBit;
    record.WriteLong(kFlagsTag, flags);
}

bool GOVSelectByOverprint::ReadSettings(const GOTaggedRecord& record) {
    int32_t flags = 0;
    // A record without the tag keeps the flags.
    if (!record.ReadLong(kFlagsTag, flags)) {
        PublishValues();
        return true;
    }
    // A stored 0 differs from a missing tag: it clears all four flags, and Validate then refuses
    // the settings.
    mFillState = (flags & sbo::kFillStateBit) != 0;
    mFillCheck = (flags & sbo::kFillCheckBit) != 0;
    mStrokeState = (flags & sbo::kStrokeStateBit) != 0;
    mStrokeCheck = (flags & sbo::kStrokeCheckBit) != 0;
    PublishValues();
    return true;
}

// A side takes part only if it is checked and the element is painted with it; at least one must
// take part, and those that do must match. With both sides checked and both states on, a filled
// and stroked path that overprints only its fill is refused by the stroke test, while a path that
// is just filled is taken. A path neither filled nor stroked gives false.
bool GOVSelectByOverprint::SelectPainted(const GOElement& element, bool filled,
                                         bool stroked) const {
    bool result = false;
    if (mFillCheck && filled) {
        if (element.GetFillOverprint() != mFillState)
            return false;
        result = true;
    }
    // The stroke result can stand for the whole answer, because by now the fill has either matched
    // or does not take part.
    if (mStrokeCheck && stroked)
        return element.GetStrokeOverprint() == mStrokeState;
    return result;
}

bool GOVSelectByOverprint::SelectPath(GOPath* path) {
    return SelectPainted(*path, path->IsFilled(), path->IsStroked());
}

bool GOVSelectByOverprint::SelectText(GOText* text) {
    return SelectPainted(*text, text->IsTextFilled(), text->IsTextStroked());
}

bool GOVSelectByOverprint::SelectElement(GOElement* element) {
    // Does not ask whether the element is painted with a fill. With only the stroke checked the
    // answer is false.
    return mFillCheck && element->GetFillOverprint() == mFillState;
}

void CreateSelectByOverprint(GOVisitorRegistration&) {
    Register(new GOVSelectByOverprint(GOVSelectByOverprint::kOverprintOn,
                                      GOVSelectByOverprint::kOverprintOn));
}
