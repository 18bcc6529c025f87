/*
 * Brings the blending colour spaces of page groups, form groups and luminosity soft masks to two
 * configured targets. ChangePage and ChangeForm handle the groups, while ChangeForm and
 * ChangeElement pass soft masks on to ChangeSoftMask, which also takes care of the backdrop
 * colour. Decide is asked before each change, so an object that already meets its target is
 * neither changed nor recorded. PublishValues copies the two targets into the settings,
 * LoadSettings fetches them back, and a tagged record stores them. ConfigurationCreated makes the
 * report records, so it has to run before changes can be reported.
 */
#include "visitors/output/GOVChangeBlendingColorSpace.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace changeblendingcolorspace {

const int32_t kNameMessage = 492509;
const int32_t kGroupMessage = 4308564;
const int32_t kSoftMaskMessage = 4308566;
const uint32_t kWorkflowFlags = 0x1F000;
// The keys are built during static initialisation, so no static initialiser of another file may
// construct this visitor.
const GBuffer kGroupKey("BlendCS");
const GBuffer kSoftMaskKey("LuminositySoftmasBlendCS");
const GName kTargetReportKey("RequiredPageBlendCS");

// The wrapped type has to stay int32_t, because LoadSettings asks for exactly that type when it
// unwraps the setting.
GSharedObject<GValueImp> TargetValue(int32_t target) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(target));
}

// The cases mirror TargetSpace: a target without a case, such as 7, is named like 3 and also gets
// the CMYK space. The 0 for kLeave means that there is no name to report.
int32_t TargetNameMessage(int32_t target) {
    switch (target) {
    case GOVChangeBlendingColorSpace::kRemove:
        return 4300509;
    case GOVChangeBlendingColorSpace::kGray:
        return 4304006;
    case GOVChangeBlendingColorSpace::kRGB:
        return 4304007;
    case GOVChangeBlendingColorSpace::kLeave:
        return 0;
    default:
        return 4304008;
    }
}

// The group form of a soft mask when the form lies in the mask's content.
GOSoftMaskDict* SoftMaskOfGroupForm(GOForm& form) {
    // A dynamic_cast of a null pointer gives null, so a form without an owner content ends here as
    // "not in a soft mask".
    auto* content = dynamic_cast<GOSoftMaskContent*>(form.GetOwnerContent());
    if (!content)
        return nullptr;
    return dynamic_cast<GOSoftMaskDict*>(content->GetContainer());
}

// The form group's "I": true or absent.
bool IsolatedOrUnset(GOForm& form) {
    GOFormResource* resource = form.GetFormResource();
    if (!resource)
        return true;
    // Only a boolean "I" that is false makes the answer false; a missing group dictionary or an
    // entry of another type counts as unset.
    const GAObject group = resource->GetStream().GetDict().Get(GName("Group"));
    if (group.GetType() != GAObjectImp::kDict)
        return true;
    const GAObject isolated = GADict(group).Get(GName("I"));
    return isolated.GetType() != GAObjectImp::kBool || GABool(isolated).GetValue();
}

} // namespace changeblendingcolorspace

// The targets are initialised before PublishDefaults runs, so the declared defaults are the
// constructor's arguments. The virtual call resolves to this class's version here, even for a
// derived object.
GOVChangeBlendingColorSpace::GOVChangeBlendingColorSpace(int32_t groupTarget,
                                                         int32_t softMaskTarget)
    : mGroupTarget(groupTarget), mSoftMaskTarget(softMaskTarget), mGroupRecord(nullptr),
      mSoftMaskRecord(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(changeblendingcolorspace::kWorkflowFlags);
    PublishDefaults();
}

// A copy takes over the targets but not the record pointers; it has none until its own
// ConfigurationCreated has run.
GOVChangeBlendingColorSpace::GOVChangeBlendingColorSpace(const GOVChangeBlendingColorSpace& other)
    : GOVDefaultChange(other), mGroupTarget(other.mGroupTarget),
      mSoftMaskTarget(other.mSoftMaskTarget), mGroupRecord(nullptr), mSoftMaskRecord(nullptr) {}

GOVChangeBlendingColorSpace::~GOVChangeBlendingColorSpace() = default;

GOVisitorBase* GOVChangeBlendingColorSpace::Clone() const {
    return new GOVChangeBlendingColorSpace(*this);
}

int32_t GOVChangeBlendingColorSpace::GetVersion() const {
    return 2;
}

void GOVChangeBlendingColorSpace::GetName(GString& out) const {
    LookupLocalizedString(changeblendingcolorspace::kNameMessage, out);
}

void GOVChangeBlendingColorSpace::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeBlendingColorSpace::PublishDefaults() {
    using namespace changeblendingcolorspace;
    DeclareSetting(kGroupKey, TargetValue(mGroupTarget));
    DeclareSetting(kSoftMaskKey, TargetValue(mSoftMaskTarget));
}

void GOVChangeBlendingColorSpace::PublishValues() {
    using namespace changeblendingcolorspace;
    SetSetting(kGroupKey, TargetValue(mGroupTarget));
    SetSetting(kSoftMaskKey, TargetValue(mSoftMaskTarget));
}

void GOVChangeBlendingColorSpace::LoadSettings() {
    using namespace changeblendingcolorspace;
    const int32_t* group = GetValueAs<int32_t>(GetSetting(kGroupKey).Get());
    const int32_t* softMask = GetValueAs<int32_t>(GetSetting(kSoftMaskKey).Get());
    mGroupTarget = group ? *group : 0;
    mSoftMaskTarget = softMask ? *softMask : 0;
}

// With groups 3 and soft masks 4, the record holds the group target and version 1 but no soft-mask
// tag, and ReadSettings turns that back into 4. If both targets are 4, the soft-mask tag is
// written instead.
void GOVChangeBlendingColorSpace::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kGroupTargetTag, mGroupTarget);
    // A reader of version 1 leaves soft masks alone.
    if (mSoftMaskTarget == kLeave && mGroupTarget != kLeave)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    else
        record.WriteLong(kSoftMaskTargetTag, mSoftMaskTarget);
}

bool GOVChangeBlendingColorSpace::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    record.ReadLong(kGroupTargetTag, mGroupTarget);
    // A version 1 record has no soft-mask target, so it is set here; otherwise the value held
    // before the read would survive.
    if (version == 1)
        mSoftMaskTarget = kLeave;
    else
        record.ReadLong(kSoftMaskTargetTag, mSoftMaskTarget);
    // Without this the settings would keep the old targets, and a later LoadSettings would bring
    // them back.
    PublishValues();
    return true;
}

void GOVChangeBlendingColorSpace::ConfigurationCreated() {
    using namespace changeblendingcolorspace;
    mGroupRecord = CreateRecordConfiguration(GetSeverity(), GetCategory());
    mSoftMaskRecord = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mGroupRecord, kGroupMessage);
    SetRecordMessage(mSoftMaskRecord, kSoftMaskMessage);
    // Each record is paired with the target it reports. The pairs hold the targets of this moment,
    // so the settings must be loaded before.
    const std::pair<GrRecordConfiguration*, int32_t> records[] = {
        {mGroupRecord, mGroupTarget}, {mSoftMaskRecord, mSoftMaskTarget}};
    for (const auto& record : records) {
        if (!IsRecordEnabled(record.first))
            continue;
        const int32_t message = TargetNameMessage(record.second);
        if (message != 0)
            LogStringIDInRecord(record.first, kTargetReportKey, message);
        else
            AddReportStringValue(record.first, kTargetReportKey, GString());
    }
}

// Callers ask Decide first, which rules out kLeave, so a null that reaches a setter means removal.
GOColorSpaceResource* GOVChangeBlendingColorSpace::TargetSpace(int32_t target) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    switch (target) {
    case kRemove:
    case kLeave:
        return nullptr;
    case kGray:
        return factory->GetDeviceGraySpace();
    case kRGB:
        return factory->GetDeviceRGBSpace();
    default:
        return factory->GetDeviceCMYKSpace();
    }
}

// Spaces are compared by type, not by identity. For kGray, no space or a DeviceRGB space answers
// true and a DeviceGray space false; for kRemove, no space answers false because there is nothing
// to take away.
bool GOVChangeBlendingColorSpace::Decide(GOColorSpaceResource* space, int32_t target) {
    if (target == kLeave)
        return false;
    if (target == kRemove)
        return space != nullptr;
    GOColorSpaceResource* wanted = TargetSpace(target);
    return !(space && wanted && space->GetType() == wanted->GetType());
}

int32_t GOVChangeBlendingColorSpace::ChangePage(GOPage* page) {
    // A page that is no transparency group counts as having no space, so kRemove leaves it alone
    // and a device target turns it into a group.
    GOColorSpaceResource* space =
        page->IsTransparencyGroup() ? page->GetGroupColorSpace() : nullptr;
    if (!Decide(space, mGroupTarget))
        return 0;
    // Setting a space makes the page a transparency group first.
    if (mGroupTarget != kRemove)
        page->MakeTransparencyGroup();
    page->SetGroupColorSpace(TargetSpace(mGroupTarget));
    if (IsRecordEnabled(mGroupRecord))
        AddInstance(mGroupRecord);
    return 3;
}

int32_t GOVChangeBlendingColorSpace::ChangeForm(GOForm* form) {
    // A soft mask's group form follows the soft-mask target, not the group target, and is finished
    // here. An alpha mask's form stays unchanged.
    if (GOSoftMaskDict* mask = changeblendingcolorspace::SoftMaskOfGroupForm(*form))
        return !mask->IsAlpha() && ChangeSoftMask(*mask) ? 3 : 0;
    bool changed = false;
    if (form->IsTransparencyGroup()) {
        GOColorSpaceResource* space = form->GetGroupColorSpace();
        // A group that is not isolated keeps blending in its backdrop's space.
        const bool mayAdd =
            space || mGroupTarget == kRemove || changeblendingcolorspace::IsolatedOrUnset(*form);
        // With "I" false, no space and target kCMYK, Decide answers true but mayAdd is false, so
        // the form keeps having none. If such a group already has a space, it is still replaced.
        if (Decide(space, mGroupTarget) && mayAdd) {
            form->SetGroupColorSpace(TargetSpace(mGroupTarget));
            if (IsRecordEnabled(mGroupRecord))
                AddInstance(mGroupRecord);
            changed = true;
        }
    }
    // Evaluated on its own line because a short-circuiting || would skip the soft mask whenever
    // the group had changed.
    const bool maskChanged = ChangeSoftMaskOf(*form);
    return changed || maskChanged ? 3 : 0;
}

int32_t GOVChangeBlendingColorSpace::ChangeElement(GOElement* element) {
    return ChangeSoftMaskOf(*element) ? 3 : 0;
}

// Alpha masks are passed over because they take the group's opacity and not its colour. A mask
// shared by several elements is changed at the first one; later Decide finds the target reached.
bool GOVChangeBlendingColorSpace::ChangeSoftMaskOf(GOElement& element) {
    GOSoftMaskDict* mask = element.GetSoftMask();
    if (!mask || mask->IsAlpha())
        return false;
    return ChangeSoftMask(*mask);
}

bool GOVChangeBlendingColorSpace::ChangeSoftMask(GOSoftMaskDict& mask) {
    // The old space is held on to because it is still the source of the backdrop conversion after
    // the mask has received its new one.
    const GSharedObject<GOColorSpaceResource> old(mask.GetGroupColorSpace());
    if (!Decide(old.Get(), mSoftMaskTarget))
        return false;
    GOColorSpaceResource* target = TargetSpace(mSoftMaskTarget);
    GTable<double> backdrop;
    mask.GetBackdrop(backdrop);
    mask.SetGroupColorSpace(target);
    // Backdrop components have meaning only in the group's space, so they go when the space goes.
    // If there was no old space, there is nothing to convert from and the backdrop is not touched.
    if (!target) {
        mask.SetBackdrop(GTable<double>());
    } else if (old.Get() && backdrop.GetCount() > 0) {
        const GOColorSpec source(old.Get(),
                                 old->AdoptValue(std::make_unique<GOColorNValue>(backdrop)));
        GAutoPtr<GOColorSpec> converted;
        ConvertTintValue(converted, source, *target, 0, false, 0, false, GTable<GFunction*>(),
                         nullptr, nullptr);
        // A DeviceRGB backdrop of three components becomes one component for DeviceGray. If the
        // conversion yields no value, the table stays empty and the mask gets an empty backdrop.
        GTable<double> components;
        if (converted.Get() && converted->GetValue())
            converted->GetValue()->GetComponents(components);
        mask.SetBackdrop(components);
    }
    if (IsRecordEnabled(mSoftMaskRecord))
        AddInstance(mSoftMaskRecord);
    return true;
}

// With these targets even a page without a transparency group is changed: it becomes a group that
// blends in DeviceCMYK.
void CreateChangeBlendingColorSpace(GOVisitorRegistration&) {
    Register(new GOVChangeBlendingColorSpace(GOVChangeBlendingColorSpace::kCMYK,
                                             GOVChangeBlendingColorSpace::kGray));
}
