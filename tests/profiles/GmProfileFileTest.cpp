// Profile files: the layout of a new file as pikepdf, qpdf and pdfinfo read it, the version keys,
// saves that fail before and while writing or do not read back, the locked form as OpenSSL
// deciphers it, and working copies.

#include "profiles/GmProfileFile.h"

#include "core/containers/GSignal.h"
#include "core/localization/GDefaultProgressCenter.h"
#include "core/localization/GProgressCenter.h"
#include "core/streams/GAbortException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "tests/profiles/ProfileFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
using profilefixture::ProfileFolder;
using profilefixture::ProfilePdf;
using profilefixture::Shell;

// A null profile gives an empty name, so a comparison fails visibly where a dereference would end
// the test program.
GString NameOf(const GmProfile* profile) {
    GString name;
    if (profile)
        profile->GetName(name);
    return name;
}

// Each test has its own folder, and files are named relative to it. MakeFile() closes the file
// before it returns, so that external tools and later openings see the finished file.
class GmProfileFileTest : public ::testing::Test {
protected:
    // A new file at the name holding a named profile; saved.
    void MakeFile(const std::string& name, const char* profileName = "Proof") const {
        // A failed ASSERT leaves only this helper; the failure is recorded, but the calling test
        // goes on.
        GmProfileFile file(mFolder.PathOf(name), true);
        ASSERT_TRUE(file.IsValid());
        file.GetProfile()->SetName(GString(profileName));
        ASSERT_TRUE(file.Save());
    }
    // The whole file as a string, used to show that a file was not touched.
    std::string Bytes(const std::string& name) const {
        return scratch::ReadFile(mFolder.Native(name));
    }

    ProfileFolder mFolder;
};

// Checks a new file from outside first, as a PDF and then for its profile entries, and only then
// reads it back through the class itself. An error made alike in writing and reading would
// otherwise go unseen.
TEST_F(GmProfileFileTest, NewFileHasTheLayoutAndReadsBack) {
    QZV_NEED_TOOLS("qpdf", "pdfinfo");
    MakeFile("new.vpp");
    const std::string file = mFolder.Native("new.vpp");
    int status = -1;
    const std::string check = Shell("qpdf --check " + profilefixture::Quote(file), &status);
    EXPECT_EQ(status, 0) << check;

    const std::string json = ProfilePdf("show " + profilefixture::Quote(file), &status);
    ASSERT_EQ(status, 0) << json;
    // One version key only; JobProfile3 follows from the version 3.0 that a new profile has.
    EXPECT_EQ(profilefixture::Field(json, "keys"), "[\"/JobProfile3\"]") << json;
    EXPECT_EQ(profilefixture::Field(json, "family_indirect"), "true") << json;
    EXPECT_EQ(profilefixture::Field(json, "version"), "3.00004") << json;
    EXPECT_EQ(profilefixture::Field(json, "type"), "/JobProfile") << json;
    EXPECT_EQ(profilefixture::Field(json, "creator"), "/Varlune") << json;
    EXPECT_EQ(profilefixture::Field(json, "info_indirect"), "true") << json;
    EXPECT_EQ(profilefixture::Field(json, "data_indirect"), "true") << json;
    EXPECT_EQ(profilefixture::Field(json, "data_keys"), "[]") << json;
    EXPECT_EQ(profilefixture::Field(json, "profile_keys"),
              "[\"/Creator\", \"/Data\", \"/Info\", \"/Type\", \"/Version\"]")
        << json;

    const std::string info = Shell("pdfinfo " + profilefixture::Quote(file));
    // The file is a complete PDF with a page of its own. The texts must match pdfinfo's column
    // spacing exactly.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       500 x 500 pts"), std::string::npos) << info;

    const GmProfileFile reopened(mFolder.PathOf("new.vpp"), false);
    ASSERT_TRUE(reopened.IsValid());
    const GmProfile* profile = reopened.GetProfile();
    EXPECT_EQ(NameOf(profile), GString("Proof"));
    // Opening a file must not mark its profile, or the next Save() would write it without need.
    EXPECT_FALSE(profile->IsModified());
    int32_t major = 0;
    int32_t minor = 0;
    profile->GetVersion(major, minor);
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 0);
}

// The newest key wins when a file holds two; saving keeps only the key of the version written.
TEST_F(GmProfileFileTest, NewestVersionKeyOpensAndSavingLeavesOne) {
    QZV_NEED_TOOLS("qpdf");
    MakeFile("three.vpp", "Three");
    int status = -1;
    // Makes a file holding both a version 3 and a version 4 profile with different names, so that
    // the name tells which one was opened.
    const std::string made =
        ProfilePdf("twokeys " + profilefixture::Quote(mFolder.Native("three.vpp")) + " " +
                       profilefixture::Quote(mFolder.Native("two.vpp")),
                   &status);
    ASSERT_EQ(status, 0) << made;

    GmProfileFile file(mFolder.PathOf("two.vpp"), false);
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(NameOf(file.GetProfile()), GString("Four"));
    int32_t major = 0;
    int32_t minor = 0;
    file.GetProfile()->GetVersion(major, minor);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 1);

    // Lowers the version so that the save must write the older key. Afterwards that key holds the
    // content of "Four", and the former "Three" is gone.
    file.GetProfile()->SetVersion(3, 0);
    const GmProfile* before = file.GetProfile();
    ASSERT_TRUE(file.Save());
    // A save that writes also reads the file back and puts a new profile in place. Pointers taken
    // from GetProfile() before such a save must be fetched again.
    EXPECT_NE(file.GetProfile(), before);
    const std::string json =
        ProfilePdf("show " + profilefixture::Quote(mFolder.Native("two.vpp")), &status);
    ASSERT_EQ(status, 0) << json;
    EXPECT_EQ(profilefixture::Field(json, "keys"), "[\"/JobProfile3\"]") << json;
    EXPECT_EQ(profilefixture::Field(json, "name"), "Four") << json;
    EXPECT_EQ(profilefixture::Field(json, "version"), "3.00004") << json;
    const std::string check =
        Shell("qpdf --check " + profilefixture::Quote(mFolder.Native("two.vpp")), &status);
    EXPECT_EQ(status, 0) << check;
}

// The key follows the major version recorded when writing: versions above 4 share the newest.
TEST_F(GmProfileFileTest, SavedKeyFollowsTheMajorVersion) {
    // The expected key and version text for each major number. Version 5 is stored under
    // JobProfile4, yet its version text still begins with 5.
    struct Case {
        int32_t major;
        const char* keys;
        const char* version;
    };
    const Case cases[] = {
        {1, "[\"/JobProfile\"]", "1.00004"},
        {2, "[\"/JobProfile2\"]", "2.00004"},
        {4, "[\"/JobProfile4\"]", "4.00004"},
        {5, "[\"/JobProfile4\"]", "5.00004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        MakeFile("major.vpp");
        {
            // The block closes the file before the script looks at it.
            GmProfileFile file(mFolder.PathOf("major.vpp"), false);
            ASSERT_TRUE(file.IsValid());
            file.GetProfile()->SetVersion(c.major, 0);
            ASSERT_TRUE(file.Save());
            ASSERT_TRUE(file.IsValid());
            // Read back from the saved file: version 5 comes back as 5, although it lies under the
            // key of version 4.
            EXPECT_EQ(file.GetProfile()->GetMajorVersion(), c.major);
        }
        int status = -1;
        const std::string json =
            ProfilePdf("show " + profilefixture::Quote(mFolder.Native("major.vpp")), &status);
        ASSERT_EQ(status, 0) << json;
        EXPECT_EQ(profilefixture::Field(json, "keys"), c.keys) << json;
        EXPECT_EQ(profilefixture::Field(json, "version"), c.version) << json;
    }
}

TEST_F(GmProfileFileTest, FilesThatAreNoProfileFilesOpenWithoutAValidProfile) {
    QZV_NEED_TOOLS("qpdf");
    MakeFile("good.vpp");
    const std::string good = profilefixture::Quote(mFolder.Native("good.vpp"));
    struct Case {
        // Shell command that makes the file, with %out standing for its quoted path. "true" makes
        // nothing, which is the case of the absent file.
        const char* name;
        std::string make;
    };
    // The third case is a sound PDF: qpdf takes over the page but not the profile's entry in the
    // document. The last one is cut off after 700 bytes.
    const Case cases[] = {
        {"no file", "true"},
        {"not a PDF", "printf 'plain text' > %out"},
        {"no family entry", "qpdf --empty --pages " + good + " -- %out"},
        {"truncated", "head -c 700 " + good + " > %out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".vpp";
        std::string command = c.make;
        const size_t at = command.find("%out");
        // The command "true" has no %out, so there may be nothing to replace.
        if (at != std::string::npos)
            command.replace(at, 4, profilefixture::Quote(mFolder.Native(name)));
        Shell(command);
        GmProfileFile file(mFolder.PathOf(name), false);
        EXPECT_FALSE(file.IsValid());
        // Nothing to save is no failure.
        EXPECT_TRUE(file.Save());
    }
}

TEST_F(GmProfileFileTest, UnchangedProfileIsNotWritten) {
    MakeFile("same.vpp");
    const std::string before = Bytes("same.vpp");
    GmProfileFile file(mFolder.PathOf("same.vpp"), false);
    ASSERT_TRUE(file.IsValid());
    // Same name as stored, so the profile stays unmodified. Save() then succeeds without writing:
    // the profile object is not exchanged and the bytes stay the same.
    file.GetProfile()->SetName(GString("Proof"));
    const GmProfile* profile = file.GetProfile();
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(file.GetProfile(), profile);
    EXPECT_EQ(Bytes("same.vpp"), before);
}

// A progress center that fails the save at its merge step, once the document has begun to
// change for writing.
class FailWhileWriting : public GDefaultProgressCenter {
public:
    // Other sections pass through, so the save runs as usual up to the one with weight 0.5. That
    // value is exact in binary, which makes the comparison with == reliable.
    void BeginSection(double weight) override {
        if (weight == 0.5)
            throw GAbortException();
        GDefaultProgressCenter::BeginSection(weight);
    }
};

// Puts a progress center in place for one block and restores the former one at its end, also when
// the block is left by an exception.
class ProgressCenterScope {
public:
    explicit ProgressCenterScope(GProgressCenter* center)
        : mPrevious(SetDefaultProgressCenter(center)) {}
    // Setting the former center returns the one being replaced, which is deleted here. The scope
    // thus owns the center it was given: it must come from new, and scopes must end in the reverse
    // order of their start.
    ~ProgressCenterScope() { delete SetDefaultProgressCenter(mPrevious); }
    // A copy would restore and delete a second time.
    ProgressCenterScope(const ProgressCenterScope&) = delete;
    ProgressCenterScope& operator=(const ProgressCenterScope&) = delete;

private:
    GProgressCenter* mPrevious;
};

// Refused before writing, the edits stay in memory; failing while writing, the document is read
// again from its file, which is untouched.
TEST_F(GmProfileFileTest, FailedSaveAnswersFalseAndLeavesTheFile) {
    // The name expected afterwards tells the two failures apart: "Edited" means the changed
    // profile was kept, "Proof" that it was read again from the file.
    struct Case {
        const char* name;
        bool readOnly;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"read-only target", true, "Edited"},
        {"failing while writing", false, "Proof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFile("fail.vpp");
        const std::string path = mFolder.Native("fail.vpp");
        const std::string before = Bytes("fail.vpp");
        GmProfileFile file(mFolder.PathOf("fail.vpp"), false);
        ASSERT_TRUE(file.IsValid());
        file.GetProfile()->SetName(GString("Edited"));
        bool saved = true;
        if (c.readOnly) {
            Shell("chmod 444 " + profilefixture::Quote(path));
            saved = file.Save();
            // Makes the file writable again, since the next case creates it anew under the same
            // name.
            Shell("chmod 644 " + profilefixture::Quote(path));
        } else {
            // Ends with this block, so the checks below and the next case run with the usual
            // progress center.
            const ProgressCenterScope scope(new FailWhileWriting);
            saved = file.Save();
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(Bytes("fail.vpp"), before);
        ASSERT_NE(file.GetProfile(), nullptr);
        // Either way the object stays usable after the failure: it still has a valid profile.
        EXPECT_TRUE(file.GetProfile()->IsValid());
        EXPECT_EQ(NameOf(file.GetProfile()), GString(c.nameAfter));
    }
}

// A new file that fails while writing is read again from where it was kept before it had a
// place: it holds no profile yet, and the target is not made.
TEST_F(GmProfileFileTest, NewFileFailingWhileWritingHasNoProfile) {
    GmProfileFile file(mFolder.PathOf("new.vpp"), true);
    // Valid before the save although no file exists at the path yet; the failed save is what takes
    // the profile away.
    ASSERT_TRUE(file.IsValid());
    file.GetProfile()->SetName(GString("Unsaved"));
    bool saved = true;
    {
        const ProgressCenterScope scope(new FailWhileWriting);
        saved = file.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(file.IsValid());
    EXPECT_FALSE(scratch::Exists(mFolder.Native("new.vpp")));
    // Without a valid profile there is nothing to write, so a further Save() answers true and must
    // not be taken as proof that a file exists.
    EXPECT_TRUE(file.Save());
}

// Removes the file the moment its save ends, so that reading it back fails.
class RemoveAfterSave : public GReceiver<GADocDidSaveMessage> {
public:
    // Listens from construction until destruction, so it acts on saves within the block that holds
    // it. The message arrives inside Save(), after the writing and before the file is read back.
    explicit RemoveAfterSave(const std::string& path) : mPath(path) { Connect(706); }
    void Receive(int32_t, const GADocDidSaveMessage&) override { std::remove(mPath.c_str()); }

private:
    std::string mPath;
};

// Here the writing succeeds and only the reading back fails. Save() answers false without
// throwing, and the profile in memory stays with its edits, unlike after a failure during writing.
TEST_F(GmProfileFileTest, SavedFileThatDoesNotReadBackKeepsTheProfile) {
    MakeFile("gone.vpp");
    GmProfileFile file(mFolder.PathOf("gone.vpp"), false);
    ASSERT_TRUE(file.IsValid());
    file.GetProfile()->SetName(GString("Edited"));
    bool saved = true;
    {
        const RemoveAfterSave remover(mFolder.Native("gone.vpp"));
        EXPECT_NO_THROW(saved = file.Save());
    }
    EXPECT_FALSE(saved);
    ASSERT_NE(file.GetProfile(), nullptr);
    EXPECT_TRUE(file.GetProfile()->IsValid());
    EXPECT_EQ(NameOf(file.GetProfile()), GString("Edited"));
}

// Hex text of the bytes.
std::string GmProfileFileHex(const std::string& bytes) {
    // Two lower-case digits a byte, the form that the -K option of openssl takes: "Se" becomes
    // "5365".
    std::string out;
    char digits[3];
    // Unsigned matters: a plain char may be negative, and a byte such as 0xe9 would then print as
    // ffffffe9 and be cut to "ff".
    for (const unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}

// What OpenSSL makes of the locked form: the check value is RC4 of the password under itself,
// the payload deciphers under the check value into a profile file of the unlocked profile, and
// the digest is MD5 of mode, check value and payload.
TEST_F(GmProfileFileTest, LockedFormAsOpenSSLReadsIt) {
    // Repeats the steps of locking with openssl and compares the results, then changes the stored
    // values one by one to see that such a file is refused.
    QZV_NEED_TOOLS("qpdf", "openssl");
    // Sixteen bytes: OpenSSL's RC4 takes keys of 128 bits only (it pads shorter ones).
    const std::string password = "Secret7Secret7xy";
    {
        GmProfileFile file(mFolder.PathOf("locked.vpp"), true);
        GmProfile* profile = file.GetProfile();
        profile->SetName(GString("Guarded"));
        profile->SetSetting(101, GString("kept"));
        profile->SetPassword(GBuffer(password.c_str()));
        profile->SetLockMode(1);
        ASSERT_TRUE(file.Save());
        ASSERT_TRUE(file.IsValid());
        // The save has exchanged the profile, so the earlier pointer must not be used any more.
        profile = file.GetProfile();
        EXPECT_TRUE(profile->IsLocked());
        EXPECT_TRUE(profile->CheckPassword(GBuffer(password.c_str())));
        // Differs in the case of the first letter only.
        EXPECT_FALSE(profile->CheckPassword(GBuffer("secret7Secret7xy")));
        GString kept;
        // The setting can be read without giving the password, although the locked file does not
        // show it in its outer "Data", as checked below.
        EXPECT_TRUE(profile->GetSettingText(101, kept));
        EXPECT_EQ(kept, GString("kept"));
    }
    const std::string file = profilefixture::Quote(mFolder.Native("locked.vpp"));
    // Receives the payload as raw bytes, for openssl to decipher and for the digest.
    const std::string eal = mFolder.Native("eal.bin");
    int status = -1;
    const std::string json =
        ProfilePdf("locked " + file + " " + profilefixture::Quote(eal), &status);
    ASSERT_EQ(status, 0) << json;
    EXPECT_EQ(profilefixture::Field(json, "elm"), "1");
    EXPECT_EQ(profilefixture::Field(json, "data_keys"), "[]") << json;
    const std::string epw = profilefixture::Field(json, "epw");
    // OpenSSL 3 keeps RC4 in its legacy provider. Once a provider is named, the default one is no
    // longer loaded by itself and has to be named too.
    const std::string legacy = " -provider legacy -provider default";
    // printf '%s' adds no line end, which would be enciphered as well. od and tr turn the result
    // into unbroken hex, the form in which the script gives the check value.
    const std::string expectedEpw =
        Shell("printf '%s' " + profilefixture::Quote(password) + " | openssl enc -rc4 -nosalt -K " +
              GmProfileFileHex(password) + legacy + " | od -An -v -tx1 | tr -d ' \\n'");
    EXPECT_EQ(epw, expectedEpw);

    const std::string plain = mFolder.Native("plain.vpp");
    // The check value is already hex and goes in as the key unchanged. RC4 keeps the length, so
    // the sixteen-byte password gives a key of the 128 bits that openssl needs.
    Shell("openssl enc -d -rc4 -nosalt -K " + epw + legacy + " -in " + profilefixture::Quote(eal) +
              " -out " + profilefixture::Quote(plain),
          &status);
    ASSERT_EQ(status, 0);
    const std::string check = Shell("qpdf --check " + profilefixture::Quote(plain), &status);
    EXPECT_EQ(status, 0) << check;
    const std::string inner = ProfilePdf("show " + profilefixture::Quote(plain), &status);
    ASSERT_EQ(status, 0) << inner;
    EXPECT_EQ(profilefixture::Field(inner, "name"), "Guarded") << inner;
    EXPECT_EQ(profilefixture::Field(inner, "data_keys"), "[\"/101\"]") << inner;
    // The payload is an ordinary profile file: it has the five keys of an unlocked profile and no
    // lock entries of its own.
    EXPECT_EQ(profilefixture::Field(inner, "profile_keys"),
              "[\"/Creator\", \"/Data\", \"/Info\", \"/Type\", \"/Version\"]")
        << inner;

    // The mode goes in as the character "1", followed by the raw bytes of check value and payload.
    // Hex text in place of the raw bytes would give another digest.
    const std::string digest =
        Shell("(printf 1; printf '%s' " + profilefixture::Quote(password) +
              " | openssl enc -rc4 -nosalt -K " + GmProfileFileHex(password) + legacy + "; cat " +
              profilefixture::Quote(eal) + ") | openssl md5 -r | cut -c1-32");
    // cut leaves the line end of openssl's output, hence the one added here.
    EXPECT_EQ(profilefixture::Field(json, "emd5") + "\n", digest);

    // Payload, check value and mode all go into the digest, so changing any one of them must leave
    // the file without a valid profile.
    for (const char* key : {"Eal", "Epw", "Elm"}) {
        SCOPED_TRACE(key);
        const std::string name = std::string("tampered-") + key + ".vpp";
        const std::string made = ProfilePdf(
            "tamper " + file + " " + profilefixture::Quote(mFolder.Native(name)) + " " + key,
            &status);
        ASSERT_EQ(status, 0) << made;
        const GmProfileFile tampered(mFolder.PathOf(name), false);
        EXPECT_FALSE(tampered.IsValid());
    }
}

// Profiles that pikepdf and OpenSSL wrote open with their content, the locked one deciphered
// under its stored check value; no deciphered copy stays behind.
TEST_F(GmProfileFileTest, ProfilesOfAnotherWriterOpen) {
    // Files made by other software show that reading does not depend on peculiarities of this
    // program's own writing.
    QZV_NEED_TOOLS("openssl");
    int status = -1;
    const std::string made = Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR "/scripts/gen/profile_seeds.py " +
                                       profilefixture::Quote(mFolder.Root()),
                                   &status);
    ASSERT_EQ(status, 0) << made;
    struct Case {
        const char* file;
        const char* name;
        int32_t lockMode;
    };
    const Case cases[] = {
        {"plain.vpp", "Plain", 0},
        {"locked.vpp", "Guarded", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GmProfileFile file(mFolder.PathOf(c.file), false);
        ASSERT_TRUE(file.IsValid());
        GmProfile* profile = file.GetProfile();
        EXPECT_EQ(NameOf(profile), GString(c.name));
        EXPECT_EQ(profile->GetLockMode(), c.lockMode);
        // Deciphering while opening must not count as a change either.
        EXPECT_FALSE(profile->IsModified());
        // Holds for both files, so the plain one accepts this password too.
        EXPECT_TRUE(profile->CheckPassword(GBuffer("Secret7Secret7xy")));
        EXPECT_TRUE(profile->IsCategoryOn(101));
        EXPECT_FALSE(profile->IsCategoryOn(102));
        const GAObject items = profile->GetCategoryItems(101, false);
        ASSERT_EQ(items.GetType(), GAObjectImp::kArray);
        EXPECT_EQ(GAArray(items).GetCount(), 1);
    }
    EXPECT_TRUE(profilefixture::TemporaryFiles("tmpDecryptedMutator_").empty());
}

// Edits go to the working copy; the source changes only on commit.
TEST_F(GmProfileFileTest, WorkingCopyReachesTheSourceOnlyOnCommit) {
    // The bytes taken here are compared after the working copy has been saved, to show that Save()
    // does not reach the source.
    MakeFile("source.vpp");
    const std::string before = Bytes("source.vpp");
    {
        GmAcquiredProfile acquired(mFolder.PathOf("source.vpp"));
        ASSERT_TRUE(acquired.IsValid());
        // The cast is not checked at run time; it relies on GmAcquiredProfile holding a
        // GmProfileFile.
        auto* file = static_cast<GmProfileFile*>(acquired.GetFile());
        file->GetProfile()->SetName(GString("Edited"));
        // Writes the working copy. Commit() is the separate step that carries it over to the
        // source.
        ASSERT_TRUE(file->Save());
        EXPECT_EQ(NameOf(acquired.GetProfile()), GString("Edited"));
        EXPECT_EQ(Bytes("source.vpp"), before);
        ASSERT_TRUE(acquired.Commit());
    }
    // Opened after the block, when the working copy is closed, so the name comes from the
    // committed file.
    const GmProfileFile committed(mFolder.PathOf("source.vpp"), false);
    ASSERT_TRUE(committed.IsValid());
    EXPECT_EQ(NameOf(committed.GetProfile()), GString("Edited"));

    // Without a source path the object starts with a new, valid profile. The path is set before
    // Commit(), which then creates the file, even though nothing was edited or saved first.
    GmAcquiredProfile fresh;
    ASSERT_TRUE(fresh.IsValid());
    fresh.SetSourcePath(mFolder.PathOf("fresh.vpp"));
    ASSERT_TRUE(fresh.Commit());
    const GmProfileFile created(mFolder.PathOf("fresh.vpp"), false);
    EXPECT_TRUE(created.IsValid());
}

} // namespace
