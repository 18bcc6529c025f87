#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GPathName;
class GString;

// The common part of the file-manager tools: a tool reads its state from one preference group
// when its set is made and writes it back, only when it changed, when the set saves. A list
// under the key K is kept as the keys K0, K1, ... and read up to the first missing index.
class GfmtToolBase : public GNonCopyable {
public:
    GfmtToolBase();
    virtual ~GfmtToolBase();

    // Clears the modified mark and reads the state; a failure keeps what was read so far.
    void LoadFromPreferences(const GBuffer& group);
    // Writes the state at the level when it changed; the mark is cleared even when the write
    // fails, so a failing preference store is not retried on every save.
    void SaveIfModified(int32_t level, const GBuffer& group);
    void SetModified() { mModified = true; }
    bool IsModified() const { return mModified; }

protected:
    virtual void LoadState();
    virtual void SaveState();

    // The group and level are set only while LoadState or SaveState runs.
    const GBuffer& GetGroup() const { return mGroup; }
    int32_t GetLevel() const { return mLevel; }

    void ReadStringList(const GBuffer& key, GTable<GString>& out) const;
    void ReadPathList(const GBuffer& key, GTable<GPathName>& out) const;
    void ReadBoolList(const GBuffer& key, GTable<uint8_t>& out) const;
    // Element i goes under the key followed by i at the tool's level; keys of a longer earlier
    // list at that level are removed.
    void WriteStringList(const GBuffer& key, const GTable<GString>& list) const;
    void WritePathList(const GBuffer& key, const GTable<GPathName>& list) const;
    void WriteBoolList(const GBuffer& key, const GTable<uint8_t>& list) const;

private:
    void RemoveStaleKeys(const GBuffer& key, int32_t count) const;

    int32_t mLevel;
    GBuffer mGroup;
    bool mModified;
};

// The key of list element index: the key followed by the decimal index.
GBuffer ListKey(const GBuffer& key, int32_t index);
