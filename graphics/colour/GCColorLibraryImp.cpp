#include "graphics/colour/GCColorLibraryImp.h"

#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "graphics/colour/GCColorLibraryBin.h"
#include "graphics/colour/GCColorLibraryText.h"

GCColorLibraryImp::~GCColorLibraryImp() = default;

void GCColorLibraryImp::RemoveFrom(GTable<GCColorLibInfo>& colors,
                                   const GCColorLibraryPredicate& predicate) {
    for (int32_t i = colors.GetCount() - 1; i >= 0; --i) {
        if (predicate(colors[i]))
            colors.RemoveAt(i);
    }
}

GString GetBinaryColorLibraryExtension() {
    GString extension;
    if (const FileTypeEntry* entry = FindFileType(kGCBinaryColorLibraryFileType))
        extension = entry->GetExtension();
    extension.ToLower();
    return extension;
}

GCColorLibraryHandle OpenColorLibrary(const GPathName& path) {
    // The folder walk selects files by their lower-cased extension; comparing the same way here
    // keeps a binary file named in capitals from being read as text and dropped.
    GString extension = path.GetExtension();
    extension.ToLower();
    const GString binary = GetBinaryColorLibraryExtension();
    if (!binary.IsEmpty() && extension == binary)
        return std::make_shared<GCColorLibraryBin>(path);
    return std::make_shared<GCColorLibraryText>(path);
}
