#pragma once

#include "core/text/GString.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// A restriction: the check items and embedded action lists that name its id run only on the
// objects selected by its restricting action list (an entry of list kind 2 of category 113).
// Restrictions are items of their own, kept in category 116; the built-in "not restricted" one
// (id -1) is never stored.
class GpetRestriction : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 143;
    static constexpr int32_t kNameTextID = 206001;
    enum : int32_t {
        kNameKey = 31000,
        kIDKey = 31001,
        kListIndexKey = 31002,
        kReuseSelectionKey = 31003,
    };

    GpetRestriction();
    GpetRestriction(const GpetRestriction& other) = default;
    ~GpetRestriction() override;

    using GpetProfileItem::GetName;
    // The name shown to the user; empty when the setting is not a text.
    GString GetName() const;
    void SetName(const GString& name);
    // The id items and embedded action lists refer to. Not GetID: that is the item's type.
    int32_t GetOwnID() const;
    void SetOwnID(int32_t id);
    // Index of the restricting action list in list kind 2 of category 113; -1 for none.
    int32_t GetListIndex() const;
    void SetListIndex(int32_t index);
    // The selection is made once and reused; false when the setting is absent.
    bool GetReuseSelection() const;
    void SetReuseSelection(bool reuse);
    // Keeps the list index pointing at the same list after the list at removedIndex went. A
    // restriction whose own list went is left to the caller.
    void ListRemoved(int32_t removedIndex);

    int32_t GetClassCode() const override;
    int32_t GetClassFlag() const override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

private:
    int32_t GetLong(int32_t key, int32_t fallback) const;
};
