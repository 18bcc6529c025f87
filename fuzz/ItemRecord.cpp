// Reads the input as one PDF object and, when it is a dictionary, as the stored record of one
// profile item through the item factory: the answer is an item or null, never a crash. An item
// that was read is written into a new document and must read back as an item of its type with
// the same settings count, the same summary (the wrong-tint item the same number of colours)
// and, for the standards items, the same fixes in the same order (their summaries include
// every fix's pieces). The item is then asked for its check, fix, secondary check and secondary
// fix visitors in a profile that holds it where items look for one another: only a type whose
// visitors are not part of the program yet may answer with the missing-visitors error.
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemTexts.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr size_t kMaxInput = 1 << 16;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GmLibraryStartup(3, 0));
        // The item classes of the items' own layer, and the texts of their summaries.
        RegisterProfileItemTexts();
        RegisterCheckItemTexts();
        RegisterStandardsItemTexts();
        // The standards items read their "Fixes" through the seventeen fix classes.
        RegisterProfileItemClasses();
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

// The kinds of a standards item's fixes, in list order.
std::vector<int32_t> FixKinds(const GpetProfileItem& item) {
    std::vector<int32_t> out;
    if (const auto* standards = dynamic_cast<const GpetPDFStandardsProblemItem*>(&item)) {
        for (const auto& fix : standards->GetFixes())
            out.push_back(fix->GetID());
    }
    return out;
}

// The types whose slots build all their visitors.
bool BuildsVisitors(int32_t type) {
    static const std::set<int32_t> types = {
        1,   12,  16,  20,  24,           // PostScript, encoding, Fast Web View, permissions
        10,  11,  13,  21,  22,           // compression, security, damage
        27,  28,  29,  30,  31,  32,  33, // document information
        76,  77,  93,  94,  78,  79,  80,
        61,                     // rendering parameters, intents, spot colours (75, 62: fixes wait)
        121, 122, 123, 139, 15, 44, // annotations, binding, outside the page box
        110, 119, 145, 101, 103, 124, 125,
        126, 127, 128, 129, 130, 131, // layers, line art, objects
        2,   4,   14,                 // trapping, pre-separation
        3,   9,                       // PDF version, PDF/X version key
        7,                            // output intent
        5,   17,                      // unknown objects, PostScript level
        18,  19,  23,  25,  26,       // security usage and permissions
    };
    // The font types, names and vendors, embedding and styles.
    static const std::set<int32_t> fontTypes = {85, 86, 87, 88, 89, 90,  96,  144, 91,
                                                92, 95, 97, 98, 99, 132, 133, 134};
    // The image compression, JPEG ratio, resolution, bit depth, OPI, alternate and placement
    // items.
    static const std::set<int32_t> imageTypes = {111, 112, 107, 137, 113, 116, 115,
                                                 108, 117, 109, 114, 120, 118};
    // The separation-count, spot-colour, wrong-spot, suffix, ink-coverage, white line-art and
    // white text items.
    static const std::set<int32_t> spotInkWhiteTypes = {57, 58, 59, 70, 60, 49, 142, 105};
    return types.count(type) != 0 || fontTypes.count(type) != 0 || imageTypes.count(type) != 0 ||
           spotInkWhiteTypes.count(type) != 0;
}

// The categories whose items other items read: the document, the page, colour management and
// the general item's.
constexpr int32_t kItemRecordReadCategories[] = {101, 102, 114, 115};

void CheckList(const GOVisitorList& list) {
    for (int32_t i = 0; i < list.GetCount(); ++i)
        Check(list.At(i) != nullptr);
}

// Asks the item for its four lists in a profile holding a new general item (which allows
// fixes) and the item's own record in every category that items read: a general item so meets
// a second one, which allows none.
void AskForVisitors(const GpetProfileItem& item) {
    GADoc doc(GAMakeInMemoryDocument());
    {
        GmProfile profile(doc);
        const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
        if (const auto general = manager.CreateItem(GpetProfileItemManager::kGeneralType)) {
            const GADict dict(doc, GAObjectImp::kCreateDirect);
            general->Write(GOTaggedRecord(dict, false, false));
            GAArray(profile.GetCategoryItems(GpetProfileItemManager::kGeneralCategory, true))
                .Append(dict);
        }
        for (const int32_t category : kItemRecordReadCategories) {
            const GADict dict(doc, GAObjectImp::kCreateDirect);
            item.Write(GOTaggedRecord(dict, false, false));
            GAArray(profile.GetCategoryItems(category, true)).Append(dict);
            profile.SetCategoryOn(category, true);
        }
        const auto ask = [&](const auto& call) {
            GOVisitorList list(true);
            try {
                call(list);
            } catch (const GpetException& error) {
                Check(error.GetErrorId() == GpetException::kVisitorsNotAvailable);
                Check(!BuildsVisitors(item.GetID()));
                return;
            }
            CheckList(list);
        };
        ask([&](GOVisitorList& list) { item.CreateCheckVisitors(profile, list); });
        ask([&](GOVisitorList& list) { item.CreateFixVisitors(profile, true, list); });
        ask([&](GOVisitorList& list) { item.CreateSecondaryCheckVisitors(profile, list); });
        ask([&](GOVisitorList& list) { item.CreateSecondaryFixVisitors(profile, true, list); });
    }
    doc.Close();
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
        Check(FixKinds(*again) == FixKinds(*item));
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
    AskForVisitors(*item);
    source.Close();
    return 0;
}
