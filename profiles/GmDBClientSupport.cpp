#include "profiles/GmDBClientSupport.h"

#include "core/files/GFileTypeTable.h"
#include "core/streams/GContentSniffing.h"

bool IsFileTypeOfKind(const FileTypeEntry* type, int32_t kind) {
    return type != nullptr && type == FindFileType(kind);
}

bool OpenPDFDocument(const GPathName& path, GAutoPtr<GfmFile>& out, GmOpenDocumentFunc open) {
    try {
        if (!IsFileOfType(path, kContentPDF))
            return false;
        return open(path, out);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return false;
    }
}
