#include "profiles/GmDBClientSupport.h"

#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GContentSniffing.h"
#include "filemanager/GfmExDamagedFile.h"

bool IsFileTypeOfKind(const FileTypeEntry* type, int32_t kind) {
    return type != nullptr && type == FindFileType(kind);
}

bool OpenPDFDocument(const GPathName& path, GAutoPtr<GfmFile>& out, GmOpenDocumentFunc open) {
    try {
        if (!path.IsFileNoThrow())
            return false;
        // The file has the kind's name: what it holds decides only whether it can be opened.
        if (!IsFileOfType(path, kContentPDF))
            throw GfmExDamagedFile(GString("it is not a PDF document"));
    } catch (const GMemoryException&) {
        throw;
    } catch (const GfmExDamagedFile&) {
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
    // Without a reader's reason the document was readable only by rebuilding its structure.
    throw GfmExDamagedFile(failure.IsEmpty() ? GString("its cross-reference data is broken")
                                             : failure);
}
