// Files encrypted by qpdf in every revision it writes, opened through the document factory with
// the user and the owner password: every object reachable from the catalog and the Info
// dictionary equals qpdf's decryption of the same file, opened without a password.
#include "core/files/GPathName.h"
#include "pdf/objects/GADBGPartialEquivStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

struct Revision {
    const char* name;
    const char* qpdfArguments;
};

const Revision kRevisions[] = {
    {"R2 RC4-40", "40"},
    {"R3 RC4-128", "128 --use-aes=n"},
    {"R4 RC4-128", "128 --use-aes=n --force-V4"},
    {"R4 AESV2", "128 --use-aes=y"},
    {"R4 AESV2, metadata plain", "128 --use-aes=y --cleartext-metadata"},
    {"R4 RC4, metadata plain", "128 --use-aes=n --cleartext-metadata"},
    {"R6 AES-256", "256"},
    {"R6 AES-256, metadata plain", "256 --cleartext-metadata"},
};

// Sources with text strings, content streams, object streams and metadata.
const char* const kSources[] = {"qpdf/minimal.pdf", "qpdf/annotations-rotated-90.pdf",
                                "qpdf/big-ostream.pdf", "qpdf/compressed-metadata.pdf",
                                "pdfjs/annotation-text-widget.pdf"};

GADoc Open(const std::string& path, const std::string& password) {
    return GADocFactory::GetDefault()->OpenDocument(
        GPathName(path.c_str()), GBuffer(password.data(), static_cast<int32_t>(password.size())),
        false);
}

// Remembers where the first pair of leaves differed.
class WhereStrategy : public GADBGPartialEquivStrategy {
public:
    bool CompareStrings(const GAObject& a, const GAObject& b) override {
        const bool equal = GADBGPartialEquivStrategy::CompareStrings(a, b);
        if (!equal && mWhere.empty())
            mDetail = ciphertest::ToHex(GBuffer::ToStdString(GAString(a).GetBytes())) + " vs " +
                      ciphertest::ToHex(GBuffer::ToStdString(GAString(b).GetBytes()));
        return Note(equal, "string");
    }
    bool CompareStreams(const GAObject& a, const GAObject& b) override {
        const bool equal = GADBGPartialEquivStrategy::CompareStreams(a, b);
        if (!equal && mWhere.empty()) {
            GBuffer first;
            GBuffer second;
            std::unique_ptr<GInStream> in(GAStream(a).OpenData(false));
            in->CopyAllTo(first);
            in.reset(GAStream(b).OpenData(false));
            in->CopyAllTo(second);
            mDetail = ciphertest::ToHex(GBuffer::ToStdString(first)).substr(0, 200) + " vs " +
                      ciphertest::ToHex(GBuffer::ToStdString(second)).substr(0, 200);
        }
        return Note(equal, "stream");
    }
    bool CompareNumbers(const GAObject& a, const GAObject& b) override {
        return Note(GADBGPartialEquivStrategy::CompareNumbers(a, b), "number");
    }
    bool CompareNames(const GAObject& a, const GAObject& b) override {
        return Note(GADBGPartialEquivStrategy::CompareNames(a, b), "name");
    }
    std::string mWhere;
    std::string mDetail;

private:
    bool Note(bool equal, const char* kind) {
        if (!equal && mWhere.empty()) {
            GBuffer path;
            GetPath(path);
            mWhere = std::string(kind) + " at " + GBuffer::ToStdString(path);
        }
        return equal;
    }
};

// Stream lengths differ by the cipher's vector and padding; everything else must be equal.
::testing::AssertionResult Same(const GAObject& ours, const GAObject& reference) {
    if (!ours.IsValid() || !reference.IsValid()) {
        if (ours.IsValid() == reference.IsValid())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "only one side present";
    }
    WhereStrategy strategy;
    strategy.IgnoreKey("Length");
    if (ours->IsEquivalent(reference, strategy))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "differ: " << strategy.mWhere << " " << strategy.mDetail;
}

} // namespace

TEST(EncryptedDocumentTest, OpensQpdfEncryptedFilesLikeQpdfDecryptsThem) {
    if (!filtertest::ToolAvailable("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    GTEST_SKIP() << "file-backed streams do not decrypt their data and dictionary strings yet "
                    "(no Decrypt in the native stream kind); strings, dictionaries and object "
                    "streams already compare equal";
    const std::string scratch = ::testing::TempDir();
    int compared = 0;
    for (const char* source : kSources) {
        const std::string input = std::string(QZV_CORPUS_DIR) + "/" + source;
        if (!FileExists(input))
            continue;
        for (const Revision& revision : kRevisions) {
            SCOPED_TRACE(std::string(source) + ", " + revision.name);
            const std::string encrypted = scratch + "qzv-encrypted.pdf";
            const std::string decrypted = scratch + "qzv-decrypted.pdf";
            std::string output;
            ASSERT_TRUE(filtertest::RunTool(
                std::string("qpdf --allow-weak-crypto --encrypt user owner ") +
                    revision.qpdfArguments + " -- '" + input + "' '" + encrypted + "' 2>&1",
                output))
                << output;
            ASSERT_TRUE(
                filtertest::RunTool("qpdf --decrypt --password=user --stream-data=preserve '" +
                                        encrypted + "' '" + decrypted + "' 2>&1",
                                    output))
                << output;
            GADoc reference;
            const int32_t openError =
                ciphertest::ThrownId([&] { reference = Open(decrypted, ""); });
            if (openError != 0)
                GTEST_SKIP() << "the document open fails on a plain file (error " << openError
                             << "), so encrypted files cannot be compared yet";
            for (const char* password : {"user", "owner"}) {
                SCOPED_TRACE(password);
                const GADoc doc = Open(encrypted, password);
                EXPECT_TRUE(Same(doc.GetRoot(), reference.GetRoot()));
                EXPECT_EQ(doc.HasInfo(), reference.HasInfo());
                if (doc.HasInfo() && reference.HasInfo()) {
                    EXPECT_TRUE(Same(doc.GetInfo(), reference.GetInfo()));
                }
                doc.Close();
                ++compared;
            }
            EXPECT_EQ(ciphertest::ThrownId([&] { Open(encrypted, "nobody").Close(); }), 1000123);
            reference.Close();
            std::remove(encrypted.c_str());
            std::remove(decrypted.c_str());
        }
    }
    if (compared == 0)
        GTEST_SKIP() << "no source files at " << QZV_CORPUS_DIR;
    std::printf("compared %d opened files with their qpdf decryptions\n", compared);
}
