// Opens the input bytes as a document and runs the DeviceN selections and checks over it as an
// action list does: the undefined-colorant, process-space and attribute selections, the DeviceN
// attribute, colorant, process-space, NChannel, solidity and printing-order checks and the spot
// ambiguity check, each behind a select-all over the document and its first pages, then the end
// of the document. Damaged attribute dictionaries, colorant definitions that lead back to their
// space, and printing orders long or cyclic may only end in the layers' exceptions: never a
// crash, a hang or unbounded memory. The seeds are files of
// tests/visitors/output/make_devicen_fixtures.py.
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
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNColorants.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckPrintingOrder.h"
#include "visitors/conformance/GOVCheckSolidities.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVSelectDeviceNColorants.h"
#include "visitors/output/GOVSelectDeviceNProcessCS.h"
#include "visitors/output/GOVSelectDeviceNWithAttr.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

template <class Step>
void TryDeviceNStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void RunDeviceNEntries(GODocument& document, const GOVisitorBase& action) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    action.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    const int32_t count = std::min(document.GetPageCount(), 8);
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < count; ++i)
        TryDeviceNStep([&] { pages.push_back(document.GetPage(i)); });
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        TryDeviceNStep([&] { entry->PrepareRun(); });
        TryDeviceNStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            TryDeviceNStep([&] { page->Process(*entry); });
        TryDeviceNStep([&] {
            document.PushSelection(true);
            entry->LeaveDocument(&document);
            document.Pop();
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-devicen");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument document(file, false);
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<std::unique_ptr<GOVisitorBase>> actions;
        actions.emplace_back(new GOVSelectDeviceNColorants());
        actions.emplace_back(new GOVSelectDeviceNProcessCS());
        actions.emplace_back(new GOVSelectDeviceNWithAttr(true, true, 3, 63));
        actions.emplace_back(new GOVCheckDeviceNAttr(2, 32));
        actions.emplace_back(new GOVCheckDeviceNColorants());
        actions.emplace_back(new GOVCheckDeviceNProcessCS());
        actions.emplace_back(new GOVCheckNChannel());
        actions.emplace_back(new GOVCheckSolidities());
        actions.emplace_back(new GOVCheckPrintingOrder());
        actions.emplace_back(GOVCheckSpotAmbiguity::MakePDFXRule());
        actions.emplace_back(GOVCheckSpotAmbiguity::MakeGeneral(true));
        for (const std::unique_ptr<GOVisitorBase>& action : actions)
            RunDeviceNEntries(document, *action);
        GOContextStack::Pop(token);
    });
    return 0;
}
