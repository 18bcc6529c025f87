#pragma once

// The corpus of the visitor benchmarks that stand beside a command-line peer run once per file:
// the first files the peer reads and our reader opens with pages, and one visitor run over a
// file as an action list runs it (document, then page by page, the document's leave included),
// alone or as a list of actions.
#include "bench/pdf/QuietProcess.h"
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace visitorcorpusrun {

struct Corpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

// The first maxFiles candidates the peer reads (peerReads answers for a file) and our reader
// opens with at least one page.
template <class PeerReads>
Corpus FirstFilesThePeerReads(size_t maxFiles, const PeerReads& peerReads) {
    if (!GrLibraryInit())
        std::abort();
    Corpus found;
    for (const std::string& file : documentbench::Candidates()) {
        if (found.files.size() == maxFiles)
            break;
        if (!peerReads(file))
            continue;
        try {
            GODocument document(documentbench::PathOf(file));
            if (document.GetPageCount() <= 0)
                continue;
            found.files.push_back(file);
            found.pages += document.GetPageCount();
        } catch (const GException&) {
        }
    }
    return found;
}

// The same for a peer command (the file appended) that must succeed.
inline Corpus FirstFilesThePeerReads(size_t maxFiles, const std::vector<std::string>& peer) {
    return FirstFilesThePeerReads(maxFiles, [&peer](const std::string& file) {
        std::vector<std::string> command = peer;
        command.push_back(file);
        return benchprocess::RunQuietly(command) == 0;
    });
}

// A clone of the prototype run over the file with its own report database.
inline void RunOverFile(const std::string& file, GOVisitorBase& prototype) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GOVisitorBase* visitor = prototype.Clone();
    visitor->SetSeverity(GrDefaultLogging::kWarning);
    visitor->PrepareRun();
    visitor->PrepareRecordConfiguration();
    try {
        document.Process(*visitor);
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            try {
                const GSharedObject<GOPage> page = document.GetPage(i);
                visitor->BeginPage(page.Get());
                page->Process(*visitor);
                visitor->FinishPage(page.Get());
            } catch (const GException&) {
            }
        }
        visitor->LeaveDocument(&document);
    } catch (const GException&) {
    }
    visitor->FinishRun();
    delete visitor;
    GOContextStack::Pop(token);
}

// The actions run over the file as an action list runs them: a select-all, then each action's
// run list, entry by entry over the document and its pages (held for the whole run, so that the
// selections stay from one entry to the next), with one report database.
inline void RunListOverFile(const std::string& file,
                            const std::vector<const GOVisitorBase*>& actions) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const GOVisitorBase* action : actions)
        action->ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    std::vector<GSharedObject<GOPage>> pages;
    try {
        for (int32_t i = 0; i < document.GetPageCount(); ++i)
            pages.push_back(document.GetPage(i));
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            entry->SetSeverity(GrDefaultLogging::kWarning);
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages) {
                try {
                    entry->BeginPage(page.Get());
                    page->Process(*entry);
                    entry->FinishPage(page.Get());
                } catch (const GException&) {
                }
            }
            entry->LeaveDocument(&document);
            entry->FinishRun();
        }
    } catch (const GException&) {
    }
    pages.clear();
    entries.clear();
    GOContextStack::Pop(token);
}

// Pages per second and the number of files, for a loop over every file per iteration.
inline void SetRates(benchmark::State& state, const Corpus& corpus) {
    state.counters["pages/s"] =
        benchmark::Counter(double(corpus.pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["files"] = double(corpus.files.size());
}

} // namespace visitorcorpusrun
