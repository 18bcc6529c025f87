// Page contents of the corpus read, marked changed, written back and saved: qpdf checks the
// saved file, and pdftoppm and mutool render each page written back from the saved file and
// from the original; the renders must agree (within the tolerance stated below). Pages whose
// content the reader does not take yet are left as they are, and so are pages with text, which
// the text write-back corpus test covers with its own checks.
// Each file runs in a child process (a worker that takes one file after another), so that a crash
// or a hang is reported with the file's name.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAException.h"
#include "tests/ReferenceRenders.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/content/RenderAgreement.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentwritebackcorpustest {

constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;
// Pages looked at per file: the corpus has files of thousands of pages.
constexpr int32_t kPagesPerFile = 4;
constexpr int32_t kRenderDpi = 36;

// Files whose written-back pages render otherwise, with the reason.
struct Known {
    const char* file;
    const char* reason;
};
const Known kRenderedOtherwise[] = {
    // An Indexed colour's index is kept as an integer: "6.5 sc" is read as index 6, which the
    // stream then says; pdftoppm rounds the original 6.5 up to 7.
    {"pdfjs/IndexedCS_negative_and_high.pdf", "fractional Indexed colour index"},
    // Names with a stray "#" ("/Im#1", "/Im#"): pdftoppm cannot read the original's resource
    // keys and leaves an image out; the stream and resources written back escape the "#", and
    // the image is painted.
    {"qpdf/name-pound-images.pdf", "names with a stray # repaired"},
    // Hairlines 0.12 pt wide under chains of translations: the written matrices are the
    // products the reader computed, exactly, while mutool multiplies the original's chain in
    // single precision and another order; its anti-aliasing of the sub-pixel lines shows the
    // difference in about 1 % of the samples (pdftoppm draws both alike).
    {"pdfjs/issue12810.pdf", "sub-pixel hairlines under folded translations"},
    // Tm and TJ outside BT ... ET: pdftoppm and mutool show the text; the reader takes them for
    // unknown operators (the page is read on past them), which are not written back.
    {"pdfjs/issue10388_reduced.pdf", "text operators outside a text object"},
};

// Renders agree when every sample is within kSampleTolerance levels, but for at most one
// sample in kStraySamples: coordinates are written with five decimals (six significant digits
// below 0.1; matrices exactly), which moves thin lines and edges by a few thousandths of a
// point and may tip a boundary pixel of a 36 dpi render to the other side.
constexpr int kSampleTolerance = 2;
constexpr size_t kStraySamples = 500;

bool RenderedOtherwise(const std::string& name) {
    for (const Known& known : kRenderedOtherwise)
        if (*known.file != 0 && name.size() >= std::string(known.file).size() &&
            name.compare(name.size() - std::string(known.file).size(), std::string::npos,
                         known.file) == 0)
            return true;
    return false;
}

bool HoldsText(GOContent& content) {
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        GOContentObject* object = content.GetAt(i);
        if (dynamic_cast<GOText*>(object) != nullptr)
            return true;
        if (auto* element = dynamic_cast<GOElement*>(object))
            if (GOClippingObject* clip = element->GetClipState())
                if (clip->ContainsText())
                    return true;
    }
    return false;
}

// Writes back every page whose content reads; the report is "saved <page> <page> ...", or
// "none" when no page was written, or "refused".
std::string ReportOf(const std::string& file, const std::string& target) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        GODocument doc{GPathName(file.c_str())};
        const int32_t count = std::min(doc.GetPageCount(), kPagesPerFile);
        std::string pages;
        for (int32_t i = 0; i < count; ++i) {
            try {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                GOContent* content = page->GetContent();
                if (content == nullptr || !content->IsComplete() || content->GetCount() == 0 ||
                    HoldsText(*content))
                    continue;
                content->SetChanged();
                page->CommitContent(true);
                pages += " " + std::to_string(i + 1);
            } catch (const GException&) {
                // Not read yet, or damaged: the page keeps its streams.
            }
        }
        if (pages.empty()) {
            report = "none\n";
        } else {
            doc.SetSavePath(GPathName(target.c_str()));
            doc.Save(nullptr);
            report = "saved" + pages + "\n";
        }
    } catch (const GException& e) {
        report = "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    return report;
}

TEST(GOContentWriteBackCorpusTest, WrittenBackPagesRenderAsTheOriginals) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", "zlib-flate");
    const std::string corpus = testtools::CorpusDir();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    scratch::ScratchFolder folder;
    std::vector<std::string> targets;
    for (size_t i = 0; i < files.size(); ++i)
        targets.push_back(folder.Path("saved-" + std::to_string(i) + ".pdf"));
    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), kParallelChildren, [&](size_t i) { return ReportOf(files[i], targets[i]); },
        ends));
    GOLibraryShutdown();

    int savedFiles = 0;
    int comparedPages = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        std::istringstream report(ends[i].report);
        std::string status;
        report >> status;
        if (status != "saved")
            continue;
        ++savedFiles;
        std::string output;
        const int check =
            shellcommand::RunCommand("qpdf --check '" + targets[i] + "' 2>&1", &output);
        // 3: warnings only, which the originals of damaged files give as well; a damaged
        // original that qpdf finds errors in (2) keeps the pages not written back as they were.
        std::string original;
        const int originalCheck =
            check == 0 || check == 3 ? 0
                                     : referencecache::Run("qpdf --check '" + files[i] + "' 2>&1",
                                                           {files[i]}, "qpdf --version", &original);
        EXPECT_TRUE(check == 0 || check == 3 || (check == 2 && originalCheck == 2)) << output;
        if (RenderedOtherwise(files[i]))
            continue;
        std::vector<int> pages;
        for (int page; report >> page;)
            pages.push_back(page);
        // Left out where the tool cannot render the original either.
        std::map<std::string, referencerenders::OriginalAndWritten> renders;
        for (const char* tool : {"pdftoppm", "mutool"})
            renders[tool] = referencerenders::RenderOriginalAndWritten(tool, files[i], targets[i],
                                                                       pages, kRenderDpi);
        for (const int page : pages) {
            SCOPED_TRACE("page " + std::to_string(page));
            for (const char* tool : {"pdftoppm", "mutool"}) {
                referencerenders::OriginalAndWritten& pictures = renders[tool];
                const auto before = pictures.original.find(page);
                if (before == pictures.original.end())
                    continue;
                std::string why;
                EXPECT_TRUE(renderagreement::RendersAgree(before->second, pictures.written[page],
                                                          kSampleTolerance, kStraySamples, why))
                    << tool << " renders the page otherwise: " << why;
                ++comparedPages;
            }
        }
    }
    std::printf("[ corpus   ] %d files written back, %d page renders compared\n", savedFiles,
                comparedPages);
}

} // namespace gocontentwritebackcorpustest
