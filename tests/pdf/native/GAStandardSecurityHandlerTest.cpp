/*
 * Checks the password security handler for PDF files from three sides: stored samples encrypted by
 * qpdf, Encrypt dictionaries edited by hand, and dictionaries the handler writes itself. Helpers
 * on the test fixture turn a sample record into an Encrypt dictionary, open a handler on it with a
 * password, and run strings or streams through that handler. Most tests follow that path and then
 * compare flags, key lengths, decrypted bytes or the id of the thrown error. For new security
 * settings the path is CreateForSave, WriteEncryptDict, then opening the written dictionary with
 * the same file id. The last test assembles a complete PDF around such a dictionary and has qpdf
 * decrypt it.
 */
#include "pdf/native/GAStandardSecurityHandler.h"

#include "pdf/native/GAEncryptDict.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GASecurityOptions.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/CipherTestSupport.h"
#include "tests/pdf/native/EncryptionFixtures.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using ciphertest::EncryptionFixture;
using ciphertest::FromHex;
using ciphertest::kEncryptionFixtures;
using ciphertest::kFixtureContent;
using ciphertest::kFixtureNote;
using ciphertest::ThrownId;
using ciphertest::ToHex;
using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::ToBuffer;
using Handler = GAStandardSecurityHandler;

namespace {

// Hex of the 32 bytes that fill up a short password in the older revisions. A password of 4 bytes
// is followed by the first 28 of them.
const char kAStandardSecurityHandlerPad[] =
    "28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a";

// Builds its PDF objects in the document held by mTest. GoogleTest constructs a new fixture object
// for each test, so nothing put into that document carries over to the next one.
class GAStandardSecurityHandlerTest : public ::testing::Test {
protected:
    GAName Name(const char* text) { return GAName(mTest.mDoc, GBuffer(text), 0); }
    GANumber Number(double value) { return GANumber(mTest.mDoc, value, 0); }
    // Takes a std::string because O, U and the other values passed here are binary, and a
    // std::string keeps its length whatever bytes it holds.
    GAString String(const std::string& bytes) { return GAString(mTest.mDoc, ToBuffer(bytes), 0); }

    // Rebuilds the Encrypt dictionary of a sample. A field that is zero or empty leaves its entry
    // out instead of writing an empty value, so the handler meets the same gaps as in a real file
    // and has to apply its defaults.
    GADict EncryptDict(const EncryptionFixture& f) {
        const GADict dict(mTest.mDoc, 0);
        dict.Put("Filter", Name("Standard"));
        dict.Put("V", Number(f.mV));
        dict.Put("R", Number(f.mR));
        if (f.mLength != 0)
            dict.Put("Length", Number(f.mLength));
        dict.Put("P", Number(f.mP));
        dict.Put("O", String(FromHex(f.mO)));
        dict.Put("U", String(FromHex(f.mU)));
        // OE alone decides for the three entries, so a sample has to fill in OE, UE and Perms
        // together or leave OE empty.
        if (*f.mOE != '\0') {
            dict.Put("OE", String(FromHex(f.mOE)));
            dict.Put("UE", String(FromHex(f.mUE)));
            dict.Put("Perms", String(FromHex(f.mPerms)));
        }
        // Written only when false, since a missing entry reads as true.
        if (!f.mEncryptMetadata)
            dict.Put("EncryptMetadata", GABool(mTest.mDoc, false, 0));
        if (*f.mStmF != '\0')
            dict.Put("StmF", Name(f.mStmF));
        if (*f.mStrF != '\0')
            dict.Put("StrF", Name(f.mStrF));
        // The one crypt filter is stored under the name StdCF, so a sample's StmF or StrF reaches
        // it only by that name.
        if (*f.mCFM != '\0') {
            const GADict stdCF(mTest.mDoc, 0);
            stdCF.Put("CFM", Name(f.mCFM));
            if (f.mCFLength != 0)
                stdCF.Put("Length", Number(f.mCFLength));
            const GADict cf(mTest.mDoc, 0);
            cf.Put("StdCF", stdCF);
            dict.Put("CF", cf);
        }
        return dict;
    }

    // Takes ownership of the raw pointer from Handler::Open. The tests expect a refusal to arrive
    // as an exception, which ThrownId turns into a number, and so they use the result without a
    // null check.
    std::unique_ptr<Handler> Open(const GADict& dict, const std::string& id,
                                  const std::string& password) {
        return std::unique_ptr<Handler>(Handler::Open(dict, ToBuffer(id), ToBuffer(password)));
    }

    std::unique_ptr<Handler> Open(const EncryptionFixture& f, const std::string& password) {
        return Open(EncryptDict(f), FromHex(f.mId), password);
    }

    // The handler works on the buffer in place, so the bytes are copied first and the caller's
    // string stays intact. The number is that of the object holding the string; below V 5 it is
    // part of the key, so it must match the one used for encrypting.
    static std::string DecryptString(const Handler& handler, const std::string& bytes,
                                     uint32_t number) {
        GBuffer buffer = ToBuffer(bytes);
        handler.DecryptString(buffer, number, 0);
        return GBuffer::ToStdString(buffer);
    }

    static std::string EncryptString(const Handler& handler, const std::string& bytes,
                                     uint32_t number) {
        GBuffer buffer = ToBuffer(bytes);
        handler.EncryptString(buffer, number, 0);
        return GBuffer::ToStdString(buffer);
    }

    // Sends the bytes through the handler's stream in one direction and reads it to its end, so
    // that the final block and its padding are handled too. The returned stream is owned here and
    // released after reading.
    static std::string CipherStream(const Handler& handler, const std::string& bytes,
                                    uint32_t number, bool encrypt) {
        std::unique_ptr<GInStream> stream(encrypt
                                              ? handler.EncryptStream(NewSource(bytes), number, 0)
                                              : handler.DecryptStream(NewSource(bytes), number, 0));
        return ReadAll(*stream);
    }

    // The encrypted objects of the fixture read back as qpdf wrote them.
    static void ExpectDecrypts(const Handler& handler, const EncryptionFixture& f) {
        EXPECT_EQ(DecryptString(handler, FromHex(f.mNoteCipher), f.mNoteObject), kFixtureNote);
        EXPECT_EQ(CipherStream(handler, FromHex(f.mStreamCipher), f.mStreamObject, false),
                  kFixtureContent);
    }

    // Revision 5 samples stay in the table to show that they are refused; tests that expect a file
    // to open have to skip them.
    static bool IsRevision5(const EncryptionFixture& f) { return f.mR == 5; }

    GATestDocument mTest;
};

// Opens each remaining sample three times: with the user password, with the owner password, and
// with a third password that depends on whether the user password is empty.
TEST_F(GAStandardSecurityHandlerTest, OpensQpdfFilesWithUserAndOwnerPasswords) {
    for (const EncryptionFixture& f : kEncryptionFixtures) {
        if (IsRevision5(f))
            continue;
        SCOPED_TRACE(f.mName);
        // A file with an empty user password opens for anybody. For such a sample the third
        // attempt therefore gives "wrong" and still expects user access; otherwise it repeats the
        // real user password.
        const bool emptyUser = *f.mUserPassword == '\0';
        struct Attempt {
            std::string mPassword;
            bool mOwner;
        };
        const Attempt attempts[] = {{f.mUserPassword, false},
                                    {f.mOwnerPassword, true},
                                    {emptyUser ? "wrong" : f.mUserPassword, false}};
        for (const Attempt& attempt : attempts) {
            SCOPED_TRACE(attempt.mPassword);
            const std::unique_ptr<Handler> handler = Open(f, attempt.mPassword);
            // Revision 6 keeps no way back from the owner password to the user password.
            const bool user = !attempt.mOwner || f.mR <= 4 || emptyUser;
            // With a user password that is not empty, the owner password gives both flags at R 3
            // but only the owner flag at R 6.
            EXPECT_EQ(handler->IsUserAuthenticated(), user);
            EXPECT_EQ(handler->IsOwnerAuthenticated(), attempt.mOwner);
            EXPECT_EQ(handler->GetVersion(), f.mV);
            EXPECT_EQ(handler->GetRevision(), f.mR);
            EXPECT_EQ(handler->GetPermissions(), f.mP);
            // Key lengths count bytes, while the sample stores the key in hex: 32 hex digits stand
            // for a length of 16.
            EXPECT_EQ(handler->GetKeyLength(), static_cast<int32_t>(FromHex(f.mFileKey).size()));
            ExpectDecrypts(*handler, f);

            GBuffer userPassword;
            // The user password can be returned exactly when the user flag is set. An owner login
            // at R 6 leaves it unknown, and the call reports false.
            EXPECT_EQ(handler->GetUserPassword(userPassword), user);
            // Up to R 4, O holds the user password encrypted under a key made from the owner
            // password, so an owner login yields it in padded form. The expected value needs
            // mRecoveredUser to be no longer than 32 bytes, because the subtraction below is
            // unsigned.
            if (attempt.mOwner && f.mR <= 4 && !emptyUser) {
                // The padded user password recovered from O.
                EXPECT_EQ(ToHex(GBuffer::ToStdString(userPassword)),
                          ToHex(f.mRecoveredUser + FromHex(kAStandardSecurityHandlerPad)
                                                       .substr(0, 32 - strlen(f.mRecoveredUser))));
            }
        }
    }
}

TEST_F(GAStandardSecurityHandlerTest, WrongPasswordsAndRevision5AreRefused) {
    for (const EncryptionFixture& f : kEncryptionFixtures) {
        SCOPED_TRACE(f.mName);
        // With an empty user password any password opens the file, so there is no wrong one to
        // try.
        if (*f.mUserPassword == '\0')
            continue;
        EXPECT_EQ(ThrownId([&] { Open(f, "wrong"); }), 1000123);
        EXPECT_EQ(ThrownId([&] { Open(f, ""); }), 1000123);
        // Even the right passwords are refused at revision 5, and with the same id as a wrong
        // password.
        if (IsRevision5(f)) {
            EXPECT_EQ(ThrownId([&] { Open(f, f.mUserPassword); }), 1000123);
            EXPECT_EQ(ThrownId([&] { Open(f, f.mOwnerPassword); }), 1000123);
        }
    }
}

TEST_F(GAStandardSecurityHandlerTest, EncryptedObjectsDecryptToTheirPlainValues) {
    for (const EncryptionFixture& f : kEncryptionFixtures) {
        if (IsRevision5(f))
            continue;
        SCOPED_TRACE(f.mName);
        const std::unique_ptr<Handler> handler = Open(f, f.mUserPassword);
        // The lengths cover an empty value, less than one AES block, exactly one block, and
        // several blocks with a rest (100 is 6 * 16 + 4).
        for (size_t length : {0, 1, 16, 100}) {
            SCOPED_TRACE(length);
            const std::string plain = filtertest::SampleData(length, 9);
            const std::string sealed = EncryptString(*handler, plain, 12);
            // AES puts a 16-byte initialization vector in front and always adds padding, a whole
            // block when the length is already a multiple of 16. Lengths 0 and 1 become 32, 16
            // becomes 48 and 100 becomes 128. RC4 keeps the length.
            const bool aes = f.mV >= 4 && std::string(f.mCFM).find("AES") == 0;
            EXPECT_EQ(sealed.size(), aes ? 16 + (length / 16 + 1) * 16 : length);
            EXPECT_EQ(DecryptString(*handler, sealed, 12), plain);
            const std::string stream = CipherStream(*handler, plain, 13, true);
            EXPECT_EQ(CipherStream(*handler, stream, 13, false), plain);
        }
        // Below AES-256 the object key depends on the object's number (AES usually finds the
        // padding wrong then).
        if (f.mV == 5)
            continue;
        // Declared outside the lambda so that the result is still there after ThrownId returns.
        // Decrypting under the next object number may fail with 2452 on the padding or succeed
        // with other bytes; RC4 has no padding to check, so it takes the second way.
        std::string wrong;
        const int32_t error = ThrownId(
            [&] { wrong = DecryptString(*handler, FromHex(f.mNoteCipher), f.mNoteObject + 1); });
        EXPECT_TRUE(error == 2452 || (error == 0 && wrong != kFixtureNote)) << error;
    }
}

// Calls ReadEncryptDict directly, without a password, to see which key length and methods it
// derives from the entries alone.
TEST_F(GAStandardSecurityHandlerTest, ReadsEncryptDictionaryShapes) {
    struct Case {
        const char* name;
        std::function<void(const GADict&)> edit;
        // In bytes, whichever unit the dictionary entry uses.
        int32_t keyLength;
        // The cases below tie the numbers to their input: 1 when no filter is named or Identity
        // is, 2 for a filter whose CFM is None or missing, 4 for V2 and 8 for AESV2.
        int32_t streamMethod;
        int32_t stringMethod;
    };
    // Returns a CF dictionary with a single StdCF filter. A null cfm or a zero length leaves that
    // entry out, which is how the cases without CFM or Length are made.
    auto stdCF = [this](const char* cfm, int32_t length) {
        const GADict cf(mTest.mDoc, 0);
        const GADict filter(mTest.mDoc, 0);
        if (cfm != nullptr)
            filter.Put("CFM", Name(cfm));
        if (length != 0)
            filter.Put("Length", Number(length));
        cf.Put("StdCF", filter);
        return cf;
    };
    const Case cases[] = {
        {"V4 without CF", [](const GADict&) {}, 16, 1, 1},
        {"StmF without StrF",
         [&](const GADict& d) {
             d.Put("CF", stdCF("AESV2", 16));
             d.Put("StmF", Name("StdCF"));
         },
         16, 8, 1},
        {"CFM None",
         [&](const GADict& d) {
             // A filter that exists but has CFM None gives 2, whereas the name Identity beside it
             // gives 1, so the two stay distinguishable.
             d.Put("CF", stdCF("None", 0));
             d.Put("StmF", Name("StdCF"));
             d.Put("StrF", Name("Identity"));
         },
         16, 2, 1},
        {"StdCF without CFM",
         [&](const GADict& d) {
             d.Put("CF", stdCF(nullptr, 0));
             d.Put("StrF", Name("StdCF"));
         },
         16, 1, 2},
        {"CF Length in bytes",
         [&](const GADict& d) {
             // Inside a crypt filter this Length is taken as bytes, so 10 gives a 10-byte key. The
             // Length of the dictionary itself counts bits, as the case with 96 shows.
             d.Put("CF", stdCF("V2", 10));
             d.Put("StmF", Name("StdCF"));
         },
         10, 4, 1},
        {"StmF and StrF name filters of their own",
         [&](const GADict& d) {
             const GADict cf(mTest.mDoc, 0);
             // GetDict takes the inner filter out of the helper's StdCF wrapper so that it can be
             // stored under another name. Streams and strings then get different methods.
             cf.Put("Streams", stdCF("AESV2", 16).GetDict("StdCF"));
             cf.Put("Strings", stdCF("V2", 16).GetDict("StdCF"));
             d.Put("CF", cf);
             d.Put("StmF", Name("Streams"));
             d.Put("StrF", Name("Strings"));
         },
         16, 8, 4},
        {"key length from the filter StrF names",
         [&](const GADict& d) {
             // No StmF is present here, so the stream method stays 1 and the key length has to
             // come from the filter for strings.
             const GADict cf(mTest.mDoc, 0);
             cf.Put("Strings", stdCF("V2", 10).GetDict("StdCF"));
             d.Put("CF", cf);
             d.Put("StrF", Name("Strings"));
         },
         10, 1, 4},
        {"V2 Length in bits",
         [&](const GADict& d) {
             // Replaces the V 4 that the loop puts in beforehand. 96 bits divided by 8 give the
             // expected 12 bytes.
             d.Put("V", Number(2));
             d.Put("Length", Number(96));
         },
         12, 1, 1},
        {"V2 without Length", [&](const GADict& d) { d.Put("V", Number(2)); }, 5, 1, 1},
        {"V1 ignores Length",
         [&](const GADict& d) {
             // At V 1 the key is fixed at 40 bits, so the stated 128 must not turn the 5 bytes
             // into 16.
             d.Put("V", Number(1));
             d.Put("Length", Number(128));
         },
         5, 1, 1},
        {"V5", [&](const GADict& d) { d.Put("V", Number(5)); }, 32, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict(mTest.mDoc, 0);
        dict.Put("Filter", Name("Standard"));
        // Set before the edit runs, so that a case can replace it with a V of its own.
        dict.Put("V", Number(4));
        c.edit(dict);
        GAEncryptDict values;
        ReadEncryptDict(dict, values);
        EXPECT_EQ(values.mKeyLength, c.keyLength);
        EXPECT_EQ(values.mStreamMethod, c.streamMethod);
        EXPECT_EQ(values.mStringMethod, c.stringMethod);
        // None of the cases writes EncryptMetadata, so this checks the default.
        EXPECT_TRUE(values.mEncryptMetadata);
    }

    // P written as an unsigned word keeps its bits.
    const GADict dict(mTest.mDoc, 0);
    dict.Put("Filter", Name("Standard"));
    dict.Put("V", Number(1));
    // 4294967292 is 2^32 - 4 and does not fit a signed 32-bit integer; the same bits read as
    // signed give -4.
    dict.Put("P", Number(4294967292.0));
    GAEncryptDict values;
    ReadEncryptDict(dict, values);
    EXPECT_EQ(values.mP, -4);
    // Called directly, the reader throws the wrong-type exception for a missing Filter. Through
    // Open the same defect comes out as id 1000124, as the next test expects.
    dict.Remove("Filter");
    EXPECT_THROW(ReadEncryptDict(dict, values), GAExWrongObjectType);
}

// What a damaged or foreign Encrypt dictionary gives when a file is opened.
TEST_F(GAStandardSecurityHandlerTest, RefusesBrokenEncryptDictionaries) {
    // The samples are picked by position, so the assertions on R below stop the test if the table
    // is reordered.
    const EncryptionFixture& r4 = kEncryptionFixtures[3];
    const EncryptionFixture& r6 = kEncryptionFixtures[6];
    ASSERT_EQ(r4.mR, 4);
    ASSERT_EQ(r6.mR, 6);
    struct Case {
        const char* name;
        const EncryptionFixture& fixture;
        std::function<void(const GADict&)> edit;
        // The ids separate the causes: 1000119 for another handler's Filter, 1000121 for V,
        // 1000122 for R, and 1000124 for entries that are missing, malformed or contradict each
        // other.
        int32_t error;
    };
    // The RC4 cases give Length in bits: 256 asks for 32 bytes and 32 for 4 bytes, and both are
    // refused. The last case sets EncryptMetadata to false but leaves Perms alone, which carries
    // an encrypted copy of that flag, so the two no longer agree.
    const Case cases[] = {
        {"other handler", r4, [&](const GADict& d) { d.Put("Filter", Name("Adobe.PubSec")); },
         1000119},
        {"Filter not a name", r4, [&](const GADict& d) { d.Put("Filter", Number(1)); }, 1000124},
        {"no Filter", r4, [&](const GADict& d) { d.Remove("Filter"); }, 1000124},
        {"no V", r4, [&](const GADict& d) { d.Remove("V"); }, 1000121},
        {"V 3", r4,
         [&](const GADict& d) {
             // A usable Length goes in as well, so that the refusal comes from V 3 and not from
             // the key length.
             d.Put("V", Number(3));
             d.Put("Length", Number(128));
         },
         1000121},
        {"V 7", r4, [&](const GADict& d) { d.Put("V", Number(7)); }, 1000121},
        {"R 5 without AESV3", r4, [&](const GADict& d) { d.Put("R", Number(5)); }, 1000122},
        {"no R", r4, [&](const GADict& d) { d.Remove("R"); }, 1000122},
        {"short O", r4, [&](const GADict& d) { d.Put("O", String(std::string(31, 'o'))); },
         1000124},
        {"no U", r4, [&](const GADict& d) { d.Remove("U"); }, 1000124},
        {"unknown CFM", r4,
         [&](const GADict& d) { d.GetDict("CF").GetDict("StdCF").Put("CFM", Name("ROT13")); },
         1000124},
        {"StmF names a missing StdCF", r4, [&](const GADict& d) { d.Remove("CF"); }, 1000124},
        {"StrF unknown", r4, [&](const GADict& d) { d.Put("StrF", Name("Mine")); }, 1000124},
        {"key of 32 bytes for RC4", kEncryptionFixtures[1],
         [&](const GADict& d) { d.Put("Length", Number(256)); }, 1000124},
        {"key of 4 bytes", kEncryptionFixtures[1],
         [&](const GADict& d) { d.Put("Length", Number(32)); }, 1000124},
        {"negative key length", kEncryptionFixtures[2],
         [&](const GADict& d) { d.GetDict("CF").GetDict("StdCF").Put("Length", Number(-8)); },
         1000124},
        {"O a number", r4, [&](const GADict& d) { d.Put("O", Number(3)); }, 1000124},
        {"short R6 U", r6, [&](const GADict& d) { d.Put("U", String(std::string(40, 'u'))); },
         1000124},
        {"short Perms", r6, [&](const GADict& d) { d.Put("Perms", String("adb")); }, 1000124},
        {"Perms of other metadata", r6,
         [&](const GADict& d) { d.Put("EncryptMetadata", GABool(mTest.mDoc, false, 0)); }, 1000124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case because the edit changes the dictionary and also the filter
        // nested in it.
        const GADict dict = EncryptDict(c.fixture);
        c.edit(dict);
        // Gives the sample's real user password, so an error can only come from the edit.
        EXPECT_EQ(ThrownId([&] { Open(dict, FromHex(c.fixture.mId), c.fixture.mUserPassword); }),
                  c.error);
    }
}

TEST_F(GAStandardSecurityHandlerTest, AESV2KeyIsSixteenBytesWhateverLengthSays) {
    const EncryptionFixture& r4 = kEncryptionFixtures[3];
    ASSERT_EQ(std::string(r4.mCFM), "AESV2");
    const GADict dict = EncryptDict(r4);
    // Taken as bytes, like the Length of a V2 filter, this would ask for a 128-byte key. AESV2 has
    // a fixed 16-byte key, so the entry must not count.
    dict.GetDict("CF").GetDict("StdCF").Put("Length", Number(128));
    const std::unique_ptr<Handler> handler = Open(dict, FromHex(r4.mId), r4.mUserPassword);
    EXPECT_EQ(handler->GetKeyLength(), 16);
    ExpectDecrypts(*handler, r4);
}

// A revision 3 dictionary (128-bit RC4) that lost its Length: the 40-bit default matches no
// password, so the 128-bit key of revision 3 writers is tried, and the caller learns of it. A
// Length that is stated is taken at its word.
TEST_F(GAStandardSecurityHandlerTest, RevisionThreeWithoutLengthTriesA128BitKey) {
    for (const EncryptionFixture& f : kEncryptionFixtures) {
        if (f.mV != 2 || f.mR != 3)
            continue;
        SCOPED_TRACE(f.mName);
        GADict dict = EncryptDict(f);
        ASSERT_EQ(f.mLength, 128);
        dict.Remove("Length");
        for (const char* password : {f.mUserPassword, f.mOwnerPassword}) {
            // Starts out false, so that true can only have been set by Open.
            bool guessed = false;
            const std::unique_ptr<Handler> handler(
                Handler::Open(dict, ToBuffer(FromHex(f.mId)), ToBuffer(password), &guessed));
            EXPECT_TRUE(guessed);
            EXPECT_EQ(handler->GetKeyLength(), 16);
            ExpectDecrypts(*handler, f);
        }
        // (An empty user password opens the file whatever password is given.)
        if (*f.mUserPassword != '\0') {
            EXPECT_EQ(ThrownId([&] { Open(dict, FromHex(f.mId), "wrong"); }), 1000123);
        }
        // 40 bits are stated now, which makes a 5-byte key. That key matches no password of the
        // file, and since the length is stated no second try with 128 bits follows.
        dict.Put("Length", Number(40));
        EXPECT_EQ(ThrownId([&] { Open(dict, FromHex(f.mId), f.mUserPassword); }), 1000123);
        dict.Put("Length", Number(128));
        // Starts out true this time, to prove that Open clears the flag when it did not have to
        // guess.
        bool guessed = true;
        const std::unique_ptr<Handler> stated(
            Handler::Open(dict, ToBuffer(FromHex(f.mId)), ToBuffer(f.mUserPassword), &guessed));
        EXPECT_FALSE(guessed);
    }
}

// AES-256 files may encrypt embedded files only: they open, and their strings and streams stay
// as stored.
TEST_F(GAStandardSecurityHandlerTest, Revision6WithPlainStreamsAndStrings) {
    const EncryptionFixture& r6 = kEncryptionFixtures[6];
    ASSERT_EQ(r6.mR, 6);
    const GADict dict = EncryptDict(r6);
    // Replaces the filter names only. O, U, OE, UE and Perms stay as they were, so the password
    // check runs as for the unedited sample.
    dict.Put("StmF", Name("Identity"));
    dict.Put("StrF", Name("Identity"));
    const std::unique_ptr<Handler> handler = Open(dict, FromHex(r6.mId), r6.mUserPassword);
    EXPECT_EQ(handler->GetRevision(), 6);
    // Plain text goes in and must come out unchanged, which shows that Identity leaves the bytes
    // alone.
    EXPECT_EQ(DecryptString(*handler, kFixtureNote, 4), kFixtureNote);
    EXPECT_EQ(CipherStream(*handler, kFixtureContent, 5, false), kFixtureContent);
}

TEST_F(GAStandardSecurityHandlerTest, Revision6PasswordsGoThroughSASLprep) {
    const EncryptionFixture& unicode = kEncryptionFixtures[8];
    ASSERT_EQ(std::string(unicode.mName), "R6 non-ASCII passwords");
    // Malformed UTF-8 and a prohibited control character fail before any check.
    for (const char* password : {"\xff\xfe",
                                 "us\x07"
                                 "er",
                                 "\xc3"}) {
        SCOPED_TRACE(ToHex(password));
        // The id differs from 1000123, the one for a wrong password, so preparing the password
        // failed before any comparison. The second password is written as two literals because "e"
        // is a hex digit and would otherwise be drawn into the \x07 escape.
        EXPECT_EQ(ThrownId([&] { Open(unicode, password); }), 1000129);
    }
    // A no-break space maps to a space; a soft hyphen maps to nothing.
    const std::string owner = std::string(unicode.mOwnerPassword);
    // The soft hyphen goes in after the second byte. That position has to be a character boundary
    // of the sample's password, or the result would be malformed UTF-8 and fail as above.
    const std::string withSoftHyphen = owner.substr(0, 2) + "\xc2\xad" + owner.substr(2);
    const std::unique_ptr<Handler> handler = Open(unicode, withSoftHyphen);
    EXPECT_TRUE(handler->IsOwnerAuthenticated());
    ExpectDecrypts(*handler, unicode);

    // Only the first 127 bytes of a password count.
    GAStandardSecurityHandler created;
    GASecurityOptions options;
    // The first value is the security level; level 4 writes V 5 and R 6, whose passwords are cut
    // at 127 bytes.
    options.mValues[0] = 4;
    const std::string longPassword(127, 'a');
    // The user password has 130 bytes here. The trailing "bcd" is dropped, so the 127 letters
    // alone open the file.
    created.CreateForSave(ToBuffer(longPassword + "bcd"), ToBuffer("owner"), "Standard", "id",
                          options);
    const GADict dict(mTest.mDoc, 0);
    created.WriteEncryptDict(dict);
    EXPECT_TRUE(Open(dict, "id", longPassword)->IsUserAuthenticated());
}

// New security settings: what each level writes, read back by the handler itself.
TEST_F(GAStandardSecurityHandlerTest, NewSecurityRoundTripsThroughTheEncryptDictionary) {
    // Level and metadata go into the options; the remaining fields are what the handler must make
    // of them.
    struct Case {
        int32_t level;
        int32_t metadata;
        int32_t v;
        int32_t r;
        int32_t keyLength;
        int32_t method;
        bool encryptMetadata;
    };
    // At level 2 the metadata option decides the version: 1 keeps V 2 and encrypts the metadata,
    // while 2 leaves the metadata plain and moves to V 4, where EncryptMetadata has a meaning. At
    // level 1 the flag is false although the option is 0.
    const Case cases[] = {
        {1, 0, 1, 2, 5, Handler::kMethodV2, false},
        {2, 1, 2, 3, 16, Handler::kMethodV2, true},
        {2, 2, 4, 4, 16, Handler::kMethodV2, false},
        {3, 0, 4, 4, 16, Handler::kMethodAESV2, true},
        {3, 2, 4, 4, 16, Handler::kMethodAESV2, false},
        {4, 0, 5, 6, 32, Handler::kMethodAESV3, true},
        {4, 2, 5, 6, 32, Handler::kMethodAESV3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.metadata));
        GASecurityOptions options;
        options.mValues[0] = c.level;
        options.mValues[4] = c.metadata;
        Handler created;
        // The file id must be the one given to Open later, because up to R 4 it goes into the key.
        created.CreateForSave(ToBuffer("user"), ToBuffer("owner"), "Standard", "0123456789abcdef",
                              options);
        EXPECT_EQ(created.GetVersion(), c.v);
        EXPECT_EQ(created.GetRevision(), c.r);
        EXPECT_EQ(created.GetKeyLength(), c.keyLength);
        EXPECT_EQ(created.GetEncryptMetadata(), c.encryptMetadata);
        // The method column is compared from V 4 on, where crypt filters exist; in the rows with V
        // 1 and 2 it is not checked.
        if (c.v >= 4) {
            EXPECT_EQ(created.GetStreamMethod(), c.method);
        }

        const GADict dict(mTest.mDoc, 0);
        created.WriteEncryptDict(dict);
        // Encrypted by the handler that made the key and decrypted further down by one that knows
        // only the dictionary and a password. This works only if the written entries are enough to
        // rebuild the same key.
        const std::string sealed = EncryptString(created, kFixtureNote, 7);
        const std::string stream = CipherStream(created, kFixtureContent, 8, true);
        for (const char* password : {"user", "owner"}) {
            SCOPED_TRACE(password);
            const std::unique_ptr<Handler> opened = Open(dict, "0123456789abcdef", password);
            // The std::string makes this a comparison of the text and not of two pointers.
            EXPECT_EQ(opened->IsOwnerAuthenticated(), std::string(password) == "owner");
            EXPECT_EQ(opened->GetRevision(), c.r);
            EXPECT_EQ(opened->GetPermissions(), created.GetPermissions());
            EXPECT_EQ(DecryptString(*opened, sealed, 7), kFixtureNote);
            EXPECT_EQ(CipherStream(*opened, stream, 8, false), kFixtureContent);
        }
        EXPECT_EQ(ThrownId([&] { Open(dict, "0123456789abcdef", "nobody"); }), 1000123);
    }
}

TEST_F(GAStandardSecurityHandlerTest, PermissionsFollowTheOptions) {
    struct Case {
        const char* name;
        // Copied in order into the first five option values, starting with the level.
        int32_t values[5];
        // When false, the user password is passed for both roles, which the handler treats as
        // having no owner password.
        bool withOwner;
        int32_t p;
    };
    // The single rights add up to the full set: 0x804 for printing, 0x008 for modifying, 0x010 for
    // copying, 0x120 for annotating and 0x200 for accessibility make 0xB3C, with the assembly bit
    // 0x400 left out. At level 1 (R 2) full printing loses the 0x800 bit. The last case asks for
    // less but gets 0xB3C, because without an owner password the options do not restrict anything.
    const Case cases[] = {
        {"full printing, R3", {2, 3, 0, 0, 1}, true, 0x804},
        {"full printing, R2", {1, 3, 0, 0, 0}, true, 0x004},
        {"low printing", {3, 2, 0, 0, 0}, true, 0x004},
        {"assembly", {3, 0, 2, 0, 0}, true, 0x400},
        {"assembly not at level 1", {1, 0, 2, 0, 0}, true, 0},
        {"modify only at level 1", {1, 0, 4, 0, 0}, true, 0x008},
        {"annotate", {3, 0, 5, 0, 0}, true, 0x120},
        {"everything", {3, 3, 6, 2, 0}, true, 0xB3C},
        {"copying, R2", {1, 0, 0, 2, 0}, true, 0x010},
        {"accessibility only", {3, 0, 0, 3, 0}, true, 0x200},
        {"no owner password", {3, 1, 1, 1, 0}, false, 0xB3C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GASecurityOptions options;
        for (int i = 0; i < 5; ++i)
            options.mValues[i] = c.values[i];
        Handler created;
        created.CreateForSave(ToBuffer("user"), ToBuffer(c.withOwner ? "owner" : "user"),
                              "Standard", "id", options);
        EXPECT_EQ(created.GetPermissions(), c.p);
    }
}

TEST_F(GAStandardSecurityHandlerTest, ChangingPasswords) {
    GASecurityOptions level4;
    level4.mValues[0] = 4;
    Handler handler;
    // The scenarios below change copies, since the last part still needs this handler with its
    // passwords "user" and "owner".
    handler.CreateForSave(ToBuffer("user"), ToBuffer("owner"), "Standard", "id", level4);

    // Equal passwords on AES-256 without options: no owner password, all but assembly.
    Handler equal(handler);
    const GBuffer same("same");
    equal.SetPasswords(&same, &same, nullptr);
    GBuffer owner;
    // True with an empty buffer means that there is known to be no owner password. The user login
    // at the end of this test gets false, meaning that it is not known.
    ASSERT_TRUE(equal.GetOwnerPassword(owner));
    EXPECT_TRUE(owner.IsEmpty());
    // -1028 is 0xFFFFFBFC: every bit is set except the assembly bit 0x400 and the two lowest.
    EXPECT_EQ(equal.GetPermissions(), -1028);
    // With options of level 4 the missing owner password gives the fixed set.
    Handler equalWithOptions(handler);
    equalWithOptions.SetPasswords(&same, &same, &level4);
    // 2876 is 0xB3C, the set that the permissions test expects without an owner password.
    EXPECT_EQ(equalWithOptions.GetPermissions(), 2876);
    // The user password still guards the owner rights: an empty one must not open the file.
    const GADict dict(mTest.mDoc, 0);
    equal.WriteEncryptDict(dict);
    EXPECT_EQ(ThrownId([&] { Open(dict, "id", ""); }), 1000123);
    // With no separate owner password, the shared one must carry the owner rights, or nobody could
    // change the settings again.
    EXPECT_TRUE(Open(dict, "id", "same")->IsOwnerAuthenticated());

    // Options of all zeros change nothing, not even P.
    Handler unchanged(handler);
    const int32_t p = unchanged.GetPermissions();
    unchanged.ApplySecurityOptions(GASecurityOptions());
    EXPECT_EQ(unchanged.GetPermissions(), p);

    // Without the owner password nothing can change.
    const GADict written(mTest.mDoc, 0);
    handler.WriteEncryptDict(written);
    // Opened from the written dictionary, this handler knows only what the user password reveals,
    // unlike the one that created it.
    const std::unique_ptr<Handler> asUser = Open(written, "id", "user");
    EXPECT_EQ(ThrownId([&] { asUser->SetPasswords(&same, nullptr, nullptr); }), 1000126);
    GBuffer ownerPassword;
    EXPECT_FALSE(asUser->GetOwnerPassword(ownerPassword));
}

TEST_F(GAStandardSecurityHandlerTest, LongPasswordsCountByTheirFirst32Bytes) {
    GASecurityOptions level2;
    level2.mValues[0] = 2;
    // 36 characters, four more than the 32 that count at this level, so the first 32 alone must
    // open the file.
    const std::string longPassword = "0123456789abcdefghijklmnopqrstuvwxyz";
    Handler handler;
    handler.CreateForSave(ToBuffer(longPassword), ToBuffer("owner"), "Standard", "id", level2);
    const GADict dict(mTest.mDoc, 0);
    handler.WriteEncryptDict(dict);
    const std::unique_ptr<Handler> opened = Open(dict, "id", longPassword.substr(0, 32));
    EXPECT_TRUE(opened->IsUserAuthenticated());
    EXPECT_FALSE(opened->IsOwnerAuthenticated());
}

// Files encrypted by this handler open in qpdf, which decrypts them to the plain objects.
TEST_F(GAStandardSecurityHandlerTest, QpdfDecryptsWhatThisHandlerEncrypts) {
    QZV_NEED_TOOLS("qpdf");
    for (int32_t level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        GASecurityOptions options;
        options.mValues[0] = level;
        // The handler gets the 16 raw bytes and the trailer below the same bytes in hex. If they
        // differed, qpdf would derive another key at the levels below 4.
        const std::string id = FromHex("00112233445566778899aabbccddeeff");
        Handler handler;
        handler.CreateForSave(ToBuffer("user"), ToBuffer("owner"), "Standard", ToBuffer(id),
                              options);
        const GADict encrypt(mTest.mDoc, 0);
        handler.WriteEncryptDict(encrypt);
        // Writes a value as a PDF hex string, so binary bytes need no escaping in the file text.
        auto hex = [&](const char* key) {
            GBuffer bytes;
            encrypt.TryGetBytes(key, bytes);
            return "<" + ToHex(GBuffer::ToStdString(bytes)) + ">";
        };
        // Length is given in bits here, so the handler's byte count is multiplied by 8: 5 becomes
        // 40 and 16 becomes 128.
        std::string encryptText =
            "<< /Filter /Standard /V " + std::to_string(handler.GetVersion()) + " /R " +
            std::to_string(handler.GetRevision()) + " /Length " +
            std::to_string(handler.GetKeyLength() * 8) + " /P " +
            std::to_string(handler.GetPermissions()) + " /O " + hex("O") + " /U " + hex("U");
        // From V 4 on the method is named by a crypt filter, so CF, StmF and StrF have to be
        // present for qpdf to find the cipher.
        if (handler.GetVersion() >= 4) {
            const char* cfm = level == 3 ? "AESV2" : "AESV3";
            encryptText +=
                std::string(" /CF << /StdCF << /CFM /") + cfm + " >> >> /StmF /StdCF /StrF /StdCF";
        }
        if (handler.GetVersion() == 5)
            encryptText += " /OE " + hex("OE") + " /UE " + hex("UE") + " /Perms " + hex("Perms");
        encryptText += " >>";
        // Encrypted for object 4, and the stream below for object 5. These numbers must match the
        // places in the array that follows, since the key depends on them at the lower levels.
        const std::string note = "<" + ToHex(EncryptString(handler, kFixtureNote, 4)) + ">";
        const std::string content = CipherStream(handler, kFixtureContent, 5, true);
        // The position fixes the object number: the element at index i is written as object i + 1.
        // The references in the texts and the trailer's Encrypt 6 0 R rely on this order. The
        // stream's Length is the size after encryption.
        const std::string objects[] = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R /PieceInfo 4 0 "
            "R >>",
            "<< /Note " + note + " >>",
            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                "\nendstream",
            encryptText};
        std::string file = "%PDF-1.7\n";
        std::string xref = "xref\n0 7\n0000000000 65535 f \n";
        for (int i = 0; i < 6; ++i) {
            char entry[32];
            // An xref entry must be exactly 20 bytes long, which the space before the newline
            // completes. The offset is taken before the object is appended, so it points at the
            // object's first byte.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", file.size());
            xref += entry;
            file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        // Taken before the table is appended, because startxref must give the position of the word
        // xref.
        const size_t xrefOffset = file.size();
        // Size is 7 because the free entry 0 counts along with the six objects.
        file += xref + "trailer\n<< /Size 7 /Root 1 0 R /Encrypt 6 0 R /ID [<" + ToHex(id) + "><" +
                ToHex(id) + ">] >>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
        const filtertest::ScratchFile scratch(file);
        for (const char* password : {"user", "owner"}) {
            SCOPED_TRACE(password);
            std::string shown;
            // Error output is merged into the text, so that a failing check prints qpdf's own
            // message.
            ASSERT_TRUE(filtertest::RunTool(std::string("qpdf --password=") + password +
                                                " --show-object=4 '" + scratch.Path() + "' 2>&1",
                                            shown));
            EXPECT_NE(shown.find(kFixtureNote), std::string::npos) << shown;
            ASSERT_TRUE(filtertest::RunTool(std::string("qpdf --password=") + password +
                                                " --show-object=5 --filtered-stream-data '" +
                                                scratch.Path() + "' 2>&1",
                                            shown));
            // Compares the whole output, so a qpdf warning mixed into it would also fail the test.
            EXPECT_EQ(shown, kFixtureContent);
        }
    }
}

} // namespace
