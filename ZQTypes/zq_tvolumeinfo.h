#pragma once

// A snapshot of the volume that holds a path: its kind (0 unknown, 1 fixed or RAM disk,
// 2 removable or CD-ROM, 3 network), whether it could be read (state 0, else 1), total and free
// size, label, serial number ("%08x") and file-system name. Packs and has a text form.

#include "ZQTypes/zq_tstring.h"

class ZQ_TURL;

class ZQ_TVolumeInfo : public ZQ_TObject,
                       public virtual ZQ_IPackable,
                       public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // The text form's reader stays callable beside the file-system readers.
    using ZQ_IHumanReadable::Read;
    static constexpr ZQ_TUInt32 kUnknown = 0;
    static constexpr ZQ_TUInt32 kFixed = 1;
    static constexpr ZQ_TUInt32 kRemovable = 2;
    static constexpr ZQ_TUInt32 kNetwork = 3;
    static constexpr ZQ_TUInt32 kLoaded = 0;
    static constexpr ZQ_TUInt32 kEjected = 1;

    // Kind 0, ejected, sizes 0, empty texts.
    ZQ_TVolumeInfo() = default;
    explicit ZQ_TVolumeInfo(const ZQ_TString& path);
    explicit ZQ_TVolumeInfo(const ZQ_TURL& url);
    ZQ_TVolumeInfo(const ZQ_TVolumeInfo& other) = default;
    ~ZQ_TVolumeInfo() override = default;

    virtual ZQ_TVolumeInfo& operator=(const ZQ_TVolumeInfo& other);
    // The volume of the path, or of its nearest existing folder; a relative path is taken from
    // the current folder. Nothing raises: a volume that cannot be read is ejected, with sizes 0
    // and empty texts (its kind as the path gave it); a drive letter or share is kind 0, ejected.
    virtual ZQ_TVolumeInfo& Read(const ZQ_TString& path);
    // The volume of the URL's local path; a URL that names no file here (ZQ_ENotALocalURL)
    // gives kind 0, ejected.
    virtual ZQ_TVolumeInfo& Read(const ZQ_TURL& url);
    // Everything but the free space.
    virtual bool operator==(const ZQ_TVolumeInfo& other) const;
    virtual bool operator!=(const ZQ_TVolumeInfo& other) const { return !(*this == other); }
    virtual ZQ_TUInt32 GetKind() const { return m_kind; }
    virtual ZQ_TUInt32 GetState() const { return m_state; }
    virtual ZQ_TDouble GetTotalSize() const { return m_totalSize; }
    virtual ZQ_TDouble GetFreeSpace() const { return m_freeSpace; }
    virtual const ZQ_TString& GetLabel() const { return m_label; }
    virtual const ZQ_TString& GetSerialNumber() const { return m_serialNumber; }
    virtual const ZQ_TString& GetFileSystem() const { return m_fileSystem; }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override { return new ZQ_TVolumeInfo(*this); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;

private:
    void Clear();

    ZQ_TUInt32 m_kind = kUnknown;
    ZQ_TUInt32 m_state = kEjected;
    ZQ_TDouble m_totalSize = 0;
    ZQ_TDouble m_freeSpace = 0;
    ZQ_TString m_label;
    ZQ_TString m_serialNumber;
    ZQ_TString m_fileSystem;
};
