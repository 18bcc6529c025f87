#pragma once

// A snapshot of one file or folder: its kind, URL, owner, size, three times and attribute text
// ("hidden" for a name beginning with "."). Read from the file system by path or URL, lists a
// folder, deletes a file or a whole tree, packs (index 66) and has a text form.

#include "ZQTypes/zq_ttime.h"
#include "ZQTypes/zq_turl.h"
#include "ZQTypes/zq_tuserinfo.h"

#include <string>

class ZQ_TFileInfo : public ZQ_TObject,
                     public virtual ZQ_IPackable,
                     public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // The text form's reader stays callable beside the file-system readers.
    using ZQ_IHumanReadable::Read;
    static constexpr ZQ_TUInt32 kDirectory = 0;
    static constexpr ZQ_TUInt32 kFile = 1;

    // A folder (kind 0) with an empty URL and owner, size 0, every time at 0 seconds since
    // 1970 and no attributes.
    ZQ_TFileInfo();
    ZQ_TFileInfo(const ZQ_TFileInfo& other);
    ~ZQ_TFileInfo() override = default;

    virtual ZQ_TFileInfo& TakeOver(ZQ_TFileInfo& other);
    virtual ZQ_TFileInfo& Assign(const ZQ_TFileInfo& other);
    ZQ_TFileInfo& operator=(const ZQ_TFileInfo& other) { return Assign(other); }
    // A text beginning with "file:" is a URL, any other a local path. The status follows
    // symbolic links; the attributes stay as they were. ZQ_ECouldNotGetFileInfo, detail the
    // text, when there is no such entry.
    virtual ZQ_TFileInfo& Read(const ZQ_TString& path) { return Read(path, false); }
    virtual ZQ_TFileInfo& Read(const ZQ_TString& path, bool skipOwner);
    // The entry itself, as a folder listing sees it (a symbolic link is a file), with its
    // attributes. ZQ_ECouldNotGetFileInfo, detail the URL; ZQ_ENotALocalURL for a URL that
    // names no file of this computer.
    virtual ZQ_TFileInfo& Read(const ZQ_TURL& url) { return Read(url, false); }
    virtual ZQ_TFileInfo& Read(const ZQ_TURL& url, bool skipOwner);
    virtual bool IsEqual(const ZQ_TFileInfo& other) const;
    virtual bool IsDifferent(const ZQ_TFileInfo& other) const { return !IsEqual(other); }
    // (size modulo 1000000 + modification seconds) modulo 999999999, in 32 bits.
    virtual ZQ_TUInt32 GetChangeStamp() const;
    virtual ZQ_TUInt32 GetKind() const { return m_kind; }
    virtual const ZQ_TURL& GetURL() const { return m_url; }
    // The URL's local path.
    virtual ZQ_TString GetPath() const { return m_url.GetLocalPath(); }
    virtual const ZQ_TUserInfo& GetOwner() const { return m_owner; }
    virtual ZQ_TDouble GetSize() const { return m_size; }
    virtual const ZQ_TTime& GetAccessTime() const { return m_accessTime; }
    virtual const ZQ_TTime& GetModificationTime() const { return m_modificationTime; }
    virtual const ZQ_TTime& GetCreationTime() const { return m_creationTime; }
    virtual const ZQ_TString& GetAttributes() const { return m_attributes; }
    // The entries' names as strings, or their descriptions, in byte order of the names.
    // ZQ_ENotADirectory, detail the URL, for a file or a folder that cannot be listed.
    virtual ZQ_TList& List(ZQ_TList& names) const;
    virtual ZQ_TList* List() const;
    virtual ZQ_TList& List(ZQ_TList& entries, bool skipOwner) const;
    virtual ZQ_TList* List(bool skipOwner) const;
    virtual ZQ_TFileInfo& SetKind(ZQ_TUInt32 kind);
    virtual ZQ_TFileInfo& SetURL(const ZQ_TURL& url);
    virtual ZQ_TFileInfo& SetOwner(const ZQ_TUserInfo& owner);
    virtual ZQ_TFileInfo& SetSize(ZQ_TDouble size);
    virtual ZQ_TFileInfo& SetAccessTime(const ZQ_TTime& time);
    virtual ZQ_TFileInfo& SetModificationTime(const ZQ_TTime& time);
    virtual ZQ_TFileInfo& SetCreationTime(const ZQ_TTime& time);
    virtual ZQ_TFileInfo& SetAttributes(const ZQ_TString& attributes);
    // A file or symbolic link is unlinked; a folder removed, its entries first when recursive
    // (never through a symbolic link). True when the last removal succeeded.
    virtual bool Delete(bool recursive);

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override { return new ZQ_TFileInfo(*this); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    // The new description takes the URL, owner and attributes over.
    ZQ_IPackable* Duplicate() override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;

    // Whether file times are taken as UTC: read from "ZQ_USE_UTC_TIMESTAMPS" by the class's
    // initialisation.
    static bool UsesUTCTimes();

private:
    // False when the entry has no status.
    bool ReadEntry(const std::string& path, bool skipOwner, bool withAttributes);

    ZQ_TUInt32 m_kind = kDirectory;
    ZQ_TURL m_url;
    ZQ_TUserInfo m_owner;
    ZQ_TDouble m_size = 0;
    ZQ_TTime m_accessTime;
    ZQ_TTime m_modificationTime;
    ZQ_TTime m_creationTime;
    ZQ_TString m_attributes;
};
