#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "graphics/colour/GCColorLibraryImp.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryRemapPair.h"

#include <cstdint>

class GPathName;

// The special folder the colour libraries are loaded from. Nothing in this system registers it:
// a host (or the QZV_FOLDER_9 redirection) does.
constexpr int32_t kGCColorLibraryFolderId = 9;

// A list of colour libraries in load order, and the queries the colour visitors and their panes
// make over it. The process-wide list holds every library of the colour-library folder; callers
// copy it into a list of their own (EnsureLoaded), sharing the libraries, and query that.
//
// Queries read the libraries' colours and pass on their exceptions (a damaged colour block).
class GCColorLibraries {
public:
    GCColorLibraries() = default;

    // Filled once per process by the first EnsureLoaded that finds the folder; never emptied.
    static GCColorLibraries& GetProcessList();

    // Loads the colour-library folder into the process-wide list unless that was done, then
    // makes this list a copy of it. Any thread: concurrent callers wait for the one load. A load
    // that throws leaves the process-wide list empty and is tried again by the next call; a
    // missing folder is looked for again by the next call.
    void EnsureLoaded();

    int32_t GetCount() const { return mLibraries.GetCount(); }
    const GCColorLibraryHandle& GetAt(int32_t index) const { return mLibraries[index]; }
    void Append(const GCColorLibraryHandle& library) { mLibraries.Append(library); }
    void RemoveAll() { mLibraries.RemoveAll(); }

    // Every distinct colour name as UTF-8, in the order of first appearance.
    void ListColorNames(GTable<GBuffer>& out) const;
    // Copies of the colours of the first library of that name: all of them when both wishes
    // hold, else those whose CMYK flag equals wantCMYK or whose Lab flag equals wantLab.
    void GetLibraryColors(const GString& libraryName, bool wantCMYK, bool wantLab,
                          GTable<GCColorLibInfo>& out) const;
    // Per library, (name, 1) and (name, 2) when it has both CMYK and Lab values or neither,
    // else (name, 0).
    void ListLibraryKeys(GTable<GCLibraryColorName>& out) const;
    // The coated and uncoated editions of a library ("... Coated" and "... Uncoated", in any
    // case) offered for remapping onto each other.
    void ListRemapPairs(GTable<GCLibraryRemapPair>& out) const;
    // Maps the UTF-8 name of every colour of the pair's from-library (as taken by its kind) to
    // its twin in the to-library: the colour whose name differs only by " C" for " U"; each twin
    // is used once. A colour without a twin maps to a default GCColorLibInfo.
    void BuildRemapTable(const GCLibraryRemapPair& pair, GDict<GBuffer, GCColorLibInfo>& out) const;

private:
    const GCColorLibraryHandle* FindLibrary(const GString& name) const;

    GTable<GCColorLibraryHandle> mLibraries;
};

// Opens every binary colour library below the folder (hidden entries skipped) and appends it to
// the process-wide list; a file that fails to open is skipped.
void LoadColorLibraryFolder(const GPathName& folder);
