// Opens the input bytes as a document and runs the file-level conformance checks over it as a
// run list does: the bytes in front of the header, the header line and its comment under every
// setting, the bytes after the last end-of-file marker, and the cross-reference, trailer, object
// syntax and content-problem check under the codes of both archival parts and the exchange
// standard. Truncated headers, endless cross-reference lines and offsets that point anywhere
// may only end in the layers' exceptions: never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/conformance/GOVCheckTrailingGarbage.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The pages a run walks at most: the checks' work lies in the file, not in many pages.
constexpr int32_t kMaxPages = 8;

// The action's run entries behind a select-all, each walked over the document and its pages.
void RunAction(GOVisitorBase* action, GODocument& document) {
    std::unique_ptr<GOVisitorBase> owned(action);
    owned->SetSeverity(GrDefaultLogging::kWarning);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    owned->ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    std::vector<GSharedObject<GOPage>> pages;
    try {
        const int32_t count = std::min(document.GetPageCount(), kMaxPages);
        for (int32_t i = 0; i < count; ++i)
            pages.push_back(document.GetPage(i));
    } catch (const GException&) {
    }
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        try {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
            entry->LeaveDocument(&document);
        } catch (const GException&) {
            // A refused file or object ends this entry's walk only.
        }
    }
    GOContextStack::Pop(token);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-filestructure");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument document(file, false);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        RunAction(new GOVCheckHeaderGarbage, document);
        for (int settings = 0; settings < 8; ++settings)
            RunAction(new GOVCheckHighASCIIBytesInHeader(settings & 1, settings & 2, settings & 4),
                      document);
        RunAction(new GOVCheckTrailingGarbage, document);
        for (int32_t code : {6, 7, 8})
            RunAction(new GOVCheckPDFAFileStructure(code), document);
        scope.End();
    });
    return 0;
}
