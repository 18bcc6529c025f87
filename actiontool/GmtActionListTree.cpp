/*
 * Lets the tree operations, which work on abstract records, run on an action-list document. Each
 * function wraps the list in a short-lived adapter and calls the overload of the same name that
 * takes records; the adapter forwards every call to the list and keeps nothing itself. IsReadable
 * goes through ReadStatus.
 */
#include "actiontool/GmtActionListTree.h"

#include "profiles/GmActionList.h"

namespace {

// Holds a reference only, so the list must outlive the adapter.
class ListRecords : public GmtActionListRecords {
public:
    explicit ListRecords(GmActionList& list) : mList(list) {}

    int32_t ItemCount() override { return mList.ItemCount(); }
    void GetItemRecord(int32_t index, GOTaggedRecord& record) override {
        mList.GetItemRecord(index, record);
    }
    int32_t CosmeticCount() override { return mList.CosmeticCount(); }
    void GetCosmeticRecord(int32_t index, GOTaggedRecord& record) override {
        mList.GetCosmeticRecord(index, record);
    }
    void ClearItems() override { mList.ClearItems(); }
    void RemoveCosmetics() override { mList.RemoveCosmetics(); }
    void AppendItem() override { mList.AppendItem(); }
    void AppendCosmetic() override { mList.AppendCosmetic(); }
    void TouchNow() override { mList.TouchNow(); }

private:
    GmActionList& mList;
};

} // namespace

int32_t BuildTree(GmActionList& list, GmtVisitorNode& root, bool* hasCosmeticGroup) {
    ListRecords records(list);
    // The adapter's type selects the overload for records; passing the list here would call this
    // function again without end.
    const int32_t status = BuildTree(records, root, hasCosmeticGroup);
    list.SetReadStatus(static_cast<uint32_t>(status));
    return status;
}

void WriteVisitorTree(GmtVisitorNode& root, GmActionList& list) {
    ListRecords records(list);
    WriteVisitorTree(root, records);
}

void ComputeCapabilities(GmActionList& list, GmActionListCapabilities& out) {
    ListRecords records(list);
    ComputeCapabilities(records, out);
}

int32_t ReadStatus(GmActionList& list) {
    ListRecords records(list);
    return ReadStatus(records);
}

bool IsReadable(GmActionList& list) {
    // Any status bit at all makes the list count as unreadable.
    return ReadStatus(list) == 0;
}

int32_t CreateVisitors(const GmActionList& list, GTable<GOVisitorBase*>& table) {
    // Creating visitors only reads the records.
    ListRecords records(const_cast<GmActionList&>(list));
    return CreateVisitors(records, table);
}
