#pragma once

#include "core/containers/GSubjectT.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"

#include <cstdint>

class GpetPDFStandardsFixesItem;

// An item that checks a document against a whole PDF standard (PDF/X, PDF/A or PDF 2.0) and
// owns the fixes that are to make a document conform to the standard version it checks. The
// fixes are stored inside the item's record, under "Fixes", one complete fix record each.
// Observers learn of fixes added (hint 0) and removed (hint 1).
class GpetPDFStandardsProblemItem : public GpetProfileItem, public GSubjectT<> {
public:
    enum : int32_t { kFixAdded = 0, kFixRemoved = 1 };

    GpetPDFStandardsProblemItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                int32_t standard, bool hasFix, bool singleInstance);
    GpetPDFStandardsProblemItem(const GpetPDFStandardsProblemItem&) = delete;
    GpetPDFStandardsProblemItem& operator=(const GpetPDFStandardsProblemItem&) = delete;
    ~GpetPDFStandardsProblemItem() override;

    // The base record, then the fixes under "Fixes".
    void Write(const GOTaggedRecord& record) const override;
    // The base record (which ends with the class's own settings, so the standard version is
    // known), then the fixes; fix records that do not read are skipped.
    void Read(const GOTaggedRecord& record) override;
    void SetDefaults() override;
    // The class's own legacy settings, then the fixes whose legacy settings import.
    int32_t ImportLegacy(GmProfile& legacy) override;

    // The standard version the item checks, a code of its standard.
    virtual int32_t GetStandardVersion() const = 0;
    // Adds the fixes a new item starts with (AddFix).
    virtual void AddDefaultFixes() = 0;
    // 0 or 1: whether the class's own legacy settings were imported.
    virtual int32_t ImportLegacySettings(GmProfile& legacy) = 0;

    // 0 PDF/X, 1 PDF/A, 2 PDF 2.0.
    int32_t GetStandard() const { return mStandard; }
    // Adds a fix of the kind when the standard version offers it; a kind already present is
    // added again.
    void AddFix(int32_t kind);
    // An index out of range changes nothing.
    void RemoveFixAt(int32_t index);
    GpetPDFStandardsFixesItem* FindFix(int32_t kind) const;
    using GpetProfileItem::HasFix;
    bool HasFix(int32_t kind) const { return FindFix(kind) != nullptr; }
    // Replaces the whole list; no notification.
    void SetFixes(GpetFixList fixes);
    const GpetFixList& GetFixes() const { return mFixes; }
    // Whether every fix stored in the record can be read by this system, in a version it knows.
    bool CanReadFixes(const GOTaggedRecord& record) const;

private:
    bool IsPDFX() const { return mStandard == GpetProfileItemManager::kStandardPDFX; }

    GpetFixList mFixes;
    int32_t mStandard;
};
