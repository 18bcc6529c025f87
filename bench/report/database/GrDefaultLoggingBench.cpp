// Findings carried through the logging base's finding path: 1,000,000 findings over the 1,000
// pages of a model document, page after page as a walk makes them, each an instance and a "Size"
// value of one of 1,000 elements with a box, with a report database current. Every finding looks
// up its page slice (the cache stores the slices of the pages left behind in the database's
// backing document), makes the element's id and files both values. Reports the time and the peak
// resident set of the process ("peak_rss_mb"). No peer does this work: the yardstick is the same
// number of findings filed straight into records (BM_MillionFindingsOverThousandPages in
// GrRecordBench.cpp), run in the same binary. A second benchmark times one finding alone.
#include "bench/report/database/ReportBenchSupport.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr int kFindingsPerPage = 1000;

const GName kSize("Size");

class BenchElement : public GOElement {
public:
    explicit BenchElement(int index) : mBox(index, index, index + 10.0, index + 10.0) {}
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(18);
        return kinds;
    }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void GetBBox(GRectBase<double>& box, int32_t) override { box = mBox; }
    bool IntersectsQuad(const GQuad&) override { return true; }
    void SetMatrix(const GMatrix&) override {}
    GMatrix GetMatrix() const override { return GMatrix(); }

private:
    GRectBase<double> mBox;
};

class BenchLogging : public GrDefaultLogging {
public:
    BenchLogging() { SetSeverity(kWarning); }
    int32_t GetActionID() const override { return 1; }
    int32_t GetCategory() const override { return 3; }
};

// One finding: counted and its size filed when the message shows it, as a check does.
// Answers whether the size was filed.
bool Find(BenchLogging& logging, GrRecordConfiguration* configuration, BenchElement& element,
          int index) {
    const GOContextStack::Token object = GOContextStack::PushObject(&element, 0);
    logging.AddInstance(configuration);
    const bool wanted = logging.IsKeyEnabled(configuration, kSize);
    if (wanted)
        logging.AddValue(configuration, kSize, GrValueRef(new GrValueNumber(6 + index % 8)));
    GOContextStack::Pop(object);
    return wanted;
}

GrRecordConfiguration* SizeConfiguration(BenchLogging& logging) {
    GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
    // Any message showing %Size% serves; the custom text is what the context reads.
    configuration->GetContext()->SetCustomText(GBuffer("enUS"), GString("Size %Size%"));
    return configuration;
}

void BM_MillionFindingsThroughTheFindingPath(benchmark::State& state) {
    GODocument document(true);
    for (int p = 0; p < kPages; ++p)
        document.InsertNewPage(p, GRectBase<double>(0, 0, 612, 792));
    std::vector<GSharedObject<GOPage>> pages;
    for (int p = 0; p < kPages; ++p)
        pages.push_back(document.GetPage(p));
    std::vector<std::unique_ptr<BenchElement>> elements;
    for (int e = 0; e < kFindingsPerPage; ++e)
        elements.push_back(std::make_unique<BenchElement>(e));

    int64_t filed = 0;
    for (auto _ : state) {
        auto database = std::make_unique<GrReportDatabase>();
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(database.get(), scope);
        BenchLogging logging;
        GrRecordConfiguration* configuration = SizeConfiguration(logging);
        const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
        for (int p = 0; p < kPages; ++p) {
            const GOContextStack::Token page = GOContextStack::PushPage(pages[p].Get());
            for (int e = 0; e < kFindingsPerPage; ++e)
                filed += Find(logging, configuration, *elements[e], e) ? 1 : 0;
            GOContextStack::Pop(page);
        }
        GOContextStack::Pop(current);
        scope.End();
        database.reset();
    }
    state.counters["peak_rss_mb"] = PeakRssMb();
    // A check on the run itself: every finding filed its size.
    state.counters["sizes_filed"] = static_cast<double>(filed) / state.iterations();
    state.SetItemsProcessed(state.iterations() * kPages * kFindingsPerPage);
}
BENCHMARK(BM_MillionFindingsThroughTheFindingPath)->Unit(benchmark::kMillisecond);

void BM_OneFindingOnAPage(benchmark::State& state) {
    GODocument document(true);
    document.InsertNewPage(0, GRectBase<double>(0, 0, 612, 792));
    const GSharedObject<GOPage> page = document.GetPage(0);
    std::vector<std::unique_ptr<BenchElement>> elements;
    for (int e = 0; e < kFindingsPerPage; ++e)
        elements.push_back(std::make_unique<BenchElement>(e));
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    BenchLogging logging;
    GrRecordConfiguration* configuration = SizeConfiguration(logging);
    const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
    const GOContextStack::Token onPage = GOContextStack::PushPage(page.Get());
    int finding = 0;
    for (auto _ : state) {
        const int e = finding++ % kFindingsPerPage;
        benchmark::DoNotOptimize(Find(logging, configuration, *elements[e], e));
    }
    GOContextStack::Pop(onPage);
    GOContextStack::Pop(current);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneFindingOnAPage);

} // namespace
