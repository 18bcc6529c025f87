#pragma once

// Building blocks of the fuzz targets that run visitors over a small generated document: the
// file of numbered objects, a step whose refusal leaves the walk, and a run of actions behind a
// select-all as the run lists drive them.

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace visitorfuzz {

// A PDF file of the objects numbered from 1 in order, with a classic cross-reference table and
// object 1 as the catalog.
inline std::string PdfFileOfObjects(const std::vector<std::string>& objects) {
    std::string file = "%PDF-1.6\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        file += line;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

template <class Step>
void TryStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

// The document saved to the path as far as the model lets it: whether it was.
inline bool TrySave(GODocument& document, const GPathName& path) {
    bool saved = false;
    TryStep([&] {
        document.SetSavePath(path);
        document.Save(nullptr);
        saved = true;
    });
    return saved;
}

// The saved file opened again and its first page's content read.
inline void ReadFirstPageAgain(const GPathName& path) {
    GODocument again{path};
    TryStep([&] {
        const GSharedObject<GOPage> page = again.GetPage(0);
        page->GetContent();
    });
}

// Each action behind a select-all, page by page as the runs go: every entry begins the page,
// walks it and finishes it, so that the settings hold for the later entries.
inline void RunActionsBehindSelectAll(GODocument& document,
                                      const std::vector<GSharedObject<GOPage>>& pages,
                                      const std::vector<GOVisitorBase*>& actions) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (GOVisitorBase* action : actions) {
        action->SetSeverity(GrDefaultLogging::kWarning);
        action->SetReportMode(GrDefaultLogging::kFailureNonCritical);
        action->ExpandInto(list);
    }
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        TryStep([&] { document.Process(*entry); });
    }
    for (const GSharedObject<GOPage>& page : pages) {
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            TryStep([&] { entry->BeginPage(page.Get()); });
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            TryStep([&] { page->Process(*entry); });
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            TryStep([&] { entry->FinishPage(page.Get()); });
    }
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        TryStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

// One visitor over the document, each page and the document's leave, as a run walks it; a
// refusal leaves the walk.
inline void WalkAsRun(GOVisitorBase& visitor, GODocument& document,
                      const std::vector<GSharedObject<GOPage>>& pages) {
    TryStep([&] {
        visitor.PrepareRun();
        document.Process(visitor);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(visitor);
        visitor.LeaveDocument(&document);
        visitor.FinishRun();
    });
}

// The fuzzed file opened as the current document, with a report database of its own, and
// handed to the body with its first pages (at most maxPages; the pages up to one the model
// refuses).
template <class Body>
void WithFuzzedDocument(GADocNativeFactory& documents, const GPathName& path, int32_t maxPages,
                        Body body) {
    const GADoc file = documents.OpenDocument(path, GBuffer(), true);
    GODocument document(file, false);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
    std::vector<GSharedObject<GOPage>> pages;
    TryStep([&] {
        const int32_t count = std::min(document.GetPageCount(), maxPages);
        for (int32_t i = 0; i < count; ++i)
            pages.push_back(document.GetPage(i));
    });
    body(document, pages);
    pages.clear();
    GOContextStack::Pop(current);
    scope.End();
}

} // namespace visitorfuzz
