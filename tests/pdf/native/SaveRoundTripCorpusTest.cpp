// Every file of the corpus (or a fixed share of it) opened, saved in full by the save driver
// (or through the document's save), read again and compared object by object with a fresh reading
// of the original; a sample of the saved files also goes through qpdf --check. Each file runs in a
// child process, so that a crash or a hang is reported with the file's name instead of ending the
// run.
//
// The test prints how many files round-trip in each variant and why the others do not. It fails
// on a crash, a hang, a saved file qpdf rejects, and on a share of round trips below the floor
// measured when the save was finished (a fall below it is a regression).
//
// CTest runs every fourth file; QZV_ROUNDTRIP_ALL=1 runs the whole corpus, QZV_CORPUS_ONLY=<part
// of a name> one file, QZV_CORPUS_KEEP=1 keeps the saved files.
#include "tests/pdf/native/DocumentComparer.h"

#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"

#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GBufferedOutStreamDecorator.h"
#include "core/text/GName.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned kSaveRoundTripCorpusSecondsPerFile = 120;
constexpr size_t kSaveRoundTripCorpusParallelChildren = 3;
// Peak resident memory one file may take (sanitizer overhead included).
constexpr long kSaveRoundTripCorpusMaxRssKiB = 3L * 1024 * 1024;
// Saved files checked by qpdf, one in this many of those that round-trip.
constexpr int kQpdfCheckEvery = 5;

struct Variant {
    const char* name;
    int32_t flags;
    int32_t objectStreamMode;
    // Through the document's save (temporary file, replacing the target, reloading) instead of
    // the save driver writing the file directly.
    bool throughDocument;
    // Round trips of the files that open, in percent, measured when the save was finished.
    int32_t floorPercent;
};

// Measured: 185 of the 187 files of the CTest share that open round-trip in the driver's
// variants (742 of 747 in the whole corpus); the others hold an object that does not parse,
// which makes the save refuse (1000110). Through the document's save 184: in dangling-refs.pdf
// the new Info dictionary takes the number of a dangling reference, which then reads as it.
const Variant kVariants[] = {
    {"plain", 0, 0, false, 97},
    {"object streams", 0, 3, false, 97},
    {"merged", GADocSaveParams::kMergeEqualObjects, 0, false, 97},
    {"document save", GADocSaveParams::kMergeEqualObjects, 3, true, 97},
};

bool CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return bool(in) && bool(out);
}

GPathName SaveRoundTripCorpusPathOf(const std::string& native) {
    return GPathName(native.c_str());
}

// The child's verdict, one line: an outcome word, an error id and the first difference.
//   refused <id>        the original does not open (not counted)
//   nocatalog 0         the original has no catalog, so a save has nothing to write (not
//                       counted; the saved file is a bare table that needs the repair scan)
//   save <id>           the save threw
//   reopen <id>         the saved file does not open
//   differs 0 <cause> <where>
//   same 0 - <objects>
std::string Compare(const std::string& file, const std::string& output, const Variant& variant);

std::string RoundTrip(const std::string& file, const std::string& scratch, const Variant& variant) {
    const std::string input = scratch + ".in.pdf";
    const std::string output = scratch + ".pdf";
    if (!CopyFile(file, input))
        return "refused 0\n";
    GADocFactory* factory = GADocFactory::GetDefault();
    GADoc source;
    try {
        source = factory->OpenDocument(SaveRoundTripCorpusPathOf(input), GBuffer(), true);
    } catch (const GException& e) {
        return "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    try {
        if (variant.throughDocument) {
            GADocSaveParams params(SaveRoundTripCorpusPathOf(output), variant.flags, 0, 0);
            params.SetObjectStreamMode(variant.objectStreamMode);
            source.Save(params);
            source.Close();
            return Compare(file, output, variant);
        }
        GADocSaveParams params(variant.flags);
        params.SetObjectStreamMode(variant.objectStreamMode);
        GFileOutStream file(SaveRoundTripCorpusPathOf(output), 1);
        GBufferedOutStreamDecorator buffered(file, 0x100000);
        static_cast<GADocNativeImp*>(source.GetDocImp())
            ->GetNativeFactory()
            ->Save(buffered, 0, params);
        buffered.Flush();
        file.Close();
    } catch (const GException& e) {
        return "save " + std::to_string(e.GetErrorId()) + "\n";
    }
    source.Close();
    return Compare(file, output, variant);
}

std::string Compare(const std::string& file, const std::string& output, const Variant& variant) {
    GADocFactory* factory = GADocFactory::GetDefault();
    GADoc original;
    GADoc copy;
    try {
        original = factory->OpenDocument(SaveRoundTripCorpusPathOf(file), GBuffer(), false);
    } catch (const GException& e) {
        return "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    try {
        if (!docwalk::GetTrailer(original).Get(GName("Root"))->AsDict())
            return "nocatalog 0\n";
    } catch (const GException&) {
        return "nocatalog 0\n";
    }
    try {
        copy = factory->OpenDocument(SaveRoundTripCorpusPathOf(output), GBuffer(), false);
    } catch (const GException& e) {
        return "reopen " + std::to_string(e.GetErrorId()) + "\n";
    }
    doccompare::Options options;
    options.allowMerged = (variant.flags & GADocSaveParams::kMergeEqualObjects) != 0;
    // The document's save stamps the modification date into the Info dictionary (making one
    // when there is none).
    options.compareInfo = !variant.throughDocument;
    const doccompare::Result result = doccompare::CompareDocuments(original, copy, options);
    if (!result.equal) {
        std::string where = result.where + " " + result.detail;
        for (char& c : where)
            c = c == '\n' || c == '\r' ? ' ' : c;
        std::string cause = result.cause;
        std::replace(cause.begin(), cause.end(), ' ', '-');
        return "differs 0 " + cause + " " + where + "\n";
    }
    if (copy.WasRepaired())
        return "differs 0 repaired the saved file needed the repair scan\n";
    return "same 0 - " + std::to_string(result.objects) + "\n";
}

struct Outcome {
    std::string file;
    std::string status; // the first word of the child's line, or "crashed", "timeout"
    int errorId = 0;
    std::string cause;
    std::string where;
    long maxRssKiB = 0;
};

[[noreturn]] void SaveRoundTripCorpusRunChild(const std::string& file, const std::string& scratch,
                                              const Variant& variant, int reportFd) {
    alarm(kSaveRoundTripCorpusSecondsPerFile);
    // A decompression bomb in the corpus must not make the comparison read gigabytes.
    GFilterStream::SetMaxDecodedSize(int64_t(256) << 20);
    const std::string report = RoundTrip(file, scratch, variant);
    const ssize_t written = write(reportFd, report.data(), report.size());
    _exit(written == ssize_t(report.size()) ? 0 : 1);
}

void SaveRoundTripCorpusReadReport(const std::string& text, Outcome& outcome) {
    char status[32] = {0};
    char cause[64] = {0};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%31s %d %63s %n", status, &outcome.errorId, cause, &consumed) >=
        2) {
        outcome.status = status;
        outcome.cause = cause;
        if (consumed > 0 && size_t(consumed) <= text.size())
            outcome.where = text.substr(size_t(consumed));
        while (!outcome.where.empty() && outcome.where.back() == '\n')
            outcome.where.pop_back();
    }
}

std::string SaveRoundTripCorpusTempFolder() {
    return corpusfiles::MakeTempFolder("qzv-roundtrip");
}

std::vector<std::string> SaveRoundTripCorpusCorpusFiles(const std::string& corpus) {
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY")) {
        corpusfiles::KeepFilesNaming(files, only);
    } else if (!std::getenv("QZV_ROUNDTRIP_ALL")) {
        std::vector<std::string> share;
        for (size_t i = 0; i < files.size(); i += 4)
            share.push_back(files[i]);
        files.swap(share);
    }
    return files;
}

class SaveRoundTripCorpusTest : public ::testing::TestWithParam<Variant> {};

TEST_P(SaveRoundTripCorpusTest, SavedFilesReadBackEqual) {
    const Variant& variant = GetParam();
    QZV_NEED_CORPUS();
    const std::string corpus = testtools::CorpusDir();
    const std::vector<std::string> files = SaveRoundTripCorpusCorpusFiles(corpus);
    if (files.empty())
        GTEST_SKIP() << "the corpus has no PDF files";
    const std::string scratch = SaveRoundTripCorpusTempFolder();
    ASSERT_FALSE(scratch.empty());

    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInChildren(
        files.size(), kSaveRoundTripCorpusParallelChildren,
        [&](size_t i, int reportFd) {
            SaveRoundTripCorpusRunChild(files[i], scratch + "/" + std::to_string(i), variant,
                                        reportFd);
        },
        ends));
    std::vector<Outcome> outcomes(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        Outcome& outcome = outcomes[i];
        outcome.file = files[i];
        SaveRoundTripCorpusReadReport(ends[i].report, outcome);
        outcome.maxRssKiB = ends[i].maxRssKiB;
        if (ends[i].timedOut)
            outcome.status = "timeout";
        else if (ends[i].crashed || outcome.status.empty())
            outcome.status = "crashed";
    }

    int opened = 0;
    int same = 0;
    std::map<std::string, std::vector<std::string>> failures;
    std::vector<size_t> checkable;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& o = outcomes[i];
        const std::string name = o.file.substr(corpus.size() + 1);
        SCOPED_TRACE(name);
        EXPECT_NE(o.status, "crashed");
        EXPECT_NE(o.status, "timeout");
        EXPECT_LE(o.maxRssKiB, kSaveRoundTripCorpusMaxRssKiB);
        if (o.status == "refused" || o.status == "nocatalog")
            continue;
        ++opened;
        if (o.status == "same") {
            ++same;
            checkable.push_back(i);
            continue;
        }
        std::string key = o.status;
        if (o.status == "save" || o.status == "reopen")
            key += " " + std::to_string(o.errorId);
        else if (o.status == "differs")
            key += " " + o.cause;
        failures[key].push_back(name + (o.where.empty() ? "" : " (" + o.where + ")"));
    }
    std::printf("[roundtrip %s] files %zu, opened %d, round-trip %d (%d%%)\n", variant.name,
                files.size(), opened, same, opened ? same * 100 / opened : 0);
    for (const auto& [key, names] : failures) {
        std::printf("[roundtrip %s] %s: %zu files\n", variant.name, key.c_str(), names.size());
        for (size_t k = 0; k < names.size() && k < 5; ++k)
            std::printf("    %s\n", names[k].c_str());
    }
    EXPECT_GE(same * 100, opened * variant.floorPercent);

    // qpdf must accept what we wrote when it accepts the original: no errors (warnings it also
    // gives for the original's content are not ours to judge here).
    if (testtools::CanCompareWith({"qpdf"})) {
        const auto qpdfErrs = [](const std::string& path) {
            const int status = std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str());
            return !WIFEXITED(status) || WEXITSTATUS(status) == 2;
        };
        // qpdf's answer on an original is the one every variant (and other tests) ask for.
        const auto originalErrs = [](const std::string& path) {
            const int status =
                referencecache::Run("qpdf --check '" + path + "' 2>&1", {path}, "qpdf --version");
            return status < 0 || status == 2;
        };
        int checked = 0;
        for (size_t k = 0; k < checkable.size(); k += kQpdfCheckEvery) {
            const size_t i = checkable[k];
            SCOPED_TRACE(outcomes[i].file);
            if (originalErrs(outcomes[i].file))
                continue;
            EXPECT_FALSE(qpdfErrs(scratch + "/" + std::to_string(i) + ".pdf"));
            ++checked;
        }
        std::printf("[roundtrip %s] qpdf --check on %d saved files\n", variant.name, checked);
    }
    if (std::getenv("QZV_CORPUS_KEEP")) {
        std::printf("[roundtrip %s] saved files kept in %s\n", variant.name, scratch.c_str());
        return;
    }
    const std::string cleanup = "rm -rf '" + scratch + "'";
    EXPECT_EQ(std::system(cleanup.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, SaveRoundTripCorpusTest, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
