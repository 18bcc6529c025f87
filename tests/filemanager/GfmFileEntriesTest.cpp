// The entries of a file database: what they read from an info dictionary, how they notice a
// change on disk, copy names and file checksums.
#include "core/files/GFileTypeTable.h"
#include "core/memory/GSharedObject.h"
#include "filemanager/GfmFileChecks.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileInfo.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileSingle.h"
#include "tests/TestTools.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

using namespace gfmtest;

namespace {

GfmInfoDict Info(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    GfmInfoDict info(5);
    for (const auto& pair : pairs) {
        GName key;
        key.Assign(GBuffer(pair.first));
        info.Set(key, Text(pair.second));
    }
    return info;
}

std::string GfmFileEntriesMd5Of(const std::string& path) {
    std::string out;
    if (FILE* pipe = ::popen(("md5sum '" + path + "'").c_str(), "r")) {
        char chunk[64] = {};
        out.assign(chunk, std::fread(chunk, 1, 32, pipe));
        ::pclose(pipe);
    }
    return out;
}

} // namespace

TEST(GfmFileEntriesTest, InfoDictionaryReadingCases) {
    TestKind();
    const char* date = "D:20231114221320Z";
    struct Case {
        const char* name;
        int kind;
        GfmInfoDict info;
        bool accepted;
        bool broken;
        bool typed;
    };
    const Case cases[] = {
        {"file with date and type", GfmFileBase::kSingle,
         Info({{"PathName", "/a.tdoc"}, {"ModificationDate", date}, {"FileType", "tdoc"}}), true,
         false, true},
        {"file type without a date is not taken", GfmFileBase::kSingle,
         Info({{"PathName", "/a.tdoc"}, {"FileType", "tdoc"}}), true, false, false},
        {"file without a path", GfmFileBase::kSingle,
         Info({{"ModificationDate", date}, {"FileType", "tdoc"}}), false, false, true},
        {"link with Broken false is broken", GfmFileBase::kLink,
         Info({{"PathName", "/l.ln_"},
               {"ModificationDate", date},
               {"FileType", "tdoc"},
               {"Original", "/o.tdoc"},
               {"OriginalCheckSum", ""},
               {"Broken", "false"}}),
         true, true, true},
        {"link of version 2 is rejected", GfmFileBase::kLink,
         Info({{"PathName", "/l.ln_"},
               {"ModificationDate", date},
               {"FileType", "tdoc"},
               {"Original", "/o.tdoc"},
               {"OriginalCheckSum", ""},
               {"Version", "2"}}),
         false, true, true},
        {"link of version 1", GfmFileBase::kLink,
         Info({{"PathName", "/l.ln_"},
               {"ModificationDate", date},
               {"FileType", "tdoc"},
               {"Original", "/o.tdoc"},
               {"OriginalCheckSum", ""},
               {"Version", "1"}}),
         true, false, true},
        {"link without its original", GfmFileBase::kLink,
         Info({{"PathName", "/l.ln_"},
               {"ModificationDate", date},
               {"FileType", "tdoc"},
               {"OriginalCheckSum", ""}}),
         false, false, true},
        {"collection with Broken false is whole", GfmFileBase::kCollection,
         Info({{"PathName", "/f"}, {"FileType", "tdoc"}, {"Broken", "false"}}), true, false, true},
        {"collection with Broken true", GfmFileBase::kCollection,
         Info({{"PathName", "/f"}, {"FileType", "tdoc"}, {"Broken", "true"}}), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<GfmFileBase> entry;
        if (c.kind == GfmFileBase::kSingle)
            entry = new GfmFileSingle();
        else if (c.kind == GfmFileBase::kLink)
            entry = new GfmFileLink();
        else
            entry = new GfmFileCollection();
        EXPECT_EQ(entry->ReadInfo(c.info), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(entry->IsBroken(), c.broken);
        EXPECT_EQ(entry->GetFileType() == TestKind(), c.typed);
    }

    SCOPED_TRACE("the old kind names of collections");
    GfmFileCollection profiles;
    ASSERT_TRUE(profiles.ReadInfo(Info({{"PathName", "/p"}, {"FileType", "PDFProfile"}})));
    EXPECT_EQ(profiles.GetFileType(), FindFileType(2));
    GfmFileCollection lists;
    ASSERT_TRUE(lists.ReadInfo(Info({{"PathName", "/p"}, {"FileType", "ActionList"}})));
    EXPECT_EQ(lists.GetFileType(), FindFileType(5));
}

TEST(GfmFileEntriesTest, OtherDataTravelsUnderPrefixedKeys) {
    GfmFileSingle single;
    ASSERT_TRUE(single.ReadInfo(
        Info({{"PathName", "/a.tdoc"}, {"OD_HasAdd", "true"}, {"OD_", "empty key is no data"}})));
    EXPECT_EQ(single.GetOtherData().Count(), 1);
    ASSERT_TRUE(single.GetOtherData().Find("HasAdd"));
    GfmInfoDict written(5);
    single.WriteInfo(written);
    ASSERT_TRUE(written.Find("OD_HasAdd"));
    EXPECT_FALSE(written.Find("Author")) << "empty author and company are not written";
    EXPECT_TRUE(written.Find("Description")) << "an empty description is written";
}

TEST(GfmFileEntriesTest, NextCopyNameCases) {
    struct Case {
        const char* in;
        int32_t max;
        const char* out;
    };
    const Case cases[] = {
        {"Report", 0, "Report (2)"},
        {"Report (2)", 0, "Report (3)"},
        {"Report (007)", 0, "Report (007) (2)"},
        {"A (9)", 0, "A (10)"},
        {"A(1)", 0, "A(2)"},
        {"(1)", 0, "(1) (2)"},
        {"Document", 8, "Docu (2)"},
        {"Max_XXXX", 0, "Max_XXXX (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8(NextCopyName(Text(c.in), c.max)), c.out);
    }
}

TEST(GfmFileEntriesTest, ChecksumsEqualMd5sumAndStayEmptyForWhatIsNoRegularFile) {
    QZV_NEED_TOOLS("md5sum");
    scratch::ScratchFolder folder;
    scratch::WriteFile(folder.Path("empty"), "");
    scratch::WriteFile(folder.Path("data"), scratch::Pattern(5000));
    ::mkfifo(folder.Path("fifo").c_str(), 0600);
    struct Case {
        const char* name;
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"empty file", folder.Path("empty"), GfmFileEntriesMd5Of(folder.Path("empty"))},
        {"several blocks", folder.Path("data"), GfmFileEntriesMd5Of(folder.Path("data"))},
        {"missing file", folder.Path("missing"), ""},
        {"folder", folder.Path(), ""},
        {"FIFO is never opened for reading", folder.Path("fifo"), ""},
        {"device", "/dev/zero", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer sum;
        ComputeFileChecksum(Path(c.path), sum);
        EXPECT_EQ(GBuffer::ToStdString(sum), c.expected);
    }
}

TEST(GfmFileEntriesTest, ChangesOnDiskAreNoticedPerKind) {
    scratch::ScratchFolder folder;
    Client();
    const std::string doc = folder.Path("a.tdoc");
    WriteDocument(doc, "Alpha");
    SetFileTime(doc, 1700000000);
    GfmFileSingle single;
    GAutoPtr<GfmFile> file;
    ASSERT_TRUE(Client().OpenFile(Path(doc), TestKind(), file));
    ASSERT_TRUE(single.InitFromFile(Path(doc), *file));
    GString description;
    single.GetDescription(description);
    EXPECT_EQ(Utf8(description), "line one\r\nline two");
    EXPECT_FALSE(single.IsChangedOnDisk());
    SetFileTime(doc, 1700000001);
    EXPECT_TRUE(single.IsChangedOnDisk());

    GfmUnknownFile unknown(Path(doc));
    EXPECT_FALSE(unknown.IsChangedOnDisk());
    SetFileTime(doc, 1700000002);
    EXPECT_TRUE(unknown.IsChangedOnDisk());

    ::unlink(doc.c_str());
    EXPECT_TRUE(single.IsChangedOnDisk()) << "a vanished file is a change";

    ::mkdir(folder.Path("sub").c_str(), 0755);
    GfmFileCollection collection(Path(folder.Path("sub")), TestKind());
    EXPECT_FALSE(collection.IsBroken());
    ::rmdir(folder.Path("sub").c_str());
    EXPECT_TRUE(collection.IsChangedOnDisk());
    EXPECT_TRUE(GfmFileCollection(Path(folder.Path("sub")), TestKind()).IsBroken());
}

TEST(GfmFileEntriesTest, ChildrenAreListedByNameWithoutHiddenItemsOrSymbolicLinks) {
    scratch::ScratchFolder folder;
    for (const char* name : {"b", "a", "C", "10", "2", ".hidden"})
        scratch::WriteFile(folder.Path(name), "x");
    ::mkdir(folder.Path("m").c_str(), 0755);
    ::symlink(folder.Path().c_str(), folder.Path("loop").c_str());
    GfmFileCollection collection(Path(folder.Path()), TestKind());
    GTable<GPathName> children;
    collection.ListChildren(children);
    std::string names;
    for (int32_t i = 0; i < children.GetCount(); ++i)
        names += Utf8(children[i].GetFileName()) + " ";
    EXPECT_EQ(names, "10 2 a b C m ");
}

TEST(GfmFileEntriesTest, CopyIntoNumbersTakenNamesWithoutTouchingXs) {
    scratch::ScratchFolder folder;
    ::mkdir(folder.Path("into").c_str(), 0755);
    scratch::WriteFile(folder.Path("Max_XXXX.tdoc"), "source");
    scratch::WriteFile(folder.Path("into/Max_XXXX.tdoc"), "taken");
    GfmFileCollection collection(Path(folder.Path("into")), TestKind());
    GPathName copied;
    collection.CopyInto(Path(folder.Path("Max_XXXX.tdoc")), copied);
    EXPECT_EQ(Utf8(copied.GetFileName()), "Max_XXXX (2).tdoc");
    EXPECT_EQ(scratch::ReadFile(folder.Path("into/Max_XXXX (2).tdoc")), "source");
    EXPECT_EQ(scratch::ReadFile(folder.Path("into/Max_XXXX.tdoc")), "taken");
}
