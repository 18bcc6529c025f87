#pragma once

// The foundation's URL value: scheme, user, password, host, port, a normalised path and the
// escaped parameter text, parsed from and composed into text; path arithmetic, parameters,
// equality and containment, packing, and file URLs of local POSIX paths.

#include "ZQTypes/zq_tstring.h"

#include <cstdio>
#include <iosfwd>

class ZQ_TDict;

class ZQ_TURL : public ZQ_TObject,
                public virtual ZQ_IHashable,
                public virtual ZQ_IPrintable,
                public virtual ZQ_IScanable,
                public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TURL() = default;
    ZQ_TURL(ZQ_TURL&& other) noexcept;
    ZQ_TURL(const ZQ_TURL& other) = default;
    // The parts as given; the path normalised. ZQ_EIllegalURLParams for a "/" in the parameters.
    ZQ_TURL(const ZQ_TString& scheme, const ZQ_TString& host, const ZQ_TString& path,
            const ZQ_TString& paramsText = ZQ_TString(), ZQ_TUInt32 port = 0,
            const ZQ_TString& user = ZQ_TString(), const ZQ_TString& password = ZQ_TString());
    explicit ZQ_TURL(const ZQ_TString& text);
    ~ZQ_TURL() override = default;

    // A file URL of a local path (made absolute against the current folder and normalised).
    static ZQ_TURL FromLocalPath(const ZQ_TString& path);
    static ZQ_TString EncodePath(const ZQ_TString& text);
    static ZQ_TString EncodeParam(const ZQ_TString& text);
    // ZQ_EIllegalURLEncoding for a character that may not stand unescaped, or escapes that
    // are no UTF-8.
    static ZQ_TString Decode(const ZQ_TString& text);

    virtual ZQ_TURL& operator=(ZQ_TURL&& other) noexcept;
    virtual ZQ_TURL& operator=(const ZQ_TURL& other);
    // ZQ_EIllegalURLName, ZQ_EIllegalURLEncoding, ZQ_EURLTopReached.
    virtual ZQ_TURL& Parse(const ZQ_TString& text);
    // On a removable volume: the parameters "SN" (its serial number) and "VOLUME" (its label),
    // which tie the URL to that medium.
    virtual ZQ_TURL& AddVolumeParameters();
    virtual ZQ_TString ToString() const { return Compose(true); }
    virtual const ZQ_TString& GetScheme() const { return m_scheme; }
    virtual const ZQ_TString& GetUser() const { return m_user; }
    virtual const ZQ_TString& GetPassword() const { return m_password; }
    virtual const ZQ_TString& GetHost() const { return m_host; }
    virtual ZQ_TUInt32 GetPort() const { return m_port; }
    virtual const ZQ_TString& GetPath() const { return m_path; }
    virtual const ZQ_TString& GetParamsText() const { return m_params; }
    // A new dictionary owned by the caller: decoded names to decoded values (empty values for
    // names without "=").
    virtual ZQ_TDict* GetParams() const;
    // ZQ_EURLParameterNotSet, detail the name.
    virtual ZQ_TString GetParam(const ZQ_TString& name) const;
    virtual bool FindParam(const ZQ_TString& name, ZQ_TString& value) const;
    virtual ZQ_TURL& SetScheme(const ZQ_TString& scheme);
    virtual ZQ_TURL& SetUser(const ZQ_TString& user);
    virtual ZQ_TURL& SetPassword(const ZQ_TString& password);
    virtual ZQ_TURL& SetHost(const ZQ_TString& host);
    virtual ZQ_TURL& SetPort(ZQ_TUInt32 port);
    virtual ZQ_TURL& SetPath(const ZQ_TString& path);
    virtual ZQ_TURL& SetParamsText(const ZQ_TString& text);
    virtual ZQ_TURL& SetParams(const ZQ_TDict& params);
    virtual ZQ_TURL& SetParam(const ZQ_TString& name, const ZQ_TString& value);
    virtual ZQ_TURL GetParent() const;
    virtual ZQ_TURL GetChild(const ZQ_TString& name) const;
    // The reference from this URL, taken as a folder, to the other; ZQ_EURLIsNoRelative.
    virtual ZQ_TString MakeRelative(const ZQ_TURL& other) const;
    virtual bool Contains(const ZQ_TURL& other) const;
    virtual bool IsContainedIn(const ZQ_TURL& other) const { return other.Contains(*this); }
    virtual ZQ_TString GetDirectory() const;
    virtual ZQ_TString GetFileName() const;
    virtual ZQ_TString GetBaseName() const;
    virtual ZQ_TString GetExtension() const;
    virtual ZQ_TURL& SetDirectory(const ZQ_TString& folder);
    virtual ZQ_TURL& SetFileName(const ZQ_TString& name);
    virtual ZQ_TURL& SetBaseName(const ZQ_TString& name);
    virtual ZQ_TURL& SetExtension(const ZQ_TString& extension);
    // The POSIX path of a file URL on this computer (no host, or this computer's name).
    // ZQ_ENotALocalURL for another scheme, another host, a drive letter or a share;
    // ZQ_ERemovableMediumChanged when an "SN" parameter names another volume than the path's.
    virtual ZQ_TString GetLocalPath() const;
    virtual ZQ_TString Compose(bool escape) const;
    virtual bool operator==(const ZQ_TURL& other) const;
    virtual bool operator!=(const ZQ_TURL& other) const { return !(*this == other); }
    // Reads a text up to one of the stop characters (or the end of the input) and parses it;
    // the URL stays as it was when nothing was read. The file form answers false at the end of
    // the file.
    virtual ZQ_TURL& ReadFrom(std::istream& in, const ZQ_TString& stops);
    virtual bool ReadFrom(std::FILE* file, const ZQ_TString& stops);

    ZQ_TUInt32 Hash(ZQ_TUInt32 seed) const override;
    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override { return new ZQ_TURL(*this); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;
    // The composed text without the password.
    std::ostream& Print(std::ostream& out) const override;
    // ReadFrom up to a line feed.
    void Scan(std::istream& in) override;
    // The composed text as a quoted string; read back from one, or from the word LOCAL and a
    // quoted local path.
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    bool IsMultiLine() const override { return false; }

private:
    ZQ_TString m_scheme;
    ZQ_TString m_user;
    ZQ_TString m_password;
    ZQ_TString m_host;
    ZQ_TUInt32 m_port = 0;
    ZQ_TString m_path;
    ZQ_TString m_params;
};
