/*
 * Renames spot colorants to names that the PANTONE libraries list, working on copies of Separation
 * and DeviceN spaces. ChangeColorSpaceResource does the renaming: NormalizeName rewrites the name
 * by the chosen options, the result is looked up in the library names loaded once per run, and a
 * hit is written into a copy that the processing strategy puts in the old space's place. The
 * outcome is stored in mReports under the space concerned. The hooks for shadings, images, text
 * and paths emit those records and return whether a colorant was replaced. FinishRun drops names,
 * copies and reports.
 */
#include "visitors/ink/GOVChangeNormalizePantoneLibraryNames.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

#include <string>

namespace {
namespace normalizepantonenames {

const int32_t kVersion = 3;
const int32_t kNameMessage = 475300;
const int32_t kReplacedMessage = 4311720;
const int32_t kNoReplacementMessage = 4311721;
const int32_t kNameExistsMessage = 4311722;
const int32_t kUnavailableMessage = 410144;
const int32_t kNoLibraryMessage = 410143;
const int32_t kNoMethodMessage = 475301;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSubID = 3;
const int32_t kChanged = 3;
// The suffix setting is an index into this table and is saved as such, so changing the order would
// change the meaning of stored settings.
const char* const kSuffixes[GOVChangeNormalizePantoneLibraryNames::kSuffixCount] = {"C", "U", "CP",
                                                                                    "UP"};
const GBuffer kNormalizePMSKey("NormalizeNormalizePMS");
const GBuffer kUppercaseKey("NormalizeUppercase");
const GBuffer kAddSuffixKey("NormalizeAddSuffix");
const GBuffer kSuffixKey("NormalizeSuffix");
const GBuffer kFixSpacesKey("NormalizeFixSpaces");
const GBuffer kAddSpacesKey("NormalizeAddSpaces");
const GBuffer kUpperAndLowerCaseKey("NormalizeUpperAndLowerCase");
const GName kOldColorantKey("OldColorantName");
const GName kNewColorantKey("NewColorantName");
const std::string kPantone = "PANTONE";

std::string Bytes(const GBuffer& name) {
    return std::string(name.Data() ? name.Data() : "", size_t(name.Length()));
}

GBuffer Buffer(const std::string& bytes) {
    return GBuffer(bytes.data(), int32_t(bytes.size()));
}

// Here and in UpperByte only ASCII letters change; other bytes, those of multi-byte characters
// included, pass as they are. One byte stays one byte, so a position found in a converted copy
// also holds in the original, which UpperCasePantone relies on.
char LowerByte(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char UpperByte(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string Lower(const std::string& bytes) {
    std::string out = bytes;
    for (char& c : out)
        c = LowerByte(c);
    return out;
}

// Leading and trailing spaces go, inner runs of spaces become one.
std::string FixSpaces(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = name.find_last_not_of(' ');
    std::string out;
    out.reserve(last - first + 1);
    // name[i - 1] is not read at the first position, as name[first] is no space, so first may be
    // 0. For example "  PANTONE  185 C " comes out as "PANTONE 185 C".
    for (size_t i = first; i <= last; ++i)
        if (name[i] != ' ' || name[i - 1] != ' ')
            out += name[i];
    return out;
}

// Replaces each "PMS" and goes on searching behind the inserted word, so its own output is not
// scanned again: "PMS 185" becomes "PANTONE 185".
bool ReplacePMS(std::string& name) {
    bool changed = false;
    for (size_t at = name.find("PMS"); at != std::string::npos;
         at = name.find("PMS", at + kPantone.size())) {
        name.replace(at, 3, kPantone);
        changed = true;
    }
    return changed;
}

// Brings the first PANTONE in any other casing to capitals and leaves the rest of the name:
// "Pantone Reflex Blue" becomes "PANTONE Reflex Blue". A name that already holds the capital form
// is left as it is and counts as unchanged.
bool UpperCasePantone(std::string& name) {
    if (name.find(kPantone) != std::string::npos)
        return false;
    std::string upper = name;
    for (char& c : upper)
        c = UpperByte(c);
    const size_t at = upper.find(kPantone);
    if (at == std::string::npos)
        return false;
    name.replace(at, kPantone.size(), kPantone);
    return true;
}

// The suffix has to be in lower case already, as only the name's bytes are converted. The length
// test comes first because the unsigned subtraction would wrap for a name shorter than the suffix.
bool EndsWithIgnoringCase(const std::string& name, const std::string& lowerSuffix) {
    if (name.size() < lowerSuffix.size())
        return false;
    const size_t start = name.size() - lowerSuffix.size();
    for (size_t i = 0; i < lowerSuffix.size(); ++i)
        if (LowerByte(name[start + i]) != lowerSuffix[i])
            return false;
    return true;
}

GString Text(int32_t messageId, const char* fallback) {
    GString text;
    LookupLocalizedString(messageId, text);
    if (text.IsEmpty())
        text = GString(fallback);
    return text;
}

} // namespace normalizepantonenames
} // namespace

GOVChangeNormalizePantoneLibraryNames::GOVChangeNormalizePantoneLibraryNames()
    : GOVChangeNormalizePantoneLibraryNames(Options()) {}

GOVChangeNormalizePantoneLibraryNames::GOVChangeNormalizePantoneLibraryNames(const Options& options)
    : mOptions(options) {
    // The colour-space kind too: the resource hook sees only the spaces of wanted kinds.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(normalizepantonenames::kWorkflowFlags);
    SetSubID(normalizepantonenames::kSubID);
}

// Options and record configurations go to the copy. The library names, space copies, stored
// reports and failure flag belong to a run and are not carried over.
GOVChangeNormalizePantoneLibraryNames::GOVChangeNormalizePantoneLibraryNames(
    const GOVChangeNormalizePantoneLibraryNames& other)
    : GOVDefaultChange(other), mOptions(other.mOptions),
      mNoReplacementRecord(other.mNoReplacementRecord), mNameExistsRecord(other.mNameExistsRecord),
      mUnavailableRecord(other.mUnavailableRecord) {}

GOVChangeNormalizePantoneLibraryNames::~GOVChangeNormalizePantoneLibraryNames() = default;

void GOVChangeNormalizePantoneLibraryNames::SetOptions(const Options& options) {
    mOptions = options;
    PublishValues();
}

// An index outside the table falls back to the first suffix, since settings and records can hold
// any number: 2 gives "CP", 7 gives "C".
const char* GOVChangeNormalizePantoneLibraryNames::SuffixText(int32_t index) {
    return normalizepantonenames::kSuffixes[index >= 0 && index < kSuffixCount ? index : 0];
}

GOVisitorBase* GOVChangeNormalizePantoneLibraryNames::Clone() const {
    return new GOVChangeNormalizePantoneLibraryNames(*this);
}

int32_t GOVChangeNormalizePantoneLibraryNames::GetVersion() const {
    return normalizepantonenames::kVersion;
}

void GOVChangeNormalizePantoneLibraryNames::GetName(GString& out) const {
    LookupLocalizedString(normalizepantonenames::kNameMessage, out);
}

void GOVChangeNormalizePantoneLibraryNames::GetDescription(GString& out) const {
    LookupLocalizedString(normalizepantonenames::kNameMessage, out);
}

// The library test comes first, so its message wins when no method is chosen either. The suffix
// index does not count as a method: without addSuffix it has no effect.
bool GOVChangeNormalizePantoneLibraryNames::Validate(GString& why) const {
    using namespace normalizepantonenames;
    GCColorLibraries libraries;
    libraries.EnsureLoaded();
    if (libraries.GetCount() == 0) {
        why = Text(kNoLibraryMessage, "Line %1: The requested PANTONE color libraries are not "
                                      "available in this application");
        return false;
    }
    const Options& o = mOptions;
    if (!o.normalizePMS && !o.uppercase && !o.addSuffix && !o.fixSpaces && !o.addSpaces &&
        !o.upperAndLowerCase) {
        why = Text(kNoMethodMessage, "Line %1: no normalization method selected");
        return false;
    }
    return true;
}

void GOVChangeNormalizePantoneLibraryNames::Publish(bool declare) {
    using namespace normalizepantonenames;
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        const GSharedObject<GValueImp> held(value);
        if (declare)
            DeclareSetting(key, held);
        else
            SetSetting(key, held);
    };
    put(kNormalizePMSKey, new GConcreteValueImp<bool>(mOptions.normalizePMS));
    put(kUppercaseKey, new GConcreteValueImp<bool>(mOptions.uppercase));
    put(kAddSuffixKey, new GConcreteValueImp<bool>(mOptions.addSuffix));
    put(kSuffixKey, new GConcreteValueImp<int32_t>(mOptions.suffix));
    put(kFixSpacesKey, new GConcreteValueImp<bool>(mOptions.fixSpaces));
    put(kAddSpacesKey, new GConcreteValueImp<bool>(mOptions.addSpaces));
    put(kUpperAndLowerCaseKey, new GConcreteValueImp<bool>(mOptions.upperAndLowerCase));
}

void GOVChangeNormalizePantoneLibraryNames::PublishDefaults() {
    Publish(true);
}

void GOVChangeNormalizePantoneLibraryNames::PublishValues() {
    Publish(false);
}

void GOVChangeNormalizePantoneLibraryNames::LoadSettings() {
    using namespace normalizepantonenames;
    const std::pair<const GBuffer*, bool*> flags[] = {
        {&kNormalizePMSKey, &mOptions.normalizePMS},
        {&kUppercaseKey, &mOptions.uppercase},
        {&kAddSuffixKey, &mOptions.addSuffix},
        {&kFixSpacesKey, &mOptions.fixSpaces},
        {&kAddSpacesKey, &mOptions.addSpaces},
        {&kUpperAndLowerCaseKey, &mOptions.upperAndLowerCase}};
    for (const auto& flag : flags)
        if (const bool* on = GetValueAs<bool>(GetSetting(*flag.first).Get()))
            *flag.second = *on;
    const int32_t* suffix = GetValueAs<int32_t>(GetSetting(kSuffixKey).Get());
    mOptions.suffix = suffix ? *suffix : 0;
}

// Lists the record versions that the chosen options need and writes the later tags only up to the
// last one. With fixSpaces off and addSpaces on the table is {1, 3}, so the fixSpaces tag is
// written as well, with false; with none of the three later options on it is {1} and their tags
// are left out. That loses nothing, because ReadSettings starts with these options off.
void GOVChangeNormalizePantoneLibraryNames::WriteSettings(const GOTaggedRecord& record) const {
    GTable<int32_t> versions{1};
    if (mOptions.fixSpaces)
        versions.Append(2);
    if (mOptions.addSpaces || mOptions.upperAndLowerCase)
        versions.Append(3);
    const int32_t last = versions[versions.GetCount() - 1];
    record.WriteBool(kNormalizePMSTag, mOptions.normalizePMS);
    record.WriteBool(kUppercaseTag, mOptions.uppercase);
    record.WriteBool(kAddSuffixTag, mOptions.addSuffix);
    record.WriteLong(kSuffixTag, mOptions.suffix);
    if (last > 1)
        record.WriteBool(kFixSpacesTag, mOptions.fixSpaces);
    if (last > 2) {
        record.WriteBool(kAddSpacesTag, mOptions.addSpaces);
        record.WriteBool(kUpperAndLowerCaseTag, mOptions.upperAndLowerCase);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

bool GOVChangeNormalizePantoneLibraryNames::ReadSettings(const GOTaggedRecord& record) {
    // A record older than the space and case options opens with upper-casing on and them off.
    Options o;
    o.uppercase = true;
    o.fixSpaces = false;
    o.addSpaces = false;
    o.upperAndLowerCase = false;
    // A tag that is absent or of another kind keeps the value.
    const auto flag = [&record](int32_t tag, bool& member) {
        bool value = false;
        if (record.ReadBool(tag, value))
            member = value;
    };
    const int32_t version = ReadVersions(record);
    // A record with a version outside 1 to 3 leaves the opening values in place, and the call
    // still succeeds. The newer tags are looked up only for versions that can hold them.
    if (version >= 1 && version <= 3) {
        if (version == 3) {
            flag(kAddSpacesTag, o.addSpaces);
            flag(kUpperAndLowerCaseTag, o.upperAndLowerCase);
        }
        if (version >= 2)
            flag(kFixSpacesTag, o.fixSpaces);
        flag(kNormalizePMSTag, o.normalizePMS);
        flag(kUppercaseTag, o.uppercase);
        flag(kAddSuffixTag, o.addSuffix);
        int32_t suffix = 0;
        if (record.ReadLong(kSuffixTag, suffix))
            o.suffix = suffix;
    }
    mOptions = o;
    PublishValues();
    return true;
}

void GOVChangeNormalizePantoneLibraryNames::ConfigurationCreated() {
    using namespace normalizepantonenames;
    SetMessage(kReplacedMessage);
    const std::pair<GrRecordConfiguration**, int32_t> records[] = {
        {&mNoReplacementRecord, kNoReplacementMessage},
        {&mNameExistsRecord, kNameExistsMessage},
        {&mUnavailableRecord, kUnavailableMessage}};
    for (const auto& record : records) {
        *record.first = CreateRecordConfiguration(GetReportMode(), kAnticipatedFailure);
        if (*record.first)
            SetRecordMessage(*record.first, record.second);
    }
}

void GOVChangeNormalizePantoneLibraryNames::FinishRun() {
    mNamesLoaded = false;
    mLibraryNames.RemoveAll();
    mLibraryNameSet.clear();
    mLowerLibraryNames.RemoveAll();
    mFailure = false;
    mReports.Clear();
    mCopies.clear();
    GOVDefaultChange::FinishRun();
}

void GOVChangeNormalizePantoneLibraryNames::LoadLibraryNames() {
    if (mNamesLoaded)
        return;
    // Loaded once per run even when a library fails to list its names: the names stay empty
    // then, and the lower-case table always matches the names one to one.
    mNamesLoaded = true;
    mLibraryNames.RemoveAll();
    mLibraryNameSet.clear();
    mLowerLibraryNames.RemoveAll();
    GTable<GBuffer> names;
    GTable<GBuffer> lowerNames;
    GCColorLibraries libraries;
    libraries.EnsureLoaded();
    libraries.ListColorNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        lowerNames.Append(normalizepantonenames::Buffer(
            normalizepantonenames::Lower(normalizepantonenames::Bytes(names[i]))));
    }
    mLibraryNames = names;
    mLowerLibraryNames = lowerNames;
    for (int32_t i = 0; i < mLibraryNames.GetCount(); ++i)
        mLibraryNameSet.insert(mLibraryNames[i]);
    // Missing names are reported once per run, at the first lookup, as the loaded flag is set
    // above even when the list stays empty.
    if (mLibraryNames.GetCount() == 0)
        AddInstance(mUnavailableRecord);
}

bool GOVChangeNormalizePantoneLibraryNames::IsLibraryName(const GBuffer& name) {
    LoadLibraryNames();
    return mLibraryNameSet.count(name) > 0;
}

// Puts a space after a leading "PANTONE" and before a known suffix, whatever their case:
// "Pantone185CP" becomes "Pantone 185 CP". A name that does not begin with the word is left alone.
// Insertions are the only change, so NormalizeName can detect one by comparing lengths.
void GOVChangeNormalizePantoneLibraryNames::AddSpaces(GBuffer& name) const {
    using namespace normalizepantonenames;
    std::string bytes = Bytes(name);
    if (bytes.size() < kPantone.size() || Lower(bytes.substr(0, kPantone.size())) != "pantone")
        return;
    if (bytes.size() == kPantone.size() || bytes[kPantone.size()] != ' ')
        bytes.insert(kPantone.size(), 1, ' ');
    for (const char* suffix : kSuffixes) {
        const std::string lower = Lower(suffix);
        if (!EndsWithIgnoringCase(bytes, lower))
            continue;
        const size_t at = bytes.size() - lower.size();
        // at - 1 is a valid position: the name holds at least the seven letters and a space by
        // now, and the longest suffix has two bytes.
        if (bytes[at - 1] != ' ')
            bytes.insert(at, 1, ' ');
        break;
    }
    name = Buffer(bytes);
}

// Looks for a library name that differs from this one in case alone and takes over its spelling.
// mLowerLibraryNames runs parallel to mLibraryNames, so one index serves both. If the library
// lists "PANTONE Reflex Blue C", the name "PANTONE REFLEX BLUE C" turns into that.
void GOVChangeNormalizePantoneLibraryNames::MatchLibraryCase(GBuffer& name) {
    using namespace normalizepantonenames;
    LoadLibraryNames();
    const GBuffer lower = Buffer(Lower(Bytes(name)));
    for (int32_t i = 0; i < mLibraryNames.GetCount(); ++i) {
        if (mLowerLibraryNames[i] == lower && mLibraryNames[i] != name) {
            name = mLibraryNames[i];
            return;
        }
    }
}

// Applies the chosen rewrites in a fixed order, since later ones build on earlier results: PMS has
// to be PANTONE before AddSpaces can recognise it, and the suffix has to be in place before the
// library spelling is matched. The name keeps its rewritten form even when the result is false.
// True means that something changed and that the name contains PANTONE, so other spot names are
// not tried.
bool GOVChangeNormalizePantoneLibraryNames::NormalizeName(GBuffer& name, bool withSuffix) {
    using namespace normalizepantonenames;
    std::string bytes = Bytes(name);
    bool changed = false;
    if (mOptions.fixSpaces) {
        const std::string fixed = FixSpaces(bytes);
        changed = fixed.size() != bytes.size();
        bytes = fixed;
    }
    if (mOptions.normalizePMS)
        changed = ReplacePMS(bytes) || changed;
    if (mOptions.uppercase || mOptions.upperAndLowerCase)
        changed = UpperCasePantone(bytes) || changed;
    if (withSuffix && mOptions.addSuffix) {
        bytes += ' ';
        bytes += SuffixText(mOptions.suffix);
        changed = true;
    }
    name = Buffer(bytes);
    if (mOptions.addSpaces) {
        const int32_t before = name.Length();
        AddSpaces(name);
        changed = changed || name.Length() != before;
    }
    if (mOptions.upperAndLowerCase) {
        const GBuffer before = name;
        MatchLibraryCase(name);
        changed = changed || name != before;
    }
    return name.Find(Buffer(kPantone)) >= 0 && changed;
}

// mCopies is keyed by the PDF object, not by the resource, so another resource object for the same
// PDF object gets the same copy instead of a second one.
bool GOVChangeNormalizePantoneLibraryNames::ReuseCopy(GOColorSpaceResource& space) {
    const auto known = mCopies.find(space.GetPDFObject().GetImp());
    if (known == mCopies.end())
        return false;
    GetProcessingStrategy().TranslateObject(&space, known->second.second.Get(), false);
    return true;
}

// Clones the space into the current document, or into its own when none is current, and registers
// the replacement straight away; callers then edit the returned copy in place. Null means that the
// clone is no special colour space, and then nothing is registered. The table holds original and
// copy until FinishRun.
GOSpecialColorSpace* GOVChangeNormalizePantoneLibraryNames::CopyOf(GOColorSpaceResource& space) {
    GODocument* document = GOContextStack::CurrentDocument();
    GOCloneStrategyDeepRes strategy(
        document ? document->GetPDFDoc() : space.GetPDFObject().GetDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(&space));
    auto* copied = dynamic_cast<GOSpecialColorSpace*>(copy.Get());
    if (!copied)
        return nullptr;
    mCopies[space.GetPDFObject().GetImp()] = {GSharedObject<GOColorSpaceResource>(&space),
                                              GSharedObject<GOColorSpaceResource>(copied)};
    GetProcessingStrategy().TranslateObject(&space, copied, false);
    return copied;
}

// Goes ahead only with a name that a library lists. A miss is stored under the old space and sets
// mFailure, which makes Report look for records even though no space was replaced.
int32_t GOVChangeNormalizePantoneLibraryNames::TrySeparationRename(const GBuffer& newName,
                                                                   const GBuffer& oldName,
                                                                   GOColorSpaceResource& space) {
    if (!IsLibraryName(newName)) {
        mReports.Store(space, {SpotRenameRecord{SpotRenameRecord::kNoReplacement, oldName, {}}});
        mFailure = true;
        return 0;
    }
    GOSpecialColorSpace* copied = CopyOf(space);
    if (!copied)
        return 0;
    copied->SetSeparationName(newName);
    mReports.Store(*copied, {SpotRenameRecord{SpotRenameRecord::kReplaced, oldName, newName}});
    return normalizepantonenames::kChanged;
}

// Tries the name without a suffix first and with one only if that fails. "PMS 185" may give
// "PANTONE 185", which no library lists, and then "PANTONE 185 C". The second pass starts from the
// rewritten name, not from the old one, and is skipped when that name is in a library as it
// stands.
int32_t GOVChangeNormalizePantoneLibraryNames::RenameSeparation(GOColorSpaceResource& space) {
    GBuffer oldName;
    space.GetSeparationName(oldName);
    GBuffer name = oldName;
    if (NormalizeName(name, false) &&
        TrySeparationRename(name, oldName, space) == normalizepantonenames::kChanged)
        return normalizepantonenames::kChanged;
    if (IsLibraryName(name))
        return 0;
    if (NormalizeName(name, true))
        return TrySeparationRename(name, oldName, space);
    return 0;
}

// Treats each colorant as RenameSeparation treats its one name, but gathers the renames so that
// one copy takes them all. The names table doubles as the list of taken names: if "PMS 185 C" has
// become "PANTONE 185 C", a later "Pantone 185 C" finds its new name there, keeps the old one and
// is recorded as a clash.
int32_t GOVChangeNormalizePantoneLibraryNames::RenameDeviceN(GOColorSpaceResource& space) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (!special)
        return 0;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    GDict<GBuffer, GBuffer> renames;
    GOVSpotRenameReports::Records records;
    bool nameExists = false;
    // 3 when the colorant is settled: renamed, or its new name already there.
    auto rename = [&](const GBuffer& newName, const GBuffer& oldName) {
        if (!IsLibraryName(newName)) {
            records.push_back({SpotRenameRecord::kNoReplacement, oldName, {}});
            mFailure = true;
            return 0;
        }
        if (names.IndexOf(newName) >= 0) {
            records.push_back({SpotRenameRecord::kNameExists, oldName, newName});
            nameExists = true;
            mFailure = true;
            return normalizepantonenames::kChanged;
        }
        renames.Set(oldName, newName);
        records.push_back({SpotRenameRecord::kReplaced, oldName, newName});
        // The attempt without suffix may have left a no-replacement record for this colorant; a
        // later success makes it untrue, so it goes. The bound leaves out the record just added.
        for (size_t r = 0; r + 1 < records.size(); ++r) {
            if (records[r] == SpotRenameRecord{SpotRenameRecord::kNoReplacement, oldName, {}}) {
                records.erase(records.begin() + std::ptrdiff_t(r));
                break;
            }
        }
        names.Append(newName);
        return normalizepantonenames::kChanged;
    };
    // The count is read afresh on each turn because rename appends to names, so new names are
    // visited too. oldName is a copy for the same reason, as a reference into the table might not
    // outlast the append.
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GBuffer oldName = names[i];
        GBuffer name = oldName;
        if (NormalizeName(name, false) && rename(name, oldName) == normalizepantonenames::kChanged)
            continue;
        if (IsLibraryName(name))
            continue;
        if (NormalizeName(name, true))
            rename(name, oldName);
    }
    if (renames.Count() > 0) {
        if (GOSpecialColorSpace* copy = CopyOf(space)) {
            copy->RenameColorants(renames);
            mReports.Store(*copy, records);
        }
        return normalizepantonenames::kChanged;
    }
    if (!records.empty()) {
        // Nothing was renamed here. A clash still gives an unrenamed copy that carries the
        // records; plain misses stay with the space itself.
        GOColorSpaceResource* copy = nameExists ? CopyOf(space) : nullptr;
        mReports.Store(copy ? *copy : space, records);
    }
    return 0;
}

int32_t
GOVChangeNormalizePantoneLibraryNames::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    if (!space)
        return 0;
    const int32_t type = space->GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return 0;
    // The colorant definitions of a DeviceN space follow the DeviceN space's own renames.
    if (type == GOColorSpaceResource::kSeparation && GOContextStack::TopDeviceNSpace())
        return 0;
    // Comes before any renaming, so that a space used many times is copied and recorded once.
    if (ReuseCopy(*space))
        return normalizepantonenames::kChanged;
    if (type == GOColorSpaceResource::kSeparation)
        return RenameSeparation(*space);
    return RenameDeviceN(*space);
}

// Emits the records stored for a space. The lookup is told whether the strategy replaced something
// for this object or some rename has failed in this run. The result becomes kChanged for a
// replaced colorant even when its record is disabled, because the document changed regardless of
// reporting. A miss has no new name, so only the old one is added.
int32_t GOVChangeNormalizePantoneLibraryNames::Report(GOColorSpaceResource* space, bool replaced) {
    using namespace normalizepantonenames;
    int32_t result = 0;
    for (const SpotRenameRecord& record : mReports.ForObject(space, replaced || mFailure)) {
        UseUniqueObjectID();
        GrRecordConfiguration* configuration = GetRecordConfiguration();
        if (record.kind == SpotRenameRecord::kNoReplacement)
            configuration = mNoReplacementRecord;
        else if (record.kind == SpotRenameRecord::kNameExists)
            configuration = mNameExistsRecord;
        else
            result = kChanged;
        if (!IsRecordEnabled(configuration))
            continue;
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, kOldColorantKey))
            AddValue(configuration, kOldColorantKey, GrValueRef(new GrValueBuffer(record.oldName)));
        if (record.kind != SpotRenameRecord::kNoReplacement &&
            IsKeyEnabled(configuration, kNewColorantKey))
            AddValue(configuration, kNewColorantKey, GrValueRef(new GrValueBuffer(record.newName)));
    }
    return result;
}

int32_t GOVChangeNormalizePantoneLibraryNames::ChangeShading(GOShading* shading) {
    return Report(shading->GetColorSpace(), GetProcessingStrategy().TestAndClearStop());
}

int32_t GOVChangeNormalizePantoneLibraryNames::ChangeImage(GOImage* image) {
    return Report(ImageColorSpaceOf(*image), GetProcessingStrategy().TestAndClearStop());
}

int32_t GOVChangeNormalizePantoneLibraryNames::ChangeInlineImage(GOInlineImage* image) {
    return Report(ImageColorSpaceOf(*image), GetProcessingStrategy().TestAndClearStop());
}

int32_t GOVChangeNormalizePantoneLibraryNames::ChangeText(GOText* text) {
    // One answer for both colours: the strategy keeps one flag for the element.
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    int32_t result = 0;
    if (text->IsTextFilled())
        result |= Report(text->GetFillColor().GetColorSpace(), replaced);
    if (text->IsTextStroked())
        result |= Report(text->GetStrokeColor().GetColorSpace(), replaced);
    return result;
}

int32_t GOVChangeNormalizePantoneLibraryNames::ChangePath(GOPath* path) {
    // Read once for both colours, as the call also clears the flag; a second call for the stroke
    // would miss a replacement.
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    int32_t result = 0;
    if (path->IsFilled())
        result |= Report(path->GetFillColor().GetColorSpace(), replaced);
    if (path->IsStroked())
        result |= Report(path->GetStrokeColor().GetColorSpace(), replaced);
    return result;
}

void CreateChangeNormalizePantoneLibraryNames(GOVisitorRegistration&) {
    Register(new GOVChangeNormalizePantoneLibraryNames());
}
