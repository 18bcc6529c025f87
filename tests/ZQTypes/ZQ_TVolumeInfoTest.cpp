// Volume information against findmnt, df, stat -f and Python's os.statvfs; volumes that cannot
// be read, URLs that name no file here, equality, packing and the text form.

#include "ZQTypes/zq_tvolumeinfo.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_turl.h"
#include "tests/ZQTypes/LumSys/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string ZQVolumeInfoTestRun(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            output.append(buffer, n);
        }
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) {
        output.pop_back();
    }
    const size_t first = output.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : output.substr(first);
}

// The drive kinds of file-system types: network, optical, the rest fixed.
ZQ_TUInt32 ZQVolumeInfoTestKindOf(const std::string& type) {
    const char* const network[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs"};
    for (const char* name : network) {
        if (type == name) {
            return ZQ_TVolumeInfo::kNetwork;
        }
    }
    if (type.compare(0, 4, "fuse") == 0) {
        return ZQ_TVolumeInfo::kNetwork;
    }
    if (type == "iso9660" || type == "udf") {
        return ZQ_TVolumeInfo::kRemovable;
    }
    return ZQ_TVolumeInfo::kFixed;
}

std::string ZQVolumeInfoTestText(const ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    stream.WriteObject(value);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

void ZQVolumeInfoTestReadText(const std::string& text, ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    memory.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    memory.Seek(0);
    ZQ_THumanReadableStream stream(&memory);
    stream.ReadObject(value);
}

} // namespace

TEST(ZQ_TVolumeInfoTest, AVolumeIsDescribedAsTheSystemToolsSeeIt) {
    lumsystest::ScratchFolder scratch;
    for (const std::string& path :
         {scratch.Path(), std::string("/dev/shm"), std::string("/proc")}) {
        SCOPED_TRACE(path);
        if (!std::filesystem::exists(path)) {
            continue;
        }
        const std::string type =
            ZQVolumeInfoTestRun("findmnt -n -o FSTYPE -T '" + path + "' | tail -1");
        const std::string label =
            ZQVolumeInfoTestRun("findmnt -n -o LABEL -T '" + path + "' | tail -1");
        const std::string total =
            ZQVolumeInfoTestRun("df --output=size -B1 '" + path + "' | tail -1");
        const std::string serial =
            ZQVolumeInfoTestRun("/usr/bin/python3 -c \"import os; print('%08x' % (os.statvfs('" +
                                path + "').f_fsid & 0xFFFFFFFF))\"");
        const std::string fsid = ZQVolumeInfoTestRun("stat -f -c %i '" + path + "'");
        ASSERT_FALSE(type.empty());
        const ZQ_TVolumeInfo volume{ZQ_TString(path.c_str())};
        const std::string avail =
            ZQVolumeInfoTestRun("df --output=avail -B1 '" + path + "' | tail -1");
        EXPECT_EQ(volume.GetKind(), ZQVolumeInfoTestKindOf(type));
        EXPECT_EQ(volume.GetState(), ZQ_TVolumeInfo::kLoaded);
        EXPECT_STREQ(volume.GetFileSystem().GetUTF8(), type.c_str());
        EXPECT_STREQ(volume.GetLabel().GetUTF8(), label.c_str());
        EXPECT_STREQ(volume.GetSerialNumber().GetUTF8(), serial.c_str());
        // stat prints the two halves of the identity, the serial number's first.
        const std::string padded = std::string(16 - std::min<size_t>(16, fsid.size()), '0') + fsid;
        EXPECT_EQ(padded.substr(0, 8), serial);
        EXPECT_EQ(volume.GetTotalSize(), std::strtod(total.c_str(), nullptr));
        // Stacked mounts: findmnt lists the one on top last.
        // Other processes write meanwhile: the free space agrees within 64 MiB.
        EXPECT_NEAR(volume.GetFreeSpace(), std::strtod(avail.c_str(), nullptr), 64.0 * 1048576);

        const ZQ_TVolumeInfo byURL{ZQ_TURL::FromLocalPath(ZQ_TString(path.c_str()))};
        EXPECT_TRUE(byURL == volume);
        // A file not made yet lies on the volume of its folder.
        const ZQ_TVolumeInfo unborn{ZQ_TString((path + "/not-yet/file.txt").c_str())};
        EXPECT_TRUE(unborn == volume);
    }
}

TEST(ZQ_TVolumeInfoTest, WhatCannotBeReadIsEjectedAndEmpty) {
    struct Case {
        const char* what;
        ZQ_TUInt32 kind;
    } cases[] = {
        {"C:/data", ZQ_TVolumeInfo::kUnknown},
        {"//server/share/data", ZQ_TVolumeInfo::kUnknown},
        {"file:///C%3A/data/a.txt", ZQ_TVolumeInfo::kUnknown},
        {"file://server.example/share/a.txt", ZQ_TVolumeInfo::kUnknown},
        {"tcp://host:8080/a", ZQ_TVolumeInfo::kUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZQ_TString text(c.what);
        const bool isURL = std::string(c.what).find("://") != std::string::npos;
        const ZQ_TVolumeInfo volume = isURL ? ZQ_TVolumeInfo(ZQ_TURL(text)) : ZQ_TVolumeInfo(text);
        EXPECT_EQ(volume.GetKind(), c.kind);
        EXPECT_EQ(volume.GetState(), ZQ_TVolumeInfo::kEjected);
        EXPECT_EQ(volume.GetTotalSize(), 0.0);
        EXPECT_EQ(volume.GetFreeSpace(), 0.0);
        EXPECT_STREQ(volume.GetLabel().GetUTF8(), "");
        EXPECT_STREQ(volume.GetSerialNumber().GetUTF8(), "");
        EXPECT_STREQ(volume.GetFileSystem().GetUTF8(), "");
    }
    // Reading a volume that cannot be read empties what an earlier reading left.
    lumsystest::ScratchFolder scratch;
    ZQ_TVolumeInfo volume{ZQ_TString(scratch.Path().c_str())};
    ASSERT_EQ(volume.GetState(), ZQ_TVolumeInfo::kLoaded);
    volume.Read(ZQ_TString("C:/no-such-folder-here"));
    EXPECT_EQ(volume.GetState(), ZQ_TVolumeInfo::kEjected);
    EXPECT_STREQ(volume.GetFileSystem().GetUTF8(), "");
    EXPECT_EQ(volume.GetTotalSize(), 0.0);
}

TEST(ZQ_TVolumeInfoTest, TheTextFormReadsBackAndFreeSpaceIsNotCompared) {
    lumsystest::ScratchFolder scratch;
    const ZQ_TVolumeInfo volume{ZQ_TString(scratch.Path().c_str())};
    const std::string text = ZQVolumeInfoTestText(volume);
    SCOPED_TRACE(text);
    ZQ_TVolumeInfo read;
    ZQVolumeInfoTestReadText(text, read);
    EXPECT_TRUE(read == volume);
    EXPECT_EQ(read.GetFreeSpace(), volume.GetFreeSpace());
    EXPECT_STREQ(read.GetSerialNumber().GetUTF8(), volume.GetSerialNumber().GetUTF8());

    // Another free space: still the same volume.
    const size_t slash = text.find('/');
    ASSERT_NE(slash, std::string::npos);
    const size_t start = text.rfind('\n', slash) + 1;
    ZQ_TVolumeInfo fuller;
    ZQVolumeInfoTestReadText(text.substr(0, start) + "  7.000000" + text.substr(slash), fuller);
    EXPECT_EQ(fuller.GetFreeSpace(), 7.0);
    EXPECT_TRUE(fuller == volume);
    EXPECT_FALSE(fuller.IsEqual(static_cast<const ZQ_IPackable*>(&volume.GetLabel())));
    EXPECT_TRUE(fuller.IsEqual(static_cast<const ZQ_IPackable*>(&volume)));

    // An ejected volume has no label, serial number or file-system lines.
    const ZQ_TVolumeInfo ejected{ZQ_TString("C:/")};
    EXPECT_EQ(ZQVolumeInfoTestText(ejected),
              "ZQ_TVolumeInfo {\n  UNKNOWN\n  EJECTED\n  0.000000/0.000000\n  \n}");
    ZQ_TVolumeInfo back{ZQ_TString(scratch.Path().c_str())};
    ZQVolumeInfoTestReadText("ZQ_TVolumeInfo { NETWORK EJECTED 0 / 0 }", back);
    EXPECT_EQ(back.GetKind(), ZQ_TVolumeInfo::kNetwork);
    EXPECT_STREQ(back.GetFileSystem().GetUTF8(), "");

    const char* const broken[] = {
        "ZQ_TVolumeInfo { DRIVE LOADED 1/2 \"a\" \"b\" \"c\" }",
        "ZQ_TVolumeInfo { FIXED GONE 1/2 }",
        "ZQ_TVolumeInfo { FIXED EJECTED 1 2 }",
        "ZQ_TVolumeInfo { FIXED LOADED 1/2 \"a\" }",
    };
    for (const char* bad : broken) {
        SCOPED_TRACE(bad);
        ZQ_TVolumeInfo value;
        EXPECT_THROW(ZQVolumeInfoTestReadText(bad, value), ZQ_EHRException);
    }
}

TEST(ZQ_TVolumeInfoTest, PackingKeepsEveryFieldAndRefusesAKindOfNoVolume) {
    lumsystest::ScratchFolder scratch;
    const ZQ_TVolumeInfo volume{ZQ_TString(scratch.Path().c_str())};
    ZQ_TMemoryStream buffer;
    ZQ_TDataStream packer(&buffer);
    volume.Pack(packer);
    // Kind and state lead as unsigned 8-bit items, then the sizes as doubles.
    ASSERT_GE(buffer.GetSize(), 22u);
    const ZQ_TUInt8 head[] = {5, static_cast<ZQ_TUInt8>(volume.GetKind()), 5, 0, 12};
    EXPECT_EQ(std::memcmp(buffer.GetBuffer(), head, sizeof(head)), 0);
    buffer.Seek(0);
    ZQ_TVolumeInfo read;
    read.Unpack(packer);
    EXPECT_TRUE(read == volume);
    EXPECT_EQ(read.GetFreeSpace(), volume.GetFreeSpace());

    buffer.GetBuffer()[1] = 4;
    buffer.Seek(0);
    ZQ_TVolumeInfo refused;
    EXPECT_THROW(refused.Unpack(packer), ZQ_EWrongPackedType);
    EXPECT_EQ(refused.GetState(), ZQ_TVolumeInfo::kEjected);
}
