// Reads the input as one PDF object and, when it is a dictionary, as a stored profile item:
// through the item factory, which picks the class by the record's type, and as the record of
// each item class this layer registers. Reading may end only with the errors of malformed
// records. What an item read is written into a new document and must read back to the same
// summary.
#include "core/streams/GException.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemTexts.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr size_t kMaxInput = 1 << 16;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GmLibraryStartup(3, 0));
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        // The item classes and their texts, without the editor's start above the model.
        RegisterProfileItemTexts();
        RegisterProfileItemClasses();
        return true;
    }();
    (void)started;
}

bool SameSummary(const GpetProfileItem& a, const GpetProfileItem& b) {
    GpetItemSummary first;
    GpetItemSummary second;
    a.AppendSummary(first);
    b.AppendSummary(second);
    if (first.mCheckPieces.GetCount() != second.mCheckPieces.GetCount())
        return false;
    for (int32_t i = 0; i < first.mCheckPieces.GetCount(); ++i) {
        if (first.mCheckPieces.At(i).GetText() != second.mCheckPieces.At(i).GetText())
            return false;
    }
    return true;
}

void ReadAndRoundTrip(std::unique_ptr<GpetProfileItem> first, const GADict& dict) {
    try {
        first->Read(GOTaggedRecord(dict, false, false));
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return;
    }
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord written(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        first->Write(written);
        std::unique_ptr<GpetProfileItem> second =
            GpetProfileItemManager::Instance().ItemFromRecord(written);
        Check(second != nullptr);
        Check(second->GetID() == first->GetID());
        Check(SameSummary(*first, *second));
    }
    doc.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;
    const GADict dict(object);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    try {
        (void)manager.ItemFromRecord(GOTaggedRecord(dict, false, false));
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
    }
    for (int32_t type : {GpetColorManagement::kTypeID, GpetGeneral::kTypeID}) {
        std::unique_ptr<GpetProfileItem> item = manager.CreateItem(type);
        Check(item != nullptr);
        ReadAndRoundTrip(std::move(item), dict);
    }
    return 0;
}
