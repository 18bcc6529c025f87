/*
 * Decides which colorants are remapped from one colour library to another and which colour
 * replaces them, while the base class builds the new spaces and reports the outcome. A match names
 * the old and new library with a colour model for each, and moves between the member, the
 * published setting and the tagged record. PrepareRun turns the match into a table, which
 * FindColor then consults for the names the base class passes in. PrepareRun therefore has to come
 * before the first lookup, and FinishRun empties the table again.
 */
#include "visitors/ink/GOVChangeRemapPantoneLibraryColors.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace remappantonecolors {

const int32_t kVersion = 1;
const int32_t kNameMessage = 475400;
const int32_t kRemappedMessage = 4311760;
const int32_t kNoRemappingMessage = 4311761;
const int32_t kNameExistsMessage = 4311762;
const GBuffer kMatchKey("PantoneLibraryMatch");

// The match table marks a name without a twin by a default record. All three tests are needed: a
// record that has a name but neither CMYK nor Lab values is still a found colour, and
// MakeLibrarySpace then decides whether it can be used.
bool IsNoColor(const GCColorLibInfo& color) {
    return !color.IsCMYKDefined() && !color.IsLabDefined() &&
           color.GetName() == GCColorLibInfo().GetName();
}

// Reverses the Utf8 conversion of WriteSettings, so library names survive being stored and read
// back.
GString Text(const GBuffer& utf8) {
    return GString(utf8, GUtf8EncodingGet(), false);
}

} // namespace remappantonecolors
} // namespace

GOVChangeRemapPantoneLibraryColors::GOVChangeRemapPantoneLibraryColors()
    : GOVChangeRemapPantoneLibraryColors(GCLibraryRemapPair(GString(), 0, GString(), 0)) {}

GOVChangeRemapPantoneLibraryColors::GOVChangeRemapPantoneLibraryColors(
    const GCLibraryRemapPair& match)
    : mMatch(match) {
    SetID(kVisitorID);
    // A virtual call in a constructor reaches this class's own Publish, which reads mMatch. The
    // member is already initialised here, so the declared default is the match passed in.
    PublishDefaults();
}

// The table of the run is not copied: a clone starts with an empty one and needs its own
// PrepareRun.
GOVChangeRemapPantoneLibraryColors::GOVChangeRemapPantoneLibraryColors(
    const GOVChangeRemapPantoneLibraryColors& other)
    : GOVChangeRemapLibraryColorsBase(other), mMatch(other.mMatch) {}

GOVChangeRemapPantoneLibraryColors::~GOVChangeRemapPantoneLibraryColors() = default;

void GOVChangeRemapPantoneLibraryColors::SetMatch(const GCLibraryRemapPair& match) {
    mMatch = match;
    // Without this the setting would keep the old match, and a later LoadSettings would bring it
    // back.
    PublishValues();
}

GOVisitorBase* GOVChangeRemapPantoneLibraryColors::Clone() const {
    return new GOVChangeRemapPantoneLibraryColors(*this);
}

int32_t GOVChangeRemapPantoneLibraryColors::GetVersion() const {
    return remappantonecolors::kVersion;
}

void GOVChangeRemapPantoneLibraryColors::GetName(GString& out) const {
    LookupLocalizedString(remappantonecolors::kNameMessage, out);
}

void GOVChangeRemapPantoneLibraryColors::GetDescription(GString& out) const {
    LookupLocalizedString(remappantonecolors::kNameMessage, out);
}

void GOVChangeRemapPantoneLibraryColors::Publish(bool declare) {
    const GSharedObject<GValueImp> value(new GConcreteValueImp<GCLibraryRemapPair>(mMatch));
    if (declare)
        DeclareSetting(remappantonecolors::kMatchKey, value);
    else
        SetSetting(remappantonecolors::kMatchKey, value);
}

void GOVChangeRemapPantoneLibraryColors::LoadSettings() {
    // A null result leaves the current match in place.
    if (const GCLibraryRemapPair* match =
            GetValueAs<GCLibraryRemapPair>(GetSetting(remappantonecolors::kMatchKey).Get()))
        mMatch = *match;
}

void GOVChangeRemapPantoneLibraryColors::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kOldLibraryTag, Utf8(mMatch.GetFromLibrary()), false);
    record.WriteLong(kOldModelTag, mMatch.GetFromKind());
    record.WriteString(kNewLibraryTag, Utf8(mMatch.GetToLibrary()), false);
    record.WriteLong(kNewModelTag, mMatch.GetToKind());
}

bool GOVChangeRemapPantoneLibraryColors::ReadSettings(const GOTaggedRecord& record) {
    // With any other version result the match stays as it was; it is still published and the call
    // still succeeds.
    if (ReadVersions(record) == 1) {
        GBuffer oldName;
        GBuffer newName;
        int32_t oldModel = 0;
        int32_t newModel = 0;
        record.ReadString(kOldLibraryTag, oldName);
        record.ReadLong(kOldModelTag, oldModel);
        record.ReadString(kNewLibraryTag, newName);
        record.ReadLong(kNewModelTag, newModel);
        mMatch = GCLibraryRemapPair(remappantonecolors::Text(oldName), oldModel,
                                    remappantonecolors::Text(newName), newModel);
    }
    PublishValues();
    return true;
}

void GOVChangeRemapPantoneLibraryColors::ConfigurationCreated() {
    using namespace remappantonecolors;
    MakeConfigurations(kRemappedMessage, kNoRemappingMessage, kNameExistsMessage);
}

void GOVChangeRemapPantoneLibraryColors::PrepareRun() {
    GCColorLibraries libraries;
    // The libraries have to be loaded before the table is built from them.
    libraries.EnsureLoaded();
    libraries.BuildRemapTable(mMatch, mMatchTable);
}

void GOVChangeRemapPantoneLibraryColors::FinishRun() {
    // From here on HasLibraryColors answers false until the next PrepareRun.
    mMatchTable.RemoveAll();
    GOVChangeRemapLibraryColorsBase::FinishRun();
}

// There are three outcomes. A name outside the table, or a Separation space with the wrong
// alternate, is not handled; a name with a twin is handled with its colour; a name of the old
// library without a twin is handled with a null colour, so that it can be reported.
GOVChangeRemapLibraryColorsBase::Lookup
GOVChangeRemapPantoneLibraryColors::FindColor(const GBuffer& name, GOColorSpaceResource* separation,
                                              const GCColorLibInfo*& color) {
    // Cleared first, so the early returns cannot leave a colour from an earlier lookup with the
    // caller.
    color = nullptr;
    const GCColorLibInfo* found = mMatchTable.Find(name);
    if (!found)
        return kNotHandled;
    // A DeviceN colorant comes without a space and is matched by name alone. With kAsCMYK as the
    // old model, a Separation space with a Lab alternate is passed over, while the same name in a
    // DeviceN space is accepted.
    if (separation) {
        auto* special = dynamic_cast<GOSpecialColorSpace*>(separation);
        const GSharedObject<GOColorSpaceResource> alternate =
            special ? special->GetAlternateSpace() : GSharedObject<GOColorSpaceResource>();
        const int32_t type = alternate.IsNull() ? 0 : alternate->GetType();
        const int32_t model = mMatch.GetFromKind();
        const bool qualifies =
            model == GCLibraryColorName::kAsDefined ||
            (model == GCLibraryColorName::kAsCMYK && type == GOColorSpaceResource::kDeviceCMYK) ||
            (model == GCLibraryColorName::kAsLab && type == GOColorSpaceResource::kLab);
        if (!qualifies)
            return kNotHandled;
    }
    // The pointer comes from mMatchTable, so it must not be kept beyond FinishRun.
    if (!remappantonecolors::IsNoColor(*found))
        color = found;
    return kHandled;
}

void GOVChangeRemapPantoneLibraryColors::LogRecordValues(GrRecordConfiguration* configuration,
                                                         const SpotRenameRecord& record) {
    LogName(configuration, "OldColorantName", record.oldName);
    LogLibrary(configuration, "OldLibraryName",
               DisplayName(mMatch.GetFromLibrary(), mMatch.GetFromKind()));
    // Without a replacement there is no new name to log; both library names are logged in either
    // case.
    if (record.kind != SpotRenameRecord::kNoReplacement)
        LogName(configuration, "NewColorantName", record.newName);
    LogLibrary(configuration, "NewLibraryName",
               DisplayName(mMatch.GetToLibrary(), mMatch.GetToKind()));
}

void CreateChangeRemapPantoneLibraryColors(GOVisitorRegistration&) {
    Register(new GOVChangeRemapPantoneLibraryColors());
}
