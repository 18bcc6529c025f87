#include "profiles/GmDBClientSupport.h"

#include "core/files/GFileTypeTable.h"
#include "core/streams/GContentSniffing.h"
#include "filemanager/GfmExDamagedFile.h"

bool IsFileTypeOfKind(const FileTypeEntry* type, int32_t kind) {
    return type != nullptr && type == FindFileType(kind);
}

bool OpenPDFDocument(const GPathName& path, GAutoPtr<GfmFile>& out, GmOpenDocumentFunc open) {
    try {
        if (!IsFileOfType(path, kContentPDF))
            return false;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException& failure) {
        // A file that cannot even be looked at is unreadable, whatever it holds.
        throw GfmExDamagedFile(failure.GetFullMessageText());
    }
    try {
        return open(path, out);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GfmExDamagedFile&) {
        throw;
    } catch (const GException& failure) {
        throw GfmExDamagedFile(failure.GetFullMessageText());
    }
}

void ThrowIfDamaged(bool damaged, const GString& failure) {
    if (!damaged)
        return;
    throw GfmExDamagedFile(failure.IsEmpty() ? GString("The file is damaged and was repaired.")
                                             : failure);
}
