// Every file of the corpus, opened through the document factory with every object reachable from
// the trailer loaded and every stream decoded: no crash, no hang, bounded memory. Each file runs
// in a child process, so that a crash or a hang is reported with the file's name instead of
// ending the run. The loaded objects are compared with what qpdf reads from the same files, and
// no file that qpdf opens may be refused, but for those without a PDF header.
#include "tests/pdf/native/DocumentWalker.h"

#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"

#include "core/files/GPathName.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Under the sanitizers the largest corpus files take a few seconds; ten times that is a hang.
constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;
// Files that qpdf reads and whose loaded objects must equal qpdf's, in percent.
constexpr long kMinAgreementPercent = 95;
// Peak resident memory one file may take (sanitizer overhead included).
constexpr long kMaxRssKiB = 3L * 1024 * 1024;
// Files qpdf opens that we refuse on purpose, with the reason.
const char* const kRefusedOnPurpose[] = {
    // Two revisions; the newest trailer encrypts the file with a user password. qpdf takes the
    // older, unencrypted trailer and hands out the ciphertext as content.
    "pdfjs/issue15893_reduced.pdf",
};
// Files without a PDF header are refused as mutool refuses them, whatever qpdf does.
constexpr int kHeaderMissing = 1000120;

bool RefusedOnPurpose(const std::string& name) {
    for (const char* known : kRefusedOnPurpose) {
        if (name == known)
            return true;
    }
    return false;
}

std::string Hex(const GBuffer& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size_t(bytes.Length()) * 2);
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const auto b = uint8_t(bytes.Data()[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Number(double value) {
    if (!std::isfinite(value))
        return "0";
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void WriteValue(const GAObject& object, std::string& out, bool top);

// A value that fails to load is written as its error, so that one broken object does not hide
// the rest of its container.
template <class Load>
void WriteChild(Load&& load, std::string& out) {
    GAObject value;
    try {
        value = load();
    } catch (const GException& e) {
        out += "{\"error\":" + std::to_string(e.GetErrorId()) + "}";
        return;
    }
    WriteValue(value, out, false);
}

// Our objects in the form compare_with_qpdf.py reads: indirect children as "N G R".
void WriteValue(const GAObject& object, std::string& out, bool top) {
    if (!top && (object->IsIndirect() || object->GetType() == GAObjectImp::kReference)) {
        out += "\"" + std::to_string(object->GetObjNum()) + " " +
               std::to_string(object->GetGenNum()) + " R\"";
        return;
    }
    if (object->AsStream()) {
        WriteValue(GAStream(object).GetDict(), out, true);
    } else if (object->AsDict()) {
        const GADict dict(object);
        GTable<GName> keys;
        {
            GADictIterator it{dict};
            GName key;
            while (it.NextKey(key))
                keys.Append(key);
        }
        out += "{\"d\":{";
        for (int32_t i = 0; i < keys.GetCount(); ++i) {
            out += i == 0 ? "\"" : ",\"";
            out += Hex(keys[i].Text()) + "\":";
            WriteChild([&] { return dict.Get(keys[i]); }, out);
        }
        out += "}}";
    } else if (object->AsArray()) {
        const GAArray array(object);
        out += "[";
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            if (i > 0)
                out += ",";
            WriteChild([&] { return array.Get(i); }, out);
        }
        out += "]";
    } else if (object->AsName()) {
        out += "{\"n\":\"" + Hex(GAName(object).GetValue()) + "\"}";
    } else if (object->AsString()) {
        out += "{\"s\":\"" + Hex(GAString(object).GetBytes()) + "\"}";
    } else if (object->AsNumber()) {
        out += Number(GANumber(object).GetReal());
    } else if (object->AsBool()) {
        out += GABool(object).GetValue() ? "true" : "false";
    } else {
        out += "null";
    }
}

// The child's report, one line: outcome, then the counts.
struct FileOutcome {
    std::string file;
    std::string status; // "opened", "repaired", "refused", "crashed", "timeout"
    int errorId = 0;
    docwalk::WalkCounts counts;
    long maxRssKiB = 0;
};

[[noreturn]] void RunChild(const std::string& file, const std::string& dumpPath, int reportFd) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        GADocFactory* factory = GADocFactory::GetDefault();
        const GADoc doc = factory->OpenDocument(GPathName(file.c_str()), GBuffer(), false);
        std::string dump = "{\"objects\":{";
        std::string trailer;
        bool first = true;
        docwalk::WalkCounts counts;
        docwalk::Walk(
            doc, true, counts, [&](uint32_t number, uint16_t generation, const GAObject& object) {
                if (number == 0) {
                    try {
                        WriteValue(object, trailer, true);
                    } catch (const GException&) {
                        trailer = "null";
                    }
                    return;
                }
                std::string one;
                try {
                    one = object->AsStream() ? "{\"stream\":" : "{\"v\":";
                    WriteValue(object, one, true);
                    one += "}";
                } catch (const GException& e) {
                    one = "{\"error\":" + std::to_string(e.GetErrorId()) + "}";
                }
                dump += first ? "\"" : ",\"";
                first = false;
                dump += std::to_string(number) + " " + std::to_string(generation) + "\":" + one;
            });
        dump += "},\"trailer\":" + (trailer.empty() ? std::string("null") : trailer) + "}";
        std::ofstream(dumpPath) << dump;
        const bool repaired = doc.WasRepaired();
        report = std::string(repaired ? "repaired" : "opened") + " 0 " +
                 std::to_string(counts.objects) + " " + std::to_string(counts.streams) + " " +
                 std::to_string(counts.decodedStreams) + " " +
                 std::to_string(counts.missingFilters) + " " + std::to_string(counts.decodeErrors) +
                 " " + std::to_string(counts.loadErrors) + " " +
                 std::to_string(counts.firstLoadErrorId) + "\n";
    } catch (const GException& e) {
        report = "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    const ssize_t written = write(reportFd, report.data(), report.size());
    _exit(written == ssize_t(report.size()) ? 0 : 1);
}

void ReadReport(const std::string& text, FileOutcome& outcome) {
    char status[32] = {0};
    long long values[8] = {0};
    const int fields = std::sscanf(text.c_str(), "%31s %d %lld %lld %lld %lld %lld %lld %lld",
                                   status, &outcome.errorId, &values[0], &values[1], &values[2],
                                   &values[3], &values[4], &values[5], &values[6]);
    if (fields < 2)
        return;
    outcome.status = status;
    outcome.counts.objects = values[0];
    outcome.counts.streams = values[1];
    outcome.counts.decodedStreams = values[2];
    outcome.counts.missingFilters = values[3];
    outcome.counts.decodeErrors = values[4];
    outcome.counts.loadErrors = values[5];
    outcome.counts.firstLoadErrorId = int32_t(values[6]);
}

std::string TempFolder() {
    return corpusfiles::MakeTempFolder("qzv-corpus");
}

} // namespace

TEST(OpenCorpusTest, OpensLoadsAndDecodesEveryFile) {
    QZV_NEED_CORPUS();
    const std::string corpus = testtools::CorpusDir();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    // For looking into one file: QZV_CORPUS_ONLY=<part of its name>, and QZV_CORPUS_KEEP=1 keeps
    // our dumps.
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    if (files.empty())
        GTEST_SKIP() << "the corpus has no PDF files";
    const std::string scratch = TempFolder();
    ASSERT_FALSE(scratch.empty());

    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInChildren(
        files.size(), kParallelChildren,
        [&](size_t i, int reportFd) {
            RunChild(files[i], scratch + "/" + std::to_string(i) + ".json", reportFd);
        },
        ends));
    std::vector<FileOutcome> outcomes(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        FileOutcome& outcome = outcomes[i];
        outcome.file = files[i];
        ReadReport(ends[i].report, outcome);
        outcome.maxRssKiB = ends[i].maxRssKiB;
        if (ends[i].timedOut)
            outcome.status = "timeout";
        else if (ends[i].crashed || outcome.status.empty())
            outcome.status = "crashed";
    }

    int opened = 0;
    int repaired = 0;
    std::map<int, std::vector<std::string>> refused;
    long long objects = 0;
    long long streams = 0;
    long long decoded = 0;
    long long missing = 0;
    long long decodeErrors = 0;
    long long loadErrors = 0;
    long maxRss = 0;
    std::string maxRssFile;
    // Each line of the manifest: our dump, the file, and qpdf's reading of the file (its exit
    // status, then its JSON) from the reference cache.
    const bool compareWithQpdf = testtools::CanCompareWith({"qpdf", "python3"});
    std::ofstream manifest(scratch + "/manifest.txt");
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const FileOutcome& o = outcomes[i];
        SCOPED_TRACE(o.file);
        EXPECT_NE(o.status, "crashed");
        EXPECT_NE(o.status, "timeout");
        EXPECT_LE(o.maxRssKiB, kMaxRssKiB);
        if (o.maxRssKiB > maxRss) {
            maxRss = o.maxRssKiB;
            maxRssFile = o.file.substr(corpus.size() + 1);
        }
        if (o.status == "opened" || o.status == "repaired") {
            ++opened;
            repaired += o.status == "repaired";
            objects += o.counts.objects;
            streams += o.counts.streams;
            decoded += o.counts.decodedStreams;
            missing += o.counts.missingFilters;
            decodeErrors += o.counts.decodeErrors;
            loadErrors += o.counts.loadErrors;
            const std::string answer = scratch + "/" + std::to_string(i) + ".qpdf";
            if (compareWithQpdf) {
                std::string json;
                const int status = referencecache::Run(
                    "timeout 120 qpdf --json --json-key=qpdf --json-stream-data=none '" + o.file +
                        "' 2>/dev/null",
                    {o.file}, "qpdf --version", &json);
                std::ofstream(answer, std::ios::binary) << status << "\n" << json;
            }
            manifest << scratch << "/" << i << ".json\t" << o.file
                     << (compareWithQpdf ? "\t" + answer : std::string()) << "\n";
        } else if (o.status == "refused") {
            refused[o.errorId].push_back(o.file.substr(corpus.size() + 1));
        }
    }
    manifest.close();
    std::printf("[corpus] files %zu opened %d (repaired %d) refused %zu; objects %lld, streams "
                "%lld decoded %lld, missing filter %lld, bad data %lld, load errors %lld; peak "
                "RSS of one file %ld MiB (%s)\n",
                files.size(), opened, repaired, files.size() - size_t(opened), objects, streams,
                decoded, missing, decodeErrors, loadErrors, maxRss / 1024, maxRssFile.c_str());
    for (const auto& [id, names] : refused) {
        std::printf("[corpus] refused with %d: %zu files:", id, names.size());
        for (const std::string& name : names)
            std::printf(" %s", name.c_str());
        std::printf("\n");
    }

    // No file that qpdf opens is refused, but for those without a header and the known ones.
    if (testtools::CanCompareWith({"qpdf"})) {
        for (const auto& [id, names] : refused) {
            if (id == kHeaderMissing)
                continue;
            for (const std::string& name : names) {
                const std::string path = corpus + "/" + name;
                // In the form the other corpus tests ask it: one answer serves all.
                const int status = referencecache::Run("qpdf --check '" + path + "' 2>&1", {path},
                                                       "qpdf --version");
                // 0 clean, 3 with warnings: qpdf read the file.
                if ((status == 0 || status == 3) && !RefusedOnPurpose(name))
                    ADD_FAILURE() << name << " is refused with " << id << " but qpdf opens it";
            }
        }
    }

    if (testtools::CanCompareWith({"qpdf", "python3"})) {
        const std::string command = std::string("python3 '") + QZV_SOURCE_DIR +
                                    "/tests/pdf/native/compare_with_qpdf.py' '" + scratch +
                                    "/manifest.txt'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[1024];
        long compared = -1;
        long agreeing = 0;
        while (std::fgets(line, sizeof line, pipe)) {
            std::printf("[qpdf] %s", line);
            std::sscanf(line, "compared %ld agreeing %ld", &compared, &agreeing);
        }
        EXPECT_EQ(pclose(pipe), 0);
        ASSERT_GE(compared, 0) << "the comparison with qpdf did not finish";
        // The files that disagree are damaged in ways where qpdf's reading is a guess of its own
        // (printed above); a drop below this share means our reading broke.
        EXPECT_GE(agreeing * 100, compared * kMinAgreementPercent);
    }
    if (std::getenv("QZV_CORPUS_KEEP")) {
        std::printf("[corpus] dumps kept in %s\n", scratch.c_str());
        return;
    }
    const std::string cleanup = "rm -rf '" + scratch + "'";
    EXPECT_EQ(std::system(cleanup.c_str()), 0);
}
