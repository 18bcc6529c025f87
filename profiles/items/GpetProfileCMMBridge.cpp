/*
 * Links a profile editor's colour-management item with the data object its settings pane works on.
 * Register creates one bridge per tool and loads the item's settings into it; GetData hands out
 * the data for editing, and StoreToItem writes it back. Bridges sit in one static registry and are
 * found by the tool's address, so a tool must be registered before the other calls have an effect,
 * and unregistered before it is destroyed. Further queries tell whether colour management is on or
 * needed, and EnableColorManagement switches it on from the legacy defaults.
 */
#include "profiles/items/GpetProfileCMMBridge.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "profiles/items/GpetCMMDataProfile.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/LegacyDefaultColorManagement.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using CategoryData = GpetCMMCategoryDataProfile;
using ProfileHandle = GpetProfileItem::ProfileHandle;

// The pane data holds states as 1 and 2, not as booleans, so each load and store has to translate.
constexpr int32_t kModeOn = 1;
constexpr int32_t kModeOff = 2;
constexpr int32_t kOverrideOff = 2;
// An image setting's key is the matching text setting's key plus this offset, which lets one
// function serve both parts.
constexpr int32_t kImages = GpetColorManagement::kImagesOffset;
constexpr int32_t kTextModeKey = GpetColorManagement::kEnableKey;
constexpr int32_t kImageModeKey = kTextModeKey + kImages;
constexpr int32_t kLinkedKey = GpetColorManagement::kSameAsSourceKey;
constexpr int32_t kIntentKey = GpetColorManagement::kRenderingIntentKey;
constexpr int32_t kEngineKey = GpetColorManagement::kEngineKey;
constexpr int32_t kSourceOverrideKey = GpetColorManagement::kOverrideSourceKey;
constexpr int32_t kTargetOverrideKey = GpetColorManagement::kOverrideTargetKey;
constexpr int32_t kFirstProfileKey = GpetColorManagement::kFirstProfileKey;
constexpr int32_t kSlotCount = CategoryData::kSlotCount;

// Selects how a condition's setting is read; everything except kBoolean is read as a long.
enum ValueKind : int32_t { kBoolean = 0, kLong = 1, kLongToo = 2 };

// One condition of a rule set: the category is on and its first item of the type holds the
// expected value.
struct GpetProfileCMMBridgeCondition {
    int32_t mCategory;
    int32_t mType;
    int32_t mSetting;
    int32_t mExpected;
    int32_t mKind;
};

// Checks that convert the text or the image colours to a profile need colour management.
constexpr GpetProfileCMMBridgeCondition kTextRules[] = {
    {103, 73, 11087, 1, kLong},
    {103, 73, 11089, 1, kBoolean},
};
constexpr GpetProfileCMMBridgeCondition kImageRules[] = {
    {103, 74, 11088, 1, kLong},
    {103, 74, 11090, 1, kBoolean},
};

// The state kept for one tool. The tool is not owned and serves as the lookup key; a leftover
// entry would match a new tool created at the same address. The rule lists are alternatives: one
// set that holds entirely is enough.
struct Bridge {
    explicit Bridge(GpetProfileEditorTool& tool) : mTool(&tool), mData(true) {}

    GpetProfileEditorTool* mTool;
    GpetCMMDataProfile mData;
    std::vector<std::vector<GpetProfileCMMBridgeCondition>> mTextRules;
    std::vector<std::vector<GpetProfileCMMBridgeCondition>> mImageRules;
};

// Created on first use. The bridges are held by pointer, so they stay in place when the vector
// grows or shrinks, and a data pointer from GetData survives other tools coming and going.
std::vector<std::unique_ptr<Bridge>>& Registry() {
    static std::vector<std::unique_ptr<Bridge>> bridges;
    return bridges;
}

Bridge* Find(const GpetProfileEditorTool& tool) {
    for (const std::unique_ptr<Bridge>& bridge : Registry())
        if (bridge->mTool == &tool)
            return bridge.get();
    return nullptr;
}

// The item's intent list (1 perceptual, 2 saturation, 3 relative, 4 absolute) and the pane's.
int32_t IntentIn(int32_t stored) {
    // Item value 1 becomes 3, 2 becomes 4, 3 becomes 2 and 4 becomes 1. IntentOut is the exact
    // inverse, so the two switches have to be changed together. Any other number becomes 0 in both
    // directions.
    switch (stored) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

int32_t IntentOut(int32_t intent) {
    switch (intent) {
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return 0;
    }
}

// Keeps 2 and 3 and turns everything else into 1, for example 0 or 7. It is applied on loading and
// again on storing, so an unknown engine number does not reach the item.
int32_t KnownEngine(int32_t engine) {
    return engine == 2 || engine == 3 ? engine : 1;
}

// Returns false when the setting is missing or holds another type, and then leaves out untouched.
// Callers can keep their current value in that case.
bool GpetProfileCMMBridgeReadBool(const GpetProfileItem& item, int32_t key, bool& out) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const bool* value = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
    if (value)
        out = *value;
    return value != nullptr;
}

bool GpetProfileCMMBridgeReadLong(const GpetProfileItem& item, int32_t key, int32_t& out) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    if (value)
        out = *value;
    return value != nullptr;
}

void WriteBool(GpetProfileItem& item, int32_t key, bool value) {
    item.SetSetting(key, MakeSettingValue<bool>(value));
}

void WriteLong(GpetProfileItem& item, int32_t key, int32_t value) {
    item.SetSetting(key, MakeSettingValue<int32_t>(value));
}

// The single colour-management item, or null when the category holds none or several.
GpetProfileItem* ColorManagementItem(GpetProfileEditorTool& tool) {
    // With several items there is no telling which one the pane stands for, so loading and storing
    // then do nothing.
    GpetItemList* items = tool.FindItems(GpetColorManagement::kCategory);
    return items && items->size() == 1 ? items->front().get() : nullptr;
}

bool Holds(GpetProfileEditorTool& tool, const GpetProfileCMMBridgeCondition& condition) {
    if (!tool.IsCategoryOn(condition.mCategory))
        return false;
    const GpetItemList* items = tool.FindItems(condition.mCategory);
    if (!items)
        return false;
    // Only the first item of the type is examined; a later one with the expected value does not
    // count.
    const auto found = std::find_if(items->begin(), items->end(), [&](const auto& item) {
        return item->GetID() == condition.mType;
    });
    if (found == items->end())
        return false;
    // A value stored with another type reads as 0.
    int32_t value = 0;
    // A missing setting also leaves the value at 0, so a condition that expects 0 would hold
    // without any stored value. The rules above all expect 1.
    if (condition.mKind == kBoolean) {
        bool flag = false;
        if (GpetProfileCMMBridgeReadBool(**found, condition.mSetting, flag))
            value = flag ? 1 : 0;
    } else {
        GpetProfileCMMBridgeReadLong(**found, condition.mSetting, value);
    }
    return value == condition.mExpected;
}

// Sets are joined by "or", the conditions within a set by "and". An empty list gives false, but an
// empty set counts as holding.
bool AnyRuleSetHolds(GpetProfileEditorTool& tool,
                     const std::vector<std::vector<GpetProfileCMMBridgeCondition>>& ruleSets) {
    for (const std::vector<GpetProfileCMMBridgeCondition>& ruleSet : ruleSets) {
        const bool all = std::all_of(ruleSet.begin(), ruleSet.end(),
                                     [&](const GpetProfileCMMBridgeCondition& c) { return Holds(tool, c); });
        if (all)
            return true;
    }
    return false;
}

void LoadSlot(const GpetProfileItem& item, CategoryData& data, int32_t firstKey, int32_t slot) {
    ProfileHandle profile;
    item.GetICCProfile(profile, firstKey + slot);
    // A null profile has to reset the slot explicitly, otherwise the data would keep its earlier
    // choice.
    if (profile.IsNull())
        data.SelectChoice(-1, slot);
    else
        data.SetProfile(profile, slot);
}

// The source slots and the source override, then, unless the targets follow, the target slots
// and the target override.
void LoadProfiles(const GpetProfileItem& item, CategoryData& data, int32_t offset) {
    const int32_t firstKey = kFirstProfileKey + offset;
    // Even slots are sources and odd slots are targets, so both loops step by two.
    for (int32_t slot = 0; slot < kSlotCount; slot += 2)
        LoadSlot(item, data, firstKey, slot);
    bool override = false;
    if (GpetProfileCMMBridgeReadBool(item, kSourceOverrideKey + offset, override))
        data.SetSourceOverride(override ? 1 : kOverrideOff);
    // The linked flag must already be loaded here, which is why LoadFromItem sets it before
    // calling this function.
    if (data.IsLinked())
        return;
    for (int32_t slot = 1; slot < kSlotCount; slot += 2)
        LoadSlot(item, data, firstKey, slot);
    if (GpetProfileCMMBridgeReadBool(item, kTargetOverrideKey + offset, override))
        data.SetTargetOverride(override ? 1 : kOverrideOff);
}

// Copies the item into the pane data one setting at a time. A setting that is missing or of
// another type leaves the data's value alone, and without a single colour-management item nothing
// is loaded.
void LoadFromItem(Bridge& bridge) {
    const GpetProfileItem* item = ColorManagementItem(*bridge.mTool);
    if (!item)
        return;
    GpetCMMDataProfile& data = bridge.mData;
    CategoryData& text = *data.GetGeneralData();
    CategoryData& images = *data.GetImagesData();
    bool flag = false;
    int32_t value = 0;
    if (GpetProfileCMMBridgeReadBool(*item, kTextModeKey, flag))
        text.SetEnabledState(flag ? kModeOn : kModeOff);
    if (GpetProfileCMMBridgeReadBool(*item, kImageModeKey, flag))
        images.SetEnabledState(flag ? kModeOn : kModeOff);
    if (GpetProfileCMMBridgeReadBool(*item, GpetColorManagement::kAllObjectsSameKey, flag))
        data.SetAllObjectsSame(flag);
    if (GpetProfileCMMBridgeReadBool(*item, kLinkedKey, flag))
        text.SetLinked(flag);
    if (GpetProfileCMMBridgeReadBool(*item, kLinkedKey + kImages, flag))
        images.SetLinked(flag);
    if (GpetProfileCMMBridgeReadLong(*item, kEngineKey, value))
        data.SetEngineType(KnownEngine(value));
    if (GpetProfileCMMBridgeReadLong(*item, kIntentKey, value))
        text.SetRenderingIntent(IntentIn(value));
    if (GpetProfileCMMBridgeReadLong(*item, kIntentKey + kImages, value))
        images.SetRenderingIntent(IntentIn(value));
    if (GpetProfileCMMBridgeReadBool(*item, GpetColorManagement::kBlackPointKey, flag))
        data.SetBlackPointCompensation(flag);
    LoadProfiles(*item, text, 0);
    // When all objects share the text settings, the image profiles are not loaded. Store clears
    // them in the same case.
    if (!data.IsAllObjectsSame())
        LoadProfiles(*item, images, kImages);
}

// A slot without a profile is stored with an empty name, so no old name stays behind.
void StoreSlot(GpetProfileItem& item, const CategoryData& data, int32_t firstKey, int32_t slot) {
    GOCMMProfileChoice choice;
    data.GetChoice(slot, choice);
    item.SetICCProfileSetting(firstKey + slot, choice.GetProfile(),
                              choice.GetProfile().IsNull() ? GString() : choice.GetName());
}

void ClearSlot(GpetProfileItem& item, int32_t firstKey, int32_t slot) {
    item.SetICCProfileSetting(firstKey + slot, ProfileHandle(), GString());
}

// Writes every slot and both overrides in each case, so nothing from an earlier store survives in
// the item. When the part is off, all is cleared in the item only; the pane data is const here and
// keeps its profiles, so switching the part on again and storing brings them back.
void StoreProfiles(GpetProfileItem& item, const CategoryData& data, int32_t offset, bool off) {
    const int32_t firstKey = kFirstProfileKey + offset;
    if (off) {
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            ClearSlot(item, firstKey, slot);
        WriteBool(item, kSourceOverrideKey + offset, false);
        WriteBool(item, kTargetOverrideKey + offset, false);
        return;
    }
    for (int32_t slot = 0; slot < kSlotCount; slot += 2)
        StoreSlot(item, data, firstKey, slot);
    // Anything but 2 is stored as true. Loading turns true into 1 and false into 2.
    WriteBool(item, kSourceOverrideKey + offset, data.GetSourceOverride() != kOverrideOff);
    // Linked targets follow their sources, so they are stored empty, matching LoadProfiles, which
    // skips them.
    if (data.IsLinked()) {
        for (int32_t slot = 1; slot < kSlotCount; slot += 2)
            ClearSlot(item, firstKey, slot);
        WriteBool(item, kTargetOverrideKey + offset, false);
        return;
    }
    for (int32_t slot = 1; slot < kSlotCount; slot += 2)
        StoreSlot(item, data, firstKey, slot);
    WriteBool(item, kTargetOverrideKey + offset, data.GetTargetOverride() != kOverrideOff);
}

// The reverse of LoadFromItem. It works on the tool's current item, looked up anew each time, and
// does nothing unless there is exactly one.
void Store(Bridge& bridge) {
    GpetProfileItem* item = ColorManagementItem(*bridge.mTool);
    if (!item)
        return;
    GpetCMMDataProfile& data = bridge.mData;
    const CategoryData& text = *data.GetGeneralData();
    const CategoryData& images = *data.GetImagesData();
    const int32_t engine = KnownEngine(data.GetEngineType());
    WriteBool(*item, GpetColorManagement::kAllObjectsSameKey, data.IsAllObjectsSame());
    // Any state other than off is stored as on.
    WriteBool(*item, kTextModeKey, text.GetEnabledState() != kModeOff);
    WriteBool(*item, kImageModeKey, images.GetEnabledState() != kModeOff);
    WriteBool(*item, kLinkedKey, text.IsLinked());
    WriteBool(*item, kLinkedKey + kImages, images.IsLinked());
    WriteLong(*item, kIntentKey, IntentOut(text.GetRenderingIntent()));
    WriteLong(*item, kIntentKey + kImages, IntentOut(images.GetRenderingIntent()));
    // The images' engine setting is kept equal to the one in use.
    WriteLong(*item, kEngineKey, engine);
    WriteLong(*item, kEngineKey + kImages, engine);
    WriteBool(*item, GpetColorManagement::kBlackPointKey, data.GetBlackPointCompensation());
    StoreProfiles(*item, text, 0, text.GetEnabledState() == kModeOff);
    // Shared settings clear only the images' profiles and overrides. Their mode, link flag and
    // intent have already been written above.
    StoreProfiles(*item, images, kImages,
                  data.IsAllObjectsSame() || images.GetEnabledState() == kModeOff);
}

bool IsUsable(const ProfileHandle& profile) {
    return !profile.IsNull() && profile->HasColorKind();
}

} // namespace

// A second call for the same tool changes nothing, so edits in the pane data are not overwritten.
// The item is read only here: later changes made to it directly reach the data after Unregister
// and a new Register.
void GpetProfileCMMBridge::Register(GpetProfileEditorTool& tool) {
    if (Find(tool))
        return;
    auto bridge = std::make_unique<Bridge>(tool);
    // Each condition becomes a rule set of its own, so any one of them suffices. Putting both into
    // one set would require them to hold together.
    for (const GpetProfileCMMBridgeCondition& condition : kTextRules)
        bridge->mTextRules.push_back({condition});
    for (const GpetProfileCMMBridgeCondition& condition : kImageRules)
        bridge->mImageRules.push_back({condition});
    // Loading comes before the bridge joins the registry, so an exception on the way leaves no
    // half-filled entry behind.
    LoadFromItem(*bridge);
    Registry().push_back(std::move(bridge));
}

// Drops the bridge with its data and stores nothing. Call StoreToItem first to keep edits, and do
// not use a pointer from GetData afterwards. An unregistered tool is simply not found.
void GpetProfileCMMBridge::Unregister(GpetProfileEditorTool& tool) {
    std::vector<std::unique_ptr<Bridge>>& bridges = Registry();
    bridges.erase(std::remove_if(bridges.begin(), bridges.end(),
                                 [&](const auto& bridge) { return bridge->mTool == &tool; }),
                  bridges.end());
}

// Null for a tool that is not registered. The data still belongs to the bridge, and edits reach
// the item only through StoreToItem.
GpetCMMDataProfile* GpetProfileCMMBridge::GetData(GpetProfileEditorTool& tool) {
    Bridge* bridge = Find(tool);
    return bridge ? &bridge->mData : nullptr;
}

void GpetProfileCMMBridge::StoreToItem(GpetProfileEditorTool& tool) {
    if (Bridge* bridge = Find(tool))
        Store(*bridge);
}

bool GpetProfileCMMBridge::IsColorManagementOn(GpetProfileEditorTool& tool, bool text) {
    Bridge* bridge = Find(tool);
    if (!bridge)
        return false;
    GpetCMMDataProfile& data = bridge->mData;
    // When all objects share one setting, a question about images is answered from the text data.
    const CategoryData& relevant =
        text || data.IsAllObjectsSame() ? *data.GetGeneralData() : *data.GetImagesData();
    return relevant.GetEnabledState() == kModeOn;
}

bool GpetProfileCMMBridge::IsColorManagementNeeded(GpetProfileEditorTool& tool, bool text) {
    Bridge* bridge = Find(tool);
    if (!bridge)
        return false;
    GpetCMMDataProfile& data = bridge->mData;
    // Looks at the part's own state even when all objects share settings, unlike
    // IsColorManagementOn. If that state is not on, the profile's conversion checks decide.
    const CategoryData& category = text ? *data.GetGeneralData() : *data.GetImagesData();
    if (category.GetEnabledState() == kModeOn)
        return true;
    return AnyRuleSetHolds(tool, text ? bridge->mTextRules : bridge->mImageRules);
}

// Switches on one part with the legacy default profiles and stores the result. It returns false
// for an unregistered tool, an unusable default profile or a GException. True means the pane data
// was set; Store may still have found no single item to write to.
bool GpetProfileCMMBridge::EnableColorManagement(GpetProfileEditorTool& tool, bool text) {
    Bridge* bridge = Find(tool);
    if (!bridge)
        return false;
    try {
        LegacyDefaultColorManagement& defaults = LegacyDefaultColorManagement::Get();
        const bool defaultsShared = defaults.UsesFirstSet();
        // Set 1 is used only for images when the defaults keep two sets; all other requests take
        // set 0.
        const LegacyColorManagementSet& part = defaults.GetSet(text || defaultsShared ? 0 : 1);
        // Every slot is tested before the data is touched, so one null or unsuitable default
        // profile leaves the current settings as they were.
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            if (!IsUsable(part.GetProfile(slot)))
                return false;

        GpetCMMDataProfile& data = bridge->mData;
        // An image request goes to the text data only when both sides are shared, because the
        // shared images follow the text. If the defaults are shared but the data is not, the
        // images receive set 0 themselves.
        const bool toText = text || (defaultsShared && data.IsAllObjectsSame());
        // Separate defaults fit one part only, so sharing has to end first. The images are
        // switched off so that a text request does not leave them on; an image request turns them
        // on again just below.
        if (!defaultsShared && data.IsAllObjectsSame()) {
            data.SetAllObjectsSame(false);
            data.GetImagesData()->SetEnabledState(kModeOff);
        }
        CategoryData& target = toText ? *data.GetGeneralData() : *data.GetImagesData();
        target.SetEnabledState(kModeOn);
        target.SetLinked(part.ArePairsAlike());
        // The default intent is copied without IntentIn, so it is taken to use the pane's
        // numbering. Store converts it for the item.
        target.SetRenderingIntent(part.GetValue(0));
        target.SetSourceOverride(part.GetValue(1));
        target.SetTargetOverride(part.GetValue(2));
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            target.SetProfile(part.GetProfile(slot), slot);
        Store(*bridge);
        return true;
    } catch (const GException&) {
        return false;
    }
}
