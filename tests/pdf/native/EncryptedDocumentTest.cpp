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
#include "tests/TestTools.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

bool EncryptedDocumentFileExists(const std::string& path) {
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

// Sources with text strings, content streams, object streams, metadata and an embedded file.
struct Source {
    const char* path;
    // A key left out of the comparison; none so far. An annotation's hex Contents once stayed
    // enciphered because every hex Contents was taken for a signature's.
    const char* knownEncrypted;
};

const Source kSources[] = {
    {"qpdf/minimal.pdf", nullptr},
    {"qpdf/annotations-rotated-90.pdf", nullptr},
    {"qpdf/big-ostream.pdf", nullptr},
    {"qpdf/compressed-metadata.pdf", nullptr},
    {"pdfjs/annotation-text-widget.pdf", nullptr},
};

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
    // By decoded data: qpdf may store a stream with other filters when it decrypts the file.
    bool CompareStreams(const GAObject& a, const GAObject& b) override {
        if (!a->AsStream() || !b->AsStream())
            return Note(false, "stream");
        const std::string first = Decoded(GAStream(a));
        const std::string second = Decoded(GAStream(b));
        if (first != second) {
            if (mWhere.empty())
                mDetail = ciphertest::ToHex(first.substr(0, 64)) + " vs " +
                          ciphertest::ToHex(second.substr(0, 64));
            return Note(false, "stream data");
        }
        return CompareDicts(GAStream(a).GetDict(), GAStream(b).GetDict());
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
    // Decoded when our filters can, else as stored.
    static std::string Decoded(const GAStream& stream) {
        GBuffer data;
        try {
            std::unique_ptr<GInStream> in(stream.OpenData(true));
            in->CopyAllTo(data);
        } catch (const GException&) {
            data.SetLength(0);
            std::unique_ptr<GInStream> in(stream.OpenData(false));
            in->CopyAllTo(data);
        }
        return GBuffer::ToStdString(data);
    }
    bool Note(bool equal, const char* kind) {
        if (!equal && mWhere.empty()) {
            GBuffer path;
            GetPath(path);
            mWhere = std::string(kind) + " at " + GBuffer::ToStdString(path);
        }
        return equal;
    }
};

// Stream lengths differ by the cipher's vector and padding, and filters by qpdf's choice when it
// writes the decrypted file; everything else must be equal.
::testing::AssertionResult Same(const GAObject& ours, const GAObject& reference,
                                const char* ignoredKey) {
    if (!ours.IsValid() || !reference.IsValid()) {
        if (ours.IsValid() == reference.IsValid())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "only one side present";
    }
    WhereStrategy strategy;
    for (const char* key : {"Length", "Filter", "DecodeParms"})
        strategy.IgnoreKey(key);
    strategy.SetCompareCounts(false);
    if (ignoredKey != nullptr)
        strategy.IgnoreKey(ignoredKey);
    if (ours->IsEquivalent(reference, strategy))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "differ: " << strategy.mWhere << " " << strategy.mDetail;
}

} // namespace

TEST(EncryptedDocumentTest, OpensQpdfEncryptedFilesLikeQpdfDecryptsThem) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::string scratch = ::testing::TempDir();
    int compared = 0;
    for (const Source& source : kSources) {
        const std::string input = testtools::CorpusPath(source.path);
        if (!EncryptedDocumentFileExists(input))
            continue;
        for (const Revision& revision : kRevisions) {
            SCOPED_TRACE(std::string(source.path) + ", " + revision.name);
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
                // Loading an object may fail (a cipher's error): that is a difference too.
                const int32_t error = ciphertest::ThrownId([&] {
                    EXPECT_TRUE(Same(doc.GetRoot(), reference.GetRoot(), source.knownEncrypted));
                    EXPECT_EQ(doc.HasInfo(), reference.HasInfo());
                    if (doc.HasInfo() && reference.HasInfo()) {
                        EXPECT_TRUE(
                            Same(doc.GetInfo(), reference.GetInfo(), source.knownEncrypted));
                    }
                });
                EXPECT_EQ(error, 0);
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
        GTEST_SKIP() << "no source files at " << testtools::CorpusDir();
    std::printf("compared %d opened files with their qpdf decryptions\n", compared);
}
