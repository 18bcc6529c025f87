#pragma once

// The user record the access service answers with: identity, kind, names, mail, times and the
// preferred language. It is read from its packed form only; it is never sent.

#include "ZQTypes/zq_tstring.h"
#include "ZQTypes/zq_ttime.h"

#include <iosfwd>

class A_TUser : public ZQ_TObject, public virtual ZQ_IPackable, public virtual ZQ_IPrintable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // The packed form's version this reader was written for; later ones append fields.
    static constexpr ZQ_TInt16 kVersion = 2;

    A_TUser() = default;
    A_TUser(const A_TUser& other) = default;
    A_TUser& operator=(const A_TUser& other) = default;
    ~A_TUser() override = default;

    const ZQ_TString& GetID() const { return m_id; }
    const ZQ_TString& GetType() const { return m_type; }
    const ZQ_TString& GetName() const { return m_name; }
    const ZQ_TTime& GetCreated() const { return m_created; }
    const ZQ_TString& GetEMail() const { return m_email; }
    const ZQ_TString& GetAdmin() const { return m_admin; }
    const ZQ_TString& GetDisplayName() const { return m_displayName; }
    const ZQ_TTime& GetLastLogon() const { return m_lastLogon; }
    const ZQ_TString& GetDescription() const { return m_description; }
    const ZQ_TString& GetLanguage() const { return m_language; }
    // The server's own; carried, never interpreted.
    ZQ_TInt32 GetFlags() const { return m_flags; }

    // Always ZQ_EException "Not implemented".
    void Pack(ZQ_IPacking& packer) const override;
    // Version 2 and later: the items after the known fields are skipped up to the end marker.
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    ZQ_IPackable* Duplicate() override;
    // Never equal.
    bool IsEqual(const ZQ_IPackable* other) const override;
    // "ID:" ... " Language:" and the language, "en" when none is set.
    std::ostream& Print(std::ostream& out) const override;

private:
    ZQ_TString m_id;
    ZQ_TString m_type;
    ZQ_TString m_name;
    ZQ_TTime m_created;
    ZQ_TString m_email;
    ZQ_TString m_admin;
    ZQ_TString m_displayName;
    ZQ_TTime m_lastLogon;
    ZQ_TString m_description;
    ZQ_TString m_language;
    ZQ_TInt32 m_flags = 0;
};
