/*
 * Reads and writes preset files, makes working copies of them and decides whether a file is of the
 * requested kind, in templates built here for variable sets. The factory client creates a file
 * object or an acquired copy, whose constructor reads the preset, and then compares the preset's
 * file type with the wanted one. Results go out through an auto pointer that the caller passes in.
 * Ownership runs from the acquired copy to its file object and from there to the preset.
 */
#include "variables/GvVariableSetFile.h"

#include "core/files/FileTypeEntry.h"
#include "core/streams/GException.h"
#include "filemanager/GfmExDamagedFile.h"

#include <utility>

// --- GxfXmlPresetFile
// -----------------------------------------------------------------------------

template <class Preset>
GxfXmlPresetFile<Preset>::GxfXmlPresetFile(const GPathName& path, bool skipRead)
    : mPath(path), mPreset(new Preset()), mOwned(true) {
    // Without reading, the preset stays as its default constructor made it, which is what a new
    // working copy starts from.
    if (skipRead)
        return;
    try {
        GxfXmlPreset::ReadPresetFile(mPath.GetPathString(), *mPreset);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, and mPreset is a
        // plain pointer, so the preset would leak without this.
        delete mPreset;
        throw;
    }
}

// With own false the preset still belongs to the caller and must live as long as this object uses
// it.
template <class Preset>
GxfXmlPresetFile<Preset>::GxfXmlPresetFile(const GPathName& path, Preset* preset, bool own)
    : mPath(path), mPreset(preset), mOwned(own) {}

template <class Preset>
GxfXmlPresetFile<Preset>::~GxfXmlPresetFile() {
    if (mOwned)
        delete mPreset;
}

template <class Preset>
bool GxfXmlPresetFile<Preset>::Save() {
    // The caller gets false both for an invalid file and for a failed write; only exceptions not
    // caught as GException below, and memory failures, come out as exceptions.
    if (!IsValid())
        return false;
    try {
        const GPathName folder = mPath.GetParent();
        if (!folder.IsFolder())
            folder.CreateFolder();
        mPreset->WritePresetFile(mPath.GetPathString());
        // The kind of a file is its extension here: applying it renames nothing on disk.
        mPath.SetFileType(mPreset->GetFileType(), false);
        // Comes after the write, so a write that throws does not clear the modified flag.
        mPreset->SetModified(false);
    } catch (const GMemoryException&) {
        // Handlers are tried in order; standing first, this one keeps a memory failure from being
        // reported as a plain false.
        throw;
    } catch (const GException&) {
        return false;
    }
    return true;
}

// --- GfmAcquiredFileT
// -----------------------------------------------------------------------------

template <class File>
GfmAcquiredFileT<File>::GfmAcquiredFileT() : mFile(new File(GetWorkingPath(), true)) {}

// The base is built before mFile, so the working path is already set when the file object reads
// from it. The preset is read from that path, not from the source.
template <class File>
GfmAcquiredFileT<File>::GfmAcquiredFileT(const GPathName& source)
    : GfmAcquiredFile(source), mFile(new File(GetWorkingPath(), false)) {}

template <class File>
GfmAcquiredFileT<File>::~GfmAcquiredFileT() {
    mFile.reset();
}

// --- GfmFileBaseFactoryClientT
// --------------------------------------------------------------------

namespace {

// Whether the acquired copy holds a valid document of the requested kind.
template <class Acquired>
bool IsUsableCopy(const Acquired& copy, const FileTypeEntry* type) {
    const auto* file = copy.GetPresetFile();
    // Kinds are compared by the address of their entry, so type must point to the same entry the
    // preset answers with. The null tests come first because the preset is reached through file.
    return type != nullptr && file != nullptr && file->IsValid() &&
           file->GetPreset()->GetFileType() == type;
}

template <class Acquired>
void HandOver(GAutoPtr<Acquired>& copy, GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) {
    // A copy that is refused stays with the caller's local pointer and is destroyed there, while
    // out remains empty. An empty out is therefore how both acquire methods report a wrong kind.
    if (!copy.Get() || !IsUsableCopy(*copy, type))
        return;
    GAutoPtr<GfmAcquiredFile> made(copy.Release());
    out = made;
}

} // namespace

template <class File, class Acquired>
bool GfmFileBaseFactoryClientT<File, Acquired>::OpenFile(const GPathName& path,
                                                         const FileTypeEntry* type,
                                                         GAutoPtr<GfmFile>& out) {
    if (!path.IsFileNoThrow())
        return false;
    try {
        auto* file = new File(path, false);
        GAutoPtr<GfmFile> made(file);
        out = made;
        // By now out owns the file, and the plain pointer is still good for the tests. A
        // well-formed file of another kind thus gives false with out filled. Without a type,
        // malformed content is not thrown but also ends in false.
        if (type != nullptr && file->GetPreset()->IsMalformed())
            throw GfmExDamagedFile(GString("it is not a well-formed XML document"));
        return type != nullptr && file->IsValid() && file->GetPreset()->GetFileType() == type;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GfmExDamagedFile&) {
        // Passed on unchanged, so that the handler below does not wrap its reason a second time.
        throw;
    } catch (const GException& failure) {
        // A file with the kind's name that does not read is listed as damaged, with the reason.
        const GString reason = failure.GetFullMessageText();
        throw GfmExDamagedFile(reason.IsEmpty() ? GString("the file cannot be read") : reason);
    }
}

template <class File, class Acquired>
void GfmFileBaseFactoryClientT<File, Acquired>::AcquireNew(GAutoPtr<GfmAcquiredFile>& out,
                                                           const FileTypeEntry* type) {
    out.Reset();
    GAutoPtr<Acquired> copy(new Acquired());
    HandOver(copy, out, type);
}

template <class File, class Acquired>
void GfmFileBaseFactoryClientT<File, Acquired>::AcquireFile(GAutoPtr<GfmAcquiredFile>& out,
                                                            const GPathName& path,
                                                            const FileTypeEntry* type) {
    // Emptied first, so that out holds nothing old when reading the copy throws.
    out.Reset();
    GAutoPtr<Acquired> copy(new Acquired(path));
    HandOver(copy, out, type);
}

// The member definitions are visible only in this source, and the header declares these three as
// extern templates. A further preset type needs its own lines here and there.
template class GxfXmlPresetFile<GvVariableSet>;
template class GfmAcquiredFileT<GvVariableSetFile>;
template class GfmFileBaseFactoryClientT<GvVariableSetFile, GvAcquiredVariableSetFile>;

GvVariableSet* GetAcquiredVariableSet(GfmAcquiredFile* acquired) {
    // The cast gives null for a null argument as well as for another kind, so one test covers
    // both. The set returned below still belongs to the copy and goes with it.
    auto* copy = dynamic_cast<GvAcquiredVariableSetFile*>(acquired);
    if (!copy || !copy->GetPresetFile())
        return nullptr;
    return copy->GetPresetFile()->GetPreset();
}
