/*
 * Holds a profile's colour-management settings under numeric ids and turns them into visitor
 * settings, a summary, a tagged record and comparisons between items. Each setting of a role is
 * reached by a base id plus an offset, 0 for other objects and 100 for images, so the same helpers
 * serve both roles. For a fix, GetVisitorSettings gathers the settings and the installed maker
 * builds the visitor from them. The maker is shared by all items and must be installed before an
 * item with a chosen profile in an enabled role creates its fix visitors.
 */
#include "profiles/items/GpetColorManagement.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr int32_t kGpetColorManagementNameID = 205002;
// Gray, RGB, CMYK, Lab, in this order. The order is built into the setting ids, the role's handle
// arrays and the text ids, so it can't be changed in one place alone.
constexpr int32_t kKindCount = 4;

// Some of these ids are reached by adding to a base: kTextGray plus 0 to 3 for the colour kinds,
// kTextObjectDefined plus 0 to 3 for the intents. Those runs must stay unbroken.
enum : int32_t {
    kTextEnable = 11010060,
    kTextSource = 11010064,
    kTextTarget = 11010065,
    kTextGray = 11010066,
    kTextOtherProfile = 11010075,
    kTextSameForAll = 11010076,
    kTextOtherForImages = 11010077,
    kTextAllObjects = 11010080,
    kTextImages = 11010081,
    kTextOtherObjects = 11010082,
    kTextIntent = 11010090,
    kTextObjectDefined = 11010092,
    kTextPerceptual = 11010096,
    kTextEngine = 11010120,
    kTextOutputIntentOverrides = 11010130,
    kTextBlackPoint = 11010132,
    kTextSystemCMM = 11010111,
    kTextAdobeCMM = 11010112,
    kTextLittleCMS = 11010113,
};

// These numbers are stored in settings and records, so renumbering them would change the meaning
// of existing profiles.
enum : int32_t { kEngineSystem = 1, kEngineAdobe = 2, kEngineLittleCMS = 3 };

// A static inside the function is built on first use, so a maker can be installed even while other
// static objects are still being initialised.
std::unique_ptr<GpetColorManagementVisitorMaker>& MakerSlot() {
    static std::unique_ptr<GpetColorManagementVisitorMaker> maker;
    return maker;
}

// The ids of one role: other objects at offset 0, images at kImagesOffset.
int32_t Key(int32_t key, int32_t offset) {
    return key + offset;
}

// Source and target ids alternate, hence the factor 2. For the images' CMYK source, kind 2 and
// offset 100 give 9300 + 4 + 100 = 9404, and its target is 9405.
int32_t SourceKey(int32_t kind, int32_t offset) {
    return GpetColorManagement::kFirstProfileKey + 2 * kind + offset;
}

int32_t TargetKey(int32_t kind, int32_t offset) {
    return SourceKey(kind, offset) + 1;
}

// On is 1 and off is 2, because 0 is the role's initial value and means that no choice was handed
// over.
constexpr int32_t OverrideChoice(bool on) {
    return on ? 1 : 2;
}

// Hands over the role's settings; true when some profile went with them.
bool FillRole(const GpetColorManagement& item, int32_t offset, GpetColorManagementRole& role) {
    // A role that is off carries nothing but its mode; the other fields keep their initial values.
    if (!ReadBoolSetting(item, Key(GpetColorManagement::kEnableKey, offset))) {
        role.mMode = GpetColorManagementRole::kModeOff;
        return false;
    }
    bool handed = false;
    role.mMode = GpetColorManagementRole::kModeOn;
    role.mRenderingIntent = GpetColorManagement::MapRenderingIntent(
        ReadLongSetting(item, Key(GpetColorManagement::kRenderingIntentKey, offset)));
    role.mOverrideSource =
        OverrideChoice(ReadBoolSetting(item, Key(GpetColorManagement::kOverrideSourceKey, offset)));
    // The |= calls the getter for each kind, even after one has succeeded. A short-circuiting ||
    // would leave the handles after the first hit empty.
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        handed |= item.GetICCProfileObject(SourceKey(kind, offset), role.mSource[kind]);
    role.mSameAsSource = ReadBoolSetting(item, Key(GpetColorManagement::kSameAsSourceKey, offset));
    // With same-as-source the targets stay empty and mOverrideTarget stays 0, so the reader of the
    // role has to look at mSameAsSource first.
    if (role.mSameAsSource)
        return handed;
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        handed |= item.GetICCProfileObject(TargetKey(kind, offset), role.mTarget[kind]);
    role.mOverrideTarget =
        OverrideChoice(ReadBoolSetting(item, Key(GpetColorManagement::kOverrideTargetKey, offset)));
    return handed;
}

// What decides whether two items manage colour alike, one role at a time.
struct EffectiveRole {
    // Setting ids, not profiles: the source of a kind is at 2 * kind and its target right after
    // it. They mean something only together with the item they were made for.
    int32_t mProfileKeys[8];
    bool mOverrideSource;
    bool mOverrideTarget;
    int32_t mIntent;
    int32_t mEngine;
};

// Resolves same-as-source, so that an item using the switch compares equal to one that names the
// same profiles as targets outright. For RGB of other objects the pair is 9302, 9302 with the
// switch and 9302, 9303 without it.
EffectiveRole Effective(const GpetColorManagement& item, int32_t offset, int32_t engineKey) {
    EffectiveRole role{};
    const bool same = ReadBoolSetting(item, Key(GpetColorManagement::kSameAsSourceKey, offset));
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        role.mProfileKeys[2 * kind] = SourceKey(kind, offset);
        role.mProfileKeys[2 * kind + 1] = same ? SourceKey(kind, offset) : TargetKey(kind, offset);
    }
    role.mOverrideSource =
        ReadBoolSetting(item, Key(GpetColorManagement::kOverrideSourceKey, offset));
    // The source's override choice stands in for the target's, just as the source profiles do; a
    // leftover target choice must not make two items differ.
    role.mOverrideTarget =
        same ? role.mOverrideSource
             : ReadBoolSetting(item, Key(GpetColorManagement::kOverrideTargetKey, offset));
    role.mIntent = ReadLongSetting(item, Key(GpetColorManagement::kRenderingIntentKey, offset));
    role.mEngine = ReadLongSetting(item, engineKey);
    return role;
}

// The images use the other objects' settings while all objects are alike.
EffectiveRole EffectiveImages(const GpetColorManagement& item) {
    // Everything is then read at offset 0, so whatever is still stored under the images' ids has
    // no say in the comparison.
    if (ReadBoolSetting(item, GpetColorManagement::kAllObjectsSameKey))
        return Effective(item, 0, GpetColorManagement::kEngineKey);
    return Effective(item, GpetColorManagement::kImagesOffset,
                     Key(GpetColorManagement::kEngineKey, GpetColorManagement::kImagesOffset));
}

bool SameRole(const GpetColorManagement& a, const EffectiveRole& ra, const GpetColorManagement& b,
              const EffectiveRole& rb) {
    // Profiles are compared by name, each looked up in its own item, since the ids in one slot can
    // differ: 9300 in one item may face 9301 in the other. New strings for each slot keep a name
    // from carrying over to the next one.
    for (int32_t i = 0; i < 8; ++i) {
        GString nameA;
        GString nameB;
        a.GetICCProfileName(ra.mProfileKeys[i], nameA);
        b.GetICCProfileName(rb.mProfileKeys[i], nameB);
        if (nameA != nameB)
            return false;
    }
    return ra.mOverrideSource == rb.mOverrideSource && ra.mOverrideTarget == rb.mOverrideTarget &&
           ra.mIntent == rb.mIntent && ra.mEngine == rb.mEngine;
}

// Adds a label and a name for each kind that has a profile; kinds without one are left out. With
// no profile at all, only the override line can appear.
void AppendProfileTable(const GpetColorManagement& item, int32_t offset, bool targets,
                        bool overrides, GpetMessageList& out) {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        GString name;
        item.GetICCProfileName(targets ? TargetKey(kind, offset) : SourceKey(kind, offset), name);
        if (name.IsEmpty())
            continue;
        // The label follows from the kind: CMYK is kind 2 and gives 11010066 + 2 = 11010068.
        out.Add(GLocalizedMessage(kTextGray + kind));
        out.Add(GLocalizedMessage(name));
    }
    if (overrides)
        out.Add(GLocalizedMessage(kTextOutputIntentOverrides));
}

// A role that is off adds nothing, so in the summary its heading stands alone.
void AppendRoleBlock(const GpetColorManagement& item, int32_t offset, GpetMessageList& out) {
    if (!ReadBoolSetting(item, Key(GpetColorManagement::kEnableKey, offset)))
        return;
    out.Add(GLocalizedMessage(kTextEnable));
    out.Add(GLocalizedMessage(kTextSource));
    AppendProfileTable(item, offset, false,
                       ReadBoolSetting(item, Key(GpetColorManagement::kOverrideSourceKey, offset)),
                       out);
    if (!ReadBoolSetting(item, Key(GpetColorManagement::kSameAsSourceKey, offset))) {
        out.Add(GLocalizedMessage(kTextTarget));
        out.Add(GLocalizedMessage(kTextOtherProfile));
        AppendProfileTable(
            item, offset, true,
            ReadBoolSetting(item, Key(GpetColorManagement::kOverrideTargetKey, offset)), out);
    }
    out.Add(GLocalizedMessage(kTextIntent));
    out.Add(GpetColorManagement::RenderingIntentMessage(
        ReadLongSetting(item, Key(GpetColorManagement::kRenderingIntentKey, offset))));
}

} // namespace

GpetColorManagementVisitorMaker::~GpetColorManagementVisitorMaker() = default;

GpetColorManagement::GpetColorManagement()
    : GpetProfileItem(kTypeID, kGpetColorManagementNameID, 0, true, true) {}

// After the swap the parameter holds the previous maker, and returning it passes ownership to the
// caller, who can install it again later. Passing null uninstalls the maker.
std::unique_ptr<GpetColorManagementVisitorMaker> GpetColorManagement::SetVisitorMaker(
    std::unique_ptr<GpetColorManagementVisitorMaker> maker) {
    std::swap(MakerSlot(), maker);
    return maker;
}

int32_t GpetColorManagement::MapRenderingIntent(int32_t intent) {
    // Indexed by the item's choice: saturation, choice 3, gives 2, and perceptual, choice 4, gives
    // 1.
    static constexpr int32_t kVisitorIntents[] = {0, 3, 4, 2, 1};
    // The stored number is not checked when it is read or imported, so the range has to be checked
    // before indexing; 5 or -1 gives 0.
    if (intent < 0 || intent >= int32_t(sizeof kVisitorIntents / sizeof kVisitorIntents[0]))
        return 0;
    return kVisitorIntents[intent];
}

GLocalizedMessage GpetColorManagement::RenderingIntentMessage(int32_t intent) {
    // These four texts follow one another: intent 2 gives 11010092 + 2 = 11010094.
    if (intent >= 0 && intent <= 3)
        return GLocalizedMessage(kTextObjectDefined + intent);
    return GLocalizedMessage(kTextPerceptual);
}

GLocalizedMessage GpetColorManagement::EngineTypeMessage(int32_t engine) {
    if (engine == kEngineSystem)
        return GLocalizedMessage(kTextSystemCMM);
    if (engine == kEngineLittleCMS)
        return GLocalizedMessage(kTextLittleCMS);
    return GLocalizedMessage(kTextAdobeCMM);
}

int32_t GpetColorManagement::GetClassCode() const {
    return 0;
}

int32_t GpetColorManagement::GetClassFlag() const {
    return 0;
}

void GpetColorManagement::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {}

// Fills the settings even when it returns false. The result tells only whether at least one
// profile handle was handed over by a role that is on and in use.
bool GpetColorManagement::GetVisitorSettings(GpetColorManagementVisitorSettings& out) const {
    const int32_t engine = ReadLongSetting(*this, kEngineKey);
    // Anything but 2 or 3 becomes the system engine, including the 0 that ReadSettings stores when
    // the record has no engine.
    out.mEngineType = engine == kEngineAdobe || engine == kEngineLittleCMS ? engine : kEngineSystem;
    out.mUseBlackPointCompensation = ReadBoolSetting(*this, kBlackPointKey);
    bool handed = FillRole(*this, 0, out.mOtherObjects);
    out.mAllObjectsSame = ReadBoolSetting(*this, kAllObjectsSameKey);
    // While all objects are alike the images' role stays at kModeUnset, and mAllObjectsSame tells
    // the visitor to expect that.
    if (!out.mAllObjectsSame)
        handed |= FillRole(*this, kImagesOffset, out.mImages);
    return handed;
}

void GpetColorManagement::CreateFixVisitors(const GmProfile&, bool, GOVisitorList& out) const {
    GpetColorManagementVisitorSettings settings;
    // This comes before the maker is looked up, so an item without a usable profile adds nothing
    // and does not throw even when no maker is installed.
    if (!GetVisitorSettings(settings))
        return;
    const GpetColorManagementVisitorMaker* maker = MakerSlot().get();
    // The call must not return, because the maker is dereferenced right after it.
    if (!maker)
        ThrowVisitorsNotAvailable();
    maker->CreateVisitor(settings, out);
}

// Reads everything first and removes the legacy settings only afterwards. The literal ids are the
// item's own, with the images' 100 higher: 9398 is kEnableKey + 100.
int32_t GpetColorManagement::ImportLegacy(GmProfile& legacy) {
    GString text;
    // The legacy value is text; any number other than 0 counts as true.
    const auto importBool = [&](int32_t key) {
        SetSetting(key, MakeSettingValue<bool>(legacy.GetSettingString(text, key).ToInt() != 0));
    };
    const auto importLong = [&](int32_t key) {
        SetSetting(key, MakeSettingValue<int32_t>(legacy.GetSettingString(text, key).ToInt()));
    };
    // Covers eight ids in a row, source and target for each of the four kinds: 9300 to 9307, or
    // 9400 to 9407 for images.
    const auto importProfiles = [&](int32_t first) {
        for (int32_t key = first; key < first + 8; ++key) {
            ProfileHandle profile;
            GString name;
            legacy.GetICCSetting(key, profile, name);
            SetICCProfileSetting(key, profile, name);
        }
    };
    for (const int32_t key : {9295, 9298, 9299})
        importBool(key);
    importProfiles(9300);
    importLong(9310);
    importLong(9311);
    for (const int32_t key : {9312, 9313, 9398, 9399})
        importBool(key);
    importProfiles(9400);
    importLong(9410);
    importLong(9411);
    // 9414 is the black-point switch of the whole item, although it lies among the images' ids. It
    // has no counterpart at 9314, so the images' offset must not be added to it.
    for (const int32_t key : {9412, 9413, 9414})
        importBool(key);
    for (const int32_t key :
         {9295, 9298, 9299, 9310, 9311, 9312, 9313, 9398, 9399, 9410, 9411, 9412, 9413, 9414})
        legacy.RemoveSetting(key);
    for (const int32_t first : {9300, 9400}) {
        // Along with each profile id goes the one 20 above it: 9320 to 9327 and 9420 to 9427.
        for (int32_t key = first; key < first + 8; ++key) {
            legacy.RemoveSetting(key);
            legacy.RemoveSetting(key + 20);
        }
    }
    return 1;
}

// A new item manages no colour: both roles are off, all objects are alike, and no profile is
// chosen.
void GpetColorManagement::SetDefaults() {
    SetSetting(kAllObjectsSameKey, MakeSettingValue<bool>(true));
    for (int32_t key :
         std::initializer_list<int32_t>{kSameAsSourceKey, kSameAsSourceKey + kImagesOffset,
                                        kEnableKey, kEnableKey + kImagesOffset})
        SetSetting(key, MakeSettingValue<bool>(false));
    SetSetting(kRenderingIntentKey, MakeSettingValue<int32_t>(0));
    SetSetting(kRenderingIntentKey + kImagesOffset, MakeSettingValue<int32_t>(0));
    SetSetting(kEngineKey, MakeSettingValue<int32_t>(kEngineSystem));
    SetSetting(kEngineKey + kImagesOffset, MakeSettingValue<int32_t>(kEngineSystem));
    for (int32_t key : std::initializer_list<int32_t>{
             kBlackPointKey, kOverrideSourceKey, kOverrideTargetKey,
             kOverrideSourceKey + kImagesOffset, kOverrideTargetKey + kImagesOffset})
        SetSetting(key, MakeSettingValue<bool>(false));
    // Stores an empty handle and an empty name under all sixteen profile ids, which replaces any
    // profile chosen before.
    for (int32_t offset : std::initializer_list<int32_t>{0, kImagesOffset}) {
        for (int32_t key = kFirstProfileKey; key < kFirstProfileKey + 2 * kKindCount; ++key)
            SetICCProfileSetting(key + offset, ProfileHandle(), GString());
    }
}

void GpetColorManagement::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t key : std::initializer_list<int32_t>{kAllObjectsSameKey, kSameAsSourceKey,
                                                      kSameAsSourceKey + kImagesOffset, kEnableKey,
                                                      kEnableKey + kImagesOffset})
        record.WriteBool(key, ReadBoolSetting(*this, key));
    for (int32_t key :
         std::initializer_list<int32_t>{kRenderingIntentKey, kRenderingIntentKey + kImagesOffset,
                                        kEngineKey, kEngineKey + kImagesOffset})
        record.WriteLong(key, ReadLongSetting(*this, key));
    for (int32_t key : std::initializer_list<int32_t>{
             kBlackPointKey, kOverrideSourceKey, kOverrideTargetKey,
             kOverrideSourceKey + kImagesOffset, kOverrideTargetKey + kImagesOffset})
        record.WriteBool(key, ReadBoolSetting(*this, key));
}

// Sets each setting whether or not the record has it, so no earlier value of the item outlives a
// read.
void GpetColorManagement::ReadSettings(const GOTaggedRecord& record) {
    const auto readBool = [&](int32_t key) {
        bool value = false;
        // A failed read gives false, whatever it may have left in the variable; readLong does the
        // same with 0.
        if (!record.ReadBool(key, value))
            value = false;
        SetSetting(key, MakeSettingValue<bool>(value));
    };
    const auto readLong = [&](int32_t key) {
        int32_t value = 0;
        if (!record.ReadLong(key, value))
            value = 0;
        SetSetting(key, MakeSettingValue<int32_t>(value));
    };
    const auto readProfiles = [&](int32_t offset) {
        for (int32_t key = kFirstProfileKey; key < kFirstProfileKey + 2 * kKindCount; ++key)
            ReadICCProfileSetting(record, key + offset);
    };
    for (int32_t key : std::initializer_list<int32_t>{kAllObjectsSameKey, kSameAsSourceKey,
                                                      kSameAsSourceKey + kImagesOffset})
        readBool(key);
    readProfiles(0);
    readBool(kEnableKey);
    readBool(kEnableKey + kImagesOffset);
    for (int32_t key :
         std::initializer_list<int32_t>{kRenderingIntentKey, kRenderingIntentKey + kImagesOffset,
                                        kEngineKey, kEngineKey + kImagesOffset})
        readLong(key);
    readBool(kBlackPointKey);
    readProfiles(kImagesOffset);
    for (int32_t key : std::initializer_list<int32_t>{kOverrideSourceKey, kOverrideTargetKey,
                                                      kOverrideSourceKey + kImagesOffset,
                                                      kOverrideTargetKey + kImagesOffset})
        readBool(key);
}

// The images' switch counts only when images have settings of their own: with 9295 on, 9298 off
// and 9398 on, the result is false. Profiles are not looked at, so an enabled role without one
// still counts as managing colour.
bool GpetColorManagement::ManagesColor() const {
    return ReadBoolSetting(*this, kEnableKey) ||
           (!ReadBoolSetting(*this, kAllObjectsSameKey) &&
            ReadBoolSetting(*this, kEnableKey + kImagesOffset));
}

int32_t GpetColorManagement::GetLongSetting(int32_t id) const {
    return ReadLongSetting(*this, id);
}

// Covering goes one way: this item must manage colour and the other must not. Two items that both
// manage colour never cover each other, whatever their settings.
bool GpetColorManagement::Covers(const GpetProfileItem& other, const GmProfile&,
                                 const GmProfile&) const {
    const auto* managed = dynamic_cast<const GpetColorManagement*>(&other);
    return managed && ManagesColor() && !managed->ManagesColor();
}

bool GpetColorManagement::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                         const GmProfile&) const {
    const auto* managed = dynamic_cast<const GpetColorManagement*>(&other);
    if (!managed)
        return false;
    const bool mine = ManagesColor();
    if (mine != managed->ManagesColor())
        return false;
    // When neither item manages colour, their remaining settings have no effect and are not
    // compared.
    if (!mine)
        return true;
    if (ReadBoolSetting(*this, kBlackPointKey) != ReadBoolSetting(*managed, kBlackPointKey))
        return false;
    // The images are compared by the settings in force. An item with all objects alike can
    // therefore equal one with separate image settings, provided those repeat the profiles,
    // overrides, intent and engine of the other objects.
    return SameRole(*this, Effective(*this, 0, kEngineKey), *managed,
                    Effective(*managed, 0, kEngineKey)) &&
           SameRole(*this, EffectiveImages(*this), *managed, EffectiveImages(*managed));
}

// The pieces are collected in a new summary that is assigned at the end, so nothing the caller's
// summary held before remains.
void GpetColorManagement::AppendSummary(GpetItemSummary& summary) const {
    GpetItemSummary fresh;
    GpetMessageList& out = fresh.mCheckPieces;
    if (ReadBoolSetting(*this, kAllObjectsSameKey)) {
        out.Add(GLocalizedMessage(kTextSameForAll));
        out.Add(GLocalizedMessage(kTextAllObjects));
        AppendRoleBlock(*this, 0, out);
    } else {
        out.Add(GLocalizedMessage(kTextOtherForImages));
        out.Add(GLocalizedMessage(kTextOtherObjects));
        AppendRoleBlock(*this, 0, out);
        out.Add(GLocalizedMessage(kTextImages));
        AppendRoleBlock(*this, kImagesOffset, out);
    }
    const int32_t engine = ReadLongSetting(*this, kEngineKey);
    out.Add(GLocalizedMessage(kTextEngine));
    out.Add(EngineTypeMessage(engine));
    // Black point compensation is mentioned only with the Adobe or Little CMS engine; with the
    // system engine the switch may be on, but the summary leaves it out.
    if (ReadBoolSetting(*this, kBlackPointKey) &&
        (engine == kEngineAdobe || engine == kEngineLittleCMS))
        out.Add(GLocalizedMessage(kTextBlackPoint));
    summary = fresh;
}
