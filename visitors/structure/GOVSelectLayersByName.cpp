/*
 * Compares a layer's name with a stored pattern and keeps that pattern and its four switches in
 * three places: the members, the tagged record and the named settings. Reading a record fills the
 * members and then publishes them as settings, while LoadSettings goes the other way.
 * SelectOCGroup looks only at the members, so a changed setting takes effect once LoadSettings has
 * run.
 */
#include "visitors/structure/GOVSelectLayersByName.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOOCGroup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectlayersbyname {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kSubID = 2;
const int32_t kNameMessage = 494218;
const GBuffer kNameKey("LayerName");
const GBuffer kMatchCaseKey("MatchCase");
const GBuffer kSubstringKey("SubString");
const GBuffer kNegationKey("NotContains");
const GBuffer kRegexKey("RegularExpression");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// A setting that is absent or holds another type leaves the member as it was.
void LoadBool(const GSharedObject<GValueImp>& value, bool& member) {
    if (const bool* flag = GetValueAs<bool>(value.Get()))
        member = *flag;
}

} // namespace selectlayersbyname
} // namespace

GOVSelectLayersByName::GOVSelectLayersByName()
    : mIgnoreCase(true), mSubstring(false), mNegation(false), mRegex(false) {
    Init();
}

GOVSelectLayersByName::GOVSelectLayersByName(const GString& pattern, bool ignoreCase,
                                             bool substring, bool negation, bool regex)
    : mPattern(pattern), mIgnoreCase(ignoreCase), mSubstring(substring), mNegation(negation),
      mRegex(regex) {
    Init();
}

GOVSelectLayersByName::GOVSelectLayersByName(const GOVSelectLayersByName& other) = default;

GOVSelectLayersByName::~GOVSelectLayersByName() = default;

// Runs from the constructor bodies, after the members are initialised, because PublishDefaults
// declares whatever the members hold at that moment.
void GOVSelectLayersByName::Init() {
    SetID(kVisitorID);
    SetSubID(selectlayersbyname::kSubID);
    SetFlags(selectlayersbyname::kWorkflowFlags);
    PublishDefaults();
}

GOVisitorBase* GOVSelectLayersByName::Clone() const {
    return new GOVSelectLayersByName(*this);
}

int32_t GOVSelectLayersByName::GetVersion() const {
    return selectlayersbyname::kVersion;
}

void GOVSelectLayersByName::GetName(GString& out) const {
    LookupLocalizedString(selectlayersbyname::kNameMessage, out);
}

// The record stores the ignore-case flag as it is; only the named setting is inverted.
void GOVSelectLayersByName::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kNameTag, mPattern);
    record.WriteBool(kIgnoreCaseTag, mIgnoreCase);
    record.WriteBool(kSubstringTag, mSubstring);
    record.WriteBool(kNegationTag, mNegation);
    record.WriteBool(kRegexTag, mRegex);
}

// The settings are published last so that they follow the members just read. Without this a later
// LoadSettings would bring back the old values.
bool GOVSelectLayersByName::ReadSettings(const GOTaggedRecord& record) {
    record.ReadText(kNameTag, mPattern);
    record.ReadBool(kIgnoreCaseTag, mIgnoreCase);
    record.ReadBool(kSubstringTag, mSubstring);
    record.ReadBool(kNegationTag, mNegation);
    record.ReadBool(kRegexTag, mRegex);
    PublishValues();
    return true;
}

// One list of keys serves both declaring and updating, so the two cannot drift apart. A new
// setting also needs a line in LoadSettings.
void GOVSelectLayersByName::Publish(bool declare) {
    using namespace selectlayersbyname;
    auto put = [this, declare](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            DeclareSetting(key, value);
        else
            SetSetting(key, value);
    };
    put(kNameKey, GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mPattern)));
    // With the default mIgnoreCase of true this publishes MatchCase as false, and LoadSettings
    // turns that false back into true. Both inversions must stay in step.
    put(kMatchCaseKey, BoolValue(!mIgnoreCase));
    put(kSubstringKey, BoolValue(mSubstring));
    put(kNegationKey, BoolValue(mNegation));
    put(kRegexKey, BoolValue(mRegex));
}

void GOVSelectLayersByName::PublishDefaults() {
    Publish(true);
}

void GOVSelectLayersByName::PublishValues() {
    Publish(false);
}

void GOVSelectLayersByName::LoadSettings() {
    using namespace selectlayersbyname;
    if (const GString* pattern = GetValueAs<GString>(GetSetting(kNameKey).Get()))
        mPattern = *pattern;
    if (const bool* matchCase = GetValueAs<bool>(GetSetting(kMatchCaseKey).Get()))
        mIgnoreCase = !*matchCase;
    LoadBool(GetSetting(kSubstringKey), mSubstring);
    LoadBool(GetSetting(kNegationKey), mNegation);
    LoadBool(GetSetting(kRegexKey), mRegex);
}

// A null group is refused before the match, so it is not selected even when negation is on.
bool GOVSelectLayersByName::SelectOCGroup(GOOCGroup* group) {
    if (!group)
        return false;
    GString name;
    try {
        name = group->GetName();
    } catch (const GException&) {
        // A layer without a readable name matches as one with an empty name.
    }
    return mPattern.Matches(name, mIgnoreCase, mSubstring, mNegation, mRegex);
}

void CreateSelectLayersByName(GOVisitorRegistration&) {
    Register(new GOVSelectLayersByName());
}
