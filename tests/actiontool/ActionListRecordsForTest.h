/*
 * Keeps an action list's records in a real PDF document, so that code working through the record
 * interface reads and writes true dictionaries. The list hangs under the document's root, and both
 * arrays are looked up in it again on each access, so a removed or newly made array is seen at
 * once. Tests append records, fill them through the returned wrappers, and count the touches.
 */
#pragma once

// The records of an action list as the stored dictionary holds them: a "Data" array of action
// records and a "Cosmetics" array of group records in a new PDF document.

#include "actiontool/GmtVisitorTree.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstdint>

class ActionListRecordsForTest : public GmtActionListRecords {
public:
    ActionListRecordsForTest() {
        mDoc.CreateNew();
        mList = GADict(mDoc, GAObjectImp::kCreateIndirect);
        mDoc.GetRoot().Put(GName("List"), mList);
        // "Data" exists from the start, while "Cosmetics" is made by the first appended group.
        mList.Put(GName("Data"), GAArray(mDoc, GAObjectImp::kCreateDirect));
    }
    ~ActionListRecordsForTest() override {
        // Lets go of the list before its document closes.
        mList = GADict();
        if (mDoc.IsValid())
            mDoc.Close();
    }
    ActionListRecordsForTest(const ActionListRecordsForTest&) = delete;
    ActionListRecordsForTest& operator=(const ActionListRecordsForTest&) = delete;

    int32_t ItemCount() override { return Data().GetCount(); }
    void GetItemRecord(int32_t index, GOTaggedRecord& record) override {
        record.SetDict(Data().GetDict(index));
    }
    int32_t CosmeticCount() override { return HasCosmetics() ? Cosmetics().GetCount() : 0; }
    void GetCosmeticRecord(int32_t index, GOTaggedRecord& record) override {
        record.SetDict(Cosmetics().GetDict(index));
    }
    void ClearItems() override { Data().RemoveAll(); }
    // Takes out the whole array, so HasCosmetics turns false and the count 0; ClearItems keeps an
    // empty "Data".
    void RemoveCosmetics() override { mList.Remove(GName("Cosmetics")); }
    void AppendItem() override { Data().Append(GADict(mDoc, GAObjectImp::kCreateDirect)); }
    void AppendCosmetic() override {
        if (!HasCosmetics())
            mList.Put(GName("Cosmetics"), GAArray(mDoc, GAObjectImp::kCreateDirect));
        Cosmetics().Append(GADict(mDoc, GAObjectImp::kCreateDirect));
    }
    void TouchNow() override { ++mTouched; }

    // A missing entry and a stored null both count as no groups.
    bool HasCosmetics() const {
        return mList.Get(GName("Cosmetics")).IsValid() && !mList.Get(GName("Cosmetics")).IsNull();
    }
    int32_t TouchCount() const { return mTouched; }

    // A record appended to "Data" or "Cosmetics", to be filled by the test.
    GOTaggedRecord NewItem() {
        // The new record is the last one, hence index count - 1.
        AppendItem();
        return GOTaggedRecord(Data().GetDict(ItemCount() - 1), false, false);
    }
    GOTaggedRecord NewCosmetic() {
        AppendCosmetic();
        return GOTaggedRecord(Cosmetics().GetDict(CosmeticCount() - 1), false, false);
    }
    GOTaggedRecord ItemRecord(int32_t index) {
        return GOTaggedRecord(Data().GetDict(index), false, false);
    }
    GOTaggedRecord CosmeticRecord(int32_t index) {
        return GOTaggedRecord(Cosmetics().GetDict(index), false, false);
    }

private:
    GAArray Data() const { return GAArray(mList.Get(GName("Data"))); }
    GAArray Cosmetics() const { return GAArray(mList.Get(GName("Cosmetics"))); }

    GADoc mDoc;
    GADict mList;
    int32_t mTouched = 0;
};
