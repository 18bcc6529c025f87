#include "core/files/GFileTypeTable.h"

#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeImp.h"
#include "core/files/GPathName.h"
#include "core/localization/GLanguageSwitcher.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string FileTypeTableUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString FromUtf8(const char* text) {
    return GString(text, GUtf8EncodingGet(), false);
}

// Describes only the extensions it is given, and records what it was asked.
class FakeFileTypeImp : public GFileTypeImp {
public:
    FakeFileTypeImp(std::vector<std::string>& asked, bool& deleted)
        : mAsked(asked), mDeleted(deleted) {}
    ~FakeFileTypeImp() override { mDeleted = true; }

    bool GetDescription(const GString& extension, GString& name) override {
        mAsked.push_back(FileTypeTableUtf8(extension));
        if (FileTypeTableUtf8(extension) != "docx")
            return false;
        name = GString("Word Document");
        return true;
    }

private:
    std::vector<std::string>& mAsked;
    bool& mDeleted;
};

class GFileTypeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitLocalization();
        StartFileTypes();
    }
    void TearDown() override {
        SetFileTypeImp(GAutoPtr<GFileTypeImp>());
        ClearFileTypes();
        TerminateLocalization();
    }
};

TEST_F(GFileTypeTableTest, FindsBuiltInKindsById) {
    struct Case {
        int32_t id;
        const char* extension;
        const char* type;
        const char* creator;
        int32_t nameId;
        const char* name;
    };
    const Case cases[] = {
        {1, "pdf", "PDF ", "CARO", 7000, "PDF Files"},
        {2, "vpp", "KvPp", "KsPr", 7001, "Ostrivo Preflight Profiles"},
        {5, "oal", "KvAl", "KsPr", 7004, "Ostrivo Action Lists"},
        {7, "icm", "prof", "sync", 7005, "ICC Profile"},
        {8, "pf", "prof", "KCMM", 7005, "ICC Profile"},
        {10, "exe", "APPL", "????", 7016, "Executable Files"},
        {12, "joboptions", "JOpt", "DSTL", 7010, "Adobe PDF Settings"},
        {27, "xml", "XML ", "XPR3", 7024, "QuarkXPress PDF Output Style"},
        {28, "xml", "XML ", "XPR3", 7025, "QuarkXPress PS Output Style"},
        {42, "ovs", "KvVs", "KsPr", 7237, "Ostrivo Variable Set"},
        {43, "oclbin", "KvLb", "KsPr", 7235, "Ostrivo Color Library"},
        {45, "osc", "KvSC", "KsPr", 7239, "Ostrivo Shortcut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const FileTypeEntry* entry = FindFileType(c.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetId(), c.id);
        EXPECT_EQ(FileTypeTableUtf8(entry->GetExtension()), c.extension);
        EXPECT_EQ(GBuffer::ToStdString(entry->GetType()), c.type);
        EXPECT_EQ(GBuffer::ToStdString(entry->GetCreator()), c.creator);
        EXPECT_EQ(entry->GetNameId(), c.nameId);
        EXPECT_EQ(FileTypeTableUtf8(entry->GetName()), c.name);
        GString copied;
        entry->CopyName(copied);
        EXPECT_EQ(FileTypeTableUtf8(copied), c.name);
    }

    // Every id from 1 to 45 but the unused 11 is registered, each with a name.
    for (int32_t id = 1; id <= 45; ++id) {
        SCOPED_TRACE(id);
        const FileTypeEntry* entry = FindFileType(id);
        if (id == 11) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->GetName().IsEmpty());
        EXPECT_EQ(entry->GetType().Length(), 4);
        EXPECT_EQ(entry->GetCreator().Length(), 4);
    }
    for (int32_t id : {-1, 0, 11, 46, 99}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FindFileType(id), nullptr);
    }
}

TEST_F(GFileTypeTableTest, FindsKindsByExtensionInAnyCase) {
    struct Case {
        const char* extension;
        int32_t id;
    };
    const Case cases[] = {
        {"pdf", 1},  {"PDF", 1},  {"Pdf", 1},  {"oal", 5},     {"OAL", 5},  {"vpp", 2},
        {"ovs", 42}, {"xml", 26}, {"XML", 26}, {"OclBin", 43}, {"ocl", 40}, {"PrintSettings", 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const FileTypeEntry* entry = FileTypeForExtension(GString(c.extension));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetId(), c.id);
        EXPECT_EQ(entry, FindFileType(c.id));
    }
    // The entry keeps the extension as registered.
    EXPECT_EQ(FileTypeTableUtf8(FileTypeForExtension(GString("OAL"))->GetExtension()), "oal");
}

TEST_F(GFileTypeTableTest, UnknownExtensionGetsOneEntryWithoutDescription) {
    FileTypeEntry* docx = FileTypeForExtension(GString("Docx"));
    ASSERT_NE(docx, nullptr);
    EXPECT_EQ(docx->GetId(), 0);
    EXPECT_EQ(docx->GetNameId(), -1);
    EXPECT_EQ(FileTypeTableUtf8(docx->GetExtension()), "Docx");
    EXPECT_EQ(GBuffer::ToStdString(docx->GetType()), "????");
    EXPECT_EQ(GBuffer::ToStdString(docx->GetCreator()), "????");
    // No platform description installed: the name stays empty.
    EXPECT_TRUE(docx->GetName().IsEmpty());

    EXPECT_EQ(FileTypeForExtension(GString("Docx")), docx);
    EXPECT_EQ(FileTypeForExtension(GString("DOCX")), docx);
    EXPECT_EQ(FindFileType(0), docx);
}

TEST_F(GFileTypeTableTest, UnknownExtensionIsNamedByThePlatform) {
    std::vector<std::string> asked;
    bool deleted = false;
    SetFileTypeImp(GAutoPtr<GFileTypeImp>(new FakeFileTypeImp(asked, deleted)));

    const FileTypeEntry* docx = FileTypeForExtension(GString("docx"));
    EXPECT_EQ(FileTypeTableUtf8(docx->GetName()), "Word Document");
    EXPECT_EQ(FileTypeForExtension(GString("docx")), docx);
    const FileTypeEntry* odd = FileTypeForExtension(GString("Odd"));
    EXPECT_TRUE(odd->GetName().IsEmpty());
    // Known kinds never ask the platform; unknown ones ask once, with the text as given.
    FileTypeForExtension(GString("pdf"));
    FileTypeForExtension(GString("ODD"));
    EXPECT_EQ(asked, (std::vector<std::string>{"docx", "Odd"}));

    SetFileTypeImp(GAutoPtr<GFileTypeImp>());
    EXPECT_TRUE(deleted);
}

TEST_F(GFileTypeTableTest, LowerCasesBeyondAscii) {
    const FileTypeEntry* entry = FileTypeForExtension(FromUtf8("\xC3\x84"
                                                               "BC"));
    EXPECT_EQ(FileTypeForExtension(FromUtf8("\xC3\xA4"
                                            "bc")),
              entry);
    EXPECT_EQ(FileTypeTableUtf8(entry->GetExtension()), "\xC3\x84"
                                                        "BC");
}

TEST_F(GFileTypeTableTest, LaterEntryWithKnownExtensionIsFoundOnlyById) {
    RegisterFileType(7000, GString("PDF"), GBuffer("ABCD"), GBuffer("EFGH"), 100);
    EXPECT_EQ(FileTypeForExtension(GString("pdf"))->GetId(), 1);
    const FileTypeEntry* added = FindFileType(100);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(FileTypeTableUtf8(added->GetName()), "PDF Files");

    AddFileType(GAutoPtr<FileTypeEntry>(new FileTypeEntry(-1, GString("Own Name"), GString("own"),
                                                          GBuffer("????"), GBuffer("????"), 101)));
    EXPECT_EQ(FileTypeForExtension(GString("OWN")), FindFileType(101));
    EXPECT_EQ(FileTypeTableUtf8(FindFileType(101)->GetName()), "Own Name");
}

TEST_F(GFileTypeTableTest, NamesComeFromTheCurrentLanguage) {
    const GStringTableBuiltInEntry german[] = {{7000, "PDF-Dateien"}};
    RegisterStringTable("deDE", "WinAnsiEncoding", german, 1, false);
    const FileTypeEntry* pdf = FindFileType(1);
    ASSERT_NE(pdf, nullptr);
    {
        GLanguageSwitcher switcher(GString("deDE"));
        EXPECT_EQ(FileTypeTableUtf8(pdf->GetName()), "PDF-Dateien");
        EXPECT_EQ(FileTypeTableUtf8(FindFileType(5)->GetName()), "Ostrivo Action Lists")
            << "English fall-back";
    }
    EXPECT_EQ(FileTypeTableUtf8(pdf->GetName()), "PDF Files");
}

TEST_F(GFileTypeTableTest, ClearEmptiesUntilStartedAgain) {
    FileTypeForExtension(GString("docx"));
    ClearFileTypes();
    EXPECT_EQ(FindFileType(1), nullptr);
    EXPECT_EQ(FindFileType(0), nullptr);
    // Without the built-in rows, a known extension is just another unknown one.
    EXPECT_EQ(FileTypeForExtension(GString("pdf"))->GetId(), 0);

    ClearFileTypes();
    StartFileTypes();
    ASSERT_NE(FindFileType(1), nullptr);
    EXPECT_EQ(FileTypeForExtension(GString("pdf")), FindFileType(1));
}

// Only the text of the path counts: nothing need exist, and a relative path is as good.
TEST_F(GFileTypeTableTest, FindsTheKindOfAPathByItsExtension) {
    struct Case {
        const char* path;
        int32_t id;
        const char* extension;
    };
    const Case cases[] = {
        {"/no/such/folder/Report.PDF", 1, "pdf"},
        {"/a/archive.tar.icc", 6, "icc"},
        {"relative/styles.xml", 26, "xml"},
        // A leading dot belongs to the name, so ".icc" has no extension.
        {"/a/.icc", 0, ""},
        {"/a/README", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileTypeEntry* entry = FileTypeForExtension(GPathName(c.path));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetId(), c.id);
        EXPECT_EQ(FileTypeTableUtf8(entry->GetExtension()), c.extension);
    }
    EXPECT_EQ(FileTypeForExtension(GPathName("/x/y.docx")), FileTypeForExtension(GString("DOCX")));
}

} // namespace
