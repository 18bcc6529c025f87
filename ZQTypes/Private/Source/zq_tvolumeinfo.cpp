#include "ZQTypes/zq_tvolumeinfo.h"

#include "ZQTypes/Private/Source/posix/zq_posixfilesystem.h"
#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_turl.h"

#include "core/platform/posix/PPosixDriveType.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

const char* const kZQTVolumeInfoKindNames[] = {"UNKNOWN", "FIXED", "REMOVABLE", "NETWORK"};

ZQ_TObject* ZQTVolumeInfoFactory() {
    return new ZQ_TVolumeInfo;
}

bool ZQTVolumeInfoIsByteCount(double size) {
    return std::isfinite(size) && size >= 0 && std::floor(size) == size;
}

ZQ_TString ZQTVolumeInfoString(const std::string& text) {
    return ZQ_TString(text.c_str(), static_cast<ZQ_TInt64>(text.size()));
}

// The path's drive type as the file manager sees it, in the kinds of a volume: removable and
// CD-ROM 2, network 3, fixed and RAM disk 1, anything else 0.
ZQ_TUInt32 ZQTVolumeInfoKind(const std::string& path) {
    switch (PPosixDriveType::Of(path)) {
    case 5:
    case 3:
        return ZQ_TVolumeInfo::kRemovable;
    case 2:
        return ZQ_TVolumeInfo::kNetwork;
    case 1:
    case 6:
        return ZQ_TVolumeInfo::kFixed;
    default:
        return ZQ_TVolumeInfo::kUnknown;
    }
}

} // namespace

ZQ_TVolumeInfo::ZQ_TVolumeInfo(const ZQ_TString& path) {
    Read(path);
}

ZQ_TVolumeInfo::ZQ_TVolumeInfo(const ZQ_TURL& url) {
    Read(url);
}

ZQ_TVolumeInfo& ZQ_TVolumeInfo::operator=(const ZQ_TVolumeInfo& other) {
    if (&other != this) {
        m_kind = other.m_kind;
        m_state = other.m_state;
        m_totalSize = other.m_totalSize;
        m_freeSpace = other.m_freeSpace;
        m_label = other.m_label;
        m_serialNumber = other.m_serialNumber;
        m_fileSystem = other.m_fileSystem;
    }
    return *this;
}

void ZQ_TVolumeInfo::Clear() {
    m_state = kEjected;
    m_totalSize = 0;
    m_freeSpace = 0;
    m_label = ZQ_TString();
    m_serialNumber = ZQ_TString();
    m_fileSystem = ZQ_TString();
}

ZQ_TVolumeInfo& ZQ_TVolumeInfo::Read(const ZQ_TString& path) {
    std::string local = path.GetUTF8();
    // A drive letter or a share names no volume here.
    if ((local.size() > 1 && local[1] == ':') || local.compare(0, 2, "//") == 0) {
        m_kind = kUnknown;
        Clear();
        return *this;
    }
    if (local.empty() || local[0] != '/') {
        char folder[PATH_MAX];
        if (getcwd(folder, sizeof(folder)) == nullptr) {
            m_kind = kUnknown;
            Clear();
            return *this;
        }
        local = std::string(folder) + "/" + local;
    }
    m_kind = ZQTVolumeInfoKind(local);
    ZQ_PosixVolume volume;
    if (!ZQ_PosixReadVolume(local, volume)) {
        Clear();
        return *this;
    }
    char serial[9];
    std::snprintf(serial, sizeof(serial), "%08x", static_cast<unsigned>(volume.serialNumber));
    m_state = kLoaded;
    m_totalSize = volume.totalSize;
    m_freeSpace = volume.freeSpace;
    m_label = ZQTVolumeInfoString(volume.label);
    m_serialNumber = ZQ_TString(serial);
    m_fileSystem = ZQTVolumeInfoString(volume.fileSystem);
    return *this;
}

ZQ_TVolumeInfo& ZQ_TVolumeInfo::Read(const ZQ_TURL& url) {
    ZQ_TString path;
    try {
        path = url.GetLocalPath();
    } catch (const ZQ_ENotALocalURL&) {
        m_kind = kUnknown;
        Clear();
        return *this;
    }
    return Read(path);
}

bool ZQ_TVolumeInfo::operator==(const ZQ_TVolumeInfo& other) const {
    return m_kind == other.m_kind && m_state == other.m_state && m_totalSize == other.m_totalSize &&
           m_label.Compare(other.m_label, false) == 0 &&
           m_serialNumber.Compare(other.m_serialNumber, false) == 0 &&
           m_fileSystem.Compare(other.m_fileSystem, false) == 0;
}

bool ZQ_TVolumeInfo::IsEqual(const ZQ_IPackable* other) const {
    const auto* volume = other == nullptr
                             ? nullptr
                             : static_cast<const ZQ_TVolumeInfo*>(other->CastTo("ZQ_TVolumeInfo"));
    return volume != nullptr && *this == *volume;
}

void ZQ_TVolumeInfo::Pack(ZQ_IPacking& packer) const {
    packer.Pack(static_cast<ZQ_TUInt8>(m_kind));
    packer.Pack(static_cast<ZQ_TUInt8>(m_state));
    packer.Pack(m_totalSize);
    packer.Pack(m_freeSpace);
    packer.PackObject(m_label);
    packer.PackObject(m_serialNumber);
    packer.PackObject(m_fileSystem);
}

void ZQ_TVolumeInfo::Unpack(ZQ_IUnpacking& unpacker) {
    ZQ_TUInt8 kind = 0;
    ZQ_TUInt8 state = 0;
    ZQ_TDouble total = 0;
    ZQ_TDouble free = 0;
    unpacker.Unpack(kind);
    unpacker.Unpack(state);
    unpacker.Unpack(total);
    unpacker.Unpack(free);
    // A kind, state or size no volume has would not survive the text form either.
    if (kind > kNetwork || state > kEjected || !ZQTVolumeInfoIsByteCount(total) ||
        !ZQTVolumeInfoIsByteCount(free)) {
        ZQ_EWrongPackedType failure{ZQ_TString(), ZQ_TAny(kind)};
        failure.SetOrigin(__LINE__, kZQ_SourceTVolumeInfo).Throw();
    }
    m_kind = kind;
    m_state = state;
    m_totalSize = total;
    m_freeSpace = free;
    unpacker.UnpackObject(m_label);
    unpacker.UnpackObject(m_serialNumber);
    unpacker.UnpackObject(m_fileSystem);
}

void ZQ_TVolumeInfo::WriteBody(ZQ_THumanReadableStream& writer) const {
    // A kind from packed bytes beyond the four names is written as unknown.
    writer.WriteText(kZQTVolumeInfoKindNames[m_kind < 4 ? m_kind : 0]).Apply(HRNewLine);
    writer.WriteText(m_state == kLoaded ? "LOADED" : "EJECTED").Apply(HRNewLine);
    writer.WriteDouble(m_freeSpace).WriteText("/").WriteDouble(m_totalSize).Apply(HRNewLine);
    if (m_state == kLoaded) {
        writer.WriteObject(m_label).Apply(HRNewLine);
        writer.WriteObject(m_serialNumber).Apply(HRNewLine);
        writer.WriteObject(m_fileSystem).Apply(HRNewLine);
    }
}

bool ZQ_TVolumeInfo::ReadBody(ZQ_THumanReadableStream& reader) {
    static const ZQ_TString space(" \t\n\r");
    reader.SkipWhiteSpace();
    const ZQ_TString kindName = reader.ReadUntil(space);
    ZQ_TUInt32 kind = 4;
    for (ZQ_TUInt32 i = 0; i < 4; ++i) {
        if (kindName.Compare(ZQ_TString(kZQTVolumeInfoKindNames[i]), false) == 0) {
            kind = i;
        }
    }
    if (kind == 4) {
        reader.RaiseSyntaxError();
    }
    reader.SkipWhiteSpace();
    const ZQ_TString stateName = reader.ReadUntil(space);
    ZQ_TUInt32 state = kEjected;
    if (stateName.Compare(ZQ_TString("LOADED"), false) == 0) {
        state = kLoaded;
    } else if (stateName.Compare(ZQ_TString("EJECTED"), false) != 0) {
        reader.RaiseSyntaxError();
    }
    m_kind = kind;
    m_state = state;
    reader.SkipWhiteSpace();
    reader.ReadDouble(m_freeSpace);
    reader.SkipWhiteSpace();
    reader.Expect('/');
    reader.SkipWhiteSpace();
    reader.ReadDouble(m_totalSize);
    if (m_state == kLoaded) {
        reader.ReadObject(m_label);
        reader.ReadObject(m_serialNumber);
        reader.ReadObject(m_fileSystem);
    } else {
        m_label = ZQ_TString();
        m_serialNumber = ZQ_TString();
        m_fileSystem = ZQ_TString();
    }
    return false;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TVolumeInfo, ZQ_TObject, &ZQTVolumeInfoFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TVolumeInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TVolumeInfo")) {
        return const_cast<ZQ_TVolumeInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}
