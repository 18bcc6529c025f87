// Takes the input bytes as the source file of the copied-graphics action: its run preparation
// clones the objects of the file's first page into a new one-page document (once as they are,
// once wrapped into one form), and the run places them on that page, turned by the page's view
// and repeated over the crop box. Then the loaded objects go into an action's stored record
// through the settings document's object repository and must read back as many. Whatever the
// file holds may only end in the layers' exceptions: never a crash, a hang or unbounded memory.
// The seeds are the samples of the copied-graphics tests, the same cut short, and pages with a
// form, an unbounded box and an odd turn from the placement corpus.
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/editing/GOVAddArbitraryObject.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr size_t kMaxInput = 1 << 18;

template <class Step>
void TryCopyStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

// The action run as an action list runs it over the page; its objects for the record.
GSmartPtr<GOObjectTable> RunCopies(GODocument& document, GOPage& page, const GPathName& source,
                                   bool asForm) {
    GOVAddArbitraryObject add;
    add.mGraphicsSource = GOVAddArbitraryObject::kSourceFile;
    add.mSourceFilePath = source;
    add.mEnsurePasteAsXObject = asForm;
    add.mDegrees = 30;
    add.mRelativeToObject = 1;
    add.mRelativeToPage = 1;
    add.mHorizontal.repeatType = GOVAddGraphicElementsAndRepeatSupport::kFillRegion;
    add.mHorizontal.distance = 50;
    add.SetSeverity(GrDefaultLogging::kWarning);
    add.PublishValues();
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    add.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    GSmartPtr<GOObjectTable> objects;
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        if (auto* copies = dynamic_cast<GOVAddArbitraryObject*>(entry.get()))
            objects = copies->GetRunObjects();
        TryCopyStep([&] { document.Process(*entry); });
        TryCopyStep([&] { page.Process(*entry); });
        TryCopyStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
    return objects;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-copied-graphics");
    static const bool started = GrLibraryInit();
    Check(started);
    if (size > kMaxInput)
        return 0;
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document(true);
        document.InsertNewPage(0, GRectBase<double>(0, 0, 400, 300));
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        try {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GSharedObject<GOPage> page = document.GetPage(0);
            // Turned and in user units of 2, so that the copies go through the page's view.
            page->SetRotate(90);
            page->SetUserUnit(2);
            GSmartPtr<GOObjectTable> objects;
            for (const bool asForm : {false, true})
                TryCopyStep([&] { objects = RunCopies(document, *page, path, asForm); });
            TryCopyStep([&] { page->CommitContent(true); });
            page = GSharedObject<GOPage>();
            scope.End();
            if (!objects.IsNull()) {
                // The first run's objects through a stored record and back.
                GODocument settings(true);
                GOObjectRepository repository(&settings, GRectBase<double>(0, 0, 100, 100), false,
                                              false);
                GOTaggedRecord record(GADict(settings.GetPDFDoc(), GAObjectImp::kCreateIndirect),
                                      false, false);
                record.SetRepository(&repository);
                GOVAddArbitraryObject written;
                written.mObjects = objects;
                written.WriteSettings(record);
                GOVAddArbitraryObject read;
                Check(read.ReadSettings(record));
                Check(!read.mObjects.IsNull());
                Check(read.mObjects->GetCount() == objects->GetCount());
            }
        } catch (...) {
            GOContextStack::Pop(token);
            throw;
        }
        GOContextStack::Pop(token);
    });
    return 0;
}
