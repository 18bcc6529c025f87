// The device-colour scan of the conformance visitors (every level, group spaces, annotations)
// over every page of the five largest corpus files that open, against a plain walk of the same
// pages by a visitor that does nothing under the same processing strategy (every content kind
// and annotations); the top-level scan beside them. The files stay open across runs, so that
// each run walks the same pages; opening them is not timed. Counter: pages per second.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOAnnotation.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/services/GOPDFXColorKinds.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t kDeviceColorBenchFiles = 5;

// Walks everything the colour gathering walks and does nothing with it.
class DeviceColorPlainWalk : public GOVDefault {
public:
    DeviceColorPlainWalk() {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                           GOObjectKindSet(GOAnnotation::kAnnotationKind));
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

struct DeviceColorBenchDocs {
    std::vector<std::unique_ptr<GODocument>> docs;
    int64_t pages = 0;
};

std::string DeviceColorBenchCorpus() {
    if (const char* folder = std::getenv("QZV_CORPUS_DIR"))
        return folder;
    return QZV_SOURCE_DIR "/../shared/corpus";
}

// The largest corpus files (decompression bombs left out) that our reader opens, open.
DeviceColorBenchDocs& DeviceColorLargestDocs() {
    static DeviceColorBenchDocs docs = [] {
        if (!GrLibraryInit())
            std::abort();
        std::vector<std::pair<off_t, std::string>> sized;
        for (const char* sub : {"pdfjs", "qpdf"}) {
            const std::string dir = DeviceColorBenchCorpus() + "/" + sub;
            DIR* listing = opendir(dir.c_str());
            if (!listing)
                continue;
            while (dirent* entry = readdir(listing)) {
                const std::string name = entry->d_name;
                if (name.size() < 4 || name.compare(name.size() - 4, 4, ".pdf") != 0 ||
                    name.find("bomb") != std::string::npos)
                    continue;
                struct stat status {};
                const std::string path = dir + "/" + name;
                if (::stat(path.c_str(), &status) == 0)
                    sized.emplace_back(status.st_size, path);
            }
            closedir(listing);
        }
        std::sort(sized.rbegin(), sized.rend());
        DeviceColorBenchDocs chosen;
        for (const auto& entry : sized) {
            if (chosen.docs.size() == kDeviceColorBenchFiles)
                break;
            try {
                GPathName path;
                path.SetNativePath(GString::FromStdString(entry.second, GUtf8EncodingGet()));
                auto doc = std::make_unique<GODocument>(path);
                const int32_t pages = doc->GetPageCount();
                if (pages <= 0)
                    continue;
                chosen.pages += pages;
                chosen.docs.push_back(std::move(doc));
            } catch (const GException&) {
            }
        }
        return chosen;
    }();
    return docs;
}

// Runs the step on every page of the files, each document current while its pages are walked.
template <class Step>
void DeviceColorEveryPage(DeviceColorBenchDocs& docs, Step step) {
    for (const auto& doc : docs.docs) {
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(doc.get());
        for (int32_t i = 0; i < doc->GetPageCount(); ++i) {
            try {
                const GSharedObject<GOPage> page = doc->GetPage(i);
                step(*page);
            } catch (const GException&) {
            }
        }
        GOContextStack::Pop(token);
    }
}

void DeviceColorRates(benchmark::State& state, const DeviceColorBenchDocs& docs) {
    state.counters["pages/s"] =
        benchmark::Counter(double(docs.pages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FindDeviceColorSpaces(benchmark::State& state) {
    DeviceColorBenchDocs& docs = DeviceColorLargestDocs();
    if (docs.docs.empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    const bool allLevels = state.range(0) != 0;
    int64_t found = 0;
    for (auto _ : state) {
        DeviceColorEveryPage(docs, [&](GOPage& page) {
            bool gray, rgb, cmyk, calibrated;
            GOPDFXSupport::FindDeviceColorSpaces(page, gray, rgb, cmyk, calibrated, allLevels, true,
                                                 true);
            found += gray + rgb + cmyk + calibrated;
        });
    }
    benchmark::DoNotOptimize(found);
    DeviceColorRates(state, docs);
}
BENCHMARK(BM_FindDeviceColorSpaces)
    ->ArgName("allLevels")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DeviceColorPlainWalk(benchmark::State& state) {
    DeviceColorBenchDocs& docs = DeviceColorLargestDocs();
    if (docs.docs.empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    for (auto _ : state) {
        DeviceColorEveryPage(docs, [&](GOPage& page) {
            DeviceColorPlainWalk walk;
            page.Process(walk);
        });
    }
    DeviceColorRates(state, docs);
}
BENCHMARK(BM_DeviceColorPlainWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
