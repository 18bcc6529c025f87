/*
 * Turns transparent content opaque, optionally limited to objects that meet chosen overprint and
 * Separation requirements. ExpandInto puts a transparency selection ahead of the visitor in the
 * run list, and the Change methods then reset graphics states, soft masks and groups on what they
 * are handed. Three requirement flags and mAll steer the work and are carried between members,
 * published settings and the tagged record. MeetsRequirements gates elements, images and forms,
 * while transparency groups and annotations are changed only when no requirement is chosen.
 */
#include "visitors/conformance/GOVChangeRemoveTrans.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOTransparencyGroup.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectTransparency.h"

namespace {
namespace changeremovetrans {

const int32_t kNameMessage = 492351;
const int32_t kDescriptionMessage = 492350;
const int32_t kNoRequirementMessage = 492361;
const int32_t kRecordMessage = 4308428;
const uint32_t kWorkflowFlags = 0x1F000;
// A changed annotation answers 1, while changed elements, images, forms and pages answer 3.
enum : int32_t { kUnchanged = 0, kAnnotationChanged = 1, kChanged = 3 };

const GBuffer kCheckFillKey("CheckFill");
const GBuffer kCheckStrokeKey("CheckStroke");
const GBuffer kCheckSpotColorKey("CheckSpotColor");
const GBuffer kAllKey("RadioAll");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// A colour without a colour space counts as not Separation, so the null test has to come before
// GetType.
bool IsSeparation(const GOColorSpec& color) {
    const GOColorSpaceResource* space = color.GetColorSpace();
    return space && space->GetType() == GOColorSpaceResource::kSeparation;
}

} // namespace changeremovetrans
} // namespace

namespace crt = changeremovetrans;

// mAll is derived from the arguments: false, false, false turns it on, and a single true turns it
// off. PublishDefaults reads the members, so it runs in the body once they are set; called from a
// constructor, it reaches this class's version.
GOVChangeRemoveTrans::GOVChangeRemoveTrans(bool checkFill, bool checkStroke, bool checkSpotColor)
    : mCheckFill(checkFill), mCheckStroke(checkStroke), mCheckSpotColor(checkSpotColor),
      mAll(!checkFill && !checkStroke && !checkSpotColor) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(crt::kWorkflowFlags);
}

GOVChangeRemoveTrans::GOVChangeRemoveTrans(const GOVChangeRemoveTrans& other) = default;

GOVChangeRemoveTrans::~GOVChangeRemoveTrans() = default;

GOVisitorBase* GOVChangeRemoveTrans::Clone() const {
    return new GOVChangeRemoveTrans(*this);
}

int32_t GOVChangeRemoveTrans::GetVersion() const {
    return 2;
}

// Fails only when mAll is off and no requirement is on, a state that settings can produce but the
// constructor cannot. The message is looked up only on failure.
bool GOVChangeRemoveTrans::Validate(GString& why) const {
    if (mAll || AnyRequirement())
        return true;
    LookupLocalizedString(crt::kNoRequirementMessage, why);
    return false;
}

void GOVChangeRemoveTrans::GetName(GString& out) const {
    LookupLocalizedString(crt::kNameMessage, out);
}

void GOVChangeRemoveTrans::GetDescription(GString& out) const {
    LookupLocalizedString(crt::kDescriptionMessage, out);
}

void GOVChangeRemoveTrans::Publish(bool declare) {
    // One key list serves both passes, so a setting added below is declared and later updated
    // under the same key.
    const auto put = [this, declare](const GBuffer& key, bool value) {
        if (declare)
            DeclareSetting(key, crt::BoolValue(value));
        else
            SetSetting(key, crt::BoolValue(value));
    };
    put(crt::kCheckFillKey, mCheckFill);
    put(crt::kCheckStrokeKey, mCheckStroke);
    put(crt::kCheckSpotColorKey, mCheckSpotColor);
    put(crt::kAllKey, mAll);
}

void GOVChangeRemoveTrans::PublishDefaults() {
    Publish(true);
}

void GOVChangeRemoveTrans::PublishValues() {
    Publish(false);
}

void GOVChangeRemoveTrans::LoadSettings() {
    // A setting that yields no bool leaves its member as it was. mAll comes from its own key
    // instead of being derived, which is how the state that Validate rejects can arise.
    const auto flag = [this](const GBuffer& key, bool& member) {
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            member = *value;
    };
    flag(crt::kCheckFillKey, mCheckFill);
    flag(crt::kCheckStrokeKey, mCheckStroke);
    flag(crt::kCheckSpotColorKey, mCheckSpotColor);
    flag(crt::kAllKey, mAll);
}

void GOVChangeRemoveTrans::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    // A version 1 reader derives mAll from the flags, and 0, 0, 0 means on. Zeros are written even
    // if a requirement member is still true, because one nonzero flag would read back as mAll off.
    if (mAll) {
        record.WriteLong(kCheckFillTag, 0);
        record.WriteLong(kCheckStrokeTag, 0);
        record.WriteLong(kCheckSpotColorTag, 0);
        return;
    }
    record.WriteLong(kCheckFillTag, int32_t(mCheckFill));
    record.WriteLong(kCheckStrokeTag, int32_t(mCheckStroke));
    record.WriteLong(kCheckSpotColorTag, int32_t(mCheckSpotColor));
    // Flags such as 1, 0, 0 already make the reader derive mAll as off, so version 1 is enough for
    // them.
    if (AnyRequirement())
        return;
    // Neither a requirement nor "RadioAll": only the second version can say so.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    record.WriteLong(kAllTag, 0);
}

bool GOVChangeRemoveTrans::ReadSettings(const GOTaggedRecord& record) {
    // A tag that cannot be read counts as off, just like a stored 0.
    const auto longFlag = [&record](int32_t tag) {
        int32_t value = 0;
        return record.ReadLong(tag, value) && value != 0;
    };
    mCheckFill = longFlag(kCheckFillTag);
    mCheckStroke = longFlag(kCheckStrokeTag);
    mCheckSpotColor = longFlag(kCheckSpotColorTag);
    // Has to follow the three flags, since the older form derives mAll from them. Version 1 with
    // 0, 0, 0 gives true; version 2 with the same flags and a kAllTag of 0 gives false, matching
    // what WriteSettings stores.
    if (ReadVersions(record) < 2)
        mAll = !AnyRequirement();
    else
        mAll = longFlag(kAllTag);
    PublishValues();
    return true;
}

void GOVChangeRemoveTrans::ConfigurationCreated() {
    SetMessage(crt::kRecordMessage);
    LogBool(GName("CheckFill"), mCheckFill);
    LogBool(GName("CheckStroke"), mCheckStroke);
    LogBool(GName("CheckSpotColor"), mCheckSpotColor);
}

// The steps work on a stack of selections: the current one is duplicated, the transparency
// selection joins it, and kAnd leaves the objects found in both. The change runs over that result,
// and the last step drops it so that later visitors find the earlier selection again. Each step
// relies on what the previous one left on top, so the order is fixed.
void GOVChangeRemoveTrans::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectOperator(GOVSelectOperator::kDuplicateTop).ExpandInto(runList);
    GOVSelectTransparency(mCheckFill, mCheckStroke, mCheckSpotColor).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kAnd).ExpandInto(runList);
    GOVDefaultChange::ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

// Chosen requirements must all hold: with fill and stroke both checked, an element that overprints
// only its fill is refused. With none chosen every element passes, whatever mAll holds.
bool GOVChangeRemoveTrans::MeetsRequirements(GOElement& element) const {
    if (mAll)
        return true;
    if (mCheckStroke && !element.GetStrokeOverprint())
        return false;
    if (mCheckFill && !element.GetFillOverprint())
        return false;
    if (mCheckSpotColor) {
        GOGraphicsState state;
        element.FillGraphicsState(state);
        // One Separation colour is enough, so a CMYK fill with a Separation stroke passes.
        if (!crt::IsSeparation(state.GetFillColor()) && !crt::IsSeparation(state.GetStrokeColor()))
            return false;
    }
    return true;
}

// Current values are not compared first: an element that passes the requirements is reported as
// changed even if it was already opaque. Keeping opaque ones out is the job of the selection in
// ExpandInto.
int32_t GOVChangeRemoveTrans::ChangeElement(GOElement* element) {
    if (!MeetsRequirements(*element))
        return crt::kUnchanged;
    element->SetAlphaIsShape(false);
    element->SetBlendMode(GBuffer("Normal"));
    element->SetFillAlpha(1.0);
    element->SetStrokeAlpha(1.0);
    element->SetSoftMask(nullptr);
    // The kind test is what makes the static_cast valid; other elements have no knockout to set. 1
    // matches the PDF default of true.
    if (element->GetKindSet().Intersects(GOObjectKindSet(GOText::kKind)))
        static_cast<GOText*>(element)->SetTextKnockout(1);
    AddOwnInstance();
    return crt::kChanged;
}

int32_t GOVChangeRemoveTrans::ChangeImage(GOImage* image) {
    // The requirements are tested on the element that belongs to the image. Without one nothing is
    // changed, not even a soft mask.
    GOElement* element = image->GetElement();
    if (!element || !MeetsRequirements(*element))
        return crt::kUnchanged;
    const int32_t result = ChangeElement(element);
    // ChangeElement clears the soft mask of the graphics state; the image's own mask is separate
    // and needs this step.
    if (image->HasSoftMask()) {
        image->RemoveMasks();
        AddOwnInstance();
        return crt::kChanged;
    }
    if (result != crt::kChanged)
        return result;
    AddOwnInstance();
    return crt::kChanged;
}

int32_t GOVChangeRemoveTrans::RemoveGroup(GOTransparencyGroup& group) {
    // Testing for a group first means that kChanged is returned only when one was really removed.
    if (AnyRequirement() || !group.IsTransparencyGroup())
        return crt::kUnchanged;
    group.RemoveTransparencyGroup();
    return crt::kChanged;
}

int32_t GOVChangeRemoveTrans::ChangePage(GOPage* page) {
    if (RemoveGroup(*page) != crt::kChanged)
        return crt::kUnchanged;
    AddOwnInstance();
    return crt::kChanged;
}

int32_t GOVChangeRemoveTrans::ChangeForm(GOForm* form) {
    // The group and the form's graphics state are handled apart, and a change to either makes the
    // form changed. With a requirement chosen, only ChangeElement can act.
    const int32_t group = RemoveGroup(*form);
    const int32_t result = ChangeElement(form);
    if (group != crt::kChanged)
        return result;
    AddOwnInstance();
    return crt::kChanged;
}

int32_t GOVChangeRemoveTrans::ChangeAnnotation(GOAnnotation* annotation) {
    if (AnyRequirement())
        return crt::kUnchanged;
    bool changed = false;
    // The tolerance keeps an opacity that differs from 1.0 only by rounding from counting as a
    // change, while 0.5 is raised to 1.0.
    if (!GComparisonTolerance::IsNearlyEqual(annotation->GetOpacity(), 1.0)) {
        annotation->SetOpacity(1.0);
        changed = true;
    }
    if (!GComparisonTolerance::IsNearlyEqual(annotation->GetFillOpacity(), 1.0)) {
        annotation->SetFillOpacity(1.0);
        changed = true;
    }
    GTable<GAStream> streams;
    GOVSelectTransparency::GatherAppearanceStreams(*annotation, streams);
    static const GName kGroup("Group");
    for (int32_t i = 0; i < streams.GetCount(); ++i) {
        // The entry is removed through the stream's own dictionary. However many streams lose a
        // group, the annotation is recorded once, after the loop.
        const GADict dict = streams[i].GetDict();
        if (!dict.HasKey(kGroup))
            continue;
        dict.Remove(kGroup);
        changed = true;
    }
    if (!changed)
        return crt::kUnchanged;
    AddOwnInstance();
    return crt::kAnnotationChanged;
}

void CreateChangeRemoveTrans(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveTrans(false, false, false));
}
