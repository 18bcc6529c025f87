/*
 * Holds a layer name pattern with its matching options and passes them to a layer select when a
 * run list is built. The same five values exist as members, as published settings and as tags of a
 * record. Writing, publishing and expanding all start from the members, so a changed setting takes
 * effect only after LoadSettings has copied it back.
 */
#include "visitors/structure/GOVSelectContentsByLayerName.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectContentsFromLayer.h"
#include "visitors/structure/GOVSelectLayersByName.h"

namespace {
namespace selectcontentsbylayername {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kSubID = 2;
const int32_t kNameMessage = 494215;
const int32_t kOr = 3;
const GBuffer kNameKey("LayerName");
const GBuffer kMatchCaseKey("MatchCase");
const GBuffer kSubstringKey("SubString");
const GBuffer kNegationKey("NotContains");
const GBuffer kRegexKey("RegularExpression");

} // namespace selectcontentsbylayername
} // namespace

GOVSelectContentsByLayerName::GOVSelectContentsByLayerName()
    : mIgnoreCase(true), mSubstring(false), mNegation(false), mRegex(false) {
    SetID(kVisitorID);
    SetSubID(selectcontentsbylayername::kSubID);
    SetFlags(selectcontentsbylayername::kWorkflowFlags);
    // Copies the flags initialized above into the declared settings; MatchCase starts as false
    // because mIgnoreCase starts as true.
    PublishDefaults();
}

GOVSelectContentsByLayerName::GOVSelectContentsByLayerName(
    const GOVSelectContentsByLayerName& other) = default;

GOVSelectContentsByLayerName::~GOVSelectContentsByLayerName() = default;

GOVisitorBase* GOVSelectContentsByLayerName::Clone() const {
    return new GOVSelectContentsByLayerName(*this);
}

int32_t GOVSelectContentsByLayerName::GetVersion() const {
    return selectcontentsbylayername::kVersion;
}

void GOVSelectContentsByLayerName::GetName(GString& out) const {
    LookupLocalizedString(selectcontentsbylayername::kNameMessage, out);
}

void GOVSelectContentsByLayerName::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectContentsByLayerName::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kFixedTag1, 0);
    record.WriteLong(kFixedTag2, 2);
    record.WriteText(kNameTag, mPattern);
    record.WriteBool(kIgnoreCaseTag, mIgnoreCase);
    record.WriteBool(kSubstringTag, mSubstring);
    record.WriteBool(kNegationTag, mNegation);
    // The regex tag and version 2 belong together. A select without regex is written as version
    // {1} and has no such tag; one with regex gets tag 7 and version {2}.
    if (mRegex)
        record.WriteBool(kRegexTag, mRegex);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mRegex ? 2 : 1});
}

bool GOVSelectContentsByLayerName::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first because a version 1 record has no regex tag, and a true left from earlier
    // settings would otherwise survive the read.
    mRegex = false;
    const int32_t version = ReadVersions(record);
    if (version == 2)
        record.ReadBool(kRegexTag, mRegex);
    // With any other version the pattern and these three flags keep their present values, and the
    // call still publishes them and returns true.
    if (version == 1 || version == 2) {
        record.ReadText(kNameTag, mPattern);
        record.ReadBool(kIgnoreCaseTag, mIgnoreCase);
        record.ReadBool(kSubstringTag, mSubstring);
        record.ReadBool(kNegationTag, mNegation);
    }
    PublishValues();
    return true;
}

// One list of keys serves both declaring and updating, so the two cannot drift apart. A new
// setting needs a line here and its counterpart in LoadSettings.
void GOVSelectContentsByLayerName::Publish(bool declare) {
    using namespace selectcontentsbylayername;
    // Either branch wraps the raw pointer in a shared object at once, so each call must pass a
    // freshly allocated value.
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        if (declare)
            DeclareSetting(key, GSharedObject<GValueImp>(value));
        else
            SetSetting(key, GSharedObject<GValueImp>(value));
    };
    put(kNameKey, new GConcreteValueImp<GString>(mPattern));
    put(kMatchCaseKey, new GConcreteValueImp<bool>(!mIgnoreCase));
    put(kSubstringKey, new GConcreteValueImp<bool>(mSubstring));
    put(kNegationKey, new GConcreteValueImp<bool>(mNegation));
    put(kRegexKey, new GConcreteValueImp<bool>(mRegex));
}

void GOVSelectContentsByLayerName::PublishDefaults() {
    Publish(true);
}

void GOVSelectContentsByLayerName::PublishValues() {
    Publish(false);
}

void GOVSelectContentsByLayerName::LoadSettings() {
    using namespace selectcontentsbylayername;
    if (const GString* pattern = GetValueAs<GString>(GetSetting(kNameKey).Get()))
        mPattern = *pattern;
    // Undoes the inversion made in Publish: a MatchCase of true gives mIgnoreCase false. As with
    // the other settings, one that yields no value of the asked type leaves its member unchanged.
    if (const bool* matchCase = GetValueAs<bool>(GetSetting(kMatchCaseKey).Get()))
        mIgnoreCase = !*matchCase;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kSubstringKey).Get()))
        mSubstring = *flag;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kNegationKey).Get()))
        mNegation = *flag;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kRegexKey).Get()))
        mRegex = *flag;
}

void GOVSelectContentsByLayerName::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // The order matters. The contents select recognizes a layer by its being selected already, so
    // the name select has to come before it, and the operator combines the results of both. Each
    // object here is a temporary that ends with its statement, so the run list must not keep its
    // address.
    GOVSelectLayersByName(mPattern, mIgnoreCase, mSubstring, mNegation, mRegex).ExpandInto(runList);
    GOVSelectContentsFromLayer().ExpandInto(runList);
    GOVSelectOperator(selectcontentsbylayername::kOr).ExpandInto(runList);
}

void CreateSelectContentsByLayerName(GOVisitorRegistration&) {
    Register(new GOVSelectContentsByLayerName());
}
