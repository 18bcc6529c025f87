#pragma once

#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"

#include <cstdint>

class FileTypeEntry;
class GPathName;
class GString;
class GfmAcquiredFile;
class GfmFile;

// The common ground of the profile and action-list database clients, which differ only in the
// objects they make and in how they fill a new document.

// Whether type is the file-type entry registered for kind.
bool IsFileTypeOfKind(const FileTypeEntry* type, int32_t kind);

// Makes the file object for the PDF file at path into out and answers whether it is usable.
using GmOpenDocumentFunc = bool (*)(const GPathName& path, GAutoPtr<GfmFile>& out);

// Opens the document at path through open. False for a file that is missing and for a PDF file
// of another kind; a file that holds no PDF document, a PDF file that cannot be read, or any
// file that cannot be looked at, throws GfmExDamagedFile with the reason. A shortage of memory
// goes on. out keeps what open made by then.
bool OpenPDFDocument(const GPathName& path, GAutoPtr<GfmFile>& out, GmOpenDocumentFunc open);

// For open functions: throws GfmExDamagedFile with failure (or a general reason) when damaged.
void ThrowIfDamaged(bool damaged, const GString& failure);

// A valid working copy made from source into out, or out left empty; a copy that cannot even be
// made counts as invalid.
template <typename Copy, typename... Source>
void MakeWorkingCopy(GAutoPtr<Copy>& out, const Source&... source) {
    try {
        GAutoPtr<Copy> made(new Copy(source...));
        out = made;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return;
    }
    if (!out->IsValid())
        out.Reset();
}

// Hands a working copy over to the file manager.
template <typename Copy>
void HandOverWorkingCopy(GAutoPtr<Copy>& copy, GAutoPtr<GfmAcquiredFile>& out) {
    GAutoPtr<GfmAcquiredFile> made(copy.Release());
    out = made;
}

// A valid working copy of the file at path into out, or nothing.
template <typename Copy>
void AcquireWorkingCopy(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path) {
    GAutoPtr<Copy> copy;
    MakeWorkingCopy(copy, path);
    if (copy.Get())
        HandOverWorkingCopy(copy, out);
}
