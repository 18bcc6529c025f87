// Pages handed out by a model document over 100 000 pages, in a flat tree (one /Kids array) and
// in a balanced one (at most 10 kids per node), against qpdf listing the pages of the same files
// as a process in the same run; and the purge of the page cache that every cache miss runs, with
// 10 to 10 000 pages held. The files are written here as plain text, not by our writer.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"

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

constexpr int32_t kPages = 100000;
constexpr int32_t kFanOut = 10;

// Writes a PDF whose page tree is flat or balanced; object 1 is the catalog, 2 the root.
class TreeWriter {
public:
    std::string Write(bool balanced) {
        mObjects.assign(3, std::string());
        std::vector<int32_t> pages;
        for (int32_t i = 0; i < kPages; ++i)
            pages.push_back(Add(""));
        std::vector<std::pair<int32_t, int32_t>> level; // object, page count
        for (int32_t page : pages)
            level.emplace_back(page, 1);
        while (balanced && level.size() > static_cast<size_t>(kFanOut)) {
            std::vector<std::pair<int32_t, int32_t>> up;
            for (size_t i = 0; i < level.size(); i += kFanOut) {
                const size_t end = std::min(level.size(), i + kFanOut);
                up.emplace_back(Node(level, i, end, 0), 0);
                for (size_t k = i; k < end; ++k)
                    up.back().second += level[k].second;
            }
            level.swap(up);
        }
        Node(level, 0, level.size(), 2);
        mObjects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
        // Nodes are written once every parent is known.
        for (const auto& [number, body] : mNodes) {
            std::string text = body;
            if (number != 2)
                text +=
                    " /Parent " + std::to_string(mParents[static_cast<size_t>(number)]) + " 0 R";
            mObjects[static_cast<size_t>(number)] = text + " >>";
        }
        for (size_t i = 3; i < mObjects.size(); ++i) {
            if (mObjects[i].empty())
                mObjects[i] = "<< /Type /Page /MediaBox [0 0 612 792] /Parent " +
                              std::to_string(mParents[i]) + " 0 R >>";
        }
        std::ostringstream out;
        out << "%PDF-1.4\n";
        std::vector<long> offsets(mObjects.size(), 0);
        for (size_t i = 1; i < mObjects.size(); ++i) {
            offsets[i] = static_cast<long>(out.tellp());
            out << i << " 0 obj\n" << mObjects[i] << "\nendobj\n";
        }
        const long xref = static_cast<long>(out.tellp());
        out << "xref\n0 " << mObjects.size() << "\n0000000000 65535 f \n";
        for (size_t i = 1; i < mObjects.size(); ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "%010ld 00000 n \n", offsets[i]);
            out << line;
        }
        out << "trailer\n<< /Size " << mObjects.size() << " /Root 1 0 R >>\nstartxref\n"
            << xref << "\n%%EOF\n";
        return out.str();
    }

private:
    int32_t Add(const std::string& text) {
        mObjects.push_back(text);
        mParents.resize(mObjects.size(), 0);
        return static_cast<int32_t>(mObjects.size() - 1);
    }
    // A /Pages node over level[begin, end), as object `number` (0: a new one).
    int32_t Node(const std::vector<std::pair<int32_t, int32_t>>& level, size_t begin, size_t end,
                 int32_t number) {
        if (number == 0)
            number = Add("node");
        mParents.resize(mObjects.size(), 0);
        int32_t count = 0;
        std::string kids;
        for (size_t k = begin; k < end; ++k) {
            kids += std::to_string(level[k].first) + " 0 R ";
            count += level[k].second;
            mParents[static_cast<size_t>(level[k].first)] = number;
        }
        mNodes.emplace_back(number,
                            "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count));
        return number;
    }

    std::vector<std::string> mObjects;
    std::vector<int32_t> mParents;
    std::vector<std::pair<int32_t, std::string>> mNodes;
};

struct Files {
    std::string folder;
    std::string flat;
    std::string balanced;
};

const Files& GetFiles() {
    static const Files files = [] {
        Files f;
        char pattern[] = "/tmp/GOPageTreeBench_XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        f.folder = pattern;
        f.flat = f.folder + "/flat.pdf";
        f.balanced = f.folder + "/balanced.pdf";
        std::ofstream(f.flat, std::ios::binary) << TreeWriter().Write(false);
        std::ofstream(f.balanced, std::ios::binary) << TreeWriter().Write(true);
        if (!GOLibraryStartup())
            std::abort();
        return f;
    }();
    return files;
}

void Open(benchmark::State& state, const std::string& path, std::unique_ptr<GODocument>& doc) {
    doc = std::make_unique<GODocument>(GPathName(path.c_str()));
    if (doc->GetPageCount() != kPages)
        state.SkipWithError("the file does not have the pages it should");
}

void BM_GetPage_Balanced_AllPages(benchmark::State& state) {
    const Files& files = GetFiles();
    for (auto _ : state) {
        std::unique_ptr<GODocument> doc;
        Open(state, files.balanced, doc);
        for (int32_t i = 0; i < kPages; ++i)
            benchmark::DoNotOptimize(doc->GetPage(i).Get());
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

// A flat tree: one /Kids array of 100,000 pages, searched through its running page counts.
void BM_GetPage_Flat_AllPages(benchmark::State& state) {
    const Files& files = GetFiles();
    for (auto _ : state) {
        std::unique_ptr<GODocument> doc;
        Open(state, files.flat, doc);
        for (int32_t i = 0; i < kPages; ++i)
            benchmark::DoNotOptimize(doc->GetPage(i).Get());
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void RunQpdf(benchmark::State& state, const std::string& path) {
    const std::string command = "qpdf --show-pages '" + path + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("qpdf failed");
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void BM_Qpdf_ShowPages_Balanced(benchmark::State& state) {
    RunQpdf(state, GetFiles().balanced);
}

void BM_Qpdf_ShowPages_Flat(benchmark::State& state) {
    RunQpdf(state, GetFiles().flat);
}

// A cache miss first purges the cache: with n pages held elsewhere every miss walks n entries.
void BM_CacheMissWithHeldPages(benchmark::State& state) {
    const Files& files = GetFiles();
    std::unique_ptr<GODocument> doc;
    Open(state, files.balanced, doc);
    const int32_t held = static_cast<int32_t>(state.range(0));
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < held; ++i)
        pages.push_back(doc->GetPage(i));
    int32_t next = held;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc->GetPage(next).Get());
        if (++next == kPages)
            next = held;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_GetPage_Balanced_AllPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qpdf_ShowPages_Balanced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetPage_Flat_AllPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qpdf_ShowPages_Flat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CacheMissWithHeldPages)->Arg(10)->Arg(1000)->Arg(10000);
