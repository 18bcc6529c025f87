/*
 * Follows the nesting of page and form groups with a stack of yes/no decisions and answers from
 * the entry at mLevel. SelectPage restarts at level 0, SelectForm goes one level down for a form
 * that counts as a group, and SelectOnLeaveForm comes back up, so entering and leaving have to
 * come in pairs. An element's own luminosity mask is tested apart from the stack, but the mask of
 * a form group also feeds the decision of its level.
 */
#include "visitors/output/GOVSelectByBlendingColorSpace.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOSoftMaskDict.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVBlendingSpaceSettings.h"

namespace selectbyblendingcolorspace {

const int32_t kNameMessage = 473790;
const int32_t kNoTypesMessage = 492962;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kSubID = 2;

bool IsDefaultRecord(const GOVColorSpaceTypeSettings& group,
                     const GOVColorSpaceTypeSettings& luminosity) {
    return group.NotDefined() && luminosity.NotDefined() && group.Types().GetCount() == 0 &&
           luminosity.Types().GetCount() == 0;
}

} // namespace selectbyblendingcolorspace

GOVSelectByBlendingColorSpace::GOVSelectByBlendingColorSpace()
    : GOVSelectByBlendingColorSpace(GOVColorSpaceTypeSettings(GTable<int32_t>(), true),
                                    GOVColorSpaceTypeSettings(GTable<int32_t>(), true)) {}

// mStack begins with one entry, the page's, because SelectPage writes mStack[0] without appending.
GOVSelectByBlendingColorSpace::GOVSelectByBlendingColorSpace(
    const GOVColorSpaceTypeSettings& group, const GOVColorSpaceTypeSettings& luminosity)
    : mGroup(group), mLuminosity(luminosity), mStack{0}, mLevel(0) {
    SetID(kVisitorID);
    SetFlags(selectbyblendingcolorspace::kWorkflowFlags);
    SetSubID(selectbyblendingcolorspace::kSubID);
    PublishDefaults();
}

GOVSelectByBlendingColorSpace::GOVSelectByBlendingColorSpace(
    const GOVSelectByBlendingColorSpace& other) = default;

GOVSelectByBlendingColorSpace::~GOVSelectByBlendingColorSpace() = default;

bool GOVSelectByBlendingColorSpace::OnlyNotDefined(const GOVColorSpaceTypeSettings& settings) {
    return settings.NotDefined() && settings.Types().GetCount() == 0;
}

bool GOVSelectByBlendingColorSpace::AllButLab(const GOVColorSpaceTypeSettings& settings) {
    using Types = GOVColorSpaceTypeSettings;
    if (settings.NotDefined())
        return false;
    for (int32_t type = 0; type < Types::kTypeCount; ++type) {
        const bool wanted = type != Types::kICCTaggedLab && type != Types::kLabSpace;
        // Catches a wanted type that is missing and a Lab type that is present, but not a repeat:
        // the eight with type 0 listed twice pass the loop and fail the count below, 9 against 8.
        if (Types::Holds(settings.Types(), type) != wanted)
            return false;
    }
    // Exactly those eight: no duplicates either.
    return settings.Types().GetCount() == 8;
}

GOVisitorBase* GOVSelectByBlendingColorSpace::Clone() const {
    return new GOVSelectByBlendingColorSpace(*this);
}

int32_t GOVSelectByBlendingColorSpace::GetVersion() const {
    return 3;
}

void GOVSelectByBlendingColorSpace::GetName(GString& out) const {
    LookupLocalizedString(selectbyblendingcolorspace::kNameMessage, out);
}

void GOVSelectByBlendingColorSpace::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVSelectByBlendingColorSpace::Validate(GString& why) const {
    // One choice on either side is enough. NotDefined counts as one, since it can match with an
    // empty type list.
    if (mGroup.Types().GetCount() > 0 || mLuminosity.Types().GetCount() > 0 ||
        mGroup.NotDefined() || mLuminosity.NotDefined())
        return true;
    LookupLocalizedString(selectbyblendingcolorspace::kNoTypesMessage, why);
    return false;
}

void GOVSelectByBlendingColorSpace::Publish(bool declare) {
    GOVBlendingSpaceSettings::Publish(*this, mGroup, mLuminosity, declare);
}

void GOVSelectByBlendingColorSpace::PublishDefaults() {
    Publish(true);
}

void GOVSelectByBlendingColorSpace::PublishValues() {
    Publish(false);
}

void GOVSelectByBlendingColorSpace::LoadSettings() {
    GOVBlendingSpaceSettings::Load(*this, mGroup, mLuminosity);
}

void GOVSelectByBlendingColorSpace::WriteSettings(const GOTaggedRecord& record) const {
    GOVBlendingSpaceSettings::Write(
        record, mGroup, mLuminosity,
        selectbyblendingcolorspace::IsDefaultRecord(mGroup, mLuminosity));
}

bool GOVSelectByBlendingColorSpace::ReadSettings(const GOTaggedRecord& record) {
    // Both sides go back to the defaults first, so nothing of the earlier settings reaches Read.
    mGroup = GOVColorSpaceTypeSettings(GTable<int32_t>(), true);
    mLuminosity = GOVColorSpaceTypeSettings(GTable<int32_t>(), true);
    GOVBlendingSpaceSettings::Read(record, ReadVersions(record), mGroup, mLuminosity);
    PublishValues();
    return true;
}

// SelectForm and SelectOnLeaveForm both ask this and need the same answer for the same form. One
// counted on entry but not on leaving would keep mLevel one too high for what follows.
bool GOVSelectByBlendingColorSpace::CountsAsGroup(GOForm& form) {
    return form.IsTransparencyGroup() && GOContextStack::GetSoftMaskCount() == 0;
}

bool GOVSelectByBlendingColorSpace::CurrentLevelSelected() const {
    return mLevel >= 0 && mLevel < mStack.GetCount() && mStack[mLevel] != 0;
}

bool GOVSelectByBlendingColorSpace::LuminosityTest(GOElement& element) const {
    GOSoftMaskDict* mask = element.GetSoftMask();
    if (!mask || mask->IsAlpha())
        return false;
    GOColorSpaceResource* space = mask->GetGroupColorSpace();
    // Without a group colour space there is no type to compare, so the flag alone decides.
    return space ? mLuminosity.Matches(space) : mLuminosity.NotDefined();
}

bool GOVSelectByBlendingColorSpace::SelectPage(GOPage* page) {
    // A page that is no transparency group and a page group without a colour space are treated
    // alike: both are selected exactly when NotDefined is on.
    GOColorSpaceResource* space =
        page->IsTransparencyGroup() ? page->GetGroupColorSpace() : nullptr;
    mLevel = 0;
    mStack[0] = (space ? mGroup.Matches(space) : mGroup.NotDefined()) ? 1 : 0;
    return mStack[0] != 0;
}

bool GOVSelectByBlendingColorSpace::SelectForm(GOForm* form) {
    if (CountsAsGroup(*form)) {
        ++mLevel;
        // Entries stay in the table when a level is left, so it grows only at a new depth. The
        // level rises by one at a time, which makes one Append enough; a reused entry is
        // overwritten below.
        if (mLevel >= mStack.GetCount())
            mStack.Append(0);
        GOColorSpaceResource* space = form->GetGroupColorSpace();
        const bool group = space ? mGroup.Matches(space) : mGroup.NotDefined();
        mStack[mLevel] = (group || LuminosityTest(*form)) ? 1 : 0;
    }
    // A form that is not a counted group has left the stack alone and takes the decision of the
    // group around it.
    return CurrentLevelSelected();
}

bool GOVSelectByBlendingColorSpace::SelectOnLeaveForm(GOForm* form) {
    if (CountsAsGroup(*form) && mLevel > 0)
        --mLevel;
    return false;
}

bool GOVSelectByBlendingColorSpace::SelectObject(GOObject*) {
    return CurrentLevelSelected();
}

bool GOVSelectByBlendingColorSpace::SelectElement(GOElement* element) {
    // An element inside an unselected group is still taken when its own luminosity mask matches.
    return CurrentLevelSelected() || LuminosityTest(*element);
}

void CreateSelectByBlendingColorSpace(GOVisitorRegistration&) {
    Register(new GOVSelectByBlendingColorSpace);
}
