/*
 * Manages the fixes owned by an item that checks a whole PDF standard, and moves them into and out
 * of records and legacy profiles. GpetProfileItemManager creates the fixes, while the derived
 * class supplies the standard version that decides which ones are offered. Read rebuilds the list
 * from what Write stored and passes over bad entries; CanReadFixes walks the same array but fails
 * on the first of them and leaves the list alone. AddFix and RemoveFixAt notify observers once the
 * list has changed.
 */
#include "profiles/items/GpetPDFStandardsProblemItem.h"

#include "core/streams/GException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

const GName kFixesKey("Fixes");

bool GpetPDFStandardsProblemItemIsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

} // namespace

GpetPDFStandardsProblemItem::GpetPDFStandardsProblemItem(int32_t typeID, int32_t nameID,
                                                         int32_t descriptionID, int32_t standard,
                                                         bool hasFix, bool singleInstance)
    : GpetProfileItem(typeID, nameID, descriptionID, hasFix, singleInstance), mStandard(standard) {}

GpetPDFStandardsProblemItem::~GpetPDFStandardsProblemItem() = default;

void GpetPDFStandardsProblemItem::Write(const GOTaggedRecord& record) const {
    GpetProfileItem::Write(record);
    const GADoc& doc = record.GetDoc();
    // The array and its dictionaries are direct objects, so the fixes are nested in the item's own
    // record.
    const GAArray fixes(doc, GAObjectImp::kCreateDirect);
    for (const std::unique_ptr<GpetPDFStandardsFixesItem>& fix : mFixes) {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        fix->Write(GOTaggedRecord(dict, false, false));
        fixes.Append(dict);
    }
    record.SetByName(kFixesKey, fixes);
}

void GpetPDFStandardsProblemItem::Read(const GOTaggedRecord& record) {
    GpetProfileItem::Read(record);
    // The result of GetByName is not needed: if the entry is missing, the object fails the
    // validity test below.
    GAObject stored;
    record.GetByName(kFixesKey, stored);
    // Cleared before the type test, so a record without fixes leaves an empty list and not the
    // fixes held earlier.
    mFixes.clear();
    if (!GpetPDFStandardsProblemItemIsKind(stored, GAObjectImp::kArray))
        return;
    const GAArray array(stored);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    const int32_t version = GetStandardVersion();
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        if (!GpetPDFStandardsProblemItemIsKind(element, GAObjectImp::kDict))
            continue;
        const GOTaggedRecord fixRecord(GADict(element), false, false);
        if (std::unique_ptr<GpetPDFStandardsFixesItem> fix =
                manager.FixItemFromRecord(fixRecord, version, IsPDFX()))
            mFixes.push_back(std::move(fix));
    }
}

void GpetPDFStandardsProblemItem::SetDefaults() {
    AddDefaultFixes();
}

int32_t GpetPDFStandardsProblemItem::ImportLegacy(GmProfile& legacy) {
    // The class's settings come first because GetStandardVersion, asked for the candidates below,
    // depends on them. Any result but 1 leaves the item without fixes.
    const int32_t imported = ImportLegacySettings(legacy);
    mFixes.clear();
    if (imported != 1)
        return imported;
    GpetFixList candidates;
    GpetProfileItemManager::Instance().CreateStandardFixes(mStandard, GetStandardVersion(),
                                                           candidates);
    // Visited from the last: the imported fixes end up in the reverse of the candidate order,
    // as profiles converted before have them.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        // With candidates A, B, C of which A and C import, the list becomes C, A.
        if ((*it)->ImportLegacy(legacy) != 0)
            mFixes.push_back(std::move(*it));
    }
    return imported;
}

void GpetPDFStandardsProblemItem::AddFix(int32_t kind) {
    GTable<int32_t> kinds;
    // The kind must be among those offered for this standard and version; otherwise neither the
    // list nor the observers are touched.
    GpetProfileItemManager::GetCandidateFixKinds(mStandard, GetStandardVersion(), kinds);
    if (kinds.IndexOf(kind) < 0)
        return;
    std::unique_ptr<GpetPDFStandardsFixesItem> fix =
        GpetProfileItemManager::Instance().CreateFixItem(kind, GetStandardVersion(), IsPDFX());
    if (!fix)
        return;
    mFixes.push_back(std::move(fix));
    Notify(kFixAdded);
}

void GpetPDFStandardsProblemItem::RemoveFixAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= mFixes.size())
        return;
    // Erasing destroys the fix, so a pointer FindFix returned for it is dead by the time observers
    // are told.
    mFixes.erase(mFixes.begin() + index);
    Notify(kFixRemoved);
}

// Returns the first match in list order, which matters because AddFix allows a kind twice. The
// item keeps ownership of the result.
GpetPDFStandardsFixesItem* GpetPDFStandardsProblemItem::FindFix(int32_t kind) const {
    for (const std::unique_ptr<GpetPDFStandardsFixesItem>& fix : mFixes) {
        if (fix->GetID() == kind)
            return fix.get();
    }
    return nullptr;
}

void GpetPDFStandardsProblemItem::SetFixes(GpetFixList fixes) {
    mFixes = std::move(fixes);
}

bool GpetPDFStandardsProblemItem::CanReadFixes(const GOTaggedRecord& record) const {
    GAObject stored;
    // A record with no "Fixes" entry has nothing that could fail to read.
    if (!record.GetByName(kFixesKey, stored))
        return true;
    if (!GpetPDFStandardsProblemItemIsKind(stored, GAObjectImp::kArray))
        return false;
    const GAArray array(stored);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    // The version is the one this item holds now, not one taken from the record, so the item's own
    // settings should be in place before the call.
    const int32_t version = GetStandardVersion();
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        if (!GpetPDFStandardsProblemItemIsKind(element, GAObjectImp::kDict))
            return false;
        const GOTaggedRecord fixRecord(GADict(element), false, false);
        const std::unique_ptr<GpetPDFStandardsFixesItem> fix =
            manager.FixItemFromRecord(fixRecord, version, IsPDFX());
        // A fix stored in a newer version than its class knows is refused: class version 1 against
        // record version 2 gives false. The fix created here serves just this test.
        if (!fix || fix->GetVersion() < fix->ReadVersion(fixRecord))
            return false;
    }
    return true;
}
