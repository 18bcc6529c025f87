/*
 * Renames an optional-content group when its name passes the configured test, and reports the old
 * and new names. The source name, target name and regular-expression switch live in fields that
 * are mirrored as named settings. Publishing copies the fields out to the settings, and loading
 * copies the settings back into the fields. Stored records are read into the fields and then
 * published, so both sides agree before the rename callback uses the fields.
 */
#include "visitors/structure/GOVChangeRenameLayer.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changerenamelayer {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kOCGroupKind = 53;
const int32_t kNameMessage = 474450;
const int32_t kRenamedMessage = 4311380;
const GBuffer kSourceKey("SourceName");
const GBuffer kTargetKey("TargetName");
const GBuffer kRegexKey("RegularExpression");
const GName kSourceReportKey("SourceName");
const GName kTargetReportKey("TargetName");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changerenamelayer
} // namespace

// The switch is initialised before the body runs because PublishDefaults reads it. The settings
// are thus declared with two empty names and false.
GOVChangeRenameLayer::GOVChangeRenameLayer() : mRegex(false) {
    mStrategy.RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    mStrategy.AddKinds(GOObjectKindSet(changerenamelayer::kOCGroupKind));
    SetID(kVisitorID);
    SetFlags(changerenamelayer::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeRenameLayer::GOVChangeRenameLayer(const GOVChangeRenameLayer& other) = default;

GOVChangeRenameLayer::~GOVChangeRenameLayer() = default;

GOVisitorBase* GOVChangeRenameLayer::Clone() const {
    return new GOVChangeRenameLayer(*this);
}

int32_t GOVChangeRenameLayer::GetVersion() const {
    return changerenamelayer::kVersion;
}

void GOVChangeRenameLayer::GetName(GString& out) const {
    LookupLocalizedString(changerenamelayer::kNameMessage, out);
}

void GOVChangeRenameLayer::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRenameLayer::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kSourceTag, mSourceName);
    record.WriteText(kTargetTag, mTargetName);
    record.WriteBool(kRegexTag, mRegex);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVChangeRenameLayer::ReadSettings(const GOTaggedRecord& record) {
    record.ReadText(kSourceTag, mSourceName);
    record.ReadText(kTargetTag, mTargetName);
    record.ReadBool(kRegexTag, mRegex);
    // Without this step the settings would still show the values from before the record was read.
    PublishValues();
    return true;
}

// Declaring and updating share one list of keys and value types, so a new setting has to be added
// here once, and also in LoadSettings and the record methods.
void GOVChangeRenameLayer::Publish(bool declare) {
    using namespace changerenamelayer;
    auto put = [this, declare](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            DeclareSetting(key, value);
        else
            SetSetting(key, value);
    };
    put(kSourceKey, GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mSourceName)));
    put(kTargetKey, GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mTargetName)));
    put(kRegexKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRegex)));
}

void GOVChangeRenameLayer::PublishDefaults() {
    Publish(true);
}

void GOVChangeRenameLayer::PublishValues() {
    Publish(false);
}

// A setting that yields no value of the expected type leaves its field unchanged, so a partial set
// of settings overrides just what it contains.
void GOVChangeRenameLayer::LoadSettings() {
    using namespace changerenamelayer;
    if (const GString* source = GetValueAs<GString>(GetSetting(kSourceKey).Get()))
        mSourceName = *source;
    if (const GString* target = GetValueAs<GString>(GetSetting(kTargetKey).Get()))
        mTargetName = *target;
    if (const bool* regex = GetValueAs<bool>(GetSetting(kRegexKey).Get()))
        mRegex = *regex;
}

void GOVChangeRenameLayer::ConfigurationCreated() {
    SetMessage(changerenamelayer::kRenamedMessage);
}

int32_t GOVChangeRenameLayer::ChangeOCGroup(GOOCGroup* group) {
    using namespace changerenamelayer;
    if (!group)
        return kUnchanged;
    GString oldName;
    try {
        oldName = group->GetName();
    } catch (const GException&) {
        // A layer without a readable name is not renamed.
        return kUnchanged;
    }
    GString newName;
    // Plain mode compares the whole name: with source "Draft" and target "Final", "Draft" becomes
    // "Final" while "Draft 2" is left alone. In pattern mode the source is the pattern and the
    // target the replacement, and a false result means there is no new name to use.
    if (!mRegex) {
        if (!(oldName == mSourceName))
            return kUnchanged;
        newName = mTargetName;
    } else if (!GString::RegexReplace(oldName, mSourceName, mTargetName, newName)) {
        return kUnchanged;
    }
    // A replacement that gives back the same name is no change, so the group is not written and
    // nothing is reported.
    if (newName == oldName)
        return kUnchanged;
    // The old name was copied before this call, so it can still be reported afterwards.
    group->SetName(newName);
    UseUniqueObjectID();
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own && IsRecordEnabled(own)) {
        AddInstance(own);
        if (IsKeyEnabled(own, kSourceReportKey))
            AddValue(own, kSourceReportKey, GrValueRef(new GrValueString(oldName)));
    }
    if (own && IsRecordEnabled(own)) {
        AddInstance(own);
        if (IsKeyEnabled(own, kTargetReportKey))
            AddValue(own, kTargetReportKey, GrValueRef(new GrValueString(newName)));
    }
    // The rename counts as a change even when reporting is switched off.
    return kChanged;
}

void CreateChangeRenameLayer(GOVisitorRegistration&) {
    Register(new GOVChangeRenameLayer());
}
