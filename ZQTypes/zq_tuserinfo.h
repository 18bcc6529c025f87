#pragma once

// One account: its name and domain and, once resolved from the system's account database,
// its full name and comment. Here the domain of the local accounts is this computer's name.

#include "ZQTypes/zq_tstring.h"

class ZQ_TUserInfo : public ZQ_TObject,
                     public virtual ZQ_IHashable,
                     public virtual ZQ_IHumanReadable,
                     public virtual ZQ_IPrintable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TUserInfo() = default;
    ZQ_TUserInfo(const ZQ_TString& accountName, const ZQ_TString& domain);
    ZQ_TUserInfo(const ZQ_TUserInfo& other) = default;
    ~ZQ_TUserInfo() override = default;

    virtual ZQ_TUserInfo& MoveFrom(ZQ_TUserInfo& other);
    virtual ZQ_TUserInfo& Assign(const ZQ_TUserInfo& other);
    // An empty domain becomes this computer's name; "BUILTIN" becomes it in upper case (and
    // nothing is looked up). The full name and comment come from the account's GECOS field:
    // the text before its first "," and the rest after it. ZQ_ENoSuchUser for an empty name,
    // an unknown account or another domain.
    virtual ZQ_TUserInfo& Resolve();
    virtual const ZQ_TString& GetAccountName() const { return m_accountName; }
    virtual const ZQ_TString& GetDomain() const { return m_domain; }
    virtual const ZQ_TString& GetFullName() const { return m_fullName; }
    virtual const ZQ_TString& GetComment() const { return m_comment; }
    // Name and domain, each without regard to case.
    virtual bool IsEqual(const ZQ_TUserInfo& other) const;
    virtual bool IsNotEqual(const ZQ_TUserInfo& other) const { return !IsEqual(other); }

    ZQ_TUInt32 Hash(ZQ_TUInt32 seed) const override;
    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override { return new ZQ_TUserInfo(*this); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override { return new ZQ_TUserInfo(*this); }
    std::ostream& Print(std::ostream& out) const override;
    // One quoted string, "name@domain" or the name alone; read back split at its first "@",
    // without full name and comment.
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    bool IsMultiLine() const override { return false; }

private:
    ZQ_TString m_accountName;
    ZQ_TString m_domain;
    ZQ_TString m_fullName;
    ZQ_TString m_comment;
};
