#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfo.h"

#include <cstdint>

class GBin2TextStream;
class GFFileIterator;

// A file record as the file manager keeps it: whether its file was reported in the current scan
// pass, whether the file changed since the record was made, and which source reported it.
class GFFileInfoCached : public GFFileInfo {
public:
    enum : int32_t { kDateNotStale = 1, kDateStale = 2 };

    // Not present, not known to be stale, no source: the state of a record read back from
    // a stored description until its file is reported again.
    GFFileInfoCached();
    ~GFFileInfoCached() override;

    // The records of one file, appended to out in member order: one per member of a
    // collection, else one. Works only when a source is given or the path is an existing file.
    // Failures end the creation silently; the records made until then stay in out.
    static void CreateInfos(const GPathName& path, GTable<GSharedObject<GFFileInfoCached>>& out,
                            GFFileIterator* source);
    // Whether CreateInfos reads of a CMap file only the identity it records (the default) or
    // the whole CMap with its mappings, as a reference for tests; the records are the same.
    static void SetCMapIdentitiesOnly(bool on);

    // The entries of the record's block in the font-info cache; entries that hold only a default
    // are left out.
    void WriteTo(GDict<GString, GString>& block) const;
    // Back to the state of a record just read from the cache (defaults, not present, no
    // source), then takes over the entries the block holds.
    void ReadFrom(const GDict<GString, GString>& block);

    bool IsUsable() const { return !GetPath().IsEmpty() && mPresent; }
    // Whether the file changed (a later date) or vanished since the record was made; asks the
    // file system once, and a stale record stays stale.
    bool IsStale();
    bool IsPresent() const { return mPresent; }
    void SetPresent(bool present) { mPresent = present; }
    GFFileIterator* GetSource() const { return mSource; }
    void SetSource(GFFileIterator* source) { mSource = source; }

private:
    bool mPresent;
    int32_t mDateState;
    GFFileIterator* mSource; // not owned
};

// Reads the next block of a font-info cache into a new record. False when no well-formed block
// could be read (the end of the file among them); a damaged reader may throw.
bool ReadFontInfoBlock(GBin2TextStream& reader, GSharedObject<GFFileInfoCached>& out);
