/*
 * Finds, for a colorant whose name holds "PANTONE", the colour of one chosen library with the same
 * name up to the last space, and hands it to the base class, which builds the new space and does
 * the replacing. PrepareRun loads the library's colours by the model in mDefinition; FindColor
 * scans them on the first request for a name key and keeps the index in mKeyCache. The definition
 * is mirrored in a published setting and saved as two tagged values, library name and model.
 */
#include "visitors/ink/GOVChangeRemapAllPantoneLibraryColors.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace remapallpantonecolors {

const int32_t kVersion = 1;
const int32_t kNameMessage = 475600;
const int32_t kRemappedMessage = 4311840;
const int32_t kNoRemappingMessage = 4311841;
const int32_t kNameExistsMessage = 4311842;
const GBuffer kDefinitionKey("PantoneLibraryDefinition");
const GBuffer kPantone("PANTONE");

} // namespace remapallpantonecolors
} // namespace

GOVChangeRemapAllPantoneLibraryColors::GOVChangeRemapAllPantoneLibraryColors()
    : GOVChangeRemapAllPantoneLibraryColors(GCLibraryColorName()) {}

GOVChangeRemapAllPantoneLibraryColors::GOVChangeRemapAllPantoneLibraryColors(
    const GCLibraryColorName& definition)
    : mDefinition(definition) {
    SetID(kVisitorID);
    PublishDefaults();
}

// The loaded colours and the key cache stay behind: they belong to one run, and PrepareRun fills
// them anew for the copy.
GOVChangeRemapAllPantoneLibraryColors::GOVChangeRemapAllPantoneLibraryColors(
    const GOVChangeRemapAllPantoneLibraryColors& other)
    : GOVChangeRemapLibraryColorsBase(other), mDefinition(other.mDefinition) {}

GOVChangeRemapAllPantoneLibraryColors::~GOVChangeRemapAllPantoneLibraryColors() = default;

void GOVChangeRemapAllPantoneLibraryColors::SetDefinition(const GCLibraryColorName& definition) {
    mDefinition = definition;
    PublishValues();
}

// "PANTONE 185 C" and "PANTONE 185 CP" both give "PANTONE 185" and so meet under one key. The last
// word is cut whatever it says, without a check that it is a suffix.
GBuffer GOVChangeRemapAllPantoneLibraryColors::NameKey(const GBuffer& name) {
    const int32_t space = name.FindLastByteUpTo(' ', name.Length());
    return space < 0 ? name : GBuffer(name.Data(), space);
}

GOVisitorBase* GOVChangeRemapAllPantoneLibraryColors::Clone() const {
    return new GOVChangeRemapAllPantoneLibraryColors(*this);
}

int32_t GOVChangeRemapAllPantoneLibraryColors::GetVersion() const {
    return remapallpantonecolors::kVersion;
}

void GOVChangeRemapAllPantoneLibraryColors::GetName(GString& out) const {
    LookupLocalizedString(remapallpantonecolors::kNameMessage, out);
}

void GOVChangeRemapAllPantoneLibraryColors::GetDescription(GString& out) const {
    LookupLocalizedString(remapallpantonecolors::kNameMessage, out);
}

void GOVChangeRemapAllPantoneLibraryColors::Publish(bool declare) {
    const GSharedObject<GValueImp> value(new GConcreteValueImp<GCLibraryColorName>(mDefinition));
    if (declare)
        DeclareSetting(remapallpantonecolors::kDefinitionKey, value);
    else
        SetSetting(remapallpantonecolors::kDefinitionKey, value);
}

void GOVChangeRemapAllPantoneLibraryColors::LoadSettings() {
    // If the setting yields no definition, the present one stays.
    if (const GCLibraryColorName* definition =
            GetValueAs<GCLibraryColorName>(GetSetting(remapallpantonecolors::kDefinitionKey).Get()))
        mDefinition = *definition;
}

void GOVChangeRemapAllPantoneLibraryColors::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kLibraryTag, Utf8(mDefinition.GetLibraryName()), false);
    record.WriteLong(kModelTag, mDefinition.GetKind());
}

bool GOVChangeRemapAllPantoneLibraryColors::ReadSettings(const GOTaggedRecord& record) {
    // A record of another version leaves mDefinition as it is, but the call still publishes it and
    // returns true. The locals start as an empty name and 0, the same as the default definition.
    if (ReadVersions(record) == 1) {
        GBuffer name;
        int32_t model = 0;
        record.ReadString(kLibraryTag, name);
        record.ReadLong(kModelTag, model);
        mDefinition = GCLibraryColorName(GString(name, GUtf8EncodingGet(), false), model);
    }
    PublishValues();
    return true;
}

void GOVChangeRemapAllPantoneLibraryColors::ConfigurationCreated() {
    using namespace remapallpantonecolors;
    MakeConfigurations(kRemappedMessage, kNoRemappingMessage, kNameExistsMessage);
}

void GOVChangeRemapAllPantoneLibraryColors::PrepareRun() {
    GCColorLibraries libraries;
    libraries.EnsureLoaded();
    const int32_t model = mDefinition.GetKind();
    // The two flags follow from the model: kAsLab gives false and true, kAsCMYK gives true and
    // false, and any other model gives true for both.
    libraries.GetLibraryColors(mDefinition.GetLibraryName(), model != GCLibraryColorName::kAsLab,
                               model != GCLibraryColorName::kAsCMYK, mColors);
    // The cache holds indexes into mColors, so it has to be emptied whenever that table is
    // refilled; an old index could name a different colour or lie past the end.
    mKeyCache.clear();
}

void GOVChangeRemapAllPantoneLibraryColors::FinishRun() {
    mKeyCache.clear();
    mColors.RemoveAll();
    GOVChangeRemapLibraryColorsBase::FinishRun();
}

// kNotHandled tells the base to leave the colorant alone without a record. kHandled with a null
// color means a PANTONE name that has no counterpart in the library, which the base reports as not
// replaced. A color that is returned points into mColors and is good only until that table
// changes.
GOVChangeRemapLibraryColorsBase::Lookup
GOVChangeRemapAllPantoneLibraryColors::FindColor(const GBuffer& name, GOColorSpaceResource*,
                                                 const GCColorLibInfo*& color) {
    color = nullptr;
    if (name.Find(remapallpantonecolors::kPantone) < 0)
        return kNotHandled;
    const GBuffer key = NameKey(name);
    auto cached = mKeyCache.find(key);
    if (cached == mKeyCache.end()) {
        // The first colour with the key wins: if the table holds both "PANTONE 185 C" and "PANTONE
        // 185 U", the earlier one serves every suffix. A miss is cached as -1, so the table is not
        // scanned again for that key.
        int32_t found = -1;
        for (int32_t i = 0; i < mColors.GetCount() && found < 0; ++i)
            if (NameKey(Utf8(mColors[i].GetName())) == key)
                found = i;
        cached = mKeyCache.emplace(key, found).first;
    }
    if (cached->second >= 0)
        color = &mColors[cached->second];
    return kHandled;
}

void GOVChangeRemapAllPantoneLibraryColors::LogRecordValues(GrRecordConfiguration* configuration,
                                                            const SpotRenameRecord& record) {
    LogName(configuration, "OldColorantName", record.oldName);
    // A record without a replacement has an empty new name, so that value is left out.
    if (record.kind != SpotRenameRecord::kNoReplacement)
        LogName(configuration, "NewColorantName", record.newName);
    LogLibrary(configuration, "LibraryName",
               DisplayName(mDefinition.GetLibraryName(), mDefinition.GetKind()));
}

void CreateChangeRemapAllPantoneLibraryColors(GOVisitorRegistration&) {
    Register(new GOVChangeRemapAllPantoneLibraryColors());
}
