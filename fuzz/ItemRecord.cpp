// Reads the input as one PDF object and, when it is a dictionary, as the stored record of one
// profile item through the item factory: the answer is an item or null, never a crash. An item
// that was read is written into a new document and must read back as an item of its type with
// the same settings count, the same summary (the wrong-tint item the same number of colours)
// and, for the standards item, the same fixes.
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemTexts.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr size_t kMaxInput = 1 << 16;

// A fix of any kind, and a PDF/X item whose standard version is its setting 30053, so that the
// "Fixes" list of a record is read too.
class AnyFix : public GpetPDFStandardsFixesItem {
public:
    AnyFix(int32_t kind, int32_t versionCode, bool pdfx)
        : GpetPDFStandardsFixesItem(kind, 0, 0, true, versionCode, pdfx) {}
    void AppendSummary(GpetItemSummary&) const override {}
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override {
        return std::make_unique<AnyFix>(*this);
    }
};

template <int32_t Kind>
std::unique_ptr<GpetPDFStandardsFixesItem> MakeFix(int32_t versionCode, bool pdfx) {
    return std::make_unique<AnyFix>(Kind, versionCode, pdfx);
}

template <int32_t... Kinds>
void RegisterFixes(std::integer_sequence<int32_t, Kinds...>) {
    (GpetProfileItemManager::RegisterFixCreator(Kinds, &MakeFix<Kinds>), ...);
}

class StandardsItem : public GpetPDFStandardsProblemItem {
public:
    StandardsItem() : GpetPDFStandardsProblemItem(47, 204611, 203975, 0, true, true) {}
    int32_t GetClassCode() const override { return -1; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void SetDefaults() override {
        SetSetting(30053, MakeSettingValue<int32_t>(0));
        GpetPDFStandardsProblemItem::SetDefaults();
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(30053, GetStandardVersion());
    }
    void ReadSettings(const GOTaggedRecord& record) override {
        int32_t version = 0;
        if (record.ReadLong(30053, version))
            SetSetting(30053, MakeSettingValue<int32_t>(version));
    }
    void AppendSummary(GpetItemSummary&) const override {}
    int32_t GetStandardVersion() const override {
        return *GetValueAs<int32_t>(GetSetting(30053)->Get());
    }
    void AddDefaultFixes() override { AddFix(0); }
    int32_t ImportLegacySettings(GmProfile&) override { return 0; }
};

std::unique_ptr<GpetProfileItem> MakeStandardsItem() {
    return std::make_unique<StandardsItem>();
}

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GmLibraryStartup(3, 0));
        // The item classes of the items' own layer, and the texts of their summaries.
        RegisterProfileItemTexts();
        RegisterCheckItemTexts();
        RegisterProfileItemClasses();
        GpetProfileItemManager::RegisterCreator(47, &MakeStandardsItem);
        RegisterFixes(std::make_integer_sequence<int32_t, 17>());
        return true;
    }();
    (void)started;
}

bool SamePieces(const GpetMessageList& a, const GpetMessageList& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a.At(i).GetText() != b.At(i).GetText())
            return false;
    }
    return true;
}

// PDF text strings take the escape character as the start of a language mark, so a text that
// holds one does not read back as written.
bool HoldsEscape(const GpetMessageList& list) {
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const GBuffer text = list.At(i).GetText().Encode(GUtf8EncodingGet());
        for (int32_t k = 0; k < text.Length(); ++k) {
            if (text.Data()[k] == 0x1b)
                return true;
        }
    }
    return false;
}

// A summary shows the settings an item checks and fixes, the names of its ICC profiles
// included: an item read back from what it wrote describes itself the same way.
bool SameSummary(const GpetProfileItem& a, const GpetProfileItem& b) {
    GpetItemSummary first;
    GpetItemSummary second;
    a.AppendSummary(first);
    b.AppendSummary(second);
    if (HoldsEscape(first.mCheckPieces) || HoldsEscape(first.mFixPieces))
        return true;
    return SamePieces(first.mCheckPieces, second.mCheckPieces) &&
           SamePieces(first.mFixPieces, second.mFixPieces);
}

size_t FixCount(const GpetProfileItem& item) {
    const auto* standards = dynamic_cast<const GpetPDFStandardsProblemItem*>(&item);
    return standards ? standards->GetFixes().size() : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;
    // Records live in a profile's document.
    GADoc source(GAMakeInMemoryDocument());
    try {
        object.MoveToDoc(source, true);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        source.Close();
        return 0;
    }
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    const GOTaggedRecord record(GADict(object), false, false);
    const std::unique_ptr<GpetProfileItem> item = manager.ItemFromRecord(record);
    if (!item) {
        source.Close();
        return 0;
    }
    if (const auto* standards = dynamic_cast<const GpetPDFStandardsProblemItem*>(item.get()))
        standards->CanReadFixes(record);

    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord written(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        item->Write(written);
        const std::unique_ptr<GpetProfileItem> again = manager.ItemFromRecord(written);
        Check(again != nullptr);
        Check(again->GetID() == item->GetID());
        Check(again->GetSettingCount() == item->GetSettingCount());
        Check(FixCount(*again) == FixCount(*item));
        // The wrong-tint item keeps its colour names as UTF-8 bytes and decodes them again with
        // the platform's encoding when they do not read as text, so a name made of control
        // characters may come back otherwise; its colours are counted instead.
        if (const auto* tint = dynamic_cast<const GpetColorWrongTint*>(item.get()))
            Check(static_cast<const GpetColorWrongTint&>(*again).GetColorCount() ==
                  tint->GetColorCount());
        else
            Check(SameSummary(*item, *again));
    }
    doc.Close();
    source.Close();
    return 0;
}
