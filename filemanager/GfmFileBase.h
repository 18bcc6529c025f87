#pragma once

#include "core/containers/GDict.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <cstdint>

class FileTypeEntry;
class GDate;

// The text dictionary an entry is read from and written to: a block of a configuration or link
// file.
using GfmInfoDict = GDict<GName, GString>;

// One entry of a file database: a folder (collection), a document (single file) or a link file
// standing for a document elsewhere. Entries are shared by the database tree, the views and the
// tools, and are never changed in place when the disk changes: the database replaces them.
class GfmFileBase : public GRefCount, public GNonCopyable {
public:
    enum : int32_t { kCollection = 1, kSingle = 2, kLink = 4 };

    GfmFileBase();
    ~GfmFileBase() override;

    virtual int32_t GetEntryKind() const = 0;
    virtual const FileTypeEntry* GetFileType() const = 0;
    // Whether the disk no longer matches what the entry recorded.
    virtual bool IsChangedOnDisk() const = 0;
    virtual void GetAuthor(GString& out) const;
    virtual void GetCompany(GString& out) const;
    virtual void GetDescription(GString& out) const;
    virtual void GetName(GString& out) const = 0;
    virtual const GPathName& GetPathName() const { return mPath; }
    virtual bool IsBroken() const { return false; }
    // Whether the entry is kept in the stored configuration of its root.
    virtual bool IsStored() const { return true; }
    virtual const GfmInfoDict& GetOtherData() const { return mOtherData; }
    // Empties info, then writes the other data under "OD_" keys.
    virtual void WriteInfo(GfmInfoDict& info) const;
    // Takes the other data from the "OD_" keys of info.
    virtual bool ReadInfo(const GfmInfoDict& info);

protected:
    GPathName mPath;
    GfmInfoDict mOtherData;
};

// Dates in info dictionaries are PDF date texts.
void WriteInfoDate(GfmInfoDict& info, const GName& key, const GDate& date);
// False when the key is missing; a malformed text leaves date as it was.
bool ReadInfoDate(const GfmInfoDict& info, const GName& key, GDate& date);
// The value of key, or null.
const GString* FindInfo(const GfmInfoDict& info, const GName& key);
// Copies the value of key into out, or empties out when it is missing.
void CopyInfoText(const GfmInfoDict& info, const GName& key, GString& out);
// Sets the key when text is not empty, else removes it.
void SetInfoTextIfAny(GfmInfoDict& info, const GName& key, const GString& text);
// The file type's extension, or an empty text without a type.
GString FileTypeText(const FileTypeEntry* type);
