/*
 * Keeps a restriction's name, id, list index and reuse flag in the keyed settings of the base
 * item, so the class has no data members of its own. The getters check that a setting exists and
 * has the expected type and fall back to a default otherwise. Reading and writing records goes
 * through the same accessors, so a missing setting is written out as its default. It adds no check
 * visitors and no summary text.
 */
#include "profiles/items/GpetRestriction.h"

#include "visitors/framework/GOTaggedRecord.h"

GpetRestriction::GpetRestriction() : GpetProfileItem(kTypeID, kNameTextID, 0, false, false) {}

GpetRestriction::~GpetRestriction() = default;

GString GpetRestriction::GetName() const {
    const ValueHandle* stored = GetSetting(kNameKey);
    const GString* name = stored ? GetValueAs<GString>(stored->Get()) : nullptr;
    return name ? *name : GString();
}

void GpetRestriction::SetName(const GString& name) {
    SetSetting(kNameKey, MakeSettingValue(name));
}

int32_t GpetRestriction::GetLong(int32_t key, int32_t fallback) const {
    const ValueHandle* stored = GetSetting(key);
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    return value ? *value : fallback;
}

int32_t GpetRestriction::GetOwnID() const {
    return GetLong(kIDKey, 0);
}

void GpetRestriction::SetOwnID(int32_t id) {
    SetSetting(kIDKey, MakeSettingValue<int32_t>(id));
}

int32_t GpetRestriction::GetListIndex() const {
    return GetLong(kListIndexKey, -1);
}

void GpetRestriction::SetListIndex(int32_t index) {
    SetSetting(kListIndexKey, MakeSettingValue<int32_t>(index));
}

bool GpetRestriction::GetReuseSelection() const {
    const ValueHandle* stored = GetSetting(kReuseSelectionKey);
    const bool* value = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
    return value && *value;
}

void GpetRestriction::SetReuseSelection(bool reuse) {
    SetSetting(kReuseSelectionKey, MakeSettingValue<bool>(reuse));
}

void GpetRestriction::ListRemoved(int32_t removedIndex) {
    const int32_t index = GetListIndex();
    // Lists behind the removed one move down by one: after list 1 goes, index 3 becomes 2 while
    // index 0 stays. Testing for above 0 leaves -1 (no list) alone and keeps index 0 from turning
    // into -1.
    if (index > 0 && index > removedIndex)
        SetListIndex(index - 1);
}

int32_t GpetRestriction::GetClassCode() const {
    return -1;
}

int32_t GpetRestriction::GetClassFlag() const {
    return -1;
}

void GpetRestriction::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {}

void GpetRestriction::AppendSummary(GpetItemSummary&) const {}

void GpetRestriction::SetDefaults() {
    SetName(GString());
    SetOwnID(0);
    SetListIndex(-1);
    SetReuseSelection(false);
}

void GpetRestriction::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kNameKey, GetName());
    record.WriteLong(kIDKey, GetOwnID());
    record.WriteLong(kListIndexKey, GetListIndex());
    record.WriteBool(kReuseSelectionKey, GetReuseSelection());
}

void GpetRestriction::ReadSettings(const GOTaggedRecord& record) {
    GString name;
    record.ReadText(kNameKey, name);
    SetName(name);
    int32_t id = 0;
    // The result of the read decides, not what id holds afterwards, so a record without the field
    // sets 0 and replaces an earlier value.
    SetOwnID(record.ReadLong(kIDKey, id) ? id : 0);
    int32_t index = -1;
    SetListIndex(record.ReadLong(kListIndexKey, index) ? index : -1);
    bool reuse = false;
    SetReuseSelection(record.ReadBool(kReuseSelectionKey, reuse) && reuse);
}
