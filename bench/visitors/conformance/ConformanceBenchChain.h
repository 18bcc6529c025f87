#pragma once

// What the conformance chain benchmarks share: checks expanded into their run lists behind a
// select-all, each entry walking the document and its pages in turn as a run list does, run over
// a corpus under one report database.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace conformancebench {

using Entries = std::vector<std::unique_ptr<GOVisitorBase>>;

// The checks' run entries behind a select-all, reporting at warning severity.
inline void ExpandBehindSelectAll(const Entries& checks, Entries& entries) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& check : checks) {
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
}

// The file's chain: the checks made by makeChecks, expanded, each entry prepared, walked over
// the document and its pages, and finished, in turn.
inline void RunChecks(const std::string& file, void (*makeChecks)(Entries&),
                      documentbench::PageFaults faults) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    Entries entries;
    {
        Entries checks;
        makeChecks(checks);
        ExpandBehindSelectAll(checks, entries);
    }
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, faults);
        entry->FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

// The chain over every file of the corpus with one report database current.
inline void RunChecksOverCorpus(benchmark::State& state, const documentbench::ChainCorpus& corpus,
                                void (*makeChecks)(Entries&), documentbench::PageFaults faults) {
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    documentbench::RunOverCorpus(state, corpus, [makeChecks, faults](const std::string& file) {
        RunChecks(file, makeChecks, faults);
    });
    scope.End();
}

} // namespace conformancebench
