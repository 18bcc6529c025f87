#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

class FileTypeEntry;

// What the file manager reads and changes of a document: its kind, its name and the texts shown
// in the views. Each document kind implements it over its own document.
class GfmFileProperties {
public:
    virtual ~GfmFileProperties() = default;

    virtual const FileTypeEntry* GetFileType() const = 0;
    virtual void GetName(GString& out) const = 0;
    // Also stamps the document's modification date.
    virtual void SetName(const GString& name) = 0;
    virtual void GetAuthor(GString& out) const = 0;
    virtual void GetCompany(GString& out) const = 0;
    virtual void GetDescription(GString& out) const = 0;
    // Per-kind data the views show or filter by, as texts by key.
    virtual void GetFileData(GDict<GName, GString>& out) const = 0;
};
