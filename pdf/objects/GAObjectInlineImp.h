#pragma once

#include "pdf/objects/GAObjectImp.h"

#include <cstdint>

// The object part of every in-memory object: it counts its document, so a document lives as
// long as any of its in-memory objects does.
class GAObjectInlineImp : public GAObjectImp {
public:
    // Takes a reference to the document's object part.
    explicit GAObjectInlineImp(GAObjectImp* doc);
    ~GAObjectInlineImp() override;

    bool IsLoaded() const override { return true; }
    int32_t GetStorage() const override { return kStorageInline; }
    bool IsIndirect() const override { return false; }
    bool IsDirect() const override { return true; }
    bool IsInline() const override { return true; }
    bool IsCompressed() const override { return false; }
    bool IsInXRefStream() const override { return false; }
    void SetCompressed(bool) override {}
    uint32_t GetObjNum() const override { return 0; }
    uint16_t GetGenNum() const override { return 0; }
    GADoc GetDoc() const override;
    int32_t GetUseCount() const override { return 0; }
    int64_t GetFileOffset() const override { return 0; }

    GAObjectImp* GetDocObject() const { return mDoc; }

    // Drops a reference held by an in-memory object. Releases that happen while another one
    // runs wait in a queue, so destroying a graph of any depth never recurses.
    static void ReleaseLater(GAObjectImp* object);

protected:
    // Counts a change of the object with its document's edits (GADocImp::GetEditCount).
    void NoteEdit() const;

    // Copies a container graph into the target's direct storage without recursion; nested
    // in-memory containers are copied on an explicit stack. A container met again while it is
    // being copied is a cycle and throws; one merely shared is copied each time it is met.
    static GAObject CopyContainerToDoc(GAObjectImp* root, const GADoc& target,
                                       GSet<GAObjectImp*>* visited);

private:
    GAObjectImp* mDoc;
};
