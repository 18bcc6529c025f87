// Reads the input as one PDF dictionary holding an action list's "Data" and "Cosmetics" arrays
// and builds its tree with every visitor of the library registered. Whatever the records hold,
// reading ends with status bits, never a crash or an escaped error; the tree written back into a
// new document must build again to the same shape without any loss.
#include "actiontool/GmtVisitorTree.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 16;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GrLibraryInit());
        Check(GOVLibraryStartup());
        // The prototypes go before the leak check looks.
        std::atexit([] { GOVLibraryShutdown(); });
        return true;
    }();
    (void)started;
}

// The arrays of one list dictionary; as the action-list document does, an array element that is
// not a dictionary makes the list unusable, so such input is not read at all.
class DictRecords : public GmtActionListRecords {
public:
    explicit DictRecords(const GADict& list) : mList(list) {}

    bool IsUsable() const { return AllDicts("Data") && AllDicts("Cosmetics"); }

    int32_t ItemCount() override { return Count("Data"); }
    void GetItemRecord(int32_t index, GOTaggedRecord& record) override {
        record.SetDict(Array("Data").GetDict(index));
    }
    int32_t CosmeticCount() override { return Count("Cosmetics"); }
    void GetCosmeticRecord(int32_t index, GOTaggedRecord& record) override {
        record.SetDict(Array("Cosmetics").GetDict(index));
    }
    void ClearItems() override { mList.Put(GName("Data"), NewArray()); }
    void RemoveCosmetics() override { mList.Remove(GName("Cosmetics")); }
    void AppendItem() override { Append("Data"); }
    void AppendCosmetic() override { Append("Cosmetics"); }
    void TouchNow() override {}

private:
    bool IsArray(const char* key) const {
        const GAObject object = mList.Get(GName(key));
        return object.IsValid() && object.GetType() == GAObjectImp::kArray;
    }
    GAArray Array(const char* key) const { return GAArray(mList.Get(GName(key))); }
    int32_t Count(const char* key) const { return IsArray(key) ? Array(key).GetCount() : 0; }
    bool AllDicts(const char* key) const {
        for (int32_t i = 0; i < Count(key); ++i)
            if (Array(key).Get(i).GetType() != GAObjectImp::kDict)
                return false;
        return true;
    }
    GAArray NewArray() const { return GAArray(mList.GetDoc(), GAObjectImp::kCreateDirect); }
    void Append(const char* key) {
        if (!IsArray(key))
            mList.Put(GName(key), NewArray());
        Array(key).Append(GADict(mList.GetDoc(), GAObjectImp::kCreateDirect));
    }

    GADict mList;
};

std::string Shape(const GmtVisitorNode& node) {
    std::string out = "(";
    for (int32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
        const GmtVisitorNode& child = *node.GetChildren()[i];
        out += std::to_string(child.GetVisitor()->GetID()) + Shape(child);
    }
    return out + ")";
}

struct Tree {
    GmtVisitorNode mRoot;
    ~Tree() { GmtVisitorNode::DeleteTree(mRoot); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;
    // The records live in a document, as those of a stored list do.
    GADoc doc;
    doc.CreateNew();
    {
        // The parser's objects join the document, nested ones included, by being put there.
        const GADict holder(doc, GAObjectImp::kCreateIndirect);
        holder.Put(GName("List"), object);
        const GADict list(object);
        DictRecords stored{list};
        if (!stored.IsUsable()) {
            doc.Close();
            return 0;
        }

        Tree tree;
        BuildTree(stored, tree.mRoot, nullptr);
        const std::string shape = Shape(tree.mRoot);

        DictRecords written{GADict(doc, GAObjectImp::kCreateIndirect)};
        WriteVisitorTree(tree.mRoot, written);
        Tree again;
        const int32_t status = BuildTree(written, again.mRoot, nullptr);
        Check((status & ~kTreeStatusUnreadable) == 0);
        Check(Shape(again.mRoot) == shape);
    }
    doc.Close();
    return 0;
}
