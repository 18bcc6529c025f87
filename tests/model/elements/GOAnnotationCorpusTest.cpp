// Every annotation of every page of the corpus files that open: subtype, flags, rectangle and
// quadrilaterals as the model reads them, against qpdf's reading of the same file. Each file runs
// in a child process (a worker that takes one file after another), so that a crash or a hang is
// reported with the file's name.
#include "model/elements/GOAnnotation.h"

#include "core/files/GPathName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GAException.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/AnnotationListing.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goannotationcorpustest {

constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;

// Files whose annotations the model reads otherwise than qpdf, with the reason.
const char* const kReadOtherwise[] = {
    // The only annotation has no /Subtype: the page's table skips it and stays empty; qpdf
    // lists the dictionary as it is.
    "pdfjs/issue7446.pdf",
    // The /Pages dictionary is damaged: qpdf finds no page, the model counts one that it then
    // cannot read.
    "pdfjs/poppler-937-0-fuzzed.pdf",
};

bool ReadOtherwise(const std::string& name) {
    for (const char* known : kReadOtherwise) {
        if (name == known)
            return true;
    }
    return false;
}

// The report: "opened" and the model's lines, or "refused".
std::string ReportOf(const std::string& file) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        GODocument doc{GPathName(file.c_str())};
        report = "opened\n";
        for (const std::string& line : annotationlisting::ModelLines(doc))
            report += line + "\n";
    } catch (const GException&) {
        report = "refused\n";
    }
    return report;
}

TEST(GOAnnotationCorpusTest, EveryAnnotationReadsAsQpdfReadsIt) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::string corpus = testtools::CorpusDir();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    scratch::ScratchFolder scratch;
    std::vector<std::pair<std::string, std::string>> qpdfRead;
    ASSERT_TRUE(annotationlisting::QpdfLines(files, scratch.Path("files.txt"), qpdfRead));
    std::map<std::string, std::vector<std::string>> expected;
    for (const auto& entry : qpdfRead)
        expected[entry.first].push_back(entry.second);

    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), kParallelChildren, [&](size_t i) { return ReportOf(files[i]); }, ends));
    GOLibraryShutdown();

    int compared = 0;
    int annotations = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = files[i].substr(corpus.size() + 1);
        SCOPED_TRACE(name);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        std::istringstream report(ends[i].report);
        std::string status;
        if (!std::getline(report, status) || status != "opened")
            continue;
        const std::vector<std::string>& theirs = expected[files[i]];
        if (theirs.size() == 1 && theirs[0] == "ERROR")
            continue;
        std::vector<std::string> ours;
        std::string line;
        while (std::getline(report, line))
            ours.push_back(line);
        if (ReadOtherwise(name))
            continue;
        ++compared;
        annotations += int(theirs.size());
        bool same = ours.size() == theirs.size();
        for (size_t k = 0; same && k < ours.size(); ++k)
            same = annotationlisting::SameLine(ours[k], theirs[k]);
        if (same)
            continue;
        std::string diff;
        for (size_t k = 0; k < std::max(ours.size(), theirs.size()); ++k) {
            const std::string a = k < ours.size() ? ours[k] : "(none)";
            const std::string b = k < theirs.size() ? theirs[k] : "(none)";
            if (!annotationlisting::SameLine(a, b)) {
                diff += "\n  model: " + a + "\n  qpdf:  " + b;
                break;
            }
        }
        ADD_FAILURE() << name << ": " << ours.size() << " annotations, qpdf " << theirs.size()
                      << diff;
    }
    std::printf("[annotation corpus] files %zu compared %d annotations %d\n", files.size(),
                compared, annotations);
}

} // namespace goannotationcorpustest
