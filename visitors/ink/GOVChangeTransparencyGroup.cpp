#include "visitors/ink/GOVChangeTransparencyGroup.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAScratchDoc.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changetransparencygroup {

const int32_t kNameMessage = 474800;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kReportMessages[GOVChangeTransparencyGroup::kReportCount] = {
    4311600, 4311601, 4311602, 4311603, 4311604, 4311605, 4311606};
const int32_t kOnText = 4301147;
const int32_t kOffText = 4301148;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// The settings in publishing order: each mode's change flag, then its on flag.
const char* const kChangeGroupKey = "ChangeMakeTransparencyGroup";
const char* const kGroupKey = "MakeTransparencyGroup";
const char* const kChangeKnockoutKey = "ChangeKnockoutGroup";
const char* const kKnockoutKey = "KnockoutGroup";
const char* const kChangeIsolatedKey = "ChangeIsolatedGroup";
const char* const kIsolatedKey = "IsolatedGroup";
const char* const kChangeSpaceKey = "ChangeBlendingColorSpace";

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// A stored mode other than the three leaves the object alone.
int32_t ValidMode(int32_t mode) {
    return mode >= GOVChangeTransparencyGroup::kOff && mode <= GOVChangeTransparencyGroup::kOn
               ? mode
               : GOVChangeTransparencyGroup::kLeave;
}

} // namespace changetransparencygroup
} // namespace

GOVChangeTransparencyGroup::GOVChangeTransparencyGroup()
    : GOVChangeTransparencyGroup(kLeave, kLeave, kLeave) {}

GOVChangeTransparencyGroup::GOVChangeTransparencyGroup(int32_t groupMode, int32_t knockoutMode,
                                                       int32_t isolatedMode)
    : mGroupMode(groupMode), mKnockoutMode(knockoutMode), mIsolatedMode(isolatedMode),
      mChangeSpace(false), mReports{} {
    mStrategy.AddKinds(GOObjectKindSet(GOPageContent::kKind));
    mStrategy.AddKinds(GOObjectKindSet(GOFormContent::kKind));
    SetID(kVisitorID);
    SetFlags(changetransparencygroup::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeTransparencyGroup::GOVChangeTransparencyGroup(const GOVChangeTransparencyGroup& other) =
    default;

GOVChangeTransparencyGroup::~GOVChangeTransparencyGroup() = default;

GOVisitorBase* GOVChangeTransparencyGroup::Clone() const {
    return new GOVChangeTransparencyGroup(*this);
}

void GOVChangeTransparencyGroup::GetName(GString& out) const {
    LookupLocalizedString(changetransparencygroup::kNameMessage, out);
}

void GOVChangeTransparencyGroup::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeTransparencyGroup::Publish(bool declare) {
    using namespace changetransparencygroup;
    const struct {
        const char* key;
        bool value;
    } settings[] = {
        {kChangeGroupKey, mGroupMode != kLeave},
        {kGroupKey, mGroupMode == kOn},
        {kChangeKnockoutKey, mKnockoutMode != kLeave},
        {kKnockoutKey, mKnockoutMode == kOn},
        {kChangeIsolatedKey, mIsolatedMode != kLeave},
        {kIsolatedKey, mIsolatedMode == kOn},
        {kChangeSpaceKey, mChangeSpace},
    };
    for (const auto& setting : settings) {
        if (declare)
            DeclareSetting(GBuffer(setting.key), BoolValue(setting.value));
        else
            SetSetting(GBuffer(setting.key), BoolValue(setting.value));
    }
}

void GOVChangeTransparencyGroup::PublishDefaults() {
    Publish(true);
}

void GOVChangeTransparencyGroup::PublishValues() {
    Publish(false);
}

// A key that is missing or holds no bool counts as false.
void GOVChangeTransparencyGroup::LoadSettings() {
    using namespace changetransparencygroup;
    const auto flag = [this](const char* key) {
        const bool* value = GetValueAs<bool>(GetSetting(GBuffer(key)).Get());
        return value && *value;
    };
    const auto mode = [&flag](const char* changeKey, const char* onKey) {
        if (!flag(changeKey))
            return int32_t(kLeave);
        return flag(onKey) ? int32_t(kOn) : int32_t(kOff);
    };
    mGroupMode = mode(kChangeGroupKey, kGroupKey);
    mKnockoutMode = mode(kChangeKnockoutKey, kKnockoutKey);
    mIsolatedMode = mode(kChangeIsolatedKey, kIsolatedKey);
    if (const bool* change = GetValueAs<bool>(GetSetting(GBuffer(kChangeSpaceKey)).Get()))
        mChangeSpace = *change;
}

void GOVChangeTransparencyGroup::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kGroupTag, mGroupMode);
    record.WriteLong(kKnockoutTag, mKnockoutMode);
    record.WriteLong(kIsolatedTag, mIsolatedMode);
    record.WriteBool(kChangeSpaceTag, mChangeSpace);
    if (mSpace.IsNull()) {
        record.Set(kSpaceTag, GAObject());
        return;
    }
    GAObject copy = mSpace->GetPDFObject();
    GADeepCloneStrategy strategy;
    copy.Clone(strategy, record.GetDoc());
    record.Set(kSpaceTag, copy);
}

// Only a record of version 1 is read; any other leaves the defaults. Absent tags read as the
// defaults too.
bool GOVChangeTransparencyGroup::ReadSettings(const GOTaggedRecord& record) {
    using namespace changetransparencygroup;
    mGroupMode = kLeave;
    mKnockoutMode = kLeave;
    mIsolatedMode = kLeave;
    mChangeSpace = false;
    mSpace = GSharedObject<GOColorSpaceResource>();
    if (ReadVersions(record) == 1) {
        int32_t mode = kLeave;
        if (record.ReadLong(kGroupTag, mode))
            mGroupMode = ValidMode(mode);
        mode = kLeave;
        if (record.ReadLong(kKnockoutTag, mode))
            mKnockoutMode = ValidMode(mode);
        mode = kLeave;
        if (record.ReadLong(kIsolatedTag, mode))
            mIsolatedMode = ValidMode(mode);
        bool change = false;
        if (record.ReadBool(kChangeSpaceTag, change))
            mChangeSpace = change;
        GAObject space;
        if (record.Get(kSpaceTag, space)) {
            space.MoveToDoc(GetSharedScratchDoc(), true);
            if (GOObjectFactory* factory = GOObjectFactory::Instance())
                mSpace = GSharedObject<GOColorSpaceResource>(
                    factory->GetColorSpaceResource(space, false));
        }
    }
    PublishValues();
    return true;
}

void GOVChangeTransparencyGroup::ConfigurationCreated() {
    for (int32_t i = 0; i < kReportCount; ++i) {
        mReports[i] = CreateRecordConfiguration(GetSeverity(), GetCategory());
        if (mReports[i])
            SetRecordMessage(mReports[i], changetransparencygroup::kReportMessages[i]);
    }
}

GrRecordConfiguration* GOVChangeTransparencyGroup::GetReportConfiguration(int32_t index) const {
    return index >= 0 && index < kReportCount ? mReports[index] : nullptr;
}

void GOVChangeTransparencyGroup::SetBlendingColorSpace(GOColorSpaceResource* space) {
    mSpace = GSharedObject<GOColorSpaceResource>(space);
    mChangeSpace = true;
    PublishValues();
}

void GOVChangeTransparencyGroup::Report(int32_t index) {
    GrRecordConfiguration* configuration = mReports[index];
    if (configuration && IsRecordEnabled(configuration))
        AddInstance(configuration);
}

void GOVChangeTransparencyGroup::ReportState(int32_t index, const char* key, bool on) {
    if (GrRecordConfiguration* configuration = mReports[index])
        LogStringID(configuration, GName(key),
                    on ? changetransparencygroup::kOnText : changetransparencygroup::kOffText);
}

int32_t GOVChangeTransparencyGroup::ChangeGroup(GOTransparencyGroup& group, bool page) {
    bool changed = false;
    if (mGroupMode == kOn && !group.IsTransparencyGroup()) {
        group.MakeTransparencyGroup();
        Report(page ? kPageToGroup : kFormToGroup);
        changed = true;
    } else if (mGroupMode == kOff && group.IsTransparencyGroup()) {
        group.RemoveTransparencyGroup();
        Report(page ? kPageGroupRemoved : kGroupToForm);
        changed = true;
    }
    if (!group.IsTransparencyGroup())
        return changed ? changetransparencygroup::kChanged : changetransparencygroup::kUnchanged;
    if ((mKnockoutMode == kOn && !group.IsKnockout()) ||
        (mKnockoutMode == kOff && group.IsKnockout())) {
        group.SetKnockout(mKnockoutMode == kOn);
        ReportState(kKnockoutChanged, "Knockout", mKnockoutMode == kOn);
        changed = true;
    }
    if (mIsolatedMode == kOn && !group.IsIsolated()) {
        group.SetIsolated(true);
        ReportState(kIsolatedChanged, "Isolated", true);
        changed = true;
    } else if (mIsolatedMode == kOff && group.IsIsolated()) {
        group.SetIsolated(false);
        // A group that is not isolated blends in its parent's space.
        group.SetGroupColorSpace(nullptr);
        ReportState(kIsolatedChanged, "Isolated", false);
        changed = true;
    }
    if (mChangeSpace && (page || group.IsIsolated())) {
        GOColorSpaceResource* current = group.GetGroupColorSpace();
        GOColorSpaceResource* wanted = mSpace.Get();
        const bool same =
            (!current && !wanted) ||
            (current && wanted && (current == wanted || current->IsEquivalent(*wanted)));
        if (!same) {
            group.SetGroupColorSpace(wanted);
            Report(kSpaceChanged);
            changed = true;
        }
    }
    return changed ? changetransparencygroup::kChanged : changetransparencygroup::kUnchanged;
}

int32_t GOVChangeTransparencyGroup::ChangePage(GOPage* page) {
    GOVDefaultChange::ChangePage(page);
    return ChangeGroup(*page, true);
}

int32_t GOVChangeTransparencyGroup::ChangeForm(GOForm* form) {
    GOVDefaultChange::ChangeForm(form);
    return ChangeGroup(*form, false);
}

void CreateChangeTransparencyGroup(GOVisitorRegistration&) {
    Register(new GOVChangeTransparencyGroup());
}
