#include "ZQTypes/zq_tuserinfo.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tsocket.h"

#include <pwd.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kZQTUserInfoSource = "ZQTypes/Private/Source/zq_tuserinfo";

ZQ_TObject* ZQTUserInfoFactory() {
    return new ZQ_TUserInfo;
}

bool ZQTUserInfoInitialize() {
    ZQ_TDataStream::RegisterPackIndex(68, ZQ_TUserInfo::StaticClassInfo());
    return true;
}

} // namespace

ZQ_TUserInfo::ZQ_TUserInfo(const ZQ_TString& accountName, const ZQ_TString& domain)
    : m_accountName(accountName), m_domain(domain) {}

ZQ_TUserInfo& ZQ_TUserInfo::MoveFrom(ZQ_TUserInfo& other) {
    m_accountName = std::move(other.m_accountName);
    m_domain = std::move(other.m_domain);
    m_fullName = std::move(other.m_fullName);
    m_comment = std::move(other.m_comment);
    return *this;
}

ZQ_TUserInfo& ZQ_TUserInfo::Assign(const ZQ_TUserInfo& other) {
    m_accountName = other.m_accountName;
    m_domain = other.m_domain;
    m_fullName = other.m_fullName;
    m_comment = other.m_comment;
    return *this;
}

ZQ_TUserInfo& ZQ_TUserInfo::Resolve() {
    if (m_accountName.GetLength() == 0) {
        ZQ_Raise<ZQ_ENoSuchUser>(kZQTUserInfoSource, __LINE__);
    }
    // The host name doubles as the computer name and the workgroup.
    const ZQ_TString computer = ZQ_TSocket::GetHostName();
    if (m_domain.GetLength() == 0) {
        m_domain = computer;
    }
    if (m_domain.Compare(ZQ_TString("BUILTIN"), true) == 0) {
        m_domain = computer.ToUpper();
        return *this;
    }
    if (m_domain.Compare(computer, true) != 0) {
        ZQ_Raise<ZQ_ENoSuchUser>(kZQTUserInfoSource, __LINE__);
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    int failure;
    while ((failure = getpwnam_r(m_accountName.GetUTF8(), &entry, buffer.data(), buffer.size(),
                                 &found)) == ERANGE &&
           buffer.size() < (1U << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (failure != 0 || found == nullptr) {
        ZQ_Raise<ZQ_ENoSuchUser>(kZQTUserInfoSource, __LINE__);
    }
    const std::string gecos = entry.pw_gecos != nullptr ? entry.pw_gecos : "";
    const size_t comma = gecos.find(',');
    const std::string full = gecos.substr(0, comma);
    const std::string comment = comma == std::string::npos ? std::string() : gecos.substr(comma + 1);
    m_fullName = ZQ_TString(full.c_str(), static_cast<ZQ_TInt64>(full.size()));
    m_comment = ZQ_TString(comment.c_str(), static_cast<ZQ_TInt64>(comment.size()));
    return *this;
}

bool ZQ_TUserInfo::IsEqual(const ZQ_TUserInfo& other) const {
    return m_accountName.Compare(other.m_accountName, true) == 0 &&
           m_domain.Compare(other.m_domain, true) == 0;
}

bool ZQ_TUserInfo::IsEqual(const ZQ_IPackable* other) const {
    const auto* user = other == nullptr
                           ? nullptr
                           : static_cast<const ZQ_TUserInfo*>(other->CastTo("ZQ_TUserInfo"));
    return user != nullptr && IsEqual(*user);
}

ZQ_TUInt32 ZQ_TUserInfo::Hash(ZQ_TUInt32 seed) const {
    return m_accountName.ToLower().Hash(seed) + m_domain.ToLower().Hash(seed);
}

void ZQ_TUserInfo::Pack(ZQ_IPacking& packer) const {
    packer.PackObject(m_accountName);
    packer.PackObject(m_domain);
    packer.PackObject(m_fullName);
    packer.PackObject(m_comment);
}

void ZQ_TUserInfo::Unpack(ZQ_IUnpacking& unpacker) {
    ZQ_TUserInfo read;
    unpacker.UnpackObject(read.m_accountName);
    unpacker.UnpackObject(read.m_domain);
    unpacker.UnpackObject(read.m_fullName);
    unpacker.UnpackObject(read.m_comment);
    MoveFrom(read);
}

std::ostream& ZQ_TUserInfo::Print(std::ostream& out) const {
    out << m_accountName.GetUTF8();
    if (m_domain.GetLength() != 0) {
        out << '@' << m_domain.GetUTF8();
    }
    return out;
}

void ZQ_TUserInfo::WriteBody(ZQ_THumanReadableStream& writer) const {
    ZQ_TString text(m_accountName);
    if (m_domain.GetLength() != 0) {
        text = ZQ_TString::Format("%s@%s", m_accountName.GetUTF8(), m_domain.GetUTF8());
    }
    writer.WriteObject(text);
}

bool ZQ_TUserInfo::ReadBody(ZQ_THumanReadableStream& reader) {
    ZQ_TString text;
    reader.ReadObject(text);
    const std::string bytes = text.GetUTF8();
    const size_t at = bytes.find('@');
    const std::string name = bytes.substr(0, at);
    const std::string domain = at == std::string::npos ? std::string() : bytes.substr(at + 1);
    ZQ_TUserInfo read(ZQ_TString(name.c_str(), static_cast<ZQ_TInt64>(name.size())),
                      ZQ_TString(domain.c_str(), static_cast<ZQ_TInt64>(domain.size())));
    MoveFrom(read);
    return false;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TUserInfo, ZQ_TObject, &ZQTUserInfoFactory, &ZQTUserInfoInitialize,
                       &ZQ_IHashable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo)

void* ZQ_TUserInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TUserInfo")) {
        return const_cast<ZQ_TUserInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IHashable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IHumanReadable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IPrintable::QueryPart(this, name);
}
