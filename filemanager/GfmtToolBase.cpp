/*
 * Runs the loading and saving of a tool's state and gives tools helpers for lists in the
 * preferences. The two public entry points set the group, and for saving the level, then call the
 * virtual LoadState or SaveState, whose helpers use those members. A GException ends the load or
 * save quietly.
 */
#include "filemanager/GfmtToolBase.h"

#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"

#include <string>

namespace {

// Clears the group and level however the read or write ends.
class ActiveGroup {
public:
    ActiveGroup(GBuffer& group, int32_t& level) : mGroup(group), mLevel(level) {}
    // Not copyable, because the destructor of a copy would clear the group while the read or write
    // is still running.
    ActiveGroup(const ActiveGroup&) = delete;
    ActiveGroup& operator=(const ActiveGroup&) = delete;
    ~ActiveGroup() {
        mGroup = GBuffer();
        mLevel = 0;
    }

private:
    GBuffer& mGroup;
    int32_t& mLevel;
};

} // namespace

// For the key "Path", index 0 gives "Path0" and index 12 gives "Path12".
GBuffer ListKey(const GBuffer& key, int32_t index) {
    return key + GBuffer(std::to_string(index).c_str());
}

GfmtToolBase::GfmtToolBase() : mLevel(0), mModified(false) {}

GfmtToolBase::~GfmtToolBase() = default;

void GfmtToolBase::LoadState() {}

void GfmtToolBase::SaveState() {}

void GfmtToolBase::LoadFromPreferences(const GBuffer& group) {
    // Cleared before the read, so a mark that LoadState itself sets survives the load.
    mModified = false;
    ActiveGroup active(mGroup, mLevel);
    mGroup = group;
    try {
        LoadState();
    } catch (const GException&) {
    }
}

void GfmtToolBase::SaveIfModified(int32_t level, const GBuffer& group) {
    if (!mModified)
        return;
    mModified = false;
    ActiveGroup active(mGroup, mLevel);
    mLevel = level;
    mGroup = group;
    try {
        SaveState();
    } catch (const GException&) {
    }
}

void GfmtToolBase::ReadStringList(const GBuffer& key, GTable<GString>& out) const {
    out.RemoveAll();
    // The lookup names no level, whereas the writing helpers store and clean up at the tool's
    // level only.
    for (int32_t i = 0; HasPreference(mGroup, ListKey(key, i)); ++i) {
        GString value;
        GetPreferenceValueInto(mGroup, ListKey(key, i), value);
        out.Append(value);
    }
}

void GfmtToolBase::ReadPathList(const GBuffer& key, GTable<GPathName>& out) const {
    out.RemoveAll();
    for (int32_t i = 0; HasPreference(mGroup, ListKey(key, i)); ++i) {
        GPathName value;
        GetPreferencePath(mGroup, ListKey(key, i), value);
        out.Append(value);
    }
}

void GfmtToolBase::ReadBoolList(const GBuffer& key, GTable<uint8_t>& out) const {
    out.RemoveAll();
    for (int32_t i = 0; HasPreference(mGroup, ListKey(key, i)); ++i)
        out.Append(GetPreferenceBool(mGroup, ListKey(key, i)) ? 1 : 0);
}

void GfmtToolBase::WriteStringList(const GBuffer& key, const GTable<GString>& list) const {
    for (int32_t i = 0; i < list.GetCount(); ++i)
        SetPreference(mLevel, mGroup, ListKey(key, i), list[i]);
    RemoveStaleKeys(key, list.GetCount());
}

void GfmtToolBase::WritePathList(const GBuffer& key, const GTable<GPathName>& list) const {
    for (int32_t i = 0; i < list.GetCount(); ++i)
        SetPreferencePath(mLevel, mGroup, ListKey(key, i), list[i]);
    RemoveStaleKeys(key, list.GetCount());
}

void GfmtToolBase::WriteBoolList(const GBuffer& key, const GTable<uint8_t>& list) const {
    // Any non-zero element is stored as true and reads back as 1.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        SetPreferenceBool(mLevel, mGroup, ListKey(key, i), list[i] != 0);
    RemoveStaleKeys(key, list.GetCount());
}

// Without this a shortened list would be read with its old tail. If 5 elements were stored and 2
// are written now, the keys 2, 3 and 4 are removed and the loop ends at the missing 5. A count of
// 0 removes the whole list.
void GfmtToolBase::RemoveStaleKeys(const GBuffer& key, int32_t count) const {
    for (int32_t i = count; HasPreferenceAtLevel(mLevel, mGroup, ListKey(key, i)); ++i)
        RemovePreferenceAtLevel(mLevel, mGroup, ListKey(key, i));
}
