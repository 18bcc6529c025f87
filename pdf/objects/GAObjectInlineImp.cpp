#include "pdf/objects/GAObjectInlineImp.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAArrayImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADictInlineImp.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GASimpleException.h"

#include <new>
#include <vector>

namespace {

// Releases waiting while another one runs. The queue is made on first use and never
// destroyed, so that releases after the thread's destructors (documents closed at program exit)
// still find it.
struct ReleaseQueue {
    std::vector<GAObjectImp*> mPending;
    bool mDraining = false;
};

ReleaseQueue& TheReleaseQueue() {
    thread_local ReleaseQueue* queue = new ReleaseQueue;
    return *queue;
}

// One container being copied: its source, its copy, and how far the copy has come (the next
// element index, or the next slot index of a dictionary).
struct GAObjectInlineImpCopyFrame {
    GAObjectImp* mSource;
    GAObject mTarget;
    int32_t mPosition;
};

bool IsInlineContainer(GAObjectImp* object) {
    return object->IsInline() && (object->AsArray() || object->AsDict());
}

GAObject NewContainerLike(GAObjectImp* source, const GADoc& target) {
    if (source->AsArray())
        return GAArray(target, GAObjectImp::kCreateDirect);
    return GADict(target, GAObjectImp::kCreateDirect);
}

} // namespace

GAObjectInlineImp::GAObjectInlineImp(GAObjectImp* doc) : mDoc(doc) {
    if (mDoc)
        mDoc->AddRef();
}

GAObjectInlineImp::~GAObjectInlineImp() {
    if (mDoc)
        ReleaseLater(mDoc);
}

void GAObjectInlineImp::NoteEdit() const {
    if (!mDoc)
        return;
    if (GADocImp* doc = mDoc->AsDoc())
        doc->NoteEdit();
}

GADoc GAObjectInlineImp::GetDoc() const {
    return GADoc(GAObject::Attach(mDoc));
}

void GAObjectInlineImp::ReleaseLater(GAObjectImp* object) {
    ReleaseQueue& queue = TheReleaseQueue();
    if (queue.mDraining) {
        try {
            queue.mPending.push_back(object);
        } catch (const std::bad_alloc&) {
            // Without room to wait, release at once: deeper, but nothing leaks.
            object->Release();
        }
        return;
    }
    queue.mDraining = true;
    object->Release();
    while (!queue.mPending.empty()) {
        GAObjectImp* next = queue.mPending.back();
        queue.mPending.pop_back();
        next->Release();
    }
    queue.mDraining = false;
}

GAObject GAObjectInlineImp::CopyContainerToDoc(GAObjectImp* root, const GADoc& target,
                                               GSet<GAObjectImp*>* visited) {
    GSet<GAObjectImp*> localPath;
    GSet<GAObjectImp*>& onPath = visited ? *visited : localPath;
    std::vector<GAObjectInlineImpCopyFrame> stack;
    const GAObject result = NewContainerLike(root, target);
    if (!onPath.Add(root))
        throw GASimpleException(GAException::kGeneral);
    stack.push_back(GAObjectInlineImpCopyFrame{root, result, 0});
    while (!stack.empty()) {
        GAObjectInlineImpCopyFrame& frame = stack.back();
        GAObject child;
        bool more = false;
        GName key;
        if (GAArrayImp* array = frame.mSource->AsArray()) {
            if (frame.mPosition < array->GetCount()) {
                child = array->Get(frame.mPosition++);
                more = true;
            }
        } else {
            GADictInlineImp* dict = static_cast<GADictInlineImp*>(frame.mSource->AsDict());
            const int32_t slot = dict->NextSlot(frame.mPosition);
            if (slot >= 0) {
                key = dict->KeyAtSlot(slot);
                child = dict->ValueAtSlot(slot);
                frame.mPosition = slot + 1;
                more = true;
            }
        }
        if (!more) {
            onPath.Remove(frame.mSource);
            stack.pop_back();
            continue;
        }
        GAObjectImp* source = child.GetImp();
        GAObject copy;
        const bool nested = IsInlineContainer(source);
        if (nested) {
            if (!onPath.Add(source))
                throw GASimpleException(GAException::kGeneral);
            copy = NewContainerLike(source, target);
        } else {
            copy = source->CopyToDoc(kCreateDirect, target, visited);
        }
        if (frame.mSource->AsArray())
            GAArray(frame.mTarget).Append(copy);
        else
            GADict(frame.mTarget).Put(key, copy);
        if (nested)
            stack.push_back(GAObjectInlineImpCopyFrame{source, copy, 0});
    }
    return result;
}
