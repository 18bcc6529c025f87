// Signature fields made and removed, signature values prepared, and signed saves checked by
// independent readers: pdfsig, mutool, openssl cms over the two signed ranges, and qpdf. The
// credentials are made by the openssl tool (self-signed RSA-2048 and RSA-4096 in password-protected
// PKCS#12 files).
#include "model/native/GONativeDigitalSignatureSupportImp.h"

#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GString.h"
#include "model/GOAnnotWidget.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/GOSignatureField.h"
#include "model/GOSigningRequest.h"
#include "model/native/GOCachedFieldDict.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GONativeSignatureFieldImp.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GCertificateFactory.h"
#include "pdf/native/GCertificateLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gonativedigitalsignaturesupportimptest {

using pikepdffixtures::PathOf;

const char kPassword[] = "Sigill 4 tests";

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The credentials of the suite, made once.
class Credentials {
public:
    Credentials() {
        mReady = Make("rsa2048", 2048, "Quire Signer") && Make("rsa4096", 4096, "Quire Signer 4K");
    }
    bool IsReady() const { return mReady; }
    std::string Path(const std::string& name) const { return mFolder.Path(name); }

private:
    bool Make(const std::string& name, int bits, const std::string& commonName) {
        const std::string key = Path(name + "-key.pem");
        const std::string cert = Path(name + "-cert.pem");
        return Run("openssl req -x509 -newkey rsa:" + std::to_string(bits) +
                   " -nodes -days 2 -sha256 -subj '/O=Quire Test/CN=" + commonName + "' -keyout " +
                   key + " -out " + cert) &&
               Run("openssl pkcs12 -export -in " + cert + " -inkey " + key +
                   " -passout 'pass:" + kPassword + "' -out " + Path(name + ".p12"));
    }
    static bool Run(const std::string& command) {
        return shellcommand::RunCommand(command + " >/dev/null 2>&1") == 0;
    }

    scratch::ScratchFolder mFolder;
    bool mReady = false;
};

// The ids of the digital-signature messages, in the order they came.
class SignatureMessages : public GReceiver<GADocDigSignatureMessage> {
public:
    SignatureMessages() {
        for (int32_t id = 744; id <= 750; ++id)
            Connect(id);
    }
    void Receive(int32_t id, const GADocDigSignatureMessage& message) override {
        mIds.push_back(id);
        // Handles of a document may not outlive its next save: the kind is read now.
        mValueKinds.push_back(message.mValue.IsValid() ? message.mValue.GetType() : 0);
    }
    void Clear() {
        mIds.clear();
        mValueKinds.clear();
    }
    std::vector<int32_t> mIds;
    std::vector<int32_t> mValueKinds;
};

class Sink : public GOSigningRequest::Sink {
public:
    void Notify(const GString& text) override { mTexts.push_back(Utf8(text)); }
    std::vector<std::string> mTexts;
};

struct ToolRun {
    int mStatus = -1;
    std::string mOutput;
};

ToolRun RunTool(const std::string& command) {
    ToolRun run;
    run.mStatus = shellcommand::RunCommand(command + " 2>&1", &run.mOutput);
    return run;
}

// The four numbers of the file's /ByteRange and the width of the text between its brackets.
struct WrittenRange {
    int64_t mValues[4] = {-1, -1, -1, -1};
    size_t mWidth = 0;
};

WrittenRange ReadWrittenRange(const std::string& bytes) {
    WrittenRange range;
    const size_t key = bytes.find("/ByteRange");
    const size_t open = key == std::string::npos ? key : bytes.find('[', key);
    const size_t close = open == std::string::npos ? open : bytes.find(']', open);
    if (close == std::string::npos)
        return range;
    // With the closing bracket and the spaces that fill the placeholder.
    const size_t next = bytes.find_first_not_of(" \r\n", close + 1);
    range.mWidth = next - open;
    std::smatch match;
    const std::string text = bytes.substr(open, close - open + 1);
    if (std::regex_match(text, match, std::regex("\\[(\\d+) (\\d+) (\\d+) (\\d+)\\]"))) {
        for (int i = 0; i < 4; ++i)
            range.mValues[i] = std::stoll(match[i + 1].str());
    }
    return range;
}

std::string FromHex(const std::string& digits) {
    std::string bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

class GONativeDigitalSignatureSupportImpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(InitCertificateLayer());
        sCredentials = new Credentials;
    }
    static void TearDownTestSuite() {
        delete sCredentials;
        sCredentials = nullptr;
        TerminateCertificateLayer();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("openssl", "qpdf", "pdfsig", "mutool");
        ASSERT_TRUE(sCredentials->IsReady()) << "openssl could not make the credentials";
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override { GOLibraryShutdown(); }

    static GODigitalSignatureSupportImp& Support() {
        return *GONativeObjectImpFactory::Instance()->GetDigitalSignatureSupport();
    }
    // A new document with pages of 200 x 200.
    static std::unique_ptr<GODocument> NewDocument(int32_t pages) {
        auto doc = std::make_unique<GODocument>(true);
        for (int32_t i = 0; i < pages; ++i)
            doc->InsertNewPage(i, GRectBase<double>(0, 0, 200, 200));
        return doc;
    }
    static GOSignatureField* FieldOf(GODocument& doc, const char* name) {
        GTable<GSharedObject<GOInteractiveFormField>> fields;
        GOObjectFactory::Instance()
            ->GetFormManager(doc.GetPDFDoc())
            ->FindFieldsByType(fields, GBuffer("Sig"), GOInteractiveFormManager::kAllFields);
        for (int32_t i = 0; i < fields.GetCount(); ++i) {
            if (Utf8(fields[i]->GetFullName()) == name)
                return dynamic_cast<GOSignatureField*>(fields[i].Get());
        }
        return nullptr;
    }
    // Saves with a request for the field; what the sink heard.
    std::vector<std::string> SaveSigned(GODocument& doc, const std::string& path,
                                        const std::string& credentials, const char* password,
                                        const char* field,
                                        const GADocSaveParams* params = nullptr) {
        Sink sink;
        doc.SetSigningRequest(std::make_unique<GOSigningRequest>(
            PathOf(sCredentials->Path(credentials)), GBuffer(password), GString(field), &sink));
        if (params == nullptr)
            doc.SetSavePath(PathOf(path));
        doc.Save(params);
        EXPECT_FALSE(doc.HasSigningRequest());
        return sink.mTexts;
    }
    std::string Path(const std::string& name) const { return mFolder.Path(name); }

    static Credentials* sCredentials;
    scratch::ScratchFolder mFolder;
};

Credentials* GONativeDigitalSignatureSupportImpTest::sCredentials = nullptr;

// A signed save with either key size: every independent reader finds the signature intact, the
// byte range covers the file but the /Contents string and is as wide as its placeholder, and our
// own check agrees until a byte outside /Contents changes.
TEST_F(GONativeDigitalSignatureSupportImpTest, SignedSaveVerifiesWithIndependentTools) {
    struct Case {
        const char* mCredentials;
        int32_t mObjectStreamMode;
    };
    const Case cases[] = {{"rsa2048.p12", 0}, {"rsa4096.p12", 0}, {"rsa2048.p12", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mCredentials) + " object streams " +
                     std::to_string(c.mObjectStreamMode));
        const std::string path = Path("signed-" + std::to_string(&c - cases) + ".pdf");
        SignatureMessages messages;
        {
            const std::unique_ptr<GODocument> doc = NewDocument(1);
            Support().CreateSignatureField(doc->GetPDFDoc(), GString("Approval"), 0, 20, 20, 180,
                                           60, GADict());
            messages.Clear();
            GADocSaveParams params(PathOf(path), 1, 0, 0);
            params.SetObjectStreamMode(c.mObjectStreamMode);
            const std::vector<std::string> texts =
                SaveSigned(*doc, path, c.mCredentials, kPassword, "Approval",
                           c.mObjectStreamMode != 0 ? &params : nullptr);
            EXPECT_TRUE(texts.empty()) << (texts.empty() ? "" : texts[0]);
            // Preparing (744), then the signed save (745) with the patched value.
            ASSERT_EQ(messages.mIds, (std::vector<int32_t>{744, 745}));
            EXPECT_EQ(messages.mValueKinds[1], GAObjectImp::kDict);
        }

        const std::string bytes = scratch::ReadFile(path);
        const WrittenRange range = ReadWrittenRange(bytes);
        ASSERT_EQ(range.mValues[0], 0);
        const int64_t gap = range.mValues[2] - range.mValues[1];
        ASSERT_GT(gap, 2);
        EXPECT_EQ(range.mValues[1] + range.mValues[3] + gap, static_cast<int64_t>(bytes.size()));
        EXPECT_EQ(bytes[static_cast<size_t>(range.mValues[1])], '<');
        EXPECT_EQ(bytes[static_cast<size_t>(range.mValues[2] - 1)], '>');

        const ToolRun check = RunTool("qpdf --check '" + path + "'");
        EXPECT_EQ(check.mStatus, 0) << check.mOutput;
        const ToolRun pdfsig = RunTool("pdfsig '" + path + "'");
        EXPECT_NE(pdfsig.mOutput.find("Signature Validation: Signature is Valid."),
                  std::string::npos)
            << pdfsig.mOutput;
        EXPECT_NE(pdfsig.mOutput.find("Signer Certificate Common Name: Quire Signer"),
                  std::string::npos)
            << pdfsig.mOutput;
        const ToolRun mutool = RunTool("mutool sign -v '" + path + "'");
        EXPECT_NE(mutool.mOutput.find("The document is unchanged since signing."),
                  std::string::npos)
            << mutool.mOutput;

        // openssl over the two ranges cut out here, with the DER of /Contents.
        const std::string data = bytes.substr(0, static_cast<size_t>(range.mValues[1])) +
                                 bytes.substr(static_cast<size_t>(range.mValues[2]),
                                              static_cast<size_t>(range.mValues[3]));
        scratch::WriteFile(Path("data.bin"), data);
        scratch::WriteFile(Path("contents.der"),
                           FromHex(bytes.substr(static_cast<size_t>(range.mValues[1] + 1),
                                                static_cast<size_t>(gap - 2))));
        // The zero bytes after the signature are padding: openssl reads the first structure.
        const ToolRun cms =
            RunTool("openssl cms -verify -binary -inform DER -noverify -in '" +
                    Path("contents.der") + "' -content '" + Path("data.bin") + "' -out /dev/null");
        EXPECT_EQ(cms.mStatus, 0) << cms.mOutput;
        EXPECT_NE(cms.mOutput.find("Verification successful"), std::string::npos) << cms.mOutput;

        {
            GODocument reopened(PathOf(path));
            GOSignatureField* field = FieldOf(reopened, "Approval");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->Verify(), 1);
            const auto* imp = dynamic_cast<GONativeSignatureFieldImp*>(field->GetSignatureImp());
            ASSERT_NE(imp, nullptr);
            // Nobody trusts the self-signed signer.
            EXPECT_EQ(imp->GetCheckResult(), GSignatureCheck::kContentIntactSignerNotVerified);
            EXPECT_EQ(GOCachedFieldDict::GetSigFlags(reopened.GetPDFDoc()), 3);

            // A new value over the signed one: the old one goes (749, 750), the new one comes
            // (744); saved plainly, its placeholders are what the signed file patched.
            messages.Clear();
            field->PrepareSignatureValue(
                LoadSigningIdentity(GString(sCredentials->Path(c.mCredentials).c_str()),
                                    GBuffer(kPassword))
                    .mCertificate,
                GOSignatureField::kMinimumContentsLength);
            EXPECT_EQ(messages.mIds, (std::vector<int32_t>{749, 750, 744}));
            reopened.SetSavePath(PathOf(Path("placeholder.pdf")));
            reopened.Save(nullptr);
        }
        {
            const std::string placeholder = scratch::ReadFile(Path("placeholder.pdf"));
            const size_t key = placeholder.find("/ByteRange");
            ASSERT_NE(key, std::string::npos);
            const size_t open = placeholder.find('[', key);
            const size_t close = placeholder.find(']', open);
            // The four numbers of the placeholder, however the writer spaced them.
            EXPECT_TRUE(std::regex_match(
                placeholder.substr(open, close - open + 1),
                std::regex(
                    "\\[\\s*0\\s+281474976710655\\s+281474976710655\\s+281474976710655\\s*\\]")));
            EXPECT_EQ(range.mWidth, placeholder.find_first_not_of(" \r\n", close + 1) - open);
            GODocument unsignedDoc(PathOf(Path("placeholder.pdf")));
            GOSignatureField* field = FieldOf(unsignedDoc, "Approval");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->Verify(), 0);
        }
        // One byte of the first range changed (a digit of the header's version comment).
        std::string changed = bytes;
        changed[10] = static_cast<char>(changed[10] ^ 1);
        scratch::WriteFile(path, changed);
        {
            GODocument reopened(PathOf(path));
            GOSignatureField* field = FieldOf(reopened, "Approval");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->Verify(), 0);
        }
    }
}

} // namespace gonativedigitalsignaturesupportimptest
