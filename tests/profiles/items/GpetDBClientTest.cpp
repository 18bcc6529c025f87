// The file manager's profile client: filed at the module start, a new profile committed and
// read by qpdf, pdfinfo and pikepdf, files and kinds it refuses, and a version-2 profile upgraded
// on its working copy.

#include "profiles/items/GpetDBClient.h"
#include "tests/FileBytes.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "filemanager/GfmExDamagedFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "tests/profiles/ProfileFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using profilefixture::Field;
using profilefixture::ProfileFolder;
using profilefixture::ProfilePdf;
using profilefixture::Quote;
using profilefixture::Shell;

// Ids that Kind looks up in the file type table. The client decides by the entry found there
// whether a file or a request concerns it.
constexpr int32_t kProfiles = 2;
constexpr int32_t kActionLists = 5;

// The file with the offset after its last "startxref" replaced.
std::string WithStartXref(const std::string& bytes, const std::string& offset) {
    // Searches from the end because a PDF that was updated in place has several "startxref" words,
    // and readers begin with the last. With "9", the tail "startxref, 1234, %%EOF" becomes
    // "startxref, 9, %%EOF": only the digits change and the rest of the file stays. Bytes without
    // the word come back unchanged.
    const size_t at = bytes.rfind("startxref");
    if (at == std::string::npos)
        return bytes;
    size_t digits = bytes.find_first_of("0123456789", at);
    size_t end = bytes.find_first_not_of("0123456789", digits);
    return bytes.substr(0, digits) + offset + bytes.substr(end);
}

// GoogleTest makes a new fixture for each test, so client and folder are not shared and the tests
// may reuse file names such as proof.vpp.
class GpetDBClientTest : public ::testing::Test {
protected:
    static const FileTypeEntry* Kind(int32_t id) { return FindFileType(id); }

    // Binary mode keeps the bytes exactly as given, without line-end conversion. The temporary
    // stream closes at the end of the statement, so the file is complete when the client opens it,
    // and an existing file of that name is replaced.
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(mFolder.Native(name), std::ios::binary) << text;
    }
    // A saved profile file of the version.
    void MakeProfileFile(const std::string& name, int32_t major) const {
        GmProfileFile file(mFolder.PathOf(name), true);
        ASSERT_TRUE(file.IsValid());
        file.GetProfile()->SetVersion(major, 0);
        file.GetProfile()->SetName(GString("Old"));
        ASSERT_TRUE(file.Save());
    }
    void MakeActionListFile(const std::string& name) const {
        GmActionListFile file(mFolder.PathOf(name), true);
        ASSERT_TRUE(file.Save());
    }

    GpetDBClient mClient;
    ProfileFolder mFolder;
};

TEST_F(GpetDBClientTest, FiledForProfilesAtTheModuleStart) {
    GfmFileBaseFactoryClient* client = GfmFactoryClientRegistry::Instance().Find(Kind(kProfiles));
    // A cast of a null pointer gives null, so this one check fails both when no client is filed
    // and when one of another class is. The test registers nothing itself.
    EXPECT_NE(dynamic_cast<GpetDBClient*>(client), nullptr);
}

// Follows a profile from AcquireNew through Commit to a file, which outside tools and then the
// client itself read back. Categories 114 and 115 are checked at three points: in the new profile,
// among the keys of the saved file and in the reopened profile.
TEST_F(GpetDBClientTest, NewProfileIsCommittedAndReopened) {
    QZV_NEED_TOOLS("qpdf", "pdfinfo");
    GAutoPtr<GfmAcquiredFile> out;
    mClient.AcquireNew(out, Kind(kProfiles));
    auto* copy = dynamic_cast<GmAcquiredProfile*>(out.Get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsValid());
    EXPECT_TRUE(out.IsOwner());
    const GmProfile* made = copy->GetProfile();
    EXPECT_TRUE(made->IsCategoryOn(114));
    EXPECT_TRUE(made->IsCategoryOn(115));
    // AcquireNew was given no path, so the copy needs its target before Commit can write it.
    copy->SetSourcePath(mFolder.PathOf("new.vpp"));
    ASSERT_TRUE(copy->Commit());

    const std::string file = mFolder.Native("new.vpp");
    // Starts at -1 so that the 0 expected below must have been set by Shell.
    int status = -1;
    const std::string check = Shell("qpdf --check " + Quote(file), &status);
    EXPECT_EQ(status, 0) << check;
    const std::string info = Shell("pdfinfo " + Quote(file));
    // The line end belongs to the search text; without it a count of 10 or 12 pages would match as
    // well.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       500 x 500 pts"), std::string::npos) << info;
    const std::string json = ProfilePdf("show " + Quote(file), &status);
    ASSERT_EQ(status, 0) << json;
    EXPECT_EQ(Field(json, "keys"), "[\"/JobProfile3\"]") << json;
    EXPECT_EQ(Field(json, "version"), "3.00004") << json;
    EXPECT_EQ(Field(json, "data_keys"), "[\"/114\", \"/115\"]") << json;

    GAutoPtr<GfmFile> opened;
    // Opened again through the client, so the flags below are read from the file and not from the
    // copy still in memory.
    ASSERT_TRUE(mClient.OpenFile(mFolder.PathOf("new.vpp"), Kind(kProfiles), opened));
    auto* reopened = dynamic_cast<GmProfileFile*>(opened.Get());
    ASSERT_NE(reopened, nullptr);
    GmProfile& profile = *reopened->GetProfile();
    EXPECT_TRUE(profile.IsCategoryOn(114));
    EXPECT_TRUE(profile.IsCategoryOn(115));
    EXPECT_TRUE(IsCurrentFormat(profile));
}

// Refusal here means false or a null result, not an exception. The kind is judged both by the
// entry passed in and by the content: a sound profile is refused as an action list, and an action
// list is refused as a profile.
TEST_F(GpetDBClientTest, OtherKindsAndFilesAreRefused) {
    MakeProfileFile("proof.vpp", 3);
    MakeActionListFile("list.oal");
    struct Case {
        const char* name;
        const char* file;
        int32_t kind;
        bool fileObjectKept; // a PDF file of the right kind leaves its (invalid) file object
    };
    const Case cases[] = {
        {"a profile offered as an action list", "proof.vpp", kActionLists, false},
        {"a missing file", "missing.vpp", kProfiles, false},
        {"an action-list file", "list.oal", kProfiles, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAutoPtr<GfmFile> opened;
        EXPECT_FALSE(mClient.OpenFile(mFolder.PathOf(c.file), Kind(c.kind), opened));
        EXPECT_EQ(opened.Get() != nullptr, c.fileObjectKept);

        GAutoPtr<GfmAcquiredFile> acquired;
        // AcquireFile hands out nothing in all three cases, also where OpenFile leaves a file
        // object behind.
        mClient.AcquireFile(acquired, mFolder.PathOf(c.file), Kind(c.kind));
        EXPECT_EQ(acquired.Get(), nullptr);
    }
    GAutoPtr<GfmAcquiredFile> acquired;
    mClient.AcquireNew(acquired, Kind(kActionLists));
    EXPECT_EQ(acquired.Get(), nullptr);
    mClient.AcquireNew(acquired, nullptr);
    EXPECT_EQ(acquired.Get(), nullptr);

    GAutoPtr<GfmFile> opened;
    // The counter-check: the same proof.vpp that was refused as an action list opens under its own
    // kind, so the refusal was not due to a bad file.
    EXPECT_TRUE(mClient.OpenFile(mFolder.PathOf("proof.vpp"), Kind(kProfiles), opened));
}

// The two calls report damage differently: OpenFile throws GfmExDamagedFile with a reason, while
// AcquireFile must not throw and leaves its result null.
TEST_F(GpetDBClientTest, ADamagedProfileSaysItIsDamagedNotOfAnotherKind) {
    MakeProfileFile("whole.vpp", 3);
    std::ifstream in(mFolder.Native("whole.vpp"), std::ios::binary);
    const std::string bytes = filebytes::ReadStream(in);
    // Keeps the cuts below meaningful. Sizes are unsigned, so taking 40 from a shorter file would
    // wrap round to a huge length and cut nothing off.
    ASSERT_GT(bytes.size(), 200u);
    struct Case {
        const char* name;
        // A string with its own length, since the random bytes contain a zero; that is why their
        // literal is given with the length 8.
        std::string content;
    };
    const Case cases[] = {
        {"cut in the middle", bytes.substr(0, bytes.size() / 2)},
        {"cut before its end of file", bytes.substr(0, bytes.size() - 40)},
        {"a header alone", "%PDF-1.6\n"},
        // A file with the kind's name is listed as damaged whatever it holds.
        {"a text file", "not a PDF file\n"},
        {"random bytes", std::string("\x8f\x01\xfe\x00\x7a\x13\xc4\x99", 8)},
        // Readable only by rebuilding its cross-reference data.
        {"a wrong cross-reference offset", WithStartXref(bytes, "9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so it must be written before either call reads it.
        WriteText("cut.vpp", c.content);
        GAutoPtr<GfmFile> opened;
        try {
            // The result is not looked at: returning at all, with true or false, is the failure
            // here.
            mClient.OpenFile(mFolder.PathOf("cut.vpp"), Kind(kProfiles), opened);
            ADD_FAILURE() << "a damaged profile is not refused as another kind";
        } catch (const GfmExDamagedFile& damaged) {
            // The reason says why the file cannot be opened, never that it was mended.
            const std::string reason =
                GString::ToStdString(damaged.GetReason(), GUtf8EncodingGet());
            EXPECT_FALSE(reason.empty());
            EXPECT_EQ(reason.find("repaired"), std::string::npos) << reason;
        }
        GAutoPtr<GfmAcquiredFile> acquired;
        mClient.AcquireFile(acquired, mFolder.PathOf("cut.vpp"), Kind(kProfiles));
        EXPECT_EQ(acquired.Get(), nullptr);
    }
}

// The counterpart to a new profile, which does start with both categories on. The unmodified flag
// shows that acquiring alone changes nothing in the copy.
TEST_F(GpetDBClientTest, ExistingProfileIsAcquiredAsItIs) {
    MakeProfileFile("proof.vpp", 3);
    GAutoPtr<GfmAcquiredFile> out;
    mClient.AcquireFile(out, mFolder.PathOf("proof.vpp"), Kind(kProfiles));
    auto* copy = dynamic_cast<GmAcquiredProfile*>(out.Get());
    ASSERT_NE(copy, nullptr);
    // No defaults are added to a profile that exists.
    EXPECT_FALSE(copy->GetProfile()->IsCategoryOn(114));
    EXPECT_FALSE(copy->GetProfile()->IsCategoryOn(115));
    EXPECT_FALSE(copy->GetProfile()->IsModified());
}

// Version 2 keeps numbered legacy settings: the profile opens, and the editor's upgrade converts
// the working copy only; the source file stays as it was.
TEST_F(GpetDBClientTest, VersionTwoProfileUpgradesOnTheWorkingCopy) {
    MakeProfileFile("legacy.vpp", 2);
    // Taken before the file is acquired, so that a write by AcquireFile itself would show as well
    // as one by the upgrade.
    const std::string before = Shell("md5sum " + Quote(mFolder.Native("legacy.vpp")));
    GAutoPtr<GfmAcquiredFile> out;
    mClient.AcquireFile(out, mFolder.PathOf("legacy.vpp"), Kind(kProfiles));
    auto* copy = dynamic_cast<GmAcquiredProfile*>(out.Get());
    ASSERT_NE(copy, nullptr);
    GmProfile& profile = *copy->GetProfile();
    // Acquiring must leave the version at 2; otherwise the upgrade below would have nothing left
    // to convert.
    ASSERT_EQ(profile.GetMajorVersion(), 2);
    EXPECT_FALSE(IsCurrentFormat(profile));
    // Besides raising the major version to 3, the upgrade turns on categories 114 and 115, which
    // merely acquiring an existing profile does not do.
    EXPECT_TRUE(UpgradeToCurrentFormat(profile));
    EXPECT_EQ(profile.GetMajorVersion(), 3);
    EXPECT_TRUE(profile.IsModified());
    EXPECT_TRUE(profile.IsCategoryOn(114));
    EXPECT_TRUE(profile.IsCategoryOn(115));
    // The copy is changed but never committed, so the source must still give the same checksum.
    // The output also contains the path, which is the same in both calls.
    EXPECT_EQ(Shell("md5sum " + Quote(mFolder.Native("legacy.vpp"))), before);
}

} // namespace
