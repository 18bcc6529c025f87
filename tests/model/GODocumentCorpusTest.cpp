// Every file of the corpus that opens, opened as a model document: each page is handed out,
// with its boxes, rotation and page matrix read, and the pages are as many as qpdf counts. Each
// file runs in a child process (a worker that takes one file after another), so that a crash or a
// hang is reported with the file's name.
#include "model/GODocument.h"

#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/objects/GAException.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;
// Files whose page count differs from qpdf's on purpose, with the reason.
const char* const kCountedOtherwise[] = {
    // The /Pages dictionary is damaged (a NUL byte where "[" opens /Kids, then a stray "]");
    // qpdf's parser patches it with a made-up key and keeps /Count 1, ours does not read the
    // dictionary: no pages.
    "pdfjs/poppler-937-0-fuzzed.pdf",
    // The root's /Count is 0, or cannot be read, while the tree holds a page: qpdf's
    // --show-npages repeats /Count, while its JSON page list (and mutool) find the one page that
    // the walk of the tree counts here too.
    "pdfjs/issue9105_other.pdf",
    "pdfjs/poppler-91414-0-53.pdf",
    "qpdf/many-nulls.pdf",
};

bool CountedOtherwise(const std::string& name) {
    for (const char* known : kCountedOtherwise) {
        if (name == known)
            return true;
    }
    return false;
}

// Reads every page; the report is "opened <count> <pages handed out>", or "refused".
std::string DocumentReportOf(const std::string& file) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        GODocument doc{GPathName(file.c_str())};
        const int32_t count = doc.GetPageCount();
        int32_t handedOut = 0;
        for (int32_t i = 0; i < count; ++i) {
            try {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                ++handedOut;
                GMatrix matrix;
                page->GetPageMatrix(matrix);
                page->GetRotate();
                for (int32_t code = GOPage::kMediaBox; code <= GOPage::kBleedBox; ++code)
                    page->GetBox(code, true, 0);
                page->GetOrientation(GOPage::kCropBox);
            } catch (const GAException&) {
                // A page without a media box is handed out and then fails at its boxes.
            }
        }
        report = "opened " + std::to_string(count) + " " + std::to_string(handedOut) + "\n";
    } catch (const GAException& e) {
        report = "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    return report;
}

int ODocumentCorpusQpdfPageCount(const std::string& file) {
    std::string output;
    // Exit status 3: read with warnings (a damaged file qpdf repaired). qpdf's answer about a
    // file of the corpus comes from the reference cache, in the form the repair scanner's test
    // asks too: warnings and count together, the exit status on the last line.
    referencecache::Run("qpdf --show-npages '" + file + "' 2>&1; echo 'qpdf exited with '$?",
                        {file}, "qpdf --version", &output);
    const std::string exited = "qpdf exited with ";
    const size_t last = output.rfind(exited);
    const int status =
        last == std::string::npos ? -1 : std::atoi(output.c_str() + last + exited.size());
    if (status != 0 && status != 3)
        return -1;
    // The count stands alone on its line among the warnings; 0 when qpdf printed none.
    int pages = 0;
    std::istringstream lines(output.substr(0, last));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            pages = std::atoi(line.c_str());
    }
    return pages;
}

} // namespace

TEST(GODocumentCorpusTest, EveryPageOfEveryFileThatOpens) {
    QZV_NEED_CORPUS();
    const std::string corpus = testtools::CorpusDir();
    QZV_NEED_TOOLS("qpdf");
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), kParallelChildren, [&](size_t i) { return DocumentReportOf(files[i]); },
        ends));
    GOLibraryShutdown();
    int opened = 0;
    int agreed = 0;
    long long pages = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        char status[16] = {0};
        int count = 0;
        int handedOut = 0;
        if (std::sscanf(ends[i].report.c_str(), "%15s %d %d", status, &count, &handedOut) < 1 ||
            std::string(status) != "opened")
            continue;
        ++opened;
        pages += handedOut;
        const std::string name = files[i].substr(corpus.size() + 1);
        const int expected = ODocumentCorpusQpdfPageCount(files[i]);
        if (expected < 0)
            continue;
        if (expected == handedOut)
            ++agreed;
        else if (!CountedOtherwise(name))
            ADD_FAILURE() << name << ": " << handedOut << " pages of " << count
                          << " promised, qpdf counts " << expected;
    }
    std::printf("[model corpus] files %zu opened %d pages %lld; page count as qpdf's: %d\n",
                files.size(), opened, pages, agreed);
}
