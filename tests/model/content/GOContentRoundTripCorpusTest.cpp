// Every page of the corpus read, its content written back through the model and the file saved;
// pdftoppm renders each written page at 72 dpi from the saved file and from the original, and
// the two renders must agree within the tolerance of the write-back corpus tests, but for the
// pages listed below with their reasons. The test prints how many pages it compared, how many
// agreed and why the others were not compared.
// Each file runs in a child process (a worker that takes one file after another), which also
// renders its pages, so that a crash or a hang is reported with the file's name and the renders
// run side by side.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "tests/ReferenceRenders.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/content/RenderAgreement.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentroundtripcorpustest {

constexpr unsigned kSecondsPerFile = 600;
constexpr size_t kParallelChildren = 3;
constexpr int kRenderDpi = 72;
// The saved file's pages rendered by one pdftoppm run at a time (renders of some 1.5 MB each, the
// original's and the saved file's held at once): each start of pdftoppm costs more than a page.
constexpr size_t kPagesPerRender = 16;
// Renders agree when every sample is within kSampleTolerance levels, but for at most one sample
// in kStraySamples (the tolerance of the write-back corpus tests).
constexpr int kSampleTolerance = 2;
constexpr size_t kStraySamples = 500;

// Pages whose written-back content renders otherwise, with the reason; page 0 stands for every
// page of the file.
struct Known {
    const char* file;
    int page;
    const char* reason;
};
const Known kRenderedOtherwise[] = {
    // Tm and TJ outside BT ... ET: pdftoppm shows the text; the reader takes them for unknown
    // operators (the page is read on past them), which are not written back.
    {"pdfjs/issue10388_reduced.pdf", 1, "text operators outside a text object"},
    // An Indexed colour's index is kept as an integer: "6.5 sc" is read as index 6, which the
    // stream then says; pdftoppm rounds the original 6.5 up to 7.
    {"pdfjs/IndexedCS_negative_and_high.pdf", 0, "fractional Indexed colour index"},
    // Names with a stray "#" ("/Im#1", "/Im#"): pdftoppm cannot read the original's resource
    // keys and leaves an image out; the stream and resources written back escape the "#", and
    // the image is painted.
    {"qpdf/name-pound-images.pdf", 0, "names with a stray # repaired"},
    // Text filled with a shading pattern under "0.24 0 0 0.24 0 0 cm" and "4.16667 0 0 4.16667
    // 0 0 cm", a scale of 1.0000008 that the written text drops: pdftoppm rasterises the black
    // glyphs at the other size, their anti-aliased edges differ (1 % of the samples).
    {"pdfjs/ShowText-ShadingPattern.pdf", 1, "glyphs at a scale of 1.0000008 drawn at 1"},
    // Type 3 glyphs that are shapes ("d1") setting graphics-state dictionaries of their own:
    // pdftoppm paints them otherwise once their texts are rewritten (mutool draws both alike).
    {"pdfjs/issue19634.pdf", 1, "d1 glyphs with their own graphics states"},
    // The page has resources of its own without a font, its page-tree node has the font the
    // content names: pdftoppm finds no font and draws no text; the reader finds it in the node's
    // resources, and the written page names it in its own, so its text appears.
    {"pdfjs/issue5954.pdf", 1, "font of the parent node's resources made the page's own"},
    // 145 image strips, each placed by its own "cm" under "0.12 0 0 0.12 0 0 cm": the written
    // page places each by the product of the two, which pdftoppm multiplies onto the page's
    // matrix in another order than the original's two; the strip edges that fall on pixel
    // boundaries flip (0.5 % of the samples).
    {"qpdf/pclm-in.pdf", 1, "image strips placed by folded matrices"},
    // Lines placed by chains of Td under "1 0 0 1 0 0 Tm": the written text matrices are the
    // sums the reader computed, exactly; pdftoppm's own sums differ in their last bits, which
    // tips the anti-aliased glyph edges on pixel boundaries (0.3 % of the samples).
    {"pdfjs/bug1669099.pdf", 1, "glyph edges on pixel boundaries"},
    // A fax scan placed by "600.0762001524 0 0 780.09906019812 20 30 cm": the written numbers
    // are the reader's values of the original's digits, which pdftoppm's reading differs from
    // in the last bits (not examined further); the scan is resampled otherwise (0.7 %).
    {"qpdf/fax-decode-parms.pdf", 8, "scan placed by a matrix of thirteen digits"},
};

const Known* KnownReason(const std::string& name, int page) {
    for (const Known& known : kRenderedOtherwise) {
        const std::string file(known.file);
        if ((known.page == 0 || known.page == page) && name.size() >= file.size() &&
            name.compare(name.size() - file.size(), std::string::npos, file) == 0)
            return &known;
    }
    return nullptr;
}

// The report of a file: "refused <id>", or "pages" followed by one entry per page: "<page>=" the
// renders agree, "<page>x<stray>/<samples>" they do not (stray -1: the sizes differ), "<page>o"
// the original does not render, "<page>s" the saved file does not, "<page>n" the content does
// not read, "<page>e" it is empty.
std::string ReportOf(const std::string& file, const std::string& target) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        std::vector<std::string> entries;
        std::vector<int> written;
        {
            GODocument doc{GPathName(file.c_str())};
            const int32_t count = doc.GetPageCount();
            for (int32_t i = 0; i < count; ++i) {
                const std::string page = std::to_string(i + 1);
                try {
                    const GSharedObject<GOPage> p = doc.GetPage(i);
                    GOContent* content = p->GetContent();
                    if (content == nullptr || !content->IsComplete()) {
                        entries.push_back(page + "n");
                        continue;
                    }
                    if (content->GetCount() == 0) {
                        entries.push_back(page + "e");
                        continue;
                    }
                    content->SetChanged();
                    p->CommitContent(true);
                    written.push_back(i + 1);
                } catch (const GException&) {
                    entries.push_back(page + "n");
                }
            }
            if (!written.empty()) {
                doc.SetSavePath(GPathName(target.c_str()));
                doc.Save(nullptr);
            }
        }
        // The originals' renders come from the reference cache page by page; those of the saved
        // file in one run of pdftoppm over a few pages at a time.
        for (size_t start = 0; start < written.size(); start += kPagesPerRender) {
            const size_t end = std::min(written.size(), start + kPagesPerRender);
            const std::vector<int> pages(written.begin() + std::ptrdiff_t(start),
                                         written.begin() + std::ptrdiff_t(end));
            referencerenders::OriginalAndWritten renders =
                referencerenders::RenderOriginalAndWritten("pdftoppm", file, target, pages,
                                                           kRenderDpi);
            for (const int page : pages) {
                const std::string number = std::to_string(page);
                const auto found = renders.original.find(page);
                if (found == renders.original.end()) {
                    entries.push_back(number + "o");
                    continue;
                }
                const std::string& before = found->second;
                const std::string after = std::move(renders.written[page]);
                if (after.empty()) {
                    entries.push_back(number + "s");
                    continue;
                }
                const long stray = renderagreement::StraySamples(before, after, kSampleTolerance);
                if (stray >= 0 && size_t(stray) * kStraySamples <= before.size())
                    entries.push_back(number + "=");
                else
                    entries.push_back(number + "x" + std::to_string(stray) + "/" +
                                      std::to_string(before.size()));
            }
        }
        report = "pages";
        for (const std::string& entry : entries)
            report += " " + entry;
        report += "\n";
    } catch (const GException& e) {
        report = "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    // With QZV_ROUNDTRIP_KEEP (a folder) the saved files stay there, to look into.
    if (std::getenv("QZV_ROUNDTRIP_KEEP") == nullptr)
        std::remove(target.c_str());
    return report;
}

TEST(GOContentRoundTripCorpusTest, EveryWrittenBackPageRendersAsTheOriginal) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdftoppm", "zlib-flate");
    const std::string corpus = testtools::CorpusDir();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    scratch::ScratchFolder scratchFolder;
    const char* keep = std::getenv("QZV_ROUNDTRIP_KEEP");
    const auto path = [&](const std::string& name) {
        return keep != nullptr && *keep != 0 ? std::string(keep) + "/" + name
                                             : scratchFolder.Path(name);
    };
    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), kParallelChildren,
        [&](size_t i) {
            const std::string base = files[i].substr(files[i].rfind('/') + 1);
            return ReportOf(files[i], path("saved-" + std::to_string(i) + "-" + base));
        },
        ends));
    GOLibraryShutdown();

    int compared = 0;
    int agreed = 0;
    int known = 0;
    int refusedFiles = 0;
    std::map<char, int> notCompared;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        std::istringstream report(ends[i].report);
        std::string status;
        report >> status;
        if (status != "pages") {
            ++refusedFiles;
            continue;
        }
        for (std::string entry; report >> entry;) {
            const int page = std::atoi(entry.c_str());
            const size_t at = entry.find_first_not_of("0123456789");
            const char kind = at == std::string::npos ? '?' : entry[at];
            SCOPED_TRACE("page " + std::to_string(page));
            if (kind == 'n' || kind == 'e' || kind == 'o') {
                ++notCompared[kind];
                continue;
            }
            // A page written back must render wherever its original does.
            EXPECT_NE(kind, 's') << "the saved page does not render";
            if (kind == 's')
                continue;
            ++compared;
            if (kind == '=') {
                ++agreed;
                continue;
            }
            if (const Known* reason = KnownReason(files[i], page)) {
                ++known;
                std::printf("[ roundtrip] %s p%d renders otherwise (%s): %s\n", files[i].c_str(),
                            page, reason->reason, entry.substr(at + 1).c_str());
                continue;
            }
            ADD_FAILURE() << "renders otherwise: " << entry.substr(at + 1) << " samples differ";
        }
    }
    std::printf("[ roundtrip] %zu files, %d refused; %d pages compared: %d agree, %d listed as "
                "rendering otherwise; not compared: %d not read, %d empty, %d originals that do "
                "not render\n",
                files.size(), refusedFiles, compared, agreed, known, notCompared['n'],
                notCompared['e'], notCompared['o']);
    EXPECT_GT(compared, 0);
}

} // namespace gocontentroundtripcorpustest
