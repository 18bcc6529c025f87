/*
 * Loads the colour libraries of one folder into a process-wide list and answers queries over any
 * list. EnsureLoaded lets LoadColorLibraryFolder fill the shared list under a mutex and then
 * copies its handles into the calling list. The queries read only that list, and each empties its
 * output table first. They build on one another: ListRemapPairs offers the pairs that
 * BuildRemapTable takes, which picks colours with GetLibraryColors, which finds its library with
 * FindLibrary.
 */
#include "graphics/colour/GCColorLibraries.h"

#include "core/containers/GSet.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileSystemIterator.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"

#include <mutex>

namespace {

// The folder walk: files only; into subfolders and through shortcuts, hidden entries skipped.
constexpr int32_t kReportFiles = 1;
constexpr int32_t kWalkOptions = 6;

// Made on first use, which the language guards against concurrent callers.
std::mutex& LoadMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read and written only while LoadMutex is held.
bool gProcessListLoaded = false;

bool FolderExistsNoThrow(const GPathName& folder) {
    return !folder.IsEmpty() && !folder.IsRelative() && folder.IsFolderNoThrow();
}

GBuffer Utf8Of(const GString& text) {
    return text.Encode(GUtf8EncodingGet());
}

// The two flags are gathered over the whole library: one colour with CMYK and another with Lab are
// enough for true. A library without colours leaves both false.
bool HasCMYKAndLab(GCColorLibraryImp& library, bool& hasCMYK, bool& hasLab) {
    hasCMYK = false;
    hasLab = false;
    const GTable<GCColorLibInfo>& colors = library.GetColors();
    for (int32_t i = 0; i < colors.GetCount(); ++i) {
        hasCMYK = hasCMYK || colors[i].IsCMYKDefined();
        hasLab = hasLab || colors[i].IsLabDefined();
    }
    return hasCMYK && hasLab;
}

// " C" removed everywhere, or else " U"; false when the name holds neither.
bool StripEditionSuffix(GBuffer& name) {
    if (name.ReplaceAll(0, GBuffer(" C"), GBuffer()))
        return true;
    return name.ReplaceAll(0, GBuffer(" U"), GBuffer());
}

// kAsDefined answers true here and in WantsLab, and GetLibraryColors takes two true wishes as no
// filter at all.
bool WantsCMYK(int32_t kind) {
    return kind == GCLibraryColorName::kAsDefined || kind == GCLibraryColorName::kAsCMYK;
}

bool WantsLab(int32_t kind) {
    return kind == GCLibraryColorName::kAsDefined || kind == GCLibraryColorName::kAsLab;
}

} // namespace

GCColorLibraries& GCColorLibraries::GetProcessList() {
    // Never deleted: the libraries live until the process ends, past the foundation's end.
    static GCColorLibraries* const list = new GCColorLibraries;
    return *list;
}

void GCColorLibraries::EnsureLoaded() {
    GCColorLibraries& shared = GetProcessList();
    // Held until the copy at the end is made, so that no caller copies a list that is still being
    // filled.
    std::lock_guard<std::mutex> lock(LoadMutex());
    if (!gProcessListLoaded) {
        const GPathName folder(kGCColorLibraryFolderId);
        if (FolderExistsNoThrow(folder)) {
            try {
                LoadColorLibraryFolder(folder);
            } catch (...) {
                // Libraries appended before the failure must go, or the next attempt would add
                // them a second time.
                shared.RemoveAll();
                throw;
            }
            // Set once the load returns, even if it found no library, so a folder without
            // libraries is walked only once.
            gProcessListLoaded = true;
        }
    }
    if (this == &shared)
        return;
    mLibraries = shared.mLibraries;
}

void LoadColorLibraryFolder(const GPathName& folder) {
    const GString extension = GetBinaryColorLibraryExtension();
    if (extension.IsEmpty())
        return;
    GCColorLibraries& shared = GCColorLibraries::GetProcessList();
    const GFileSystemIterator end;
    for (GFileSystemIterator it(folder, kReportFiles, kWalkOptions); it.IsNotEqual(end);
         it.Next()) {
        GString fileExtension = it.GetCurrent().GetExtension();
        fileExtension.ToLower();
        // Only the file's extension was lowered, so the text it is compared with has to be lower
        // case to match.
        if (fileExtension != extension)
            continue;
        // Anything but a GException, such as std::bad_alloc, ends the walk and reaches
        // EnsureLoaded, which empties the list.
        try {
            shared.Append(OpenColorLibrary(it.GetCurrent()));
        } catch (const GException&) {
            // A damaged or unreadable library is left out; the others still load.
        }
    }
}

// The first of several libraries with the same name wins. The pointer leads into mLibraries, so it
// must not be kept across a change of the list.
const GCColorLibraryHandle* GCColorLibraries::FindLibrary(const GString& name) const {
    for (int32_t i = 0; i < mLibraries.GetCount(); ++i) {
        if (mLibraries[i]->GetName() == name)
            return &mLibraries[i];
    }
    return nullptr;
}

void GCColorLibraries::ListColorNames(GTable<GBuffer>& out) const {
    out.RemoveAll();
    GSet<GBuffer> seen(5);
    for (int32_t i = 0; i < mLibraries.GetCount(); ++i) {
        const GTable<GCColorLibInfo>& colors = mLibraries[i]->GetColors();
        for (int32_t c = 0; c < colors.GetCount(); ++c) {
            const GBuffer name = Utf8Of(colors[c].GetName());
            if (seen.Add(name))
                out.Append(name);
        }
    }
}

void GCColorLibraries::GetLibraryColors(const GString& libraryName, bool wantCMYK, bool wantLab,
                                        GTable<GCColorLibInfo>& out) const {
    out.RemoveAll();
    const GCColorLibraryHandle* library = FindLibrary(libraryName);
    if (!library)
        return;
    const GTable<GCColorLibInfo>& colors = (*library)->GetColors();
    for (int32_t i = 0; i < colors.GetCount(); ++i) {
        const GCColorLibInfo& color = colors[i];
        // One matching flag is enough. With wantCMYK true and wantLab false, a colour with neither
        // group is taken because its Lab flag matches; only a colour with Lab and without CMYK is
        // left out.
        if ((wantCMYK && wantLab) || color.IsCMYKDefined() == wantCMYK ||
            color.IsLabDefined() == wantLab)
            out.Append(color);
    }
}

void GCColorLibraries::ListLibraryKeys(GTable<GCLibraryColorName>& out) const {
    out.RemoveAll();
    for (int32_t i = 0; i < mLibraries.GetCount(); ++i) {
        bool hasCMYK;
        bool hasLab;
        HasCMYKAndLab(*mLibraries[i], hasCMYK, hasLab);
        const GString name = mLibraries[i]->GetName();
        // The flags are compared here because the result of HasCMYKAndLab cannot tell "neither"
        // from "only one".
        if (hasCMYK == hasLab) {
            out.Append(GCLibraryColorName(name, GCLibraryColorName::kAsCMYK));
            out.Append(GCLibraryColorName(name, GCLibraryColorName::kAsLab));
        } else {
            out.Append(GCLibraryColorName(name, GCLibraryColorName::kAsDefined));
        }
    }
}

void GCColorLibraries::ListRemapPairs(GTable<GCLibraryRemapPair>& out) const {
    out.RemoveAll();
    GString coated("coated");
    GString uncoated("uncoated");
    for (int32_t a = 0; a < mLibraries.GetCount(); ++a) {
        const GString nameA = mLibraries[a]->GetName();
        GString wanted = nameA;
        wanted.ToLower();
        // "uncoated" contains "coated", so "x uncoated" turns into "x ununcoated" and normally
        // finds no partner. Each couple is therefore found from its coated side only, and its
        // pairs are not listed twice.
        if (!wanted.ReplaceAll(0, coated, uncoated))
            continue;
        for (int32_t u = 0; u < mLibraries.GetCount(); ++u) {
            const GString nameU = mLibraries[u]->GetName();
            GString lowered = nameU;
            lowered.ToLower();
            if (lowered != wanted)
                continue;
            bool hasCMYK;
            bool hasLab;
            // The coated library alone decides which kinds are offered for both editions.
            if (HasCMYKAndLab(*mLibraries[a], hasCMYK, hasLab)) {
                // Two libraries with two kinds each make four ends, and every end is paired with
                // the three others, which gives twelve directed pairs. The last four stay within
                // one library and change only the kind.
                const struct {
                    const GString* from;
                    int32_t fromKind;
                    const GString* to;
                    int32_t toKind;
                } kPairs[] = {
                    {&nameA, 1, &nameU, 1}, {&nameU, 1, &nameA, 1}, {&nameA, 2, &nameU, 2},
                    {&nameU, 2, &nameA, 2}, {&nameA, 1, &nameU, 2}, {&nameU, 1, &nameA, 2},
                    {&nameA, 2, &nameU, 1}, {&nameU, 2, &nameA, 1}, {&nameA, 1, &nameA, 2},
                    {&nameA, 2, &nameA, 1}, {&nameU, 1, &nameU, 2}, {&nameU, 2, &nameU, 1},
                };
                for (const auto& pair : kPairs)
                    out.Append(
                        GCLibraryRemapPair(*pair.from, pair.fromKind, *pair.to, pair.toKind));
            } else {
                out.Append(GCLibraryRemapPair(nameA, 0, nameU, 0));
                out.Append(GCLibraryRemapPair(nameU, 0, nameA, 0));
            }
        }
    }
}

void GCColorLibraries::BuildRemapTable(const GCLibraryRemapPair& pair,
                                       GDict<GBuffer, GCColorLibInfo>& out) const {
    out.RemoveAll();
    const int32_t kind = pair.GetFromKind();
    GTable<GCColorLibInfo> from;
    GTable<GCColorLibInfo> to;
    GetLibraryColors(pair.GetFromLibrary(), WantsCMYK(kind), WantsLab(kind), from);
    GetLibraryColors(pair.GetToLibrary(), WantsCMYK(kind), WantsLab(kind), to);
    // The stripped names of the to-colours still free, side by side with them.
    GTable<GBuffer> toStripped;
    GTable<bool> toHasSuffix;
    for (int32_t i = 0; i < to.GetCount(); ++i) {
        GBuffer stripped = Utf8Of(to[i].GetName());
        toHasSuffix.Append(StripEditionSuffix(stripped));
        toStripped.Append(stripped);
    }
    for (int32_t i = 0; i < from.GetCount(); ++i) {
        const GBuffer key = Utf8Of(from[i].GetName());
        GCColorLibInfo value;
        GBuffer stripped = key;
        // A name without a suffix skips the search and keeps the default record as its value.
        if (StripEditionSuffix(stripped)) {
            for (int32_t t = 0; t < to.GetCount(); ++t) {
                // The suffixes themselves are not compared: "Blue 7 C" and "Blue 7 U" both strip
                // to "Blue 7" and match, and in a pair within one library "Blue 7 C" matches
                // itself.
                if (!toHasSuffix[t] || toStripped[t] != stripped)
                    continue;
                value = to[t];
                // The three tables must shrink together, or index t would mean different colours
                // in each. The search has to stop afterwards, since the later entries have moved
                // down by one.
                to.RemoveAt(t);
                toStripped.RemoveAt(t);
                toHasSuffix.RemoveAt(t);
                break;
            }
        }
        out.Set(key, value);
    }
}
