// Signature fields made and removed, signature values prepared, and signed saves checked by
// independent readers: pdfsig, mutool, openssl cms over the two signed ranges, and qpdf. The
// credentials are made by the openssl tool (self-signed RSA-2048 and RSA-4096 in password-protected
// PKCS#12 files).
#include "model/native/GONativeDigitalSignatureSupportImp.h"

#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GCustomException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/GOSigningRequest.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOSignatureField.h"
#include "model/native/GOCachedFieldDict.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GONativeSignatureFieldImp.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GASaveFileOperations.h"
#include "pdf/native/GCertificateFactory.h"
#include "pdf/native/GCertificateLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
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
    testregex::Match match;
    const std::string text = bytes.substr(open, close - open + 1);
    if (testregex::Regex("\\[(\\d+) (\\d+) (\\d+) (\\d+)\\]").FullMatch(text, &match)) {
        for (int i = 0; i < 4; ++i)
            range.mValues[i] = std::stoll(match[i + 1]);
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

    // What pikepdf prints for the expression over the file opened as `pdf`.
    static std::string Pikepdf(const std::string& file, const std::string& expression) {
        std::string output;
        const std::string command = std::string(pikepdffixtures::kPython) +
                                    " -c \"import pikepdf; pdf = pikepdf.open('" + file +
                                    "'); print(" + expression + ")\" 2>&1";
        EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        return output;
    }
    // A document with a field signed by the 2048-bit credentials, saved to the path.
    void MakeSigned(const std::string& path) {
        const std::unique_ptr<GODocument> doc = NewDocument(1);
        Support().CreateSignatureField(doc->GetPDFDoc(), GString("Approval"), 0, 20, 20, 180, 60,
                                       GADict());
        const std::vector<std::string> texts =
            SaveSigned(*doc, path, "rsa2048.p12", kPassword, "Approval");
        ASSERT_TRUE(texts.empty()) << texts[0];
    }
    static int32_t VerifyFile(const std::string& path) {
        GODocument doc(PathOf(path));
        GOSignatureField* field = FieldOf(doc, "Approval");
        return field ? field->Verify() : -1;
    }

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
        const char* mSigner;
    };
    const Case cases[] = {{"rsa2048.p12", 0, "Quire Signer"},
                          {"rsa4096.p12", 0, "Quire Signer 4K"},
                          {"rsa2048.p12", 3, "Quire Signer"}};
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
        // The reservation grew with the key: a 4096-bit signature does not fit 1200 bytes.
        if (std::string(c.mCredentials) == "rsa4096.p12") {
            EXPECT_GT(range.mValues[2] - range.mValues[1], 2 + 2 * 1200);
        }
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
            EXPECT_TRUE(testregex::Regex("\\[\\s*0\\s+281474976710655\\s+281474976710655\\s+"
                                         "281474976710655\\s*\\]")
                            .FullMatch(placeholder.substr(open, close - open + 1)));
            EXPECT_EQ(range.mWidth, placeholder.find_first_not_of(" \r\n", close + 1) - open);
            // The placeholder value as pikepdf reads it.
            EXPECT_EQ(Pikepdf(Path("placeholder.pdf"),
                              "'|'.join(map(str, [v.Type, v.SubFilter, v.Filter, v.Name,"
                              " len(bytes(v.Contents)), set(bytes(v.Contents)),"
                              " [int(x) for x in v.ByteRange], str(v.M)[:2], v.is_indirect]))"
                              " if (v := pdf.Root.AcroForm.Fields[0].V) is not None else None"),
                      std::string("/Sig|/adbe.pkcs7.detached|/Adobe.PPKLite|") + c.mSigner +
                          "|1200|{0}|[0, 281474976710655, 281474976710655, 281474976710655]|D:|"
                          "True");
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

// A request naming no field of the document, and credentials that do not load: the words go to
// the sink, no 745 or 746 is sent, and the document is saved once, plainly (the field keeps no
// value). The password never shows in the words.
TEST_F(GONativeDigitalSignatureSupportImpTest, FailedRequestsSaveThePlainDocument) {
    struct Case {
        const char* mName;
        const char* mCredentials;
        const char* mPassword;
        const char* mField;
        const char* mExpected; // the whole text when given
    };
    const Case cases[] = {
        {"unknown field", "rsa2048.p12", kPassword, "Nope",
         "could not find signature with name \"Nope\""},
        {"wrong password", "rsa2048.p12", "not the password", "Approval", nullptr},
        {"no credentials file", "missing.p12", kPassword, "Approval", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string path = Path(std::string("plain-") + c.mName + ".pdf");
        SignatureMessages messages;
        std::vector<std::string> texts;
        {
            const std::unique_ptr<GODocument> doc = NewDocument(1);
            Support().CreateSignatureField(doc->GetPDFDoc(), GString("Approval"), 0, 20, 20, 180,
                                           60, GADict());
            messages.Clear();
            texts = SaveSigned(*doc, path, c.mCredentials, c.mPassword, c.mField);
        }
        ASSERT_EQ(texts.size(), 1u);
        if (c.mExpected) {
            EXPECT_EQ(texts[0], c.mExpected);
        }
        EXPECT_FALSE(texts[0].empty());
        EXPECT_EQ(texts[0].find(c.mPassword), std::string::npos);
        EXPECT_TRUE(messages.mIds.empty());
        const ToolRun check = RunTool("qpdf --check '" + path + "'");
        EXPECT_EQ(check.mStatus, 0) << check.mOutput;
        EXPECT_EQ(Pikepdf(path, "'/V' in pdf.Root.AcroForm.Fields[0], pdf.Root.AcroForm.SigFlags"),
                  "False 1");
    }
}

// The signed file cannot be made durable (the disk refuses to sync it): the words of the failure
// and 746, never 745. An encrypted document signs like any other: /Contents stays unencrypted.
TEST_F(GONativeDigitalSignatureSupportImpTest, PatchFailureReportsSigningFailed) {
    class RefusingSync : public GASaveFileOperations {
    public:
        explicit RefusingSync(const GPathName& target) : mTarget(target) {}
        void SyncFile(const GPathName& path) override {
            if (path == mTarget)
                throw GCustomException(2, GString("the disk refused"));
            GASaveFileOperations::SyncFile(path);
        }

    private:
        GPathName mTarget;
    };
    const std::string plain = Path("unsigned.pdf");
    {
        const std::unique_ptr<GODocument> doc = NewDocument(1);
        Support().CreateSignatureField(doc->GetPDFDoc(), GString("Approval"), 0, 20, 20, 180, 60,
                                       GADict());
        doc->SetSavePath(PathOf(plain));
        doc->Save(nullptr);
    }
    const std::string target = Path("refused.pdf");
    SignatureMessages messages;
    std::vector<std::string> texts;
    {
        GODocument doc(PathOf(plain));
        messages.Clear();
        RefusingSync refusing(PathOf(target));
        GASaveFileOperations* previous = GASaveFileOperations::Install(&refusing);
        texts = SaveSigned(doc, target, "rsa2048.p12", kPassword, "Approval");
        GASaveFileOperations::Install(previous);
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("the disk refused"), std::string::npos) << texts[0];
    EXPECT_EQ(messages.mIds, (std::vector<int32_t>{744, 746}));

    const std::string encrypted = Path("encrypted.pdf");
    const ToolRun qpdf =
        RunTool("qpdf --encrypt '' owner 128 --use-aes=y -- '" + plain + "' '" + encrypted + "'");
    ASSERT_EQ(qpdf.mStatus, 0) << qpdf.mOutput;
    {
        GODocument doc(PathOf(encrypted), GBuffer("owner"));
        messages.Clear();
        texts = SaveSigned(doc, Path("encrypted-signed.pdf"), "rsa2048.p12", kPassword, "Approval");
    }
    EXPECT_TRUE(texts.empty()) << texts[0];
    EXPECT_EQ(messages.mIds, (std::vector<int32_t>{744, 745}));
    const ToolRun pdfsig = RunTool("pdfsig '" + Path("encrypted-signed.pdf") + "'");
    EXPECT_NE(pdfsig.mOutput.find("Signature Validation: Signature is Valid."), std::string::npos)
        << pdfsig.mOutput;
}

// A field on page 0 of a one-page document: one widget with the rectangle and the appearance,
// one 747. An index without a page makes nothing and sends nothing.
TEST_F(GONativeDigitalSignatureSupportImpTest, CreateFieldAddsOneWidget) {
    const std::string path = Path("created.pdf");
    SignatureMessages messages;
    {
        const std::unique_ptr<GODocument> doc = NewDocument(1);
        const GADoc pdf = doc->GetPDFDoc();
        messages.Clear();
        Support().CreateSignatureField(pdf, GString("Missing"), 1, 0, 0, 10, 10, GADict());
        Support().CreateSignatureField(pdf, GString("Missing"), -1, 0, 0, 10, 10, GADict());
        EXPECT_TRUE(messages.mIds.empty());
        EXPECT_FALSE(pdf.GetRoot().HasKey("AcroForm"));
        const GADict appearance(pdf, GAObjectImp::kCreateDirect);
        appearance.Put("N", GADict(pdf, GAObjectImp::kCreateIndirect));
        Support().CreateSignatureField(pdf, GString("Approval"), 0, 10, 20, 110, 70, appearance);
        EXPECT_EQ(messages.mIds, (std::vector<int32_t>{747}));
        doc->SetSavePath(PathOf(path));
        doc->Save(nullptr);
    }
    EXPECT_EQ(Pikepdf(path, "len(pdf.pages[0].Annots), pdf.pages[0].Annots[0].Subtype,"
                            " [int(v) for v in pdf.pages[0].Annots[0].Rect],"
                            " pdf.pages[0].Annots[0].FT, str(pdf.pages[0].Annots[0].T),"
                            " '/N' in pdf.pages[0].Annots[0].AP,"
                            " pdf.Root.AcroForm.Fields[0].objgen == pdf.pages[0].Annots[0].objgen"),
              "1 /Widget [10, 20, 110, 70] /Sig Approval True True");
}

// A field with widgets on three pages (its own and two kids) goes with all of them; /AcroForm
// goes with the last field, and stays while another field is left. Unknown names change nothing.
TEST_F(GONativeDigitalSignatureSupportImpTest, RemoveFieldTakesEveryWidget) {
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "with a second field" : "the only field");
        const std::string path = Path(second ? "removed-2.pdf" : "removed-1.pdf");
        SignatureMessages messages;
        {
            const std::unique_ptr<GODocument> doc = NewDocument(3);
            const GADoc pdf = doc->GetPDFDoc();
            Support().CreateSignatureField(pdf, GString("Approval"), 0, 10, 10, 50, 50, GADict());
            if (second)
                Support().CreateSignatureField(pdf, GString("Other"), 2, 60, 60, 90, 90, GADict());
            GOSignatureField* field = FieldOf(*doc, "Approval");
            ASSERT_NE(field, nullptr);
            for (int32_t page = 1; page <= 2; ++page) {
                auto widget = std::make_unique<GOAnnotWidget>(pdf, GRectBase<double>(0, 0, 5, 5));
                widget->SetFormField(field, false);
                doc->GetPage(page)->AddAnnotation(std::move(widget));
            }
            messages.Clear();
            Support().RemoveSignatureField(pdf, GString("Unknown"));
            EXPECT_TRUE(messages.mIds.empty());
            Support().RemoveSignatureField(pdf, GString("Approval"));
            EXPECT_EQ(messages.mIds, (std::vector<int32_t>{748}));
            doc->SetSavePath(PathOf(path));
            doc->Save(nullptr);
        }
        EXPECT_EQ(Pikepdf(path, "[len(p.get('/Annots', [])) for p in pdf.pages],"
                                " '/AcroForm' in pdf.Root"),
                  second ? "[0, 0, 1] True" : "[0, 0, 0] False");
    }
}

// Two documents made one after the other share the process's factory and its one support
// object.
TEST_F(GONativeDigitalSignatureSupportImpTest, DocumentsShareTheSupportObject) {
    GOObjectImpFactory* factory = GONativeObjectImpFactory::Instance();
    GODigitalSignatureSupportImp* support = factory->GetDigitalSignatureSupport();
    ASSERT_NE(support, nullptr);
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<GODocument> doc = NewDocument(1);
        EXPECT_EQ(GONativeObjectImpFactory::Instance(), factory);
        EXPECT_EQ(GONativeObjectImpFactory::Instance()->GetDigitalSignatureSupport(), support);
    }
}

// The byte range written over a placeholder: closed by "]" and filled with spaces to its width;
// a text as wide as the placeholder or wider writes nothing.
TEST_F(GONativeDigitalSignatureSupportImpTest, PatchByteRangeFillsThePlaceholder) {
    struct Case {
        int32_t mWidth;
        int64_t mValues[4];
        bool mFits;
        const char* mWritten;
    };
    const Case cases[] = {
        {20, {0, 10, 20, 30}, true, "[0 10 20 30]        "},
        {12, {0, 10, 20, 30}, true, "[0 10 20 30]"},
        {11, {0, 10, 20, 30}, false, "..........."},
        {5, {0, 1, 2, 3}, false, "....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWidth);
        const std::string path = Path("range.bin");
        scratch::WriteFile(path, "ab" + std::string(static_cast<size_t>(c.mWidth), '.') + "cd");
        {
            GANativePDFFile file(PathOf(path));
            EXPECT_EQ(
                GONativeDigitalSignatureSupportImp::PatchByteRange(
                    file, 2, c.mWidth, c.mValues[0], c.mValues[1], c.mValues[2], c.mValues[3]),
                c.mFits);
        }
        EXPECT_EQ(scratch::ReadFile(path), std::string("ab") + c.mWritten + "cd");
    }
}

// Byte ranges that do not describe the signed file verify as nothing, however the signature
// itself checks: each case rewrites the range of a good signed file in place, as wide as before.
TEST_F(GONativeDigitalSignatureSupportImpTest, OnlyAWholeByteRangeVerifies) {
    const std::string path = Path("good.pdf");
    ASSERT_NO_FATAL_FAILURE(MakeSigned(path));
    ASSERT_EQ(VerifyFile(path), 1);
    const std::string bytes = scratch::ReadFile(path);
    const WrittenRange range = ReadWrittenRange(bytes);
    const int64_t* v = range.mValues;
    const int64_t size = static_cast<int64_t>(bytes.size());
    struct Case {
        const char* mName;
        int64_t mValues[4];
    };
    const Case cases[] = {
        {"not from 0", {1, v[1] - 1, v[2], v[3]}},
        {"negative", {0, v[1], v[2], -v[3]}},
        {"overlapping", {0, v[2], v[1], v[3]}},
        {"gap holds more than /Contents", {0, v[1] - 1, v[2], v[3]}},
        {"past the end", {0, v[1], v[2], v[3] + 1}},
        {"short of the end", {0, v[1], v[2], v[3] - 1}},
        {"far past the end", {0, v[1], v[2], 281474976710655}},
        {"empty first range", {0, 0, v[2], v[3]}},
    };
    const size_t open = bytes.find('[', bytes.find("/ByteRange"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::string text = "[" + std::to_string(c.mValues[0]) + " " + std::to_string(c.mValues[1]) +
                           " " + std::to_string(c.mValues[2]) + " " + std::to_string(c.mValues[3]) +
                           "]";
        ASSERT_LE(text.size(), range.mWidth);
        text.resize(range.mWidth, ' ');
        std::string changed = bytes;
        changed.replace(open, text.size(), text);
        ASSERT_EQ(static_cast<int64_t>(changed.size()), size);
        const std::string target = Path("range-" + std::to_string(&c - cases) + ".pdf");
        scratch::WriteFile(target, changed);
        EXPECT_EQ(VerifyFile(target), 0);
    }
}

// Files an independent signer made (the seeds of the signature fuzz target): the one pdfsig finds
// valid verifies, and none of the broken copies does.
TEST_F(GONativeDigitalSignatureSupportImpTest, IndependentlySignedFilesVerifyAsPdfsigSays) {
    const std::string folder = std::string(QZV_SOURCE_DIR) + "/fuzz/corpus/SignatureVerify/";
    const char* const names[] = {
        "signed",         "placeholder",     "negative",        "overlapping",     "past-end",
        "short",          "wide-gap",        "not-from-zero",   "changed",         "v-string",
        "byterange-name", "byterange-three", "contents-number", "contents-garbage"};
    int32_t valid = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string path = Path(std::string(name) + ".pdf");
        scratch::WriteFile(path, scratch::ReadFile(folder + name + ".pdf"));
        const ToolRun pdfsig = RunTool("pdfsig '" + path + "'");
        const bool pdfsigValid =
            pdfsig.mOutput.find("Signature Validation: Signature is Valid.") != std::string::npos;
        valid += pdfsigValid ? 1 : 0;
        EXPECT_EQ(VerifyFile(path), pdfsigValid ? 1 : 0) << pdfsig.mOutput;
    }
    EXPECT_EQ(valid, 1);
}

// The password leaves the request with the credentials: a second take finds none.
TEST_F(GONativeDigitalSignatureSupportImpTest, PasswordLeavesTheRequestOnce) {
    GOSigningRequest request(PathOf("/tmp/credentials.p12"), GBuffer("secret"), GString("F"),
                             nullptr);
    GPathName path;
    GBuffer password;
    request.TakeCredentials(path, password);
    EXPECT_TRUE(password == GBuffer("secret"));
    EXPECT_TRUE(path == PathOf("/tmp/credentials.p12"));
    EXPECT_EQ(Utf8(request.GetDigestName()), "SHA-256");
    request.TakeCredentials(path, password);
    EXPECT_EQ(password.Length(), 0);
    GOSigningRequest::Wipe(password);
    request.Notify(GString("no sink: nobody hears it"));
}

// The digest is SHA-256 unless the request asks for another one (SHA-1 for an old peer), as
// pdfsig reads it from the signature.
TEST_F(GONativeDigitalSignatureSupportImpTest, DigestIsSha256UnlessAsked) {
    struct Case {
        const char* mDigest; // null: the request's default
        const char* mPdfsigName;
    };
    const Case cases[] = {{nullptr, "SHA-256"}, {"SHA-1", "SHA1"}, {"SHA-512", "SHA-512"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPdfsigName);
        const std::string path = Path(std::string("digest-") + c.mPdfsigName + ".pdf");
        {
            const std::unique_ptr<GODocument> doc = NewDocument(1);
            Support().CreateSignatureField(doc->GetPDFDoc(), GString("Approval"), 0, 20, 20, 180,
                                           60, GADict());
            Sink sink;
            auto request =
                std::make_unique<GOSigningRequest>(PathOf(sCredentials->Path("rsa2048.p12")),
                                                   GBuffer(kPassword), GString("Approval"), &sink);
            if (c.mDigest)
                request->SetDigestName(GString(c.mDigest));
            doc->SetSigningRequest(std::move(request));
            doc->SetSavePath(PathOf(path));
            doc->Save(nullptr);
            EXPECT_TRUE(sink.mTexts.empty()) << sink.mTexts[0];
        }
        const ToolRun pdfsig = RunTool("pdfsig '" + path + "'");
        EXPECT_NE(pdfsig.mOutput.find(std::string("Signing Hash Algorithm: ") + c.mPdfsigName),
                  std::string::npos)
            << pdfsig.mOutput;
        EXPECT_NE(pdfsig.mOutput.find("Signature Validation: Signature is Valid."),
                  std::string::npos)
            << pdfsig.mOutput;
        EXPECT_EQ(VerifyFile(path), 1);
    }
}

// A patcher hears only the saves of its own document, and a patcher that never saw one did
// nothing.
TEST_F(GONativeDigitalSignatureSupportImpTest, PatcherActsOnItsOwnDocumentOnly) {
    const std::unique_ptr<GODocument> mine = NewDocument(1);
    const std::unique_ptr<GODocument> other = NewDocument(1);
    const GSigningIdentity identity =
        LoadSigningIdentity(GString(sCredentials->Path("rsa2048.p12").c_str()), GBuffer(kPassword));
    GONativeDigitalSignatureSupportImp::DigSigPatcher patcher(
        mine->GetPDFDoc(), GString("Approval"), identity.mCertificate, identity.mPrivateKey,
        GString("SHA-256"));
    other->SetSavePath(PathOf(Path("other.pdf")));
    other->Save(nullptr);
    EXPECT_FALSE(patcher.HasActed());
    // Its own save without the field: it acts once, and says the field was not there.
    mine->SetSavePath(PathOf(Path("mine.pdf")));
    mine->Save(nullptr);
    EXPECT_TRUE(patcher.HasActed());
    EXPECT_TRUE(patcher.HasFailed());
    EXPECT_FALSE(patcher.IsConnected(706));
}

} // namespace gonativedigitalsignaturesupportimptest
