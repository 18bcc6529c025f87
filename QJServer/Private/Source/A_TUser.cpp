#include "QJServer/A_TUser.h"

#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_ipacking.h"

#include <ostream>

namespace {

constexpr const char* kQJSourceTUser = "QJServer/Private/Source/A_TUser";
constexpr ZQ_TUInt32 kQJPackLine = 116;
// The packing stream's end marker of an object.
constexpr ZQ_TUInt8 kQJUserEndMarker = 255;

ZQ_TObject* QJUserFactory() {
    return new A_TUser;
}

} // namespace

void A_TUser::Pack(ZQ_IPacking&) const {
    ZQ_EException failure(ZQ_TString("Not implemented"));
    failure.SetOrigin(kQJPackLine, kQJSourceTUser).Throw();
}

void A_TUser::Unpack(ZQ_IUnpacking& unpacker) {
    ZQ_TInt16 version = 0;
    unpacker.Unpack(version);
    unpacker.UnpackObject(m_id);
    unpacker.Unpack(m_flags);
    unpacker.UnpackObject(m_type);
    unpacker.UnpackObject(m_name);
    unpacker.UnpackObject(m_created);
    unpacker.UnpackObject(m_email);
    unpacker.UnpackObject(m_admin);
    unpacker.UnpackObject(m_displayName);
    unpacker.UnpackObject(m_lastLogon);
    unpacker.UnpackObject(m_description);
    unpacker.UnpackObject(m_language);
    if (version >= 2) {
        while (unpacker.Peek() != kQJUserEndMarker) {
            unpacker.SkipValue();
        }
    }
}

ZQ_IPackable* A_TUser::Clone() const {
    return new A_TUser(*this);
}

ZQ_IPackable* A_TUser::Duplicate() {
    return new A_TUser(*this);
}

bool A_TUser::IsEqual(const ZQ_IPackable*) const {
    return false;
}

std::ostream& A_TUser::Print(std::ostream& out) const {
    out << "ID:";
    m_id.Print(out);
    out << " Name:";
    m_name.Print(out);
    out << " Type:";
    m_type.Print(out);
    out << " Created:";
    m_created.Print(out);
    out << " EMail:";
    m_email.Print(out);
    out << " Admin:";
    m_admin.Print(out);
    out << " DisplayName:";
    m_displayName.Print(out);
    out << " LastLogon:";
    m_lastLogon.Print(out);
    out << " Description:";
    m_description.Print(out);
    out << " Language:";
    if (m_language.IsEmpty()) {
        out << "en";
    } else {
        m_language.Print(out);
    }
    return out;
}

ZQ_DEFINE_CLASS_RECORD(A_TUser, ZQ_TObject, &QJUserFactory, nullptr, &ZQ_IPackable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo)

void* A_TUser::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "A_TUser")) {
        return const_cast<A_TUser*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IPrintable::QueryPart(this, name);
}
