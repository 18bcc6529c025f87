#include "ZQTypes/zq_tfileinfo.h"

#include "ZQTypes/Private/Source/posix/zq_posixfilesystem.h"
#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_tsocket.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

bool zqTFileInfoUTCTimes = false;

ZQ_TObject* ZQTFileInfoFactory() {
    return new ZQ_TFileInfo;
}

bool ZQTFileInfoInitialize() {
    ZQ_TDataStream::RegisterPackIndex(66, ZQ_TFileInfo::StaticClassInfo());
    zqTFileInfoUTCTimes = std::getenv("ZQ_USE_UTC_TIMESTAMPS") != nullptr;
    return true;
}

ZQ_TTime ZQTFileInfoEpoch() {
    return ZQ_TTime(ZQ_TUInt64(0), ZQ_TUInt32(0));
}

[[noreturn]] void ZQTFileInfoRaise(ZQ_EException&& failure, ZQ_TUInt32 line) {
    failure.SetOrigin(line, kZQ_SourceTFileInfo).Throw();
    __builtin_unreachable();
}

[[noreturn]] void ZQTFileInfoNotFound(const ZQ_TAny& detail, ZQ_TUInt32 line) {
    ZQTFileInfoRaise(ZQ_ECouldNotGetFileInfo(ZQ_TString(), detail), line);
}

ZQ_TString ZQTFileInfoString(const std::string& text) {
    return ZQ_TString(text.c_str(), static_cast<ZQ_TInt64>(text.size()));
}

// A file time, to the millisecond. The setting chooses the calendar (UTC or local) it is
// checked in: the current time when the system cannot convert it, ZQ_EIllegalTime when the
// time class cannot hold its year. The time itself is always the instant the file system
// gave: rebuilt from local fields, a time in the hour that repeats when daylight saving ends
// would come back an hour late.
ZQ_TTime ZQTFileInfoTime(const ZQ_PosixFileTime& stamp) {
    if (stamp.seconds < 0) {
        ZQ_Raise<ZQ_EIllegalTime>(kZQ_SourceTFileInfo, __LINE__);
    }
    const std::time_t seconds = static_cast<std::time_t>(stamp.seconds);
    std::tm fields{};
    const bool converted = zqTFileInfoUTCTimes ? gmtime_r(&seconds, &fields) != nullptr
                                               : localtime_r(&seconds, &fields) != nullptr;
    if (!converted) {
        return ZQ_TTime();
    }
    const long year = fields.tm_year + 1900L;
    if (year < 1970 || year > 65535) {
        ZQ_Raise<ZQ_EIllegalTime>(kZQ_SourceTFileInfo, __LINE__);
    }
    const auto microseconds = static_cast<ZQ_TUInt32>(stamp.nanoseconds / 1000000U) * 1000U;
    return ZQ_TTime(static_cast<ZQ_TUInt64>(stamp.seconds), microseconds);
}

// The owner as an account of this computer; empty when the account database has no name for it.
ZQ_TUserInfo ZQTFileInfoOwner(ZQ_TUInt32 user) {
    std::string name;
    if (!ZQ_PosixAccountName(user, name)) {
        return ZQ_TUserInfo();
    }
    return ZQ_TUserInfo(ZQTFileInfoString(name), ZQ_TSocket::GetHostName());
}

// The entry's base name begins with ".".
bool ZQTFileInfoIsHidden(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return start < path.size() && path[start] == '.';
}

// A whole, finite, non-negative number, as every size the file system gives.
bool ZQTFileInfoIsByteCount(double size) {
    return std::isfinite(size) && size >= 0 && std::floor(size) == size;
}

std::string ZQTFileInfoText(const ZQ_TString& text) {
    return std::string(text.GetUTF8());
}

} // namespace

ZQ_TFileInfo::ZQ_TFileInfo()
    : m_accessTime(ZQTFileInfoEpoch()), m_modificationTime(ZQTFileInfoEpoch()),
      m_creationTime(ZQTFileInfoEpoch()) {}

ZQ_TFileInfo::ZQ_TFileInfo(const ZQ_TFileInfo& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IHumanReadable(), ZQ_TObject(other), m_kind(other.m_kind),
      m_url(other.m_url), m_owner(other.m_owner), m_size(other.m_size),
      m_accessTime(other.m_accessTime), m_modificationTime(other.m_modificationTime),
      m_creationTime(other.m_creationTime), m_attributes(other.m_attributes) {}

bool ZQ_TFileInfo::UsesUTCTimes() {
    return zqTFileInfoUTCTimes;
}

ZQ_TFileInfo& ZQ_TFileInfo::TakeOver(ZQ_TFileInfo& other) {
    m_kind = other.m_kind;
    m_url = std::move(other.m_url);
    m_owner.MoveFrom(other.m_owner);
    m_size = other.m_size;
    m_accessTime = std::move(other.m_accessTime);
    m_modificationTime = std::move(other.m_modificationTime);
    m_creationTime = std::move(other.m_creationTime);
    m_attributes = std::move(other.m_attributes);
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::Assign(const ZQ_TFileInfo& other) {
    if (&other != this) {
        m_kind = other.m_kind;
        m_url = other.m_url;
        m_owner.Assign(other.m_owner);
        m_size = other.m_size;
        m_accessTime = other.m_accessTime;
        m_modificationTime = other.m_modificationTime;
        m_creationTime = other.m_creationTime;
        m_attributes = other.m_attributes;
    }
    return *this;
}

bool ZQ_TFileInfo::ReadEntry(const std::string& path, bool skipOwner, bool withAttributes) {
    ZQ_PosixFileStatus status;
    if (!ZQ_PosixReadStatus(path, !withAttributes, status)) {
        return false;
    }
    m_kind = status.isDirectory ? kDirectory : kFile;
    m_size = static_cast<ZQ_TDouble>(status.size);
    try {
        ZQ_TTime access = ZQTFileInfoTime(status.accessTime);
        ZQ_TTime modification = ZQTFileInfoTime(status.modificationTime);
        ZQ_TTime creation = ZQTFileInfoTime(status.creationTime);
        m_accessTime = std::move(access);
        m_modificationTime = std::move(modification);
        m_creationTime = std::move(creation);
    } catch (const ZQ_EIllegalTime&) {
        const ZQ_TTime fixed(1970, 1, 2, 1, 1, 1, 0);
        m_accessTime = fixed;
        m_modificationTime = fixed;
        m_creationTime = fixed;
    }
    m_owner = skipOwner ? ZQ_TUserInfo() : ZQTFileInfoOwner(status.owner);
    if (withAttributes) {
        m_attributes = ZQ_TString(ZQTFileInfoIsHidden(path) ? "hidden" : "");
    }
    return true;
}

ZQ_TFileInfo& ZQ_TFileInfo::Read(const ZQ_TString& path, bool skipOwner) {
    const bool isURL = path.GetLength() >= 5 && ZQTFileInfoText(path).compare(0, 5, "file:") == 0;
    m_url = isURL ? ZQ_TURL(path) : ZQ_TURL::FromLocalPath(path);
    if (!ReadEntry(ZQTFileInfoText(m_url.GetLocalPath()), skipOwner, false)) {
        ZQTFileInfoNotFound(ZQ_TAny(path), __LINE__);
    }
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::Read(const ZQ_TURL& url, bool skipOwner) {
    m_url = url;
    if (!ReadEntry(ZQTFileInfoText(m_url.GetLocalPath()), skipOwner, true)) {
        ZQTFileInfoNotFound(ZQ_TAny(static_cast<const ZQ_IPackable&>(url)), __LINE__);
    }
    return *this;
}

bool ZQ_TFileInfo::IsEqual(const ZQ_TFileInfo& other) const {
    return m_kind == other.m_kind && m_url == other.m_url && m_owner.IsEqual(other.m_owner) &&
           m_size == other.m_size && m_accessTime == other.m_accessTime &&
           m_modificationTime == other.m_modificationTime &&
           m_creationTime == other.m_creationTime &&
           m_attributes.Compare(other.m_attributes, false) == 0;
}

bool ZQ_TFileInfo::IsEqual(const ZQ_IPackable* other) const {
    const auto* info = other == nullptr
                           ? nullptr
                           : static_cast<const ZQ_TFileInfo*>(other->CastTo("ZQ_TFileInfo"));
    return info != nullptr && IsEqual(*info);
}

ZQ_TUInt32 ZQ_TFileInfo::GetChangeStamp() const {
    // A size that is no number or beyond 64 bits counts as 0, not as whatever a cast makes.
    const ZQ_TUInt64 whole = std::isfinite(m_size) && m_size >= 0 && m_size < 18446744073709551616.0
                                 ? static_cast<ZQ_TUInt64>(m_size)
                                 : 0;
    const auto sum = static_cast<ZQ_TUInt32>(whole % 1000000U) +
                     static_cast<ZQ_TUInt32>(m_modificationTime.GetSeconds());
    return sum % 999999999U;
}

ZQ_TList& ZQ_TFileInfo::List(ZQ_TList& names) const {
    std::vector<std::string> entries;
    if (m_kind != kDirectory ||
        !ZQ_PosixListFolder(ZQTFileInfoText(m_url.GetLocalPath()), entries)) {
        ZQTFileInfoRaise(
            ZQ_ENotADirectory(ZQ_TString(), ZQ_TAny(static_cast<const ZQ_IPackable&>(m_url))),
            __LINE__);
    }
    for (const std::string& name : entries) {
        names.Append(ZQ_TAny(ZQTFileInfoString(name)));
    }
    return names;
}

ZQ_TList* ZQ_TFileInfo::List() const {
    auto* names = new ZQ_TList;
    try {
        List(*names);
    } catch (...) {
        delete names;
        throw;
    }
    return names;
}

ZQ_TList& ZQ_TFileInfo::List(ZQ_TList& entries, bool skipOwner) const {
    std::vector<std::string> names;
    if (m_kind != kDirectory || !ZQ_PosixListFolder(ZQTFileInfoText(m_url.GetLocalPath()), names)) {
        ZQTFileInfoRaise(
            ZQ_ENotADirectory(ZQ_TString(), ZQ_TAny(static_cast<const ZQ_IPackable&>(m_url))),
            __LINE__);
    }
    for (const std::string& name : names) {
        ZQ_TFileInfo entry;
        entry.m_url = m_url.GetChild(ZQTFileInfoString(name));
        // An entry gone since the folder was read is left out.
        if (entry.ReadEntry(ZQTFileInfoText(entry.m_url.GetLocalPath()), skipOwner, true)) {
            entries.Append(ZQ_TAny(static_cast<ZQ_IPackable&&>(entry)));
        }
    }
    return entries;
}

ZQ_TList* ZQ_TFileInfo::List(bool skipOwner) const {
    auto* entries = new ZQ_TList;
    try {
        List(*entries, skipOwner);
    } catch (...) {
        delete entries;
        throw;
    }
    return entries;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetKind(ZQ_TUInt32 kind) {
    m_kind = kind;
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetURL(const ZQ_TURL& url) {
    m_url = url;
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetOwner(const ZQ_TUserInfo& owner) {
    m_owner.Assign(owner);
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetSize(ZQ_TDouble size) {
    m_size = size;
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetAccessTime(const ZQ_TTime& time) {
    m_accessTime = time;
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetModificationTime(const ZQ_TTime& time) {
    m_modificationTime = time;
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetCreationTime(const ZQ_TTime& time) {
    m_creationTime = time;
    return *this;
}

ZQ_TFileInfo& ZQ_TFileInfo::SetAttributes(const ZQ_TString& attributes) {
    m_attributes = attributes;
    return *this;
}

bool ZQ_TFileInfo::Delete(bool recursive) {
    std::string local;
    try {
        local = ZQTFileInfoText(m_url.GetLocalPath());
    } catch (const ZQ_EException&) {
        return false;
    }
    // What the path is now decides, not what was read: a folder replaced by a symbolic link is
    // unlinked, never walked through.
    ZQ_PosixFileStatus status;
    const bool known = ZQ_PosixReadStatus(local, false, status);
    if (!known || !status.isDirectory) {
        return unlink(local.c_str()) == 0;
    }
    if (m_kind != kDirectory) {
        return false;
    }
    if (recursive) {
        try {
            ZQ_TList entries;
            List(entries, true);
            for (ZQ_TListNode* node = entries.IsEmpty() ? nullptr : entries.GetFirstNode();
                 node != nullptr; node = node->next) {
                if (auto* entry =
                        static_cast<ZQ_TFileInfo*>(node->value.CastValue("ZQ_TFileInfo"))) {
                    entry->Delete(true);
                }
            }
        } catch (const ZQ_EException&) {
            // An entry that cannot be listed stays; removing the folder then fails.
        }
    }
    return rmdir(local.c_str()) == 0;
}

void ZQ_TFileInfo::Pack(ZQ_IPacking& packer) const {
    packer.Pack(static_cast<ZQ_TUInt8>(m_kind));
    packer.PackObject(m_url);
    packer.PackObject(m_owner);
    packer.Pack(m_size);
    packer.PackObject(m_accessTime);
    packer.PackObject(m_modificationTime);
    packer.PackObject(m_creationTime);
    packer.PackObject(m_attributes);
}

void ZQ_TFileInfo::Unpack(ZQ_IUnpacking& unpacker) {
    ZQ_TUInt8 kind = 0;
    unpacker.Unpack(kind);
    unpacker.UnpackObject(m_url);
    unpacker.UnpackObject(m_owner);
    unpacker.Unpack(m_size);
    unpacker.UnpackObject(m_accessTime);
    unpacker.UnpackObject(m_modificationTime);
    unpacker.UnpackObject(m_creationTime);
    unpacker.UnpackObject(m_attributes);
    // A kind or size no file system gives would not survive the text form either.
    if (kind > kFile || !ZQTFileInfoIsByteCount(m_size)) {
        ZQTFileInfoRaise(ZQ_EWrongPackedType(ZQ_TString(), ZQ_TAny(kind)), __LINE__);
    }
    m_kind = kind;
}

ZQ_IPackable* ZQ_TFileInfo::Duplicate() {
    auto* copy = new ZQ_TFileInfo;
    copy->m_kind = m_kind;
    copy->m_url = std::move(m_url);
    copy->m_owner.MoveFrom(m_owner);
    copy->m_size = m_size;
    copy->m_accessTime = m_accessTime;
    copy->m_modificationTime = m_modificationTime;
    copy->m_creationTime = m_creationTime;
    copy->m_attributes = std::move(m_attributes);
    return copy;
}

void ZQ_TFileInfo::WriteBody(ZQ_THumanReadableStream& writer) const {
    writer.WriteText(m_kind == kDirectory ? "DIR  " : "FILE ");
    writer.WriteObject(m_url);
    writer.Apply(HRNewLine).WriteText("OWNER ").WriteObject(m_owner).WriteText("( ");
    writer.Indent();
    writer.WriteDouble(m_size);
    writer.Apply(HRNewLine).WriteObject(m_accessTime);
    writer.Apply(HRNewLine).WriteObject(m_modificationTime);
    writer.Apply(HRNewLine).WriteObject(m_creationTime);
    writer.Apply(HRNewLine).WriteObject(m_attributes);
    writer.Unindent();
    writer.Apply(HRNewLine).WriteText(")");
}

bool ZQ_TFileInfo::ReadBody(ZQ_THumanReadableStream& reader) {
    static const ZQ_TString space(" \t\n\r");
    reader.SkipWhiteSpace();
    const ZQ_TString kind = reader.ReadUntil(space);
    if (kind.Compare(ZQ_TString("DIR"), false) == 0) {
        m_kind = kDirectory;
    } else if (kind.Compare(ZQ_TString("FILE"), false) == 0) {
        m_kind = kFile;
    } else {
        reader.RaiseSyntaxError();
    }
    reader.ReadObject(m_url);
    reader.SkipWhiteSpace();
    ZQ_TUniChar next = reader.GetChar();
    if (next == u'O') {
        reader.PushBackChar(next);
        if (reader.ReadUntil(space).Compare(ZQ_TString("OWNER"), false) != 0) {
            reader.RaiseSyntaxError();
        }
        reader.ReadObject(m_owner);
        reader.SkipWhiteSpace();
        next = reader.GetChar();
    }
    if (next == u'}') {
        return true;
    }
    if (next != u'(') {
        reader.RaiseSyntaxError();
    }
    reader.SkipWhiteSpace();
    reader.ReadDouble(m_size);
    reader.ReadObject(m_accessTime);
    reader.ReadObject(m_modificationTime);
    reader.ReadObject(m_creationTime);
    reader.ReadObject(m_attributes);
    reader.SkipWhiteSpace();
    if (reader.GetChar() != u')') {
        reader.RaiseSyntaxError();
    }
    return false;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TFileInfo, ZQ_TObject, &ZQTFileInfoFactory, &ZQTFileInfoInitialize,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TFileInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TFileInfo")) {
        return const_cast<ZQ_TFileInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}
