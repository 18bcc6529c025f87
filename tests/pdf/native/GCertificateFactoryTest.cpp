#include "pdf/native/GCertificateFactory.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GString.h"
#include "pdf/native/GCertificateLayer.h"
#include "pdf/native/GCryptException.h"
#include "pdf/native/OpenSSLException.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char kPassPhrase[] = "Korrekt Pferd 7";

// Identities made by the openssl command line tool, in a folder removed after the suite.
class CertificateFiles {
public:
    CertificateFiles() {
        mFolder = fs::temp_directory_path() / ("cert-test-" + std::to_string(::getpid()));
        fs::create_directories(mFolder);
        mReady =
            Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -sha256"
                " -subj '/C=DE/O=Quire Test/CN=Quire Signer' -keyout " +
                Path("key.pem") + " -out " + Path("cert.pem")) &&
            Run("openssl pkcs12 -export -in " + Path("cert.pem") + " -inkey " + Path("key.pem") +
                " -passout 'pass:" + kPassPhrase + "' -out " + Path("identity.p12")) &&
            Run("openssl pkcs12 -export -legacy -in " + Path("cert.pem") + " -inkey " +
                Path("key.pem") + " -passout 'pass:" + kPassPhrase + "' -out " +
                Path("legacy.p12")) &&
            Run("openssl pkcs12 -export -nokeys -in " + Path("cert.pem") +
                " -passout 'pass:" + kPassPhrase + "' -out " + Path("nokey.p12")) &&
            Run("openssl pkcs12 -export -nocerts -inkey " + Path("key.pem") +
                " -passout 'pass:" + kPassPhrase + "' -out " + Path("nocert.p12")) &&
            Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Other'"
                " -keyout " +
                Path("other-key.pem") + " -out " + Path("other-cert.pem")) &&
            // A signer whose certificate a CA issued, its name in UTF-8.
            Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/O=Quire/CN=Quire CA'"
                " -keyout " +
                Path("ca-key.pem") + " -out " + Path("ca-cert.pem")) &&
            Run("openssl req -newkey rsa:2048 -nodes -utf8 -subj '/CN=Jürgen Prüfer'"
                " -keyout " +
                Path("leaf-key.pem") + " -out " + Path("leaf.csr")) &&
            Run("openssl x509 -req -days 2 -in " + Path("leaf.csr") + " -CA " +
                Path("ca-cert.pem") + " -CAkey " + Path("ca-key.pem") + " -CAcreateserial -out " +
                Path("leaf-cert.pem"));
        std::ofstream(Path("garbage.p12"), std::ios::binary) << "not a pkcs12 structure";
    }
    ~CertificateFiles() {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    bool IsReady() const { return mReady; }
    std::string Path(const std::string& name) const { return (mFolder / name).string(); }
    GString PathText(const std::string& name) const { return GString(Path(name).c_str()); }

    static bool Run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }

    std::string Write(const std::string& name, const GBuffer& bytes) const {
        std::ofstream(Path(name), std::ios::binary)
            .write(bytes.Data(), static_cast<std::streamsize>(bytes.Length()));
        return Path(name);
    }

    GBuffer Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        return GBuffer(text.data(), static_cast<int32_t>(text.size()));
    }

private:
    fs::path mFolder;
    bool mReady = false;
};

GBuffer CertificateFactoryBytes(const char* text) {
    return GBuffer(text);
}

const char kContent[] = "%PDF-1.7 bytes the signature covers, ranges of a file\n\x00\x01\xff end";

GBuffer Content() {
    return GBuffer(kContent, static_cast<int32_t>(sizeof(kContent) - 1));
}

class GCertificateFactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(InitCertificateLayer());
        sFiles = new CertificateFiles;
    }
    static void TearDownTestSuite() {
        delete sFiles;
        sFiles = nullptr;
        TerminateCertificateLayer();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("openssl");
        ASSERT_TRUE(sFiles->IsReady()) << "the openssl tool could not make the test identities";
    }

    static GSigningIdentity Identity() {
        return LoadSigningIdentity(sFiles->PathText("identity.p12"),
                                   CertificateFactoryBytes(kPassPhrase));
    }

    static CertificateFiles* sFiles;
    // Memory streams borrow their bytes.
    const GBuffer mContent = Content();
};

CertificateFiles* GCertificateFactoryTest::sFiles = nullptr;

TEST_F(GCertificateFactoryTest, IdentitiesOfEitherProtectionLoad) {
    for (const char* name : {"identity.p12", "legacy.p12"}) {
        SCOPED_TRACE(name);
        const GSigningIdentity identity =
            LoadSigningIdentity(sFiles->PathText(name), CertificateFactoryBytes(kPassPhrase));
        ASSERT_FALSE(identity.mCertificate.IsNull());
        ASSERT_FALSE(identity.mPrivateKey.IsNull());
        const GX509CertificateInfo& info = identity.mCertificate->GetInfo();
        EXPECT_EQ(GString("Quire Signer"), info.mCommonName);
        EXPECT_EQ(GString("Quire Test"), info.mOrganisation);
        EXPECT_TRUE(info.mOrganisationalUnit.IsEmpty());
        EXPECT_EQ(CertificateFactoryBytes("DE"), info.mCountry);
        // The certificate read back is the one the tool wrote.
        EXPECT_EQ(CreateCertificateFromPEM(sFiles->Read("cert.pem"))->GetPEM(),
                  identity.mCertificate->GetPEM());
    }
}

// The subject's common name, in UTF-8, beside the issuer's names: a self-signed certificate names
// its signer twice, an issued one its signer and its CA.
TEST_F(GCertificateFactoryTest, SubjectCommonNameBesideTheIssuer) {
    struct Case {
        const char* mFile;
        const char* mSubject;
        const char* mIssuer;
    };
    const Case cases[] = {
        {"cert.pem", "Quire Signer", "Quire Signer"},
        {"leaf-cert.pem", "Jürgen Prüfer", "Quire CA"},
        {"other-cert.pem", "Other", "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFile);
        const GX509Certificate certificate = CreateCertificateFromPEM(sFiles->Read(c.mFile));
        ASSERT_FALSE(certificate.IsNull());
        const GX509CertificateInfo& info = certificate->GetInfo();
        EXPECT_EQ(GString::ToStdString(info.mSubjectCommonName, GUtf8EncodingGet()), c.mSubject);
        EXPECT_EQ(GString::ToStdString(info.mCommonName, GUtf8EncodingGet()), c.mIssuer);
    }
    EXPECT_TRUE(CreateEmptyCertificate()->GetInfo().mSubjectCommonName.IsEmpty());
}

TEST_F(GCertificateFactoryTest, LoadFailuresNameTheFile) {
    struct Case {
        const char* mFile;
        const char* mPassPhrase;
        // "@" stands for the file's path.
        const char* mExpected;
        bool mWithOpenSSLReason;
    };
    const Case cases[] = {
        {"missing.p12", kPassPhrase, "could not open @", false},
        {"garbage.p12", kPassPhrase, "@ did not contain a valid pkcs12 structure", false},
        {"identity.p12", "wrong", "error while parsing @ : ", true},
        {"nokey.p12", kPassPhrase, "@ did not contain a private key", false},
        {"nocert.p12", kPassPhrase, "@ did not contain a public key certificate", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFile);
        std::string expected = c.mExpected;
        expected.replace(expected.find('@'), 1, sFiles->Path(c.mFile));
        try {
            LoadSigningIdentity(sFiles->PathText(c.mFile), CertificateFactoryBytes(c.mPassPhrase));
            ADD_FAILURE() << "no exception";
        } catch (const GCustomException& e) {
            EXPECT_EQ(GException::kGeneral, e.GetErrorId());
            const std::string text = GString::ToStdString(e.GetMessageText(), GUtf8EncodingGet());
            if (c.mWithOpenSSLReason) {
                EXPECT_NE(nullptr, dynamic_cast<const OpenSSLException*>(&e));
                EXPECT_EQ(expected, text.substr(0, expected.size()));
                EXPECT_GT(text.size(), expected.size());
            } else {
                EXPECT_EQ(expected, text);
            }
        }
    }
}

TEST_F(GCertificateFactoryTest, DetachedSignatureVerifiesWithOpenSSLAndNotAfterAChange) {
    const GSigningIdentity identity = Identity();
    for (const char* digest : {"SHA-1", "SHA-256", "SHA-384", "SHA-512", "RIPEMD-160"}) {
        SCOPED_TRACE(digest);
        GMemoryInStream content(mContent);
        GPKCS7 signature = CreateDetachedSignature(&content, GString(digest), identity.mPrivateKey,
                                                   identity.mCertificate, {});
        ASSERT_FALSE(signature->GetDER().IsEmpty());
        const std::string der = sFiles->Write("signature.der", signature->GetDER());
        const std::string data = sFiles->Write("content.bin", Content());
        const std::string verify = "openssl cms -verify -binary -inform DER -in " + der +
                                   " -content " + data + " -CAfile " + sFiles->Path("cert.pem") +
                                   " -out /dev/null";
        EXPECT_TRUE(CertificateFiles::Run(verify));

        GBuffer changed = Content();
        changed.ReplaceBytes(5, 1, "X", 1);
        sFiles->Write("content.bin", changed);
        EXPECT_FALSE(CertificateFiles::Run(verify));
    }
}

TEST_F(GCertificateFactoryTest, SignatureUsesTheDigestAskedFor) {
    struct Case {
        const char* mDigest;
        const char* mAlgorithm;
    };
    const Case cases[] = {{"SHA-1", "sha1"}, {"SHA-256", "sha256"}, {"SHA-512", "sha512"}};
    const GSigningIdentity identity = Identity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDigest);
        GMemoryInStream content(mContent);
        GPKCS7 signature = CreateDetachedSignature(&content, GString(c.mDigest),
                                                   identity.mPrivateKey, identity.mCertificate, {});
        const std::string der = sFiles->Write("signature.der", signature->GetDER());
        const std::string printed = sFiles->Path("printed.txt");
        ASSERT_TRUE(CertificateFiles::Run("openssl cms -cmsout -print -inform DER -in " + der +
                                          " -out " + printed));
        const GBuffer text = sFiles->Read("printed.txt");
        const std::string wanted = std::string("algorithm: ") + c.mAlgorithm + " ";
        EXPECT_GE(text.Find(GBuffer(wanted.c_str())), 0) << wanted;
    }
}

TEST_F(GCertificateFactoryTest, VerifyNeedsATrustedChainToCallASignatureValid) {
    const GSigningIdentity identity = Identity();
    GMemoryInStream content(mContent);
    GPKCS7 made = CreateDetachedSignature(&content, GString("SHA-256"), identity.mPrivateKey,
                                          identity.mCertificate, {});
    const GX509Certificate other = CreateCertificateFromPEM(sFiles->Read("other-cert.pem"));
    GBuffer changedBytes = Content();
    changedBytes.ReplaceBytes(0, 1, "?", 1);

    struct Case {
        const char* mName;
        bool mChanged;
        bool mTrustSigner;
        bool mTrustOther;
        GSignatureCheck mExpected;
    };
    const Case cases[] = {
        {"untrusted signer", false, false, false, GSignatureCheck::kContentIntactSignerNotVerified},
        {"unrelated anchor", false, false, true, GSignatureCheck::kContentIntactSignerNotVerified},
        {"trusted signer", false, true, false, GSignatureCheck::kValid},
        {"changed content", true, true, false, GSignatureCheck::kBroken},
        {"changed, untrusted", true, false, false, GSignatureCheck::kBroken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GMemoryInStream reread(c.mChanged ? changedBytes : mContent);
        GPKCS7 read = CreatePKCS7FromDER(&reread, made->GetDER());
        ASSERT_FALSE(read->GetSignerCertificate().IsNull());
        EXPECT_EQ(identity.mCertificate->GetPEM(), read->GetSignerCertificate()->GetPEM());
        GTable<GX509Certificate> trusted;
        if (c.mTrustSigner)
            trusted.Append(CreateCertificateFromPEM(sFiles->Read("cert.pem")));
        if (c.mTrustOther)
            trusted.Append(other);
        EXPECT_EQ(c.mExpected, read->Verify(trusted));
        // Asking twice reads the content from its start again.
        EXPECT_EQ(c.mExpected, read->Verify(trusted));
    }
}

TEST_F(GCertificateFactoryTest, SignaturesCarryFurtherCertificatesThatOutliveThem) {
    const GSigningIdentity identity = Identity();
    GTable<GX509Certificate> further;
    further.Append(CreateCertificateFromPEM(sFiles->Read("other-cert.pem")));
    GMemoryInStream content(mContent);
    const GBuffer der = CreateDetachedSignature(&content, GString("SHA-256"), identity.mPrivateKey,
                                                identity.mCertificate, further)
                            ->GetDER();
    GX509Certificate signer;
    GTable<GX509Certificate> certificates;
    {
        GPKCS7 read = CreatePKCS7FromDER(&content, der);
        signer = read->GetSignerCertificate();
        certificates = read->GetCertificates();
    }
    ASSERT_EQ(1, certificates.GetCount());
    EXPECT_EQ(further[0]->GetPEM(), certificates[0]->GetPEM());
    EXPECT_EQ(GString("Quire Signer"), signer->GetInfo().mCommonName);
}

TEST_F(GCertificateFactoryTest, SigningRefusesWhatItCannotSign) {
    const GSigningIdentity identity = Identity();
    const GPrivateKey otherKey = CreatePrivateKeyFromPEM(sFiles->Read("other-key.pem"), GBuffer());
    ASSERT_FALSE(otherKey.IsNull());
    struct Case {
        const char* mName;
        const char* mDigest;
        GPrivateKey mKey;
        GX509Certificate mCertificate;
        int32_t mExpectedId;
    };
    const Case cases[] = {
        {"lower-case digest name", "sha-256", identity.mPrivateKey, identity.mCertificate, 10003},
        {"unknown digest", "MD5", identity.mPrivateKey, identity.mCertificate, 10003},
        {"empty key", "SHA-256", CreateEmptyPrivateKey(), identity.mCertificate, 10006},
        {"empty certificate", "SHA-256", identity.mPrivateKey, CreateEmptyCertificate(), 10006},
        // A failed signing must never hand out an empty signature as if it had worked.
        {"key of another certificate", "SHA-256", otherKey, identity.mCertificate, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GMemoryInStream content(mContent);
        try {
            CreateDetachedSignature(&content, GString(c.mDigest), c.mKey, c.mCertificate, {});
            ADD_FAILURE() << "no exception";
        } catch (const GCryptException& e) {
            EXPECT_EQ(c.mExpectedId, e.GetErrorId());
        }
    }
}

TEST_F(GCertificateFactoryTest, UnreadableInputIsRefused) {
    GMemoryInStream content(mContent);
    struct Case {
        const char* mName;
        GBuffer mDER;
        int32_t mExpectedId;
    };
    const unsigned char envelopedData[] = {0x30, 0x0B, 0x06, 0x09, 0x2A, 0x86, 0x48,
                                           0x86, 0xF7, 0x0D, 0x01, 0x07, 0x03};
    const unsigned char dataOnly[] = {0x30, 0x0B, 0x06, 0x09, 0x2A, 0x86, 0x48,
                                      0x86, 0xF7, 0x0D, 0x01, 0x07, 0x01};
    const Case cases[] = {
        {"empty", GBuffer(), 10004},
        {"text", CertificateFactoryBytes("no DER at all"), 10004},
        {"cut short", CertificateFactoryBytes("\x30\x82\x01\x00\x06\x09"), 10004},
        {"data without signature", GBuffer(dataOnly, sizeof(dataOnly)), 10001},
        {"enveloped data", GBuffer(envelopedData, sizeof(envelopedData)), 10001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        try {
            CreatePKCS7FromDER(&content, c.mDER);
            ADD_FAILURE() << "no exception";
        } catch (const GCryptException& e) {
            EXPECT_EQ(c.mExpectedId, e.GetErrorId());
        }
    }
    EXPECT_TRUE(
        CreateCertificateFromPEM(CertificateFactoryBytes("-----BEGIN CERTIFICATE-----\nAAAA\n"))
            ->GetPEM()
            .IsEmpty());
    EXPECT_THROW(CreatePrivateKeyFromPEM(
                     CertificateFactoryBytes("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END "
                                             "PRIVATE KEY-----\n"),
                     GBuffer()),
                 GCryptException);
}

TEST_F(GCertificateFactoryTest, KeyLeavesMemoryOnlyEncrypted) {
    const GSigningIdentity identity = Identity();
    EXPECT_THROW(identity.mPrivateKey->GetPEM(GBuffer()), GCryptException);
    const GBuffer pem = identity.mPrivateKey->GetPEM(CertificateFactoryBytes("another phrase"));
    EXPECT_GE(pem.Find(CertificateFactoryBytes("-----BEGIN ENCRYPTED PRIVATE KEY-----")), 0);
    // The tool reads it back with the phrase and finds the same key as in the original file.
    sFiles->Write("written-key.pem", pem);
    ASSERT_TRUE(CertificateFiles::Run("openssl pkey -in " + sFiles->Path("written-key.pem") +
                                      " -passin 'pass:another phrase' -pubout -out " +
                                      sFiles->Path("written-pub.pem")));
    ASSERT_TRUE(CertificateFiles::Run("openssl pkey -in " + sFiles->Path("key.pem") +
                                      " -pubout -out " + sFiles->Path("original-pub.pem")));
    EXPECT_EQ(sFiles->Read("original-pub.pem"), sFiles->Read("written-pub.pem"));
    // And the key read back signs.
    const GPrivateKey reread =
        CreatePrivateKeyFromPEM(pem, CertificateFactoryBytes("another phrase"));
    GMemoryInStream content(mContent);
    EXPECT_NO_THROW(
        CreateDetachedSignature(&content, GString("SHA-256"), reread, identity.mCertificate, {}));
    EXPECT_THROW(CreatePrivateKeyFromPEM(pem, CertificateFactoryBytes("wrong phrase")),
                 GCryptException);
}

TEST_F(GCertificateFactoryTest, CryptExceptionShowsItsDetailInParentheses) {
    struct Case {
        GBuffer mDetail;
        const char* mExpected;
    };
    const Case cases[] = {
        {GBuffer(), "Decoding error"},
        {CertificateFactoryBytes("asn1 too long"), "Decoding error (asn1 too long)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mExpected);
        const GCryptException e(GCryptException::kDecodingError, c.mDetail);
        EXPECT_EQ(GString(c.mExpected), e.GetMessageText());
    }
}

} // namespace
