/*
 * Replaces the font of texts and clip texts through a replacer object that exists only during a
 * run. PrepareRun builds mReplacer from the settings, ChangeText and ChangeClipText pass their
 * objects to Replace, and FinishRun drops it again. Replace reports each outcome through one of
 * the configurations in mRecords, which ConfigurationCreated must have filled for anything to be
 * reported. When subsetting is on, ExpandInto surrounds the change with selection steps and an
 * embedding step, and Replace narrows the selection that the embedding step then sees.
 */
#include "visitors/editing/GOVChangeFont.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/management/GFFont.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOObjectRepository.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "model/elements/GOText.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOVFailingFontReplacer.h"
#include "visitors/services/GOVFontReplacer.h"
#include "visitors/services/GOVFontReplacerMaker.h"

#include <vector>

namespace changefont {

const int32_t kNameMessage = 494960;
const int32_t kDescriptionMessage = 494961;
const int32_t kNoFontMessage = 471550;
const int32_t kCannotCreateMessage = 4314964;
// The records' messages, in the order of GOVChangeFont::Record.
const int32_t kRecordMessages[] = {4314960, 4314961, 4314962, 4314963};
const int32_t kFailureCategory = 15;
const uint32_t kWorkflowFlags = 201453696;
const int32_t kClipTextKind = 26;
const int32_t kCompositeFontType = 3;
const int32_t kUnrestricted = 2;
const int32_t kSubsetEmbedType = 3;
const GBuffer kModeKey("Mode");
const GBuffer kNameKey("FontByName_Name");
const GBuffer kTypeKey("FontByName_Type");
const GBuffer kSubTypeKey("FontByName_SubType");
const GBuffer kEmbedKey("FontByName_Embed");
const GBuffer kResourceKey("FontResource");
const GBuffer kSubsetKey("SubsetEmbeddedComposite");
const char* const kRequiredFontNameKey = "RequiredFontName";
const char* const kExtraInfoKey = "ExtraInfo";

// The type argument is part of the contract with LoadSettings, which reads each key back with the
// same type. A flag published as int32_t, for instance, would not be found by the request for a
// bool, and the member would keep its old value.
template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace changefont

GOVChangeFont::GOVChangeFont()
    : mMode(kByResource), mFontType(changefont::kUnrestricted),
      mFontSubType(changefont::kUnrestricted), mEmbed(true), mSubsetEmbeddedComposite(true),
      mRecords() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changefont::kClipTextKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changefont::kWorkflowFlags);
}

// The delegated constructor has already declared the settings with the by-resource defaults. The
// members are changed after that, so PublishValues has to run last to bring the settings into
// line.
GOVChangeFont::GOVChangeFont(const GString& fontName) : GOVChangeFont() {
    mMode = kByName;
    mFontName = fontName;
    mEmbed = false;
    PublishValues();
}

// Written out because the unique_ptr in mReplacer cannot be copied. The record pointers start as
// null, so a clone needs its own ConfigurationCreated before it can report and its own PrepareRun
// before it can replace.
GOVChangeFont::GOVChangeFont(const GOVChangeFont& other)
    : GOVDefaultChange(other), mMode(other.mMode), mFontName(other.mFontName),
      mFontType(other.mFontType), mFontSubType(other.mFontSubType), mEmbed(other.mEmbed),
      mFontResource(other.mFontResource), mSubsetEmbeddedComposite(other.mSubsetEmbeddedComposite),
      mRecords() {}

GOVChangeFont::~GOVChangeFont() = default;

GOVisitorBase* GOVChangeFont::Clone() const {
    return new GOVChangeFont(*this);
}

int32_t GOVChangeFont::GetVersion() const {
    return 2;
}

void GOVChangeFont::GetName(GString& out) const {
    LookupLocalizedString(changefont::kNameMessage, out);
}

// Stays empty for an unknown mode or a missing resource; GetDescription then shows three dots in
// its place.
GString GOVChangeFont::RequiredFontName() const {
    GString name;
    if (mMode == kByName)
        name = mFontName;
    else if (mMode == kByResource && !mFontResource.IsNull())
        mFontResource->GetFontName(name, false);
    return name;
}

void GOVChangeFont::GetDescription(GString& out) const {
    LookupLocalizedString(changefont::kDescriptionMessage, out);
    GString name = RequiredFontName();
    if (name.IsEmpty())
        name = GString("...");
    out.ReplaceArgs(name);
}

// Only the field that belongs to the current mode counts: a font name does not help in by-resource
// mode. An unknown mode fails too, but leaves the reason text untouched.
bool GOVChangeFont::Validate(GString& why) const {
    if ((mMode == kByName && !mFontName.IsEmpty()) ||
        (mMode == kByResource && !mFontResource.IsNull()))
        return true;
    if (mMode == kByName || mMode == kByResource)
        LookupLocalizedString(changefont::kNoFontMessage, why);
    return false;
}

void GOVChangeFont::PublishDefaults() {
    using namespace changefont;
    DeclareSetting(kModeKey, Value<int32_t>(mMode));
    DeclareSetting(kNameKey, Value<GString>(mFontName));
    DeclareSetting(kTypeKey, Value<int32_t>(mFontType));
    DeclareSetting(kSubTypeKey, Value<int32_t>(mFontSubType));
    DeclareSetting(kEmbedKey, Value<bool>(mEmbed));
    DeclareSetting(kResourceKey, Value<GSharedObject<GOFontResource>>(mFontResource));
    DeclareSetting(kSubsetKey, Value<bool>(mSubsetEmbeddedComposite));
}

void GOVChangeFont::PublishValues() {
    using namespace changefont;
    SetSetting(kModeKey, Value<int32_t>(mMode));
    SetSetting(kNameKey, Value<GString>(mFontName));
    SetSetting(kTypeKey, Value<int32_t>(mFontType));
    SetSetting(kSubTypeKey, Value<int32_t>(mFontSubType));
    SetSetting(kEmbedKey, Value<bool>(mEmbed));
    SetSetting(kResourceKey, Value<GSharedObject<GOFontResource>>(mFontResource));
    SetSetting(kSubsetKey, Value<bool>(mSubsetEmbeddedComposite));
}

// Each member changes only if its key holds a value of the expected type, so a missing or mistyped
// setting leaves that one member as it was and the others still load.
void GOVChangeFont::LoadSettings() {
    using namespace changefont;
    if (const int32_t* mode = GetValueAs<int32_t>(GetSetting(kModeKey).Get()))
        mMode = *mode;
    if (const GString* name = GetValueAs<GString>(GetSetting(kNameKey).Get()))
        mFontName = *name;
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(kTypeKey).Get()))
        mFontType = *type;
    if (const int32_t* subType = GetValueAs<int32_t>(GetSetting(kSubTypeKey).Get()))
        mFontSubType = *subType;
    if (const bool* embed = GetValueAs<bool>(GetSetting(kEmbedKey).Get()))
        mEmbed = *embed;
    if (const auto* font =
            GetValueAs<GSharedObject<GOFontResource>>(GetSetting(kResourceKey).Get()))
        mFontResource = *font;
    if (const bool* subset = GetValueAs<bool>(GetSetting(kSubsetKey).Get()))
        mSubsetEmbeddedComposite = *subset;
}

void GOVChangeFont::WriteSettings(const GOTaggedRecord& record) const {
    // The version entry depends on the settings: by resource with subsetting on writes 1, while by
    // name, or by resource with subsetting off, writes 2.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mMode == kByResource && mSubsetEmbeddedComposite ? 1 : 2});
    record.WriteLong(kModeTag, mMode);
    record.WriteString(kNameTag, mFontName.Encode(GUtf8EncodingGet()), false);
    record.WriteLong(kTypeTag, mFontType);
    record.WriteLong(kSubTypeTag, mFontSubType);
    record.WriteBool(kEmbedTag, mEmbed);
    record.WriteBool(kSubsetTag, mSubsetEmbeddedComposite);
    GOObjectRepository* repository = record.GetRepository();
    if (mMode != kByResource || mFontResource.IsNull() || !repository)
        return;
    GBuffer key;
    // A non-empty key already in the record is used again, so writing twice stores the font under
    // the same name. Otherwise the visitor ID serves as a base that MakeUniqueName adjusts, and
    // the key goes into the record because ReadSettings needs it to find the font.
    if (!record.Has(kMaxID) || !record.ReadString(kMaxID, key) || key.Length() == 0) {
        key = GBuffer(int(kVisitorID));
        repository->MakeUniqueName(key);
        record.WriteString(kMaxID, key, true);
    }
    // A one-letter text carries the font into the repository.
    GOText sample(GString("A"), mFontResource.Get());
    repository->StoreObject(key, sample);
}

bool GOVChangeFont::ReadSettings(const GOTaggedRecord& record) {
    // Every setting is reset first, so nothing from an earlier read survives where the new record
    // has no tag.
    mMode = kByResource;
    mFontName = GString();
    mFontType = changefont::kUnrestricted;
    mFontSubType = changefont::kUnrestricted;
    mEmbed = true;
    mFontResource = GSharedObject<GOFontResource>();
    mSubsetEmbeddedComposite = true;
    // Absent tags keep the defaults.
    int32_t number = 0;
    bool flag = false;
    if (record.Has(kModeTag) && record.ReadLong(kModeTag, number))
        mMode = number;
    GBuffer name;
    if (record.Has(kNameTag) && record.ReadString(kNameTag, name))
        GBuffer::DetectAndDecode(name, mFontName, GTable<GEncoding*>());
    if (record.Has(kTypeTag) && record.ReadLong(kTypeTag, number))
        mFontType = number;
    if (record.Has(kSubTypeTag) && record.ReadLong(kSubTypeTag, number))
        mFontSubType = number;
    if (record.Has(kEmbedTag) && record.ReadBool(kEmbedTag, flag))
        mEmbed = flag;
    if (record.Has(kSubsetTag) && record.ReadBool(kSubsetTag, flag))
        mSubsetEmbeddedComposite = flag;
    GOObjectRepository* repository = record.GetRepository();
    GBuffer key;
    if (repository && record.Has(kMaxID) && record.ReadString(kMaxID, key)) {
        std::vector<std::unique_ptr<GOContentObject>> objects;
        repository->LoadObjects(key, objects);
        // Mirrors WriteSettings: the first text among the loaded objects supplies the font. The
        // loaded objects are destroyed at the end of this block, so the font must be held in the
        // shared handle by then. If no text is found, the resource stays null and Validate rejects
        // the by-resource mode.
        for (const std::unique_ptr<GOContentObject>& object : objects)
            if (const auto* text = dynamic_cast<const GOText*>(object.get())) {
                mFontResource = GSharedObject<GOFontResource>(text->GetFontResource());
                break;
            }
    }
    PublishValues();
    return true;
}

void GOVChangeFont::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    if (!mSubsetEmbeddedComposite) {
        runList.Append(Clone());
        return;
    }
    // The change works on a duplicate of the selection because Replace overwrites the top entry
    // for texts that must not be subset. The embedding step reads that narrowed copy, and the last
    // operator removes it, so the original selection is there again for later steps. The order of
    // the four entries therefore matters.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(Clone());
    auto* embed = new GOVChangeEmbedFont(changefont::kSubsetEmbedType, true, 1);
    // The embedding step takes over this action's severity and report mode, so both parts of the
    // change report alike.
    embed->SetSeverity(GetSeverity());
    embed->SetSeverityFlags(GetSeverity() != GrDefaultLogging::kDoNotLog);
    embed->SetReportMode(GetReportMode());
    runList.Append(embed);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

// Type 0 leaves out the two CID kinds and type 1 the two simple ones; sub-type 0 leaves out
// CIDType2 and TrueType, sub-type 1 leaves out Type1 and CIDType0. So (2, 2) gives all four, (0,
// 2) gives Type1 then TrueType, and (1, 0) gives CIDType0 alone. No test can pass more than once,
// so four slots are enough.
int32_t GOVChangeFont::KindsToTry(int32_t type, int32_t subType, int32_t (&kinds)[4]) {
    int32_t count = 0;
    if (type != 1 && subType != 1)
        kinds[count++] = GOObjectFactory::kFontKindType1;
    if (type != 0 && subType != 1)
        kinds[count++] = GOObjectFactory::kFontKindCIDType0;
    if (type != 0 && subType != 0)
        kinds[count++] = GOObjectFactory::kFontKindCIDType2;
    if (type != 1 && subType != 0)
        kinds[count++] = GOObjectFactory::kFontKindTrueType;
    return count;
}

void GOVChangeFont::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mReplacer.reset();
    if (mMode == kByResource) {
        // Without a resource or a maker no replacer exists, and Replace then returns 0 for each
        // text without reporting.
        if (mFontResource.IsNull())
            return;
        if (const GOVFontReplacerMaker* maker = GOVFontReplacer::GetMaker())
            mReplacer = maker->MakeSmart(mFontResource, false);
        return;
    }
    if (mMode != kByName)
        return;
    int32_t kinds[4];
    const int32_t count = KindsToTry(mFontType, mFontSubType, kinds);
    // Stops at the first kind that yields a replacer. A font that is found but gives no replacer
    // does not end the search; the next kind is tried.
    for (int32_t i = 0; i < count && !mReplacer; ++i) {
        GFFont program;
        if (!GOObjectFactory::Instance()->FindInstalledFont(mFontName, kinds[i], program,
                                                            mEmbed ? 1 : 0, nullptr, true))
            continue;
        // The embed setting goes to the search as it is but is inverted here. The next two
        // arguments spell out the type restriction: type 0 gives 1 and 0, type 1 gives 0 and 1,
        // and the unrestricted 2 gives 1 and 1.
        mReplacer = GOVFontReplacer::CreateForFontProgram(mFontName, program, mEmbed ? 0 : 1,
                                                          mFontType != 1 ? 1 : 0,
                                                          mFontType != 0 ? 1 : 0, 0, 0);
    }
    // By name, a failed search still leaves a replacer, one that carries the message, so the
    // failure can reach the records instead of the texts being passed over silently.
    if (!mReplacer) {
        GString message;
        LookupLocalizedString(changefont::kCannotCreateMessage, message);
        mReplacer = std::make_unique<GOVFailingFontReplacer>(message);
    }
}

void GOVChangeFont::FinishRun() {
    mReplacer.reset();
    GOVDefaultChange::FinishRun();
}

void GOVChangeFont::ConfigurationCreated() {
    for (int32_t i = 0; i < kRecordCount; ++i) {
        // The two success records come before kFailed in the enum and use the action's severity;
        // the failure records use the report mode and their own category. Reordering the enum
        // would break this split and the match with kRecordMessages.
        mRecords[i] = i < kFailed
                          ? CreateDefaultRecordConfiguration(GetSeverity())
                          : CreateRecordConfiguration(GetReportMode(), changefont::kFailureCategory);
        if (mRecords[i])
            SetRecordMessage(mRecords[i], changefont::kRecordMessages[i]);
    }
}

GrRecordConfiguration* GOVChangeFont::GetConfiguration(int32_t record) const {
    return record >= 0 && record < kRecordCount ? mRecords[record] : nullptr;
}

int32_t GOVChangeFont::Replace(GOTextBase& text) {
    if (!mReplacer || !mReplacer->NeedsReplacement(text))
        return 0;
    GString info;
    const bool replaced = mReplacer->Replace(text, info, 0);
    // The outcome and the presence of extra text pick the record: replaced with empty info gives
    // kChanged, not replaced with some info gives kFailedInfo.
    const int32_t record =
        replaced ? (info.IsEmpty() ? kChanged : kChangedInfo) : (info.IsEmpty() ? kFailed : kFailedInfo);
    GrRecordConfiguration* configuration = mRecords[record];
    // Reporting is optional: with the record missing or disabled, the font change and the
    // selection step below still take effect.
    if (configuration && IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        const GName nameKey(changefont::kRequiredFontNameKey);
        if (IsKeyEnabled(configuration, nameKey))
            AddValue(configuration, nameKey, GrValueRef(new GrValueString(RequiredFontName())));
        const GName infoKey(changefont::kExtraInfoKey);
        if (!info.IsEmpty() && IsKeyEnabled(configuration, infoKey))
            AddValue(configuration, infoKey, GrValueRef(new GrValueString(info)));
    }
    // Only a replaced text whose font is now composite and embedded stays selected for the
    // embedding step. For others the top selection entry becomes false, for example after a failed
    // replacement or a change to a simple font. The font is read after the replacement, so it is
    // the new one that is tested.
    if (mSubsetEmbeddedComposite) {
        GOFontResource* font = text.GetFontResource();
        const bool keep = replaced && font &&
                          font->GetFontType() == changefont::kCompositeFontType &&
                          font->IsEmbedded();
        if (!keep) {
            if (GOObject* object = text.GetObject()) {
                object->Pop();
                object->PushSelection(false);
            }
        }
    }
    return replaced ? 3 : 0;
}

int32_t GOVChangeFont::ChangeText(GOText* text) {
    return text ? Replace(*text) : 0;
}

int32_t GOVChangeFont::ChangeClipText(GOClipText* clipText) {
    return clipText ? Replace(*clipText) : 0;
}

void CreateChangeFont(GOVisitorRegistration&) {
    Register(new GOVChangeFont());
}
