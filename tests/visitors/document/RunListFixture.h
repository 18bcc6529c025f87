#pragma once

// Actions expanded into their run list behind a select-all, as an action list starts, and each
// entry walked as a run walks it (the document, its layers, every page, the document's leave) in
// list order; the fixture files of the page-box and PostScript tests.

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRecordContext.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runlistfixture {

using Entries = std::vector<std::unique_ptr<GOVisitorBase>>;

// Called for an entry once it has left the document and before its run finishes: what the entry
// holds for the rest of the run (a count, a flag, a record it keeps for the document) is read
// there, as its companions and the run's end read it.
using BeforeFinish = std::function<void(GOVisitorBase& entry)>;

// The actions' run entries, in order, behind a select-all.
inline void Expand(const std::vector<const GOVisitorBase*>& actions, Entries& entries) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const GOVisitorBase* action : actions)
        action->ExpandInto(list);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
}

// One entry's walk as a run takes it: into the document, over the document's layers (its
// optional-content groups, in the order of /OCGs, before any content), over each page, out of
// the document again once its pages are done, and the end of the entry's run, also when the walk
// throws (the exception goes on to the caller once the run has finished). Optional content the
// model cannot read goes to the entry's exception handler, as a failing visit does.
inline void RunEntry(GOVisitorBase& entry, GODocument& document,
                     const std::vector<GSharedObject<GOPage>>& pages,
                     const BeforeFinish& beforeFinish = nullptr) {
    entry.PrepareRun();
    try {
        entry.PrepareRecordConfiguration();
        document.Process(entry);
        GTable<GOOCGroup*> groups;
        try {
            if (GOOCProperties* properties = document.GetOptionalContent())
                properties->GetOCGroups(groups);
        } catch (const GException&) {
            entry.GetExceptionHandler().HandleException();
        }
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            groups[i]->Process(entry);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(entry);
        entry.LeaveDocument(&document);
        if (beforeFinish)
            beforeFinish(entry);
    } catch (...) {
        entry.FinishRun();
        throw;
    }
    entry.FinishRun();
}

// Every entry in list order through RunEntry. The pages are held for the whole run, so that
// their contents and selections stay from one entry to the next; the caller may hold them
// longer.
inline void RunOverPages(Entries& entries, GODocument& document,
                         std::vector<GSharedObject<GOPage>>& pages,
                         const BeforeFinish& beforeFinish = nullptr) {
    for (int32_t page = int32_t(pages.size()); page < document.GetPageCount(); ++page)
        pages.push_back(document.GetPage(page));
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    for (const std::unique_ptr<GOVisitorBase>& entry : entries)
        RunEntry(*entry, document, pages, beforeFinish);
}

inline void RunOverPages(Entries& entries, GODocument& document) {
    std::vector<GSharedObject<GOPage>> pages;
    RunOverPages(entries, document, pages);
}

// The order of a runner that takes each page through the whole list: every entry prepares and
// walks the document, then each page begins for every entry, every entry walks it in list order
// and it finishes for every entry, and at the end every entry leaves the document and finishes
// its run. An action whose clone feeds companions further down the list page by page needs it.
inline void RunPageByPage(Entries& entries, GODocument& document,
                          std::vector<GSharedObject<GOPage>>& pages,
                          const BeforeFinish& beforeFinish = nullptr) {
    for (int32_t page = int32_t(pages.size()); page < document.GetPageCount(); ++page)
        pages.push_back(document.GetPage(page));
    finding::ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        document.Process(*entry);
    }
    for (const GSharedObject<GOPage>& page : pages) {
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->BeginPage(page.Get());
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            page->Process(*entry);
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->FinishPage(page.Get());
    }
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->LeaveDocument(&document);
        if (beforeFinish)
            beforeFinish(*entry);
        entry->FinishRun();
    }
}

// The first entry of the class, null when there is none.
template <class T>
T* EntryOf(const Entries& entries) {
    for (const std::unique_ptr<GOVisitorBase>& entry : entries)
        if (T* found = dynamic_cast<T*>(entry.get()))
            return found;
    return nullptr;
}

class RunListTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        mHeldSlices.clear();
        mScope.End();
        mDatabase.reset();
    }

    // The records of the configuration: the document's, then each page's in page order.
    std::vector<const GrRecord*> RecordsOf(GODocument& document,
                                           GrRecordConfiguration* configuration) {
        std::vector<const GrRecord*> records;
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration)
            return records;
        if (slice->GetRecordCollection())
            if (const GrRecord* record = slice->GetRecordCollection()->FindRecord(configuration))
                records.push_back(record);
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice =
                slice->GetPageSlice(document.GetPage(page).Get());
            if (pageSlice.IsNull())
                continue;
            // Held so that the slice's records outlive the call.
            mHeldSlices.push_back(pageSlice);
            if (const GrRecord* record = pageSlice->GetRecord(configuration))
                records.push_back(record);
        }
        return records;
    }

    // Runs the entries over the document's pages, each entry over every page in turn or, with
    // mPageByPage, each page through the whole list. No page slice is held: the slices the run
    // files its findings in go to the database's store and come back as the test reads them.
    void Run(Entries& entries, GODocument& document, std::vector<GSharedObject<GOPage>>& pages,
             const BeforeFinish& beforeFinish = nullptr) {
        if (mPageByPage)
            RunPageByPage(entries, document, pages, beforeFinish);
        else
            RunOverPages(entries, document, pages, beforeFinish);
    }

    void Run(Entries& entries, GODocument& document, const BeforeFinish& beforeFinish = nullptr) {
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages, beforeFinish);
    }

    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        size_t count = 0;
        for (const GrRecord* record : RecordsOf(document, configuration))
            count += finding::IDsUnder(record, "Instances").size();
        return int(count);
    }

    // Commits the page slices the run filed findings in, as the database does before it stores a
    // slice or itself: each record keeps an object once under a value (the last time it was
    // added), so the instances read afterwards are those the stored database holds, whether or
    // not a slice was still in memory.
    void CommitPageSlices(GODocument& document) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice)
            return;
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice =
                slice->FindPageSlice(document.GetPage(page)->GetStoredIndex());
            if (!pageSlice.IsNull())
                pageSlice->Commit();
        }
    }

    // The instances the stored database would hold once the page slices have committed
    // (CommitPageSlices): an id whose stored form is null (an annotation no longer on its page,
    // a content object no longer in the page's signature) is left out of the stored record, the
    // same whether the slice was read back from the store or is still in memory.
    int StoredInstances(GODocument& document, GrRecordConfiguration* configuration) {
        int count = 0;
        for (const GrRecord* record : RecordsOf(document, configuration))
            for (const GrObjectID* id : finding::IDsUnder(record, "Instances"))
                if (!id->Write(mDatabase->GetBackingDocument()).IsNull())
                    ++count;
        return count;
    }

    // The instances of each page in page order.
    std::vector<int> PageInstances(GODocument& document, GrRecordConfiguration* configuration) {
        std::vector<int> counts;
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice =
                slice && configuration ? slice->GetPageSlice(document.GetPage(page).Get())
                                       : GSharedObject<GrRDBSlicePage>();
            const GrRecord* record =
                pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(configuration);
            counts.push_back(int(finding::IDsUnder(record, "Instances").size()));
        }
        return counts;
    }

    // The values under the key of each page's record in page order, each value once.
    std::vector<std::vector<GrValueRef>>
    PageValues(GODocument& document, GrRecordConfiguration* configuration, const char* key) {
        std::vector<std::vector<GrValueRef>> values;
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice =
                slice && configuration ? slice->GetPageSlice(document.GetPage(page).Get())
                                       : GSharedObject<GrRDBSlicePage>();
            const GrRecord* record =
                pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(configuration);
            values.push_back(finding::ValuesUnder(record, key));
        }
        return values;
    }

    std::vector<GrValueRef> Values(GODocument& document, GrRecordConfiguration* configuration,
                                   const char* key) {
        std::vector<GrValueRef> values;
        for (const GrRecord* record : RecordsOf(document, configuration))
            for (const GrValueRef& value : finding::ValuesUnder(record, key))
                values.push_back(value);
        return values;
    }

    // The message ids the configuration's records in the report carry, each once in the order
    // met; only records with instances count, so empty when the run reported nothing of it.
    std::vector<int32_t> Messages(GODocument& document, GrRecordConfiguration* configuration) {
        std::vector<int32_t> ids;
        for (const GrRecord* record : RecordsOf(document, configuration)) {
            if (finding::IDsUnder(record, "Instances").empty())
                continue;
            const GrRecordContext* context =
                record->GetConfiguration() ? record->GetConfiguration()->GetContext() : nullptr;
            const int32_t id = context ? context->GetMessageID() : 0;
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        return ids;
    }

    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    std::vector<GSharedObject<GrRDBSlicePage>> mHeldSlices;
    // Run takes each page through the whole list, as a runner does whose per-page state (the
    // colour-management levels, the companions an action feeds) must hold for the entries
    // after it on the same page.
    bool mPageByPage = false;
};

// The page-box fixtures, written once per test binary.
inline void NeedPageBoxFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdfinfo", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_page_box_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

} // namespace runlistfixture
