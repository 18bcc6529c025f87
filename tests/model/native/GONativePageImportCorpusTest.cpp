// Pages of the corpus imported into new documents: every small file whose pages and form the
// object layer can read has its first pages imported with its form; the saved copies are compared
// with their sources by qpdf, pikepdf and pdftoppm (page count, labels, field names, rendered
// pixels).
#include "core/files/GPathName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gonativepageimportcorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// Keeps the run short: files up to this size, and their first pages only.
constexpr off_t kMaxFileSize = 48 * 1024;
constexpr int32_t kMaxPagesPerFile = 3;

// Whether the model reads everything the import reads: the catalog's labels, the pages with
// their media boxes and what they refer to, and the form. Files it cannot read are not imported.
bool CopiesWithoutImport(GODocument& source, int32_t pages) {
    try {
        source.HasPageLabels();
        GODocument scratch(true);
        GADeepCloneStrategy strategy;
        for (int32_t i = 0; i < pages; ++i) {
            const GSharedObject<GOPage> page = source.GetPage(i);
            // A page without a media box cannot be made again.
            page->GetBox(GOPage::kMediaBox, false, 0);
            GAObject dict = page->GetPageDict();
            dict.Clone(strategy, scratch.GetPDFDoc());
        }
        GAObject form = source.GetPDFDoc().GetRoot().Get("AcroForm");
        form.Clone(strategy, scratch.GetPDFDoc());
    } catch (const GException&) {
        return false;
    }
    return true;
}

// pdftoppm's grey pixels of the source's first pages at 12 dpi (the pages one after the other),
// which the output's are compared with; false when pdftoppm fails, complains about the source (it
// repaired it in its own way) or takes longer than 20 seconds or 5 seconds of CPU, and the source
// is not compared. Asked through the reference cache: some sources keep pdftoppm busy until its
// time runs out, and the CPU limit ends it as soon on a busy machine as on an idle one (the
// slowest source that ends takes 1.4 CPU seconds). One run gives the pixels and the complaints:
// the pixels, what pdftoppm wrote on its standard error and a line break, then that text's size on
// a line.
bool RenderOfSource(const std::string& source, int32_t pages, std::string& pixels) {
    const std::string render = "pdftoppm -r 12 -gray -f 1 -l " + std::to_string(pages) + " " +
                               referencecache::ShellQuoted(source);
    // The file of the complaints goes however the shell ends, at the time limit (SIGTERM) too.
    const std::string made =
        "e=$(mktemp) || exit 1; trap 'rm -f \"$e\"' EXIT; trap 'exit 143' TERM; ";
    const std::string script =
        made + render + " 2>\"$e\"; s=$?; cat \"$e\"; echo; wc -c < \"$e\"; exit $s";
    std::string answer;
    if (referencecache::Run("timeout 20 prlimit --cpu=5 sh -c " +
                                referencecache::ShellQuoted(script),
                            {source}, "pdftoppm -v", &answer) != 0 ||
        answer.empty() || answer.back() != '\n')
        return false;
    // The size follows the line break the script puts after the complaints.
    const size_t line =
        answer.size() < 2 ? std::string::npos : answer.rfind('\n', answer.size() - 2);
    if (line == std::string::npos)
        return false;
    // No complaint: a source pdftoppm repaired is not compared.
    const std::string size = answer.substr(line + 1, answer.size() - line - 2);
    if (size != "0")
        return false;
    pixels = answer.substr(0, line);
    return true;
}

// qpdf's JSON of the source's form (its field names), as the output's is compared with; false
// when qpdf fails (status other than 0, or 3 for warnings) and the fields are not compared.
bool FormOfSource(const std::string& source, std::string& json) {
    const int status = referencecache::Run("qpdf --json --json-key=acroform " +
                                               referencecache::ShellQuoted(source) + " 2>/dev/null",
                                           {source}, "qpdf --version", &json);
    return status == 0 || status == 3;
}

TEST(GONativePageImportCorpusTest, ImportedPagesMatchTheirSources) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    ASSERT_TRUE(GOLibraryStartup());
    scratch::ScratchFolder folder;
    const std::string listing = folder.Path("imported.tsv");
    FILE* list = std::fopen(listing.c_str(), "w");
    ASSERT_NE(list, nullptr);
    int32_t imported = 0;
    std::vector<std::string> failures;
    std::vector<std::string> files = testtools::SmallCorpusPdfs(kMaxFileSize);
    // For looking into one file: QZV_CORPUS_ONLY narrows the list, QZV_IMPORT_KEEP names a
    // folder that keeps the copies.
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    const char* keep = std::getenv("QZV_IMPORT_KEEP");
    for (size_t i = 0; i < files.size(); ++i) {
        std::unique_ptr<GODocument> source;
        int32_t pages = 0;
        try {
            source = std::make_unique<GODocument>(pikepdffixtures::PathOf(files[i]));
            pages = std::min(source->GetPageCount(), kMaxPagesPerFile);
        } catch (const GException&) {
            continue;
        }
        if (pages <= 0 || !CopiesWithoutImport(*source, pages))
            continue;
        const std::string name = "copy" + std::to_string(i) + ".pdf";
        const std::string output = keep ? std::string(keep) + "/" + name : folder.Path(name);
        try {
            GODocument target(true);
            GADeepCloneStrategy strategy;
            target.InsertPages(0, *source, 0, pages, true, strategy);
            const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
            target.Save(&params);
        } catch (const GException& e) {
            failures.push_back(files[i] + ": " + std::to_string(e.GetErrorId()));
            continue;
        }
        std::string pixels;
        std::string render;
        if (RenderOfSource(files[i], pages, pixels)) {
            render = folder.Path("source" + std::to_string(i) + ".pgm");
            std::ofstream(render, std::ios::binary) << pixels;
        }
        std::string json;
        std::string form;
        if (FormOfSource(files[i], json)) {
            form = folder.Path("source" + std::to_string(i) + ".json");
            std::ofstream(form, std::ios::binary) << json;
        }
        std::fprintf(list, "%s\t%s\t%d\t%s\t%s\n", files[i].c_str(), output.c_str(), pages,
                     render.c_str(), form.c_str());
        ++imported;
    }
    std::fclose(list);
    GOLibraryShutdown();
    std::printf("imported the first pages of %d of %zu files\n", imported, files.size());
    std::string failed;
    for (const std::string& failure : failures)
        failed += failure + "\n";
    EXPECT_TRUE(failures.empty()) << failed;
    ASSERT_GT(imported, 0);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/native/check_import_corpus.py '" +
                                           listing + "' 2>&1",
                                       &output),
              0)
        << output;
    EXPECT_EQ(output, "checked " + std::to_string(imported) + "\n");
}

} // namespace gonativepageimportcorpustest
