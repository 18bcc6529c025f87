/*
 * Reports objects painted with spot colours by leaving the matching to a select visitor and adding
 * one instance per object handed to the callbacks. The text, mode and case flag go into a
 * GOVSelectSpotColor when the check is built or read from a record; the members kept beside it
 * serve the description, the published settings, the written record and the report value. A list
 * of names travels as one newline-separated string and is split again on arrival. Reading a record
 * rebuilds the select and then publishes, so that settings and members agree.
 */
#include "visitors/colour/GOVCheckSpotByName.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/colour/GOVSelectSpotColor.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkspotbyname {

const int32_t kVersion = 3;
const int32_t kNameMessage = 492520;
const int32_t kOneMessage = 492521;
const int32_t kAllMessage = 492523;
const int32_t kUsedMessage = 4308450;
const int32_t kExpressionUsedMessage = 4309594;
const uint32_t kWorkflowFlags = 0x1000;
const GBuffer kColorNameKey("ColorName");
const GBuffer kColorNamesListKey("ColorNamesList");
// Despite its text, this key holds the mode as an int32_t, not a yes/no value.
const GBuffer kSelectAllKey("SelectAll");
const GBuffer kIgnoreCaseKey("IgnoreCase");
const GName kSpotColorNameKey("SpotColorName");

GString Text(const GBuffer& utf8) {
    return GString(utf8, GUtf8EncodingGet(), false);
}

GBuffer Utf8(const GString& text) {
    GBuffer out;
    text.EncodeInto(out, GUtf8EncodingGet());
    return out;
}

// The separator goes before each name but the first, so {"A", "B"} gives "A\nB" with no newline at
// the end. LoadSettings feeds the same form back to SplitNames.
GBuffer Joined(const GTable<GBuffer>& names) {
    GBuffer joined;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (i > 0)
            joined += "\n";
        joined += names[i];
    }
    return joined;
}

// Shortens a list for display: {"A"} gives "A", {"A", "B"} gives "A, ..." and an empty list gives
// an empty string.
GString FirstOfList(const GTable<GBuffer>& names) {
    if (names.GetCount() == 0)
        return GString();
    GBuffer first = names[0];
    if (names.GetCount() > 1)
        first += ", ...";
    return Text(first);
}

} // namespace checkspotbyname
} // namespace

GOVCheckSpotByName::GOVCheckSpotByName() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetSelectVisitor(new GOVSelectSpotColor(GString(), GOVSelectSpotColor::kAll, false));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(checkspotbyname::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckSpotByName::GOVCheckSpotByName(const GString& colorName, int32_t mode, bool ignoreCase)
    : mMode(mode) {
    // Has to come before PublishDefaults, which declares the settings from the names and mode held
    // at that moment.
    SetColorName(checkspotbyname::Utf8(colorName));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetSelectVisitor(new GOVSelectSpotColor(colorName, mode, ignoreCase));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(checkspotbyname::kWorkflowFlags);
    SetSubID(0);
}

// Clone goes through this constructor. A field added to the class must be added here too, or
// clones get its default value.
GOVCheckSpotByName::GOVCheckSpotByName(const GOVCheckSpotByName& other)
    : GOVDefaultCheck(other), mColorName(other.mColorName), mNames(other.mNames),
      mMode(other.mMode), mIgnoreCase(other.mIgnoreCase) {}

GOVCheckSpotByName::~GOVCheckSpotByName() = default;

// Gives null when the select visitor is not a GOVSelectSpotColor, so callers have to test the
// result.
GOVSelectSpotColor* GOVCheckSpotByName::Select() const {
    return dynamic_cast<GOVSelectSpotColor*>(GetSelectVisitor());
}

// Keeps the text in two forms. A single name stays in mColorName as given; with several, as in
// "A\nB", mNames holds them and mColorName is cut down to the first, "A".
void GOVCheckSpotByName::SetColorName(const GBuffer& text) {
    mColorName = text;
    GOVSelectSpotColor::SplitNames(text, mNames);
    if (mNames.GetCount() > 1)
        mColorName = mNames[0];
}

GOVisitorBase* GOVCheckSpotByName::Clone() const {
    return new GOVCheckSpotByName(*this);
}

int32_t GOVCheckSpotByName::GetVersion() const {
    return checkspotbyname::kVersion;
}

void GOVCheckSpotByName::GetName(GString& out) const {
    LookupLocalizedString(checkspotbyname::kNameMessage, out);
}

void GOVCheckSpotByName::GetDescription(GString& out) const {
    using namespace checkspotbyname;
    // Cleared first so that a mode matching none of the branches leaves an empty description, not
    // the caller's old text.
    out = GString();
    if (mMode == GOVSelectSpotColor::kAll) {
        LookupLocalizedString(kAllMessage, out);
    } else if (mMode == GOVSelectSpotColor::kByName || mMode == GOVSelectSpotColor::kByExpression) {
        LookupLocalizedString(kOneMessage, out);
        out.ReplaceArgs(Text(mColorName));
    } else if (mMode == GOVSelectSpotColor::kByList) {
        LookupLocalizedString(kOneMessage, out);
        out.ReplaceArgs(FirstOfList(mNames));
    }
}

// Declaring and updating share this one body, which keeps the keys and value types the same in
// both cases. LoadSettings asks for these exact types.
void GOVCheckSpotByName::Publish(bool declare) {
    using namespace checkspotbyname;
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        const GSharedObject<GValueImp> held(value);
        if (declare)
            DeclareSetting(key, held);
        else
            SetSetting(key, held);
    };
    put(kColorNameKey, new GConcreteValueImp<GString>(Text(mColorName)));
    put(kColorNamesListKey, new GConcreteValueImp<GString>(Text(Joined(mNames))));
    put(kSelectAllKey, new GConcreteValueImp<int32_t>(mMode));
    put(kIgnoreCaseKey, new GConcreteValueImp<bool>(mIgnoreCase));
}

void GOVCheckSpotByName::PublishDefaults() {
    Publish(true);
}

void GOVCheckSpotByName::PublishValues() {
    Publish(false);
}

void GOVCheckSpotByName::LoadSettings() {
    using namespace checkspotbyname;
    if (const GString* name = GetValueAs<GString>(GetSetting(kColorNameKey).Get()))
        mColorName = Utf8(*name);
    if (const GString* list = GetValueAs<GString>(GetSetting(kColorNamesListKey).Get()))
        GOVSelectSpotColor::SplitNames(Utf8(*list), mNames);
    const int32_t* mode = GetValueAs<int32_t>(GetSetting(kSelectAllKey).Get());
    // A missing mode falls back to kAll, whereas a missing name, list or case flag leaves its
    // member as it was.
    mMode = mode ? *mode : GOVSelectSpotColor::kAll;
    if (const bool* on = GetValueAs<bool>(GetSetting(kIgnoreCaseKey).Get()))
        mIgnoreCase = *on;
}

void GOVCheckSpotByName::WriteSettings(const GOTaggedRecord& record) const {
    using namespace checkspotbyname;
    // Picks the lowest record version that can hold the settings: 1 for any spot or one name with
    // case respected, 2 for an expression, 3 for a list or when case is ignored in the first two
    // modes.
    int32_t version = 3;
    if ((mMode == GOVSelectSpotColor::kAll || mMode == GOVSelectSpotColor::kByName) && !mIgnoreCase)
        version = 1;
    else if (mMode == GOVSelectSpotColor::kByExpression)
        version = 2;
    GBuffer name = mMode == GOVSelectSpotColor::kByList ? Joined(mNames) : mColorName;
    if (version == 1 && mMode == GOVSelectSpotColor::kAll)
        name = GBuffer("");
    record.WriteString(kColorNameTag, name, true);
    // The mode tag changes type with the version: a bool in version 2, a long in version 3, absent
    // in version 1. For the list {"A", "B"} version 3 stores "A\nB", the mode number and the case
    // flag.
    if (version == 2) {
        record.WriteBool(kModeTag, true);
    } else if (version == 3) {
        record.WriteLong(kModeTag, mMode);
        record.WriteBool(kIgnoreCaseTag, mIgnoreCase);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckSpotByName::ReadSettings(const GOTaggedRecord& record) {
    // Reset before the switch so that a version it does not handle leaves the check at any spot
    // colour with case respected, and nothing of an earlier configuration remains.
    mMode = GOVSelectSpotColor::kAll;
    mIgnoreCase = false;
    GBuffer name;
    switch (ReadVersions(record)) {
    case 1:
        record.ReadString(kColorNameTag, name);
        // Version 1 stores no mode, so it is derived from the name's length: a name means kByName,
        // none means kAll.
        mMode = name.Length() > 0 ? GOVSelectSpotColor::kByName : GOVSelectSpotColor::kAll;
        break;
    case 2:
        record.ReadString(kColorNameTag, name);
        mMode = GOVSelectSpotColor::kByExpression;
        break;
    case 3:
        record.ReadString(kColorNameTag, name);
        record.ReadLong(kModeTag, mMode);
        record.ReadBool(kIgnoreCaseTag, mIgnoreCase);
        break;
    default:
        break;
    }
    // The select gets the whole text, all lines included. It is replaced, not updated, because it
    // takes its name, mode and case flag on construction.
    SetSelectVisitor(new GOVSelectSpotColor(checkspotbyname::Text(name), mMode, mIgnoreCase));
    SetColorName(name);
    PublishValues();
    return true;
}

void GOVCheckSpotByName::ConfigurationCreated() {
    using namespace checkspotbyname;
    GrRecordConfiguration* record = GetRecordConfiguration();
    if (!record)
        return;
    SetRecordMessage(record, mMode == GOVSelectSpotColor::kByExpression ? kExpressionUsedMessage
                                                                        : kUsedMessage);
    // Stays empty when any spot colour is accepted, as there is no single name to report.
    GString name;
    if (mMode == GOVSelectSpotColor::kByList)
        name = FirstOfList(mNames);
    else if (mMode == GOVSelectSpotColor::kByName || mMode == GOVSelectSpotColor::kByExpression)
        name = Text(mColorName);
    if (IsRecordEnabled(record) && IsKeyEnabled(record, kSpotColorNameKey))
        AddReportStringValue(record, kSpotColorNameKey, name);
}

// None of the five callbacks looks at its object: the select has already decided that it matches,
// so all that is left is to add the instance.
void GOVCheckSpotByName::CheckShading(GOShading*) {
    AddOwnInstance();
}

void GOVCheckSpotByName::CheckInlineImage(GOInlineImage*) {
    AddOwnInstance();
}

void GOVCheckSpotByName::CheckImage(GOImage*) {
    AddOwnInstance();
}

void GOVCheckSpotByName::CheckText(GOText*) {
    AddOwnInstance();
}

void GOVCheckSpotByName::CheckPath(GOPath*) {
    AddOwnInstance();
}

void CreateCheckSpotByName(GOVisitorRegistration&) {
    Register(new GOVCheckSpotByName());
}
