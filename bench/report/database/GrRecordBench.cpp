// Findings filed into records: 1,000,000 findings over 1,000 pages (one record per page, as the
// page slices hold them), each a value under "Instances" and "Size" for an object id with its
// box; then every record compacted and written into a document. Reports the time and the peak
// resident set of the process (the "peak_rss_mb" counter). No peer does this work; the figure
// stands on its own. A second benchmark times the hashing and filing per finding alone.
#include "bench/report/database/ReportBenchSupport.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrValueNumber.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr int kFindings = 1000000;

const GName kInstances("Instances");
const GName kSize("Size");

void File(GrRecord& record, int finding) {
    const int object = finding / kPages;
    const GRectBase<double> box(object, object, object + 10.0, object + 10.0);
    record.AddValueWithBox(kInstances, new GrValueNumber(1),
                           GrObjectIDPtr(new GrAnyObjectID(object)), box);
    // A handful of distinct sizes per page: equal values share one entry.
    record.AddValue(kSize, new GrValueNumber(6 + object % 8),
                    GrObjectIDPtr(new GrAnyObjectID(object)));
}

void BM_MillionFindingsOverThousandPages(benchmark::State& state) {
    for (auto _ : state) {
        GrConfigurationPool pool;
        GrRecordConfiguration* configuration = pool.CreateConfiguration(2, false);
        std::vector<std::unique_ptr<GrRecord>> pages;
        for (int p = 0; p < kPages; ++p)
            pages.push_back(std::make_unique<GrRecord>(configuration, nullptr));
        for (int f = 0; f < kFindings; ++f)
            File(*pages[f % kPages], f);
        GADoc doc;
        doc.CreateNew();
        for (auto& page : pages)
            benchmark::DoNotOptimize(page->Write(doc));
        pages.clear();
        pool.Clear();
        doc.Close();
    }
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.SetItemsProcessed(state.iterations() * kFindings);
}
BENCHMARK(BM_MillionFindingsOverThousandPages)->Unit(benchmark::kMillisecond);

void BM_FilingPerFinding(benchmark::State& state) {
    GrConfigurationPool pool;
    GrRecord record(pool.CreateConfiguration(2, false), nullptr);
    int finding = 0;
    for (auto _ : state)
        File(record, finding++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilingPerFinding);

} // namespace
