#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GONamedSelections;
class GOVisitorRegistration;

// Brings back a selection an earlier save of the same run kept under a name: selects exactly
// the objects whose user flags carry the name's bit, and gives each page the selection records
// kept with it. Only saves taken in by the run list before the restore can be found.
class GOVSelectRestore : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4831;
    enum : int32_t { kSelectionNameTag = 1 };

    GOVSelectRestore();
    // Only the name: the copy has no store and no bit until a run list takes it in.
    GOVSelectRestore(const GOVSelectRestore& other);
    ~GOVSelectRestore() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void SetRunContext(GOVRunContext* context) override;
    void PublishDefaults() override;
    // "SelectionName" shows the display name, so that an empty name reads "<Undefined>".
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveObject(GOObject* object) override;

    // Null before a run list took the restore in.
    const GSharedObject<GONamedSelections>& GetNamedSelections() const { return mStore; }
    // The store's name of the bit when there is one (taken into the selection name), else the
    // selection name; "<Undefined>" when that is empty.
    GString GetDisplayName();

    const GString& GetSelectionName() const { return mName; }
    uint32_t GetSelectionBit() const { return mBit; }

private:
    GString DisplayNameOf(const GString& name) const;
    void FindBit();

    GSharedObject<GONamedSelections> mStore;
    uint32_t mBit;
    GString mName;
};

void CreateSelectRestore(GOVisitorRegistration& registration);
