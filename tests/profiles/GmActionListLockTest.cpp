// The editing guard of action lists, judged with OpenSSL and qpdf: the check value, the
// enciphered payload and its digest, tampered and nested payloads, and the older lock.

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmLockRoutines.h"
#include "tests/TestTools.h"
#include "tests/profiles/ActionListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using actionlistfixture::Field;
using actionlistfixture::Hex;
using actionlistfixture::Quote;
using actionlistfixture::ReadBytes;
using actionlistfixture::Show;
using actionlistfixture::Unhex;

const char kPassword[] = "Sixteen-chars-pw";

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The deciphered copies live in the private temporary folder, $TMPDIR here.
int CountDecryptedFiles() {
    int count = 0;
    const char* base = std::getenv("TMPDIR");
    const std::string folder = std::string(base ? base : "/tmp");
    const std::string listing = actionlistfixture::Shell(
        "find " + Quote(folder) + " -name 'tmpDecryptedMutator_*' 2>/dev/null");
    for (const char c : listing)
        count += c == '\n';
    return count;
}

class GmActionListLockTest : public ::testing::Test {
protected:
    GPathName PathOf(const std::string& name) const {
        return pikepdffixtures::PathOf(mFolder.Path(name));
    }
    std::string Native(const std::string& name) const { return mFolder.Path(name); }

    // A saved list of three records and one cosmetic group, locked with the password.
    void MakeLocked(const std::string& name, int32_t mode) const {
        GmActionListFile file(PathOf(name), true);
        GmActionList* list = file.GetActionList();
        ASSERT_NE(list, nullptr);
        list->SetName(GString("Guarded"));
        for (int32_t i = 0; i < 3; ++i) {
            list->AppendItem();
            GOTaggedRecord record(false, false);
            list->GetItemRecord(i, record);
            record.WriteLong(GOTaggedRecord::kTagID, 2001 + i);
            record.WriteLong(1, 10 * i);
        }
        list->AppendCosmetic();
        GOTaggedRecord group(false, false);
        list->GetCosmeticRecord(0, group);
        group.WriteLong(GOTaggedRecord::kTagID, 4724);
        list->SetPassword(GBuffer(kPassword));
        list->SetLockMode(mode);
        ASSERT_TRUE(file.Save());
    }

    std::string OpenSSL(const std::string& arguments) const {
        return actionlistfixture::Shell("openssl " + arguments);
    }

    scratch::ScratchFolder mFolder;
};

TEST_F(GmActionListLockTest, LockedFormMatchesOpenSSLAndReopens) {
    QZV_NEED_TOOLS("qpdf", "openssl", "python3");
    const int before = CountDecryptedFiles();
    MakeLocked("locked.oal", 1);
    EXPECT_EQ(CountDecryptedFiles(), before);
    const std::string file = Native("locked.oal");
    int status = -1;
    std::string output = actionlistfixture::Shell("qpdf --check " + Quote(file), &status);
    EXPECT_EQ(status, 0) << output;

    const std::string json = Show(file);
    EXPECT_EQ(Field(json, "data_count"), "0") << json;
    EXPECT_EQ(json.find("/Cosmetics"), std::string::npos) << json;
    EXPECT_EQ(json.find("/Erl"), std::string::npos) << json;
    EXPECT_EQ(Field(json, "Elm"), "1") << json;
    for (const char* key : {"Epw_filters", "Eal_filters", "Emd5_filters"})
        EXPECT_EQ(Field(json, key), "false") << key;
    const std::string checkValue = Unhex(Field(json, "Epw"));
    const std::string payload = Unhex(Field(json, "Eal"));
    const std::string digest = Unhex(Field(json, "Emd5"));
    ASSERT_EQ(checkValue.size(), 16u);
    ASSERT_EQ(digest.size(), 16u);

    // The check value is the password enciphered under itself.
    WriteBytes(Native("password"), kPassword);
    const std::string rc4 = "enc -rc4 -provider legacy -provider default -nosalt -K ";
    EXPECT_EQ(Hex(OpenSSL(rc4 + Hex(kPassword) + " -in " + Quote(Native("password")))),
              Hex(checkValue));

    // The payload deciphers under the check value into an action-list file of the list unlocked.
    WriteBytes(Native("Eal"), payload);
    OpenSSL("enc -d " + rc4.substr(4) + Hex(checkValue) + " -in " + Quote(Native("Eal")) +
            " -out " + Quote(Native("plain.oal")));
    output = actionlistfixture::Shell("qpdf --check " + Quote(Native("plain.oal")), &status);
    EXPECT_EQ(status, 0) << output;
    const std::string plain = Show(Native("plain.oal"));
    EXPECT_EQ(Field(plain, "data_count"), "3") << plain;
    EXPECT_NE(plain.find("/Cosmetics"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("/Elm"), std::string::npos) << plain;

    // The digest covers the mode's text, the check value and the payload.
    WriteBytes(Native("digested"), "1" + checkValue + payload);
    output = OpenSSL("dgst -md5 -r " + Quote(Native("digested")));
    EXPECT_EQ(output.substr(0, 32), Hex(digest));

    const GmActionListFile reopened(PathOf("locked.oal"), false);
    ASSERT_TRUE(reopened.IsValid());
    const GmActionList* list = reopened.GetActionList();
    EXPECT_EQ(list->GetLockMode(), 1);
    EXPECT_FALSE(list->IsModified());
    EXPECT_TRUE(list->CheckPassword(GBuffer(kPassword)));
    EXPECT_FALSE(list->CheckPassword(GBuffer("sixteen-chars-pw")));
    ASSERT_EQ(list->ItemCount(), 3);
    EXPECT_EQ(list->CosmeticCount(), 1);
    GOTaggedRecord record(false, false);
    list->GetItemRecord(2, record);
    int32_t value = 0;
    ASSERT_TRUE(record.ReadLong(1, value));
    EXPECT_EQ(value, 20);
    GString name;
    list->GetName(name);
    EXPECT_EQ(name, GString("Guarded"));
    EXPECT_EQ(CountDecryptedFiles(), before);
}

// A payload, check value or digest that was changed in one byte no longer opens; nor does a
// payload that is itself a locked list, which would open the next payload and so on.
TEST_F(GmActionListLockTest, TamperedOrNestedPayloadsDoNotOpen) {
    QZV_NEED_TOOLS("qpdf", "openssl", "python3");
    MakeLocked("locked.oal", 2);
    const std::string json = Show(Native("locked.oal"));
    const std::string script =
        "python3 " + Quote(std::string(QZV_SOURCE_DIR) + "/tests/profiles/action_list_json.py");
    const int before = CountDecryptedFiles();
    for (const char* key : {"Eal", "Epw", "Emd5"}) {
        SCOPED_TRACE(key);
        std::string bytes = Unhex(Field(json, key));
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
        WriteBytes(Native(key), bytes);
        const std::string out = Native(std::string("tampered-") + key + ".oal");
        actionlistfixture::Shell(script + " set-streams " + Quote(Native("locked.oal")) + " " +
                                 Quote(out) + " " + key + "=" + Quote(Native(key)));
        const GmActionListFile file(PathOf(std::string("tampered-") + key + ".oal"), false);
        EXPECT_FALSE(file.IsValid());
    }

    // The whole locked file as the payload of another lock with the same check value.
    const std::string checkValue = Field(json, "Epw");
    OpenSSL("enc -rc4 -provider legacy -provider default -nosalt -K " + checkValue + " -in " +
            Quote(Native("locked.oal")) + " -out " + Quote(Native("nested-Eal")));
    WriteBytes(Native("nested-digested"),
               "2" + Unhex(checkValue) + ReadBytes(Native("nested-Eal")));
    WriteBytes(Native("nested-Emd5"),
               Unhex(OpenSSL("dgst -md5 -r " + Quote(Native("nested-digested"))).substr(0, 32)));
    actionlistfixture::Shell(script + " set-streams " + Quote(Native("locked.oal")) + " " +
                             Quote(Native("nested.oal")) + " Eal=" + Quote(Native("nested-Eal")) +
                             " Emd5=" + Quote(Native("nested-Emd5")));
    const GmActionListFile nested(PathOf("nested.oal"), false);
    EXPECT_FALSE(nested.IsValid());
    const GmActionListFile single(PathOf("locked.oal"), false);
    EXPECT_TRUE(single.IsValid());
    EXPECT_EQ(CountDecryptedFiles(), before);
}

// The older lock kept the password in clear in Info; after opening, the next save leaves it
// out of the file.
TEST_F(GmActionListLockTest, SavingAConvertedOlderLockDropsTheClearPassword) {
    QZV_NEED_TOOLS("qpdf", "python3");
    {
        GmActionListFile file(PathOf("old.oal"), true);
        GmActionList* list = file.GetActionList();
        const GADict info = list->GetDict().GetDict(GName("Info"));
        info.Put(GName("LockState"), GABool(info.GetDoc(), true, GAObjectImp::kCreateDirect));
        info.Put(GName("Password"),
                 GAString(info.GetDoc(), GString("clear-secret"), GAObjectImp::kCreateDirect));
        ASSERT_TRUE(file.Save());
    }
    ASSERT_NE(ReadBytes(Native("old.oal")).find("clear-secret"), std::string::npos);
    {
        GmActionListFile file(PathOf("old.oal"), false);
        ASSERT_TRUE(file.IsValid());
        EXPECT_TRUE(file.GetActionList()->IsLocked());
        ASSERT_TRUE(file.Save());
    }
    EXPECT_EQ(ReadBytes(Native("old.oal")).find("clear-secret"), std::string::npos);
    const std::string json = Show(Native("old.oal"));
    EXPECT_EQ(Field(json, "Elm"), "1") << json;
    EXPECT_EQ(Field(json, "password"), "u:") << json;
    const GmActionListFile reopened(PathOf("old.oal"), false);
    ASSERT_TRUE(reopened.IsValid());
    EXPECT_TRUE(reopened.GetActionList()->CheckPassword(GBuffer("clear-secret")));
}

// RC4 and MD5 of the guard against OpenSSL on bytes of every value.
TEST_F(GmActionListLockTest, RoutinesMatchOpenSSL) {
    QZV_NEED_TOOLS("openssl");
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 7 + 3) & 0xFF);
    WriteBytes(Native("bytes"), bytes);
    // OpenSSL pads shorter keys with zeros: sixteen bytes, as the passwords here.
    const std::string key("k\x01\xff-key\x00\x80zz-16b", 16);
    GBuffer out;
    RC4Bytes(GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())),
             GBuffer(key.data(), static_cast<int32_t>(key.size())), out);
    EXPECT_EQ(Hex(GBuffer::ToStdString(out)),
              Hex(OpenSSL("enc -rc4 -provider legacy -provider default -nosalt -K " + Hex(key) +
                          " -in " + Quote(Native("bytes")))));
    EXPECT_THROW(RC4Bytes(GBuffer("x"), GBuffer(), out), GException);
}

} // namespace
