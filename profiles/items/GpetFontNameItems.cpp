/*
 * Turns the settings of two profile items into visitors that look at fonts by name or by vendor.
 * The settings live in the item under numeric keys, and one small table per item drives defaults,
 * writing and reading, so a new setting belongs in that table as well as in the key enum. Check
 * creation, comparison and the summary then read the same keys. Only the item for a named font can
 * add a fix, and it does so only while its fix setting is on.
 */
#include "profiles/items/GpetFontNameItems.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/fontsimages/GOVCheckByFontName.h"
#include "visitors/fontsimages/GOVCheckFontVendor.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectType.h"

namespace {

enum : int32_t {
    kTextFontWithName = 200910,
    kTextReplaceWith = 200970,
    kTextUsedFont = 200815,
    kTextIs = 200816,
    kTextIsNot = 200817,
    kTextFromVendor = 200840,
};

// Each row gives key, value type and default. The fix is off by default, so a new item only
// checks.
const GpetSettingSpec kFontNameSettings[] = {
    {GpetFontName::kFontNameKey, GpetSettingSpec::kText, 0},
    {GpetFontName::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetFontName::kReplacementKey, GpetSettingSpec::kText, 0},
};

// The default mode 0 makes a new item report the fonts that are of the vendor.
const GpetSettingSpec kVendorSettings[] = {
    {GpetFontFromVendor::kModeKey, GpetSettingSpec::kLong, 0},
    {GpetFontFromVendor::kVendorKey, GpetSettingSpec::kText, 0},
};

} // namespace

// Font name.

GpetFontName::GpetFontName() : GpetProfileItem(kTypeID, 204692, 203508, true, false) {}

// The name is matched as it is, not as a pattern.
void GpetFontName::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckByFontName(ReadTextSetting(*this, kFontNameKey), false), out);
}

// The texts, drawn and clipping, in the named font change to the replacement font. The fonts
// are named by the bytes of the system's 8-bit code page (Windows Latin 1 while no code page is
// installed), as they come out of the conversion.
void GpetFontName::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Both names must go through the same encoding, because the remap table holds plain bytes and
    // carries no encoding along with them.
    GEncoding* ansi = GetSystemAnsiEncoding();
    if (!ansi)
        ansi = GWinAnsiEncodingGet();
    GBuffer font;
    GBuffer replacement;
    ReadTextSetting(*this, kFontNameKey).EncodeInto(font, ansi);
    ReadTextSetting(*this, kReplacementKey).EncodeInto(replacement, ansi);
    GOVFontRemapTable table;
    table.Set(font, replacement);
    // The selector goes in ahead of the font change, which is meant for text objects only;
    // swapping the two calls would put the change before its selection.
    out.Add(new GOVSelectType(GOObjectKindSet(GOTextBase::kKind)));
    AddFixVisitor(new GOVChangeSubstituteFont(table), report, out);
}

// Looks through eight numbered legacy entries, as one legacy profile can hold several named fonts
// while this item holds one. The first entry that imports ends the call with 2, which skips the
// clean-up at the end; 0 comes back only when none of the eight imports.
int32_t GpetFontName::ImportLegacy(GmProfile& legacy) {
    constexpr int32_t kEntries = 8;
    for (int32_t k = 0; k < kEntries; ++k) {
        const GpetLegacySetting settings[] = {
            {kFontNameKey, GpetSettingSpec::kText, 19001 + 2 * k},
            {kFixKey, GpetSettingSpec::kBool, 19200 + 2 * k},
            {kReplacementKey, GpetSettingSpec::kText, 19201 + 2 * k},
        };
        // The numbers step by two per entry: for k = 3 the entry is 19006, its font name 19007,
        // its fix switch 19206 and its replacement 19207.
        const GpetLegacyInstance entry = {19000 + 2 * k, settings, 3};
        if (ImportFirstLegacyInstance(*this, legacy, 1016, &entry, 1) == 0)
            return 2;
    }
    // Eight entries of two keys fill 19000 to 19015, and adding 200 reaches the matching fix keys
    // 19200 to 19215. Running this after a successful import would drop entries not yet imported.
    for (int32_t key = 19000; key <= 19015; ++key) {
        legacy.RemoveSetting(key);
        legacy.RemoveSetting(key + 200);
    }
    return 0;
}

void GpetFontName::SetDefaults() {
    SetDefaultSettings(*this, kFontNameSettings);
}

// Only the checked name counts: two items for the same font are equivalent even if one has its fix
// on or names another replacement.
bool GpetFontName::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    return ReadTextSetting(*this, kFontNameKey) == ReadTextSetting(other, kFontNameKey);
}

void GpetFontName::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kFontNameSettings);
}

void GpetFontName::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kFontNameSettings);
}

void GpetFontName::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextFontWithName));
    summary.mCheckPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kFontNameKey)));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextReplaceWith));
    summary.mFixPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kReplacementKey)));
}

// Font vendor.

GpetFontFromVendor::GpetFontFromVendor() : GpetProfileItem(kTypeID, 204687, 203505, false, true) {}

// Any mode other than 0 reports the fonts not of the vendor.
void GpetFontFromVendor::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckFontVendor(ReadTextSetting(*this, kVendorKey),
                                           ReadLongSetting(*this, kModeKey) != 0),
                    out);
}

// These are legacy numbers, not the keys of the current items: 18006 is the mode here, but also
// the value of GpetFontType1::kIgnoreCompositeKey.
int32_t GpetFontFromVendor::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kModeKey, GpetSettingSpec::kLong, 18006},
        {kVendorKey, GpetSettingSpec::kText, 18007},
    };
    static const int32_t removed[] = {18005, 18006, 18007};
    return ImportTableLegacy(*this, legacy, 1015, 18005, settings, removed);
}

void GpetFontFromVendor::SetDefaults() {
    SetDefaultSettings(*this, kVendorSettings);
}

// The relation runs one way. "Not of A" covers "of B", but not "of A", and two items with mode 0
// never cover each other.
bool GpetFontFromVendor::Covers(const GpetProfileItem& other, const GmProfile&,
                                const GmProfile&) const {
    // Every font not of this vendor includes every font of a different vendor.
    return ReadLongSetting(other, kModeKey) == 0 && ReadLongSetting(*this, kModeKey) != 0 &&
           !(ReadTextSetting(*this, kVendorKey) == ReadTextSetting(other, kVendorKey));
}

bool GpetFontFromVendor::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    return ReadLongSetting(*this, kModeKey) == ReadLongSetting(other, kModeKey) &&
           ReadTextSetting(*this, kVendorKey) == ReadTextSetting(other, kVendorKey);
}

void GpetFontFromVendor::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kVendorSettings);
}

void GpetFontFromVendor::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kVendorSettings);
}

void GpetFontFromVendor::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextUsedFont));
    // Only modes 0 and 1 have a wording; with any other mode the summary goes straight from the
    // first piece to the vendor piece.
    const int32_t mode = ReadLongSetting(*this, kModeKey);
    if (mode == 0)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIs));
    else if (mode == 1)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIsNot));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextFromVendor));
    summary.mCheckPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kVendorKey)));
}
