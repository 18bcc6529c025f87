/*
 * Turns the stored settings of one PDF/X output intent requirement into visitors that select,
 * check and change the intent. The check and the fix both take their options, texts and colour
 * space from the same helpers, and the fix then passes them through AppendFixVisitor, which
 * settles what the change has to handle. One settings table drives defaults, writing and reading;
 * the ICC profile is not in that table, so defaults, import and reading each treat it in a step of
 * their own. For both the profile choice and the characterization choice, 0 means a particular one
 * and any other value means none in particular.
 */
#include "profiles/items/GpetOutputIntent.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/objects/GAArray.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetPDFVersionItems.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVSelectPDFXOutputIntent.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {

// Defaults, record and reading share one order.
const GpetSettingSpec kGpetOutputIntentSettings[] = {
    {GpetOutputIntent::kVersionKey, GpetSettingSpec::kLong, 0},
    {GpetOutputIntent::kCheckProfileKey, GpetSettingSpec::kBool, 0},
    {GpetOutputIntent::kProfileChoiceKey, GpetSettingSpec::kLong, 0},
    {GpetOutputIntent::kCheckRegistrationKey, GpetSettingSpec::kBool, 0},
    {GpetOutputIntent::kCharacterizationChoiceKey, GpetSettingSpec::kLong, 0},
    {GpetOutputIntent::kIdentifierKey, GpetSettingSpec::kText, 0},
    {GpetOutputIntent::kRegistryNameKey, GpetSettingSpec::kText, 0},
    {GpetOutputIntent::kFixIdentifierKey, GpetSettingSpec::kText, 0},
    {GpetOutputIntent::kFixRegistryNameKey, GpetSettingSpec::kText, 0},
    {GpetOutputIntent::kFixProfileKey, GpetSettingSpec::kBool, 0},
    {GpetOutputIntent::kFixRegistrationKey, GpetSettingSpec::kBool, 0},
    {GpetOutputIntent::kColorTextKey, GpetSettingSpec::kText, 0},
    {GpetOutputIntent::kFixColorTextKey, GpetSettingSpec::kText, 0},
    {GpetOutputIntent::kURLsKey, GpetSettingSpec::kText, 0},
};

// Names the characterization that a new item both checks for and writes as its fix.
const char* const kDefaultIdentifier = "CGATS TR 001";
const char* const kDefaultColorText = "CMYK";
// The colour space code handed to the colour engine when SetDefaults asks for its default profile.
constexpr int32_t kCMYK = 4;

// Message numbers of the fixed summary pieces; AppendSummary joins them with names and texts taken
// from the settings.
enum : int32_t {
    kTextOutputIntent = 202910,
    kTextRequirements = 202912,
    kTextProfile = 202915,
    kTextRegistration = 202925,
    kTextAny = 202977,
    kTextNamed = 202976,
    kTextFixAnyProfile = 202942,
    kTextFixProfile = 202943,
    kTextFixAnyCondition = 202945,
    kTextFixCondition = 202946,
};

// Takes the stored choice, not the version code that GetVisitorOptions derives from it. The answer
// decides two things: whether a fix is made at all and which version a record gets.
bool IsPDFX6(int32_t choice) {
    return choice == 6 || choice == 7;
}

} // namespace

GpetOutputIntent::GpetOutputIntent() : GpetProfileItem(kTypeID, 204640, 203881, true, true) {}

int32_t GpetOutputIntent::VersionTextID(int32_t choice) {
    static const int32_t texts[] = {204252, 204253, 204254, 204255, 204289, 204290, 204304, 204305};
    // The bound 7 is the last index of the table, so a new choice needs both a new entry and a new
    // bound. Choices -1 and 8 both fall back to the first text, 204252.
    return choice >= 0 && choice <= 7 ? texts[choice] : texts[0];
}

// Splits each requirement into two answers: whether it is checked, and whether a particular value
// is asked for. The second is read even when the first is off, so callers have to combine them.
// With the check off and choice 0, for example, checkProfile is false while useProfile is true.
void GpetOutputIntent::GetVisitorOptions(int32_t& version, bool& checkRegistration,
                                         bool& checkProfile, bool& useCharacterization,
                                         bool& useProfile) const {
    version = GpetPDFVersionKey::PDFXVersionFromIndex(ReadLongSetting(*this, kVersionKey));
    checkRegistration = ReadBoolSetting(*this, kCheckRegistrationKey);
    checkProfile = ReadBoolSetting(*this, kCheckProfileKey);
    useCharacterization = ReadLongSetting(*this, kCharacterizationChoiceKey) == 0;
    useProfile = ReadLongSetting(*this, kProfileChoiceKey) == 0;
}

// All three texts come from the same set, so an identifier of the check is never paired with a
// registry name of the fix. CreateFixVisitors passes its checkRegistration here: once the
// registration is checked, the fix writes the very texts that the check requires.
void GpetOutputIntent::GetCharacterization(bool checkTriple, GString& identifier,
                                           GString& registryName, GString& colorText) const {
    identifier = ReadTextSetting(*this, checkTriple ? kIdentifierKey : kFixIdentifierKey);
    registryName = ReadTextSetting(*this, checkTriple ? kRegistryNameKey : kFixRegistryNameKey);
    colorText = ReadTextSetting(*this, checkTriple ? kColorTextKey : kFixColorTextKey);
}

// Wraps the stored profile in an ICC colour space array and has the object factory turn that into
// a colour space. Each failure on the way, be it no profile, an unusable array or no factory,
// gives an empty GOColorSpec, which callers pass on without a test.
GOColorSpec GpetOutputIntent::GetProfileColorSpace() const {
    ProfileHandle profile;
    if (!GetICCProfileObject(kProfileKey, profile))
        return GOColorSpec();
    GAArray space;
    MakeICCSpaceFromProfile(space, profile, 0);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!space.IsValid() || space.IsNull() || factory == nullptr)
        return GOColorSpec();
    return GOColorSpec(factory->GetColorSpaceResource(space, false));
}

// Adds two visitors with identical arguments, the selection first and then the check that carries
// the severity. Keep their arguments the same, or the check would judge by other terms than the
// selection.
void GpetOutputIntent::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    int32_t version = 0;
    bool checkRegistration = false;
    bool checkProfile = false;
    bool useCharacterization = false;
    bool useProfile = false;
    GetVisitorOptions(version, checkRegistration, checkProfile, useCharacterization, useProfile);
    GString identifier;
    GString registryName;
    GString colorText;
    // With any characterization accepted, the three texts stay empty while checkRegistration is
    // still passed as true, so the visitors learn that the part is checked but get no particular
    // value for it.
    if (checkRegistration && useCharacterization)
        GetCharacterization(true, identifier, registryName, colorText);
    // Follows the same rule as the texts: the profile is loaded only when it is checked and choice
    // 0 asks for the stored one. With the check on and choice 1, checkProfile goes out as true
    // with an empty space.
    const GOColorSpec space = checkProfile && useProfile ? GetProfileColorSpace() : GOColorSpec();
    out.Add(new GOVSelectPDFXOutputIntent(version, checkRegistration, checkProfile, identifier,
                                          registryName, colorText, space));
    auto* check = new GOVCheckPDFXOutputIntent(version, checkRegistration, checkProfile, identifier,
                                               registryName, colorText, space);
    // Starting values for GetLogSeverity, which takes both as output arguments; only the check
    // gets them, not the selection.
    int32_t level = kLogOff;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

void GpetOutputIntent::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    // Tests the raw choice before anything is built, so choices 6 and 7 leave the list untouched
    // whatever the fix switches say.
    if (IsPDFX6(ReadLongSetting(*this, kVersionKey)))
        return;
    const bool fixRegistration = ReadBoolSetting(*this, kFixRegistrationKey);
    const bool fixProfile = ReadBoolSetting(*this, kFixProfileKey);
    if (!fixRegistration && !fixProfile)
        return;
    int32_t version = 0;
    bool checkRegistration = false;
    bool checkProfile = false;
    bool useCharacterization = false;
    bool useProfile = false;
    GetVisitorOptions(version, checkRegistration, checkProfile, useCharacterization, useProfile);
    GString identifier;
    GString registryName;
    GString colorText;
    // A registration that is checked against any characterization names no text to write, so
    // nothing is prepared although the fix switch is on. Example: check on with choice 1 gives
    // false; check on with choice 0 gives true and the check's texts; check off gives true and the
    // fix's own texts, whatever the choice.
    const bool doRegistration = fixRegistration && (!checkRegistration || useCharacterization);
    if (doRegistration)
        GetCharacterization(checkRegistration, identifier, registryName, colorText);
    // The profile follows the same rule, but there is a single stored profile: the check and the
    // fix share it, where the texts have separate sets.
    const bool doProfile = fixProfile && (!checkProfile || useProfile);
    GOColorSpec space;
    GTable<GString> urls;
    if (doProfile) {
        space = GetProfileColorSpace();
        // One URL a line, whatever ends the lines; empty lines give none.
        GString text = ReadTextSetting(*this, kURLsKey);
        GString cr("\r");
        GString lf("\n");
        // Turning each CR into LF leaves one separator to split at. A text "a", CR, LF, "b"
        // becomes "a", LF, LF, "b", and the empty piece between the two is dropped, which leaves
        // "a" and "b".
        text.ReplaceAll(0, cr, lf);
        text.Split(lf, urls, false);
    }
    // The selection comes before the change in the list and gets the values the fix will write,
    // along with the check switches as they are set.
    out.Add(new GOVSelectPDFXOutputIntent(version, checkRegistration, checkProfile, identifier,
                                          registryName, colorText, space));
    AppendFixVisitor(out, version, fixRegistration, doRegistration, fixProfile, doProfile, false,
                     identifier, registryName, colorText, space, urls, report);
}

// The fix switches say what the user turned on, the do flags whether there is a particular value
// to write. The texts, space and URLs are taken by value, so blanking them here leaves the
// caller's copies alone. With both switches on nothing is altered; with both off the change is
// still appended, so callers test that first.
void GpetOutputIntent::AppendFixVisitor(GOVisitorList& out, int32_t version, bool fixRegistration,
                                        bool doRegistration, bool fixProfile, bool doProfile,
                                        bool onlyIfMissing, GString identifier,
                                        GString registryName, GString colorText, GOColorSpec space,
                                        GTable<GString> urls, bool report) {
    bool registration = fixRegistration;
    bool profile = fixProfile;
    // A fix of one part alone makes the change handle the other part too, with nothing to write.
    if (registration) {
        // Registration alone, with texts to write: both parts are passed as on, the profile part
        // with an empty space and no URLs. If doRegistration is false, the profile part stays off.
        if (!profile && doRegistration) {
            profile = true;
            space = GOColorSpec();
            urls.RemoveAll();
        }
    } else if (profile && doProfile) {
        // The mirror case, profile alone with a profile to write: the registration part is
        // switched on and its texts are blanked, even if the caller filled them.
        registration = true;
        identifier = GString();
        registryName = GString();
        colorText = GString();
    }
    auto* change =
        new GOVChangePDFXOutputIntent(version, registration, profile, identifier, registryName,
                                      colorText, space, urls, onlyIfMissing);
    change->SetSeverityFlags(report);
    out.Add(change);
}

// Moves the settings of an older profile into this item. All reading has to come before the
// removal at the end, because the keys removed include the ones read, among them 31001, from which
// the severity is taken.
int32_t GpetOutputIntent::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kVersionKey, GpetSettingSpec::kLong, 39003},
        {kCheckProfileKey, GpetSettingSpec::kBool, 31006},
        {kProfileChoiceKey, GpetSettingSpec::kLong, 31007},
        {kCheckRegistrationKey, GpetSettingSpec::kBool, 31008},
        {kCharacterizationChoiceKey, GpetSettingSpec::kLong, 31009},
        {kIdentifierKey, GpetSettingSpec::kText, 35004},
        {kRegistryNameKey, GpetSettingSpec::kText, 35005},
        {kFixIdentifierKey, GpetSettingSpec::kText, 35007},
        {kFixRegistryNameKey, GpetSettingSpec::kText, 35008},
        {kFixProfileKey, GpetSettingSpec::kBool, 31200},
        {kFixRegistrationKey, GpetSettingSpec::kBool, 31202},
        {kColorTextKey, GpetSettingSpec::kText, 35006},
        {kFixColorTextKey, GpetSettingSpec::kText, 35009},
        {kURLsKey, GpetSettingSpec::kText, 39201},
    };
    // 39201 is read but stays; 31221, the stream of 31201, goes though it is never read here.
    static const int32_t removed[] = {31001, 39003, 31006, 31007, 31008, 31009, 35004, 35005,
                                      35007, 35008, 31200, 31202, 35006, 35009, 31201, 31221};
    const bool present = IsLegacyCheckPresent(legacy, 1029, 31001);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 31001, true)));
        ImportLegacySettings(*this, legacy, settings, sizeof(settings) / sizeof(settings[0]));
        // The ICC profile is not one of the table's long, bool or text settings, so it and its
        // name are carried over together here.
        ProfileHandle profile;
        GString name;
        legacy.GetICCSetting(31201, profile, name);
        SetICCProfileSetting(kProfileKey, profile, name);
    }
    // Runs even when the check is absent, so the listed keys are gone from the legacy profile
    // after either result; the return value alone tells whether this item was filled.
    for (const int32_t key : removed)
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}

void GpetOutputIntent::SetDefaults() {
    // Has to come first: the table also lists the six texts set below, so running it later would
    // replace them with the table's own defaults.
    SetDefaultSettings(*this, kGpetOutputIntentSettings);
    const GString identifier(kDefaultIdentifier);
    const GString registry(GOPDFXSupport::kICCRegistryName);
    const GString color(kDefaultColorText);
    SetSetting(kIdentifierKey, MakeSettingValue<GString>(identifier));
    SetSetting(kRegistryNameKey, MakeSettingValue<GString>(registry));
    SetSetting(kFixIdentifierKey, MakeSettingValue<GString>(identifier));
    SetSetting(kFixRegistryNameKey, MakeSettingValue<GString>(registry));
    SetSetting(kColorTextKey, MakeSettingValue<GString>(color));
    SetSetting(kFixColorTextKey, MakeSettingValue<GString>(color));
    ProfileHandle stored;
    // A stored profile survives, so calling this on an item in use resets its other table settings
    // but keeps the profile chosen for it.
    if (GetICCProfileObject(kProfileKey, stored))
        return;
    ProfileHandle profile;
    GString name;
    // Without a colour engine the handle and the name stay empty and are stored that way.
    if (const GCColorManipulation* manipulation = GCColorManipulation::Instance()) {
        profile = manipulation->GetDefaultProfile(kCMYK);
        manipulation->GetDefaultProfileName(kCMYK, name);
    }
    SetICCProfileSetting(kProfileKey, profile, name);
}

bool GpetOutputIntent::Covers(const GpetProfileItem& other, const GmProfile&,
                              const GmProfile&) const {
    return !ReadBoolSetting(other, kCheckProfileKey) ||
           !ReadBoolSetting(other, kCheckRegistrationKey);
}

// Compares what the two items check, not what they fix: fix switches, fix texts and URLs play no
// part, nor do the registry name and colour text. A setting counts only while its check is on, so
// two items of one version that check neither part are equal whatever else they hold.
bool GpetOutputIntent::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    if (ReadLongSetting(*this, kVersionKey) != ReadLongSetting(other, kVersionKey))
        return false;
    bool result = true;
    const bool checkProfile = ReadBoolSetting(*this, kCheckProfileKey);
    if (checkProfile != ReadBoolSetting(other, kCheckProfileKey)) {
        // A profile mismatch is only noted here; the registration part below can return false
        // early but never turns this result back to true.
        result = false;
    } else if (checkProfile) {
        const int32_t choice = ReadLongSetting(*this, kProfileChoiceKey);
        if (choice != ReadLongSetting(other, kProfileChoiceKey)) {
            result = false;
        } else if (choice == 0) {
            GString mine;
            GString theirs;
            GetICCProfileName(kProfileKey, mine);
            other.GetICCProfileName(kProfileKey, theirs);
            // Profiles are matched by stored name, not by content, and only when both items ask
            // for a particular one.
            result = mine == theirs;
        }
    }
    const bool checkRegistration = ReadBoolSetting(*this, kCheckRegistrationKey);
    if (checkRegistration != ReadBoolSetting(other, kCheckRegistrationKey))
        return false;
    if (!checkRegistration)
        return result;
    const int32_t characterization = ReadLongSetting(*this, kCharacterizationChoiceKey);
    if (characterization != ReadLongSetting(other, kCharacterizationChoiceKey))
        return false;
    // Both accept any characterization, so the identifiers are left out and the profile result
    // decides.
    if (characterization != 0)
        return result;
    if (ReadTextSetting(*this, kIdentifierKey) != ReadTextSetting(other, kIdentifierKey))
        return false;
    return result;
}

void GpetOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetOutputIntentSettings);
    // The version depends on the stored choice: choice 5 writes 1, choice 6 writes 2, though
    // GetVersion gives 2 for the class.
    record.WriteLong(GOTaggedRecord::kTagVersions,
                     IsPDFX6(ReadLongSetting(*this, kVersionKey)) ? 2 : 1);
}

void GpetOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetOutputIntentSettings);
    // The table has no entry for the profile, so it is read in its own step.
    ReadICCProfileSetting(record, kProfileKey);
}

// Adds the pieces in reading order, so the order of the calls is the order of the sentence. The
// first three check pieces appear even when neither part is checked; fix pieces appear only for
// fix switches that are on.
void GpetOutputIntent::AppendSummary(GpetItemSummary& summary) const {
    const bool checkProfile = ReadBoolSetting(*this, kCheckProfileKey);
    const bool anyProfile = ReadLongSetting(*this, kProfileChoiceKey) != 0;
    const bool checkRegistration = ReadBoolSetting(*this, kCheckRegistrationKey);
    const bool anyCondition = ReadLongSetting(*this, kCharacterizationChoiceKey) != 0;
    GString profileName;
    GetICCProfileName(kProfileKey, profileName);

    summary.mCheckPieces.Add(GLocalizedMessage(kTextOutputIntent));
    summary.mCheckPieces.Add(GLocalizedMessage(VersionTextID(ReadLongSetting(*this, kVersionKey))));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextRequirements));
    if (checkProfile) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextProfile));
        if (anyProfile) {
            summary.mCheckPieces.Add(GLocalizedMessage(kTextAny));
        } else {
            summary.mCheckPieces.Add(GLocalizedMessage(kTextNamed));
            summary.mCheckPieces.Add(GLocalizedMessage(profileName));
        }
    }
    if (checkRegistration) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextRegistration));
        if (anyCondition) {
            summary.mCheckPieces.Add(GLocalizedMessage(kTextAny));
        } else {
            summary.mCheckPieces.Add(GLocalizedMessage(kTextNamed));
            summary.mCheckPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kIdentifierKey)));
        }
    }
    if (ReadBoolSetting(*this, kFixProfileKey)) {
        // The same condition that makes doProfile false in CreateFixVisitors: any profile is
        // accepted, so there is no name to show. With the check off, the profile is named even if
        // the choice is not 0.
        if (checkProfile && anyProfile) {
            summary.mFixPieces.Add(GLocalizedMessage(kTextFixAnyProfile));
        } else {
            summary.mFixPieces.Add(GLocalizedMessage(kTextFixProfile));
            summary.mFixPieces.Add(GLocalizedMessage(profileName));
        }
        // The URLs are listed for choice 5 alone, and only where a particular profile was named
        // just above. The test uses the raw choice, not the version code.
        if (ReadLongSetting(*this, kVersionKey) == 5 && !(checkProfile && anyProfile))
            summary.mFixPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kURLsKey)));
    }
    if (ReadBoolSetting(*this, kFixRegistrationKey)) {
        if (checkRegistration && anyCondition) {
            summary.mFixPieces.Add(GLocalizedMessage(kTextFixAnyCondition));
        } else {
            summary.mFixPieces.Add(GLocalizedMessage(kTextFixCondition));
            // Picks the identifier as CreateFixVisitors does, so the summary shows the text that
            // the fix would write.
            summary.mFixPieces.Add(GLocalizedMessage(
                ReadTextSetting(*this, checkRegistration ? kIdentifierKey : kFixIdentifierKey)));
        }
    }
}
