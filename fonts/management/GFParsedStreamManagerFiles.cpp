/*
 * Looks up a file record, opens its font or CMap and caches the result under that record. Open and
 * Find both end in OpenInfo, which asks the cache first and otherwise reads from disk. A record
 * that is not found gives false, while a file that cannot be opened throws.
 */
#include "fonts/management/GFParsedStreamManagerFiles.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "fonts/management/GFCachePSMFDefault.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCollection.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStream.h"

namespace {

// The program file, then its metrics file for a Type 1 font: "afm" before "pfm".
GTable<GPathName> PathsToOpen(const GFFileInfoCached& record) {
    GTable<GPathName> paths;
    paths.Append(record.GetPath());
    if (record.GetType() == GFKinds::FontType1()) {
        for (const char* extension : {"afm", "pfm"}) {
            // For a Type 1 font "x.pfb" this tries "x.afm", then "x.pfm", and stops at the first
            // that exists, so the list has one or two paths. The comparison keeps a record whose
            // own path ends in one of these extensions from being listed twice.
            GPathName metrics(record.GetPath());
            metrics.SetExtension(extension);
            if (metrics != record.GetPath() && metrics.IsFileNoThrow()) {
                paths.Append(metrics);
                break;
            }
        }
    }
    return paths;
}

} // namespace

GFParsedStreamManagerFiles::GFParsedStreamManagerFiles(std::unique_ptr<GFFileManager> files)
    : mFiles(std::move(files)), mCache(new GFCachePSMFDefault()) {}

GFParsedStreamManagerFiles::~GFParsedStreamManagerFiles() {
    // Cached streams keep their records; both go before the manager that made the records.
    mCache.Reset();
    mFiles.reset();
}

bool GFParsedStreamManagerFiles::Open(GFFileInfoCached* record, GFParsedStream& out) {
    if (!mFiles->Contains(record))
        return false;
    return OpenInfo(record, out);
}

bool GFParsedStreamManagerFiles::Find(const GBuffer& name, const GName& type, GFParsedStream& out,
                                      int32_t cidAllowed) {
    GFFileManager::InfoRef record;
    if (!mFiles->FindWithFallback(name, type, record, cidAllowed != 0))
        return false;
    return OpenInfo(record.Get(), out);
}

GName GFParsedStreamManagerFiles::GetClassKey() const {
    return GName("GFParsedStreamManagerFiles");
}

bool GFParsedStreamManagerFiles::OpenInfo(GFFileInfoCached* record, GFParsedStream& out) {
    if (GFParsedStream* cached = mCache->Find(record)) {
        out = *cached;
        return true;
    }
    GFParsedStream opened;
    // A negative index marks a file that stands alone; from 0 on it is the member's place in a
    // font collection.
    if (record->GetCollectionIndex() < 0) {
        const GTable<GPathName> paths = PathsToOpen(*record);
        try {
            opened = GFParsedStream(paths);
            // With two paths, the pair must still give the kind the record states; otherwise the
            // program file is opened without its metrics.
            if (paths.GetCount() == 2 && opened.GetKind() != record->GetType())
                opened = GFParsedStream(record->GetPath());
        } catch (const GFException&) {
            // A second failure here leaves the function before the cache and out are touched, so a
            // later call tries the file again.
            opened = GFParsedStream(record->GetPath());
        }
    } else {
        const GFFontCollection collection(record->GetPath());
        GFFont member;
        collection.GetFont(member, record->GetCollectionIndex());
        opened = member;
    }
    mCache->Add(record, opened);
    out = opened;
    return true;
}
