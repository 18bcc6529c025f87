// Importing the 10 000 pages of one file into a new document and saving it, against qpdf
// copying the same pages into an empty file (qpdf --empty --pages) as a process in the same run.
// The import alone (without the save) and the page-tree insertions alone (blank pages, no
// copying) are timed too, to show where the time goes. The source is written here as plain
// text, not by our writer: a balanced tree of at most 10 kids per node, pages sharing one
// resource dictionary with one font, each with a content stream of its own.
#include "core/files/GPathName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADocSaveParams.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// 10,000 pages at 10 kids per node group into levels of 1,000, 100 and 10 nodes, and the last 10
// become the kids of the root.
constexpr int32_t kImportPages = 10000;
constexpr int32_t kImportFanOut = 10;

// Objects: 1 catalog, 2 page-tree root, 3 resources, 4 font, then pages, contents and nodes.
std::string WriteImportSource() {
    // The index in this vector is the object number. Slot 0 only keeps the numbering aligned and
    // is never written out; slots 1 and 2 are filled once the tree is built.
    std::vector<std::string> objects(5);
    objects[3] = "<< /Font << /F1 4 0 R >> >>";
    objects[4] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    std::vector<int32_t> parents(5, 0);
    std::vector<std::pair<int32_t, int32_t>> level; // object, page count
    for (int32_t i = 0; i < kImportPages; ++i) {
        const std::string text = "BT /F1 12 Tf 72 720 Td (page " + std::to_string(i) + ") Tj ET";
        // /Length counts the text alone, without the line break before endstream: page 0 gives 37
        // bytes.
        objects.push_back("<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text +
                          "\nendstream");
        const int32_t contents = static_cast<int32_t>(objects.size() - 1);
        // The dictionary stays open here, because the parent's number is not known until the nodes
        // above the pages exist; the last pass adds /Parent and the closing brackets. Page i is
        // object 6 + 2i, its content 5 + 2i.
        objects.push_back("<< /Type /Page /MediaBox [0 0 612 792] /Resources 3 0 R /Contents " +
                          std::to_string(contents) + " 0 R");
        level.emplace_back(static_cast<int32_t>(objects.size() - 1), 1);
    }
    parents.resize(objects.size(), 0);
    std::vector<std::pair<int32_t, std::string>> nodes;
    // Makes one /Pages node over level[begin, end) and returns its number and page total, which
    // become an entry of the next level up. Number 0 reserves a new object first, so that the kids
    // can record it as their parent; any other number must already have a slot.
    auto node = [&](size_t begin, size_t end, int32_t number) {
        if (number == 0) {
            objects.emplace_back();
            number = static_cast<int32_t>(objects.size() - 1);
        }
        parents.resize(objects.size(), 0);
        int32_t count = 0;
        std::string kids;
        for (size_t k = begin; k < end; ++k) {
            kids += std::to_string(level[k].first) + " 0 R ";
            count += level[k].second;
            parents[static_cast<size_t>(level[k].first)] = number;
        }
        // The body is kept open and apart from objects, since this node's own parent is recorded
        // only when the level above is built.
        nodes.emplace_back(number,
                           "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count));
        return std::make_pair(number, count);
    };
    // Each pass shortens the level tenfold and stops at 10 entries or fewer, which fit directly
    // under the root.
    while (level.size() > static_cast<size_t>(kImportFanOut)) {
        std::vector<std::pair<int32_t, int32_t>> up;
        for (size_t i = 0; i < level.size(); i += kImportFanOut)
            up.push_back(node(i, std::min(level.size(), i + kImportFanOut), 0));
        // The swap waits until the whole level is grouped, because node reads its kids from level
        // by reference.
        level.swap(up);
    }
    node(0, level.size(), 2);
    objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
    // Every parent is recorded by now, so the bodies can be closed. The root, object 2, gets no
    // /Parent.
    for (const auto& [number, body] : nodes)
        objects[static_cast<size_t>(number)] =
            body +
            (number == 2 ? std::string()
                         : " /Parent " + std::to_string(parents[size_t(number)]) + " 0 R") +
            " >>";
    for (size_t i = 5; i < objects.size(); ++i) {
        // A test for the prefix: the space after /Page keeps out the /Pages nodes, which are
        // closed already, and content streams start with /Length.
        if (objects[i].rfind("<< /Type /Page ", 0) == 0)
            objects[i] += " /Parent " + std::to_string(parents[i]) + " 0 R >>";
    }
    std::ostringstream out;
    out << "%PDF-1.4\n";
    std::vector<long> offsets(objects.size(), 0);
    for (size_t i = 1; i < objects.size(); ++i) {
        // The offset is taken before the object header is written, as the xref entry must point at
        // the object number.
        offsets[i] = static_cast<long>(out.tellp());
        out << i << " 0 obj\n" << objects[i] << "\nendobj\n";
    }
    const long xref = static_cast<long>(out.tellp());
    out << "xref\n0 " << objects.size() << "\n0000000000 65535 f \n";
    for (size_t i = 1; i < objects.size(); ++i) {
        char line[32];
        // Each entry must be exactly 20 bytes, which the space before the line break completes.
        std::snprintf(line, sizeof line, "%010ld 00000 n \n", offsets[i]);
        out << line;
    }
    out << "trailer\n<< /Size " << objects.size() << " /Root 1 0 R >>\nstartxref\n"
        << xref << "\n%%EOF\n";
    return out.str();
}

struct ImportFiles {
    std::string folder;
    std::string source;
    std::string output;
};

// The files are made and the library started once, on the first call, so every benchmark that
// needs either must call this first.
const ImportFiles& GetImportFiles() {
    static const ImportFiles files = [] {
        ImportFiles f;
        char pattern[] = "/tmp/GOPageImportBench_XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        f.folder = pattern;
        f.source = f.folder + "/source.pdf";
        f.output = f.folder + "/out.pdf";
        // The temporary stream is closed at the end of this statement, so the source is complete
        // before anything opens it.
        std::ofstream(f.source, std::ios::binary) << WriteImportSource();
        if (!GOLibraryStartup())
            std::abort();
        return f;
    }();
    return files;
}

void ImportAll(benchmark::State& state, bool save) {
    const ImportFiles& files = GetImportFiles();
    for (auto _ : state) {
        // Opening the source and destroying both documents fall inside the timed loop. The target
        // is declared later, so it is destroyed before its source.
        GODocument source(GPathName(files.source.c_str()));
        GODocument target(true);
        GADeepCloneStrategy strategy;
        target.InsertPages(0, source, 0, kImportPages, true, strategy);
        if (target.GetPageCount() != kImportPages)
            state.SkipWithError("the import did not make every page");
        if (save) {
            const GADocSaveParams params(GPathName(files.output.c_str()), 1, 0, 0);
            target.Save(&params);
        }
    }
    state.SetItemsProcessed(state.iterations() * kImportPages);
}

void BM_InsertPages_10000_AndSave(benchmark::State& state) {
    ImportAll(state, true);
}

void BM_InsertPages_10000(benchmark::State& state) {
    ImportAll(state, false);
}

// The page-tree part of the import: a blank page inserted 10 000 times.
void BM_InsertNewPage_10000(benchmark::State& state) {
    // Called only for the library start; the files are not used here.
    GetImportFiles();
    for (auto _ : state) {
        GODocument target(true);
        // Each index equals the number of pages inserted so far, so every page goes in after the
        // previous ones.
        for (int32_t i = 0; i < kImportPages; ++i)
            target.InsertNewPage(i, GRectBase<double>(0, 0, 612, 792));
    }
    state.SetItemsProcessed(state.iterations() * kImportPages);
}

void BM_Qpdf_EmptyPages_10000(benchmark::State& state) {
    const ImportFiles& files = GetImportFiles();
    const std::string command =
        "qpdf --empty --pages '" + files.source + "' -- '" + files.output + "' >/dev/null 2>&1";
    for (auto _ : state) {
        // Any nonzero status counts as a failure, including the one qpdf returns for mere
        // warnings.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("qpdf failed");
    }
    state.SetItemsProcessed(state.iterations() * kImportPages);
}

} // namespace

// Real time is used throughout because qpdf works in a child process, whose CPU time the
// benchmark's own CPU clock does not count.
BENCHMARK(BM_InsertPages_10000_AndSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InsertPages_10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InsertNewPage_10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Qpdf_EmptyPages_10000)->Unit(benchmark::kMillisecond)->UseRealTime();
