#include "pdf/objects/GAWalkEntry.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAArrayImp.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANull.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAProcessingStrategy.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAStreamImp.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAVisitor.h"

#include <utility>

namespace {

// Room for n more entries, growing geometrically so that a long walk does not copy its stack
// on every push.
void ReserveMore(GTable<GAWalkEntry>& stack, int32_t n) {
    const int32_t count = stack.GetCount();
    if (stack.GetCapacity() - count >= n)
        return;
    stack.Reserve(count > n && count < (1 << 29) ? count * 2 : count + n);
}

void Push(GTable<GAWalkEntry>& stack, int32_t kind, const GAObject& object) {
    stack.Append(GAWalkEntry(kind, object));
}

void PushContainer(GTable<GAWalkEntry>& stack, int32_t end, int32_t children, int32_t begin,
                   const GAObject& object) {
    ReserveMore(stack, 3);
    Push(stack, end, object);
    Push(stack, children, object);
    Push(stack, begin, object);
}

bool GAWalkEntryIsContainer(GAObjectImp* object) {
    const int32_t type = object->GetType();
    return type == GAObjectImp::kDict || type == GAObjectImp::kArray ||
           type == GAObjectImp::kStream;
}

// Direct containers are not recorded as visited, so a graph whose direct containers contain
// themselves would be walked for ever. Those entered and not yet left are kept here and a child
// that leads back to one of them is skipped like a visited object; a direct container merely
// reached twice is still entered twice.
class OpenContainers {
public:
    void Enter(const GAObject& object) {
        if (object->IsDirect())
            mOpen.Add(object.GetImp());
    }
    void Leave(const GAObject& object) {
        if (mOpen.Count() != 0)
            mOpen.Remove(object.GetImp());
    }
    bool IsOpen(const GAObject& object) const {
        return mOpen.Count() != 0 && mOpen.Contains(object.GetImp()) &&
               GAWalkEntryIsContainer(object.GetImp());
    }

private:
    GSet<GAObjectImp*> mOpen;
};

class Walker {
public:
    Walker(GAVisitor& visitor, GAProcessingStrategy& strategy)
        : mVisitor(visitor), mStrategy(strategy) {}

    void Run(const GAObject& start) {
        start->PushWalkEntries(mStack);
        while (mStack.GetCount() > 0)
            Step();
    }

private:
    // Takes the top entry's object and pops the entry.
    GAObject Pop() {
        GAObject object = std::move(mStack[mStack.GetCount() - 1].mObject);
        mStack.RemoveLast();
        return object;
    }

    bool MayEnter(const GAObject& child) {
        return !mStrategy.IsVisited(child) && !mOpen.IsOpen(child);
    }

    void Step() {
        GAWalkEntry& top = mStack[mStack.GetCount() - 1];
        switch (top.mKind) {
        case GAWalkEntry::kDocBegin: {
            const GADoc doc(Pop());
            mStrategy.MarkVisited(doc);
            mVisitor.VisitDoc(doc);
            break;
        }
        case GAWalkEntry::kDocEnd:
            mVisitor.LeaveDoc(GADoc(Pop()));
            break;
        case GAWalkEntry::kDictBegin: {
            const GADict dict(Pop());
            mStrategy.MarkVisited(dict);
            mOpen.Enter(dict);
            mVisitor.VisitDict(dict);
            break;
        }
        case GAWalkEntry::kDictEnd: {
            const GADict dict(Pop());
            mOpen.Leave(dict);
            mVisitor.LeaveDict(dict);
            break;
        }
        case GAWalkEntry::kArrayBegin: {
            const GAArray array(Pop());
            mStrategy.MarkVisited(array);
            mOpen.Enter(array);
            mVisitor.VisitArray(array);
            break;
        }
        case GAWalkEntry::kArrayEnd: {
            const GAArray array(Pop());
            mOpen.Leave(array);
            mVisitor.LeaveArray(array);
            break;
        }
        case GAWalkEntry::kStreamBegin: {
            const GAStream stream(Pop());
            mStrategy.MarkVisited(stream);
            mOpen.Enter(stream);
            mVisitor.VisitStream(stream);
            break;
        }
        case GAWalkEntry::kStreamEnd: {
            const GAStream stream(Pop());
            mOpen.Leave(stream);
            mVisitor.LeaveStream(stream);
            break;
        }
        case GAWalkEntry::kBool: {
            const GABool value(Pop());
            mStrategy.MarkVisited(value);
            mVisitor.VisitBool(value);
            break;
        }
        case GAWalkEntry::kName: {
            const GAName name(Pop());
            mStrategy.MarkVisited(name);
            mVisitor.VisitName(name);
            break;
        }
        case GAWalkEntry::kNull: {
            const GANull null(Pop());
            mStrategy.MarkVisited(null);
            mVisitor.VisitNull(null);
            break;
        }
        case GAWalkEntry::kNumber: {
            const GANumber number(Pop());
            mStrategy.MarkVisited(number);
            mVisitor.VisitNumber(number);
            break;
        }
        case GAWalkEntry::kString: {
            const GAString string(Pop());
            mStrategy.MarkVisited(string);
            mVisitor.VisitString(string);
            break;
        }
        case GAWalkEntry::kChildObject: {
            const GAObject child = Pop();
            if (MayEnter(child) && mStrategy.AcceptObject(child))
                child->PushWalkEntries(mStack);
            break;
        }
        case GAWalkEntry::kDocInfo: {
            static const GName kInfo("Info");
            const GAObject info = GADoc(Pop()).GetInfo();
            if (!info.IsNull() && MayEnter(info) && mStrategy.AcceptEntry(kInfo, info)) {
                mVisitor.VisitDictKey(kInfo);
                info->PushWalkEntries(mStack);
            }
            break;
        }
        case GAWalkEntry::kDocCatalog: {
            static const GName kRoot("Root");
            const GAObject root = GADoc(Pop()).GetRoot();
            if (MayEnter(root) && mStrategy.AcceptEntry(kRoot, root)) {
                mVisitor.VisitDictKey(kRoot);
                root->PushWalkEntries(mStack);
            }
            break;
        }
        case GAWalkEntry::kDictEntries:
            StepDictEntries(top);
            break;
        case GAWalkEntry::kArrayElements:
            StepArrayElements(top);
            break;
        default:
            throw GASimpleException(GAException::kGeneral);
        }
    }

    // The entry stays on the stack until its dictionary has no more entries; what it pushes for
    // one value runs before it continues with the next.
    void StepDictEntries(GAWalkEntry& entry) {
        if (!entry.mIterator)
            entry.mIterator = std::make_shared<GADictIterator>(GADict(entry.mObject));
        GName key;
        GAObject value;
        if (!entry.mIterator->Next(key, value)) {
            Pop();
            return;
        }
        if (MayEnter(value) && mStrategy.AcceptEntry(key, value)) {
            mVisitor.VisitDictKey(key);
            value->PushWalkEntries(mStack);
        }
    }

    // The count is read on each step, so elements appended during the walk are visited too.
    void StepArrayElements(GAWalkEntry& entry) {
        GAArrayImp* array = entry.mObject->AsArray();
        if (entry.mPosition >= array->GetCount()) {
            Pop();
            return;
        }
        const int32_t index = entry.mPosition++;
        const GAObject element = array->Get(index);
        if (MayEnter(element) && mStrategy.AcceptObject(element)) {
            mVisitor.VisitArrayIndex(index);
            element->PushWalkEntries(mStack);
        }
    }

    GAVisitor& mVisitor;
    GAProcessingStrategy& mStrategy;
    GTable<GAWalkEntry> mStack;
    OpenContainers mOpen;
};

} // namespace

void GAWalkEntry::PushEntries(GAObjectImp* object, GTable<GAWalkEntry>& stack) {
    const GAObject handle = GAObject::Attach(object);
    switch (object->GetType()) {
    case GAObjectImp::kDoc: {
        const GADoc doc(handle);
        ReserveMore(stack, 4);
        Push(stack, kDocEnd, handle);
        Push(stack, kDocCatalog, handle);
        if (doc.HasInfo())
            Push(stack, kDocInfo, handle);
        Push(stack, kDocBegin, handle);
        break;
    }
    case GAObjectImp::kDict:
        PushContainer(stack, kDictEnd, kDictEntries, kDictBegin, handle);
        break;
    case GAObjectImp::kArray:
        PushContainer(stack, kArrayEnd, kArrayElements, kArrayBegin, handle);
        break;
    case GAObjectImp::kStream:
        ReserveMore(stack, 3);
        Push(stack, kStreamEnd, handle);
        Push(stack, kChildObject, GAObject(object->AsStream()->GetDict()));
        Push(stack, kStreamBegin, handle);
        break;
    case GAObjectImp::kBool:
        Push(stack, kBool, handle);
        break;
    case GAObjectImp::kName:
        Push(stack, kName, handle);
        break;
    case GAObjectImp::kNull:
        Push(stack, kNull, handle);
        break;
    case GAObjectImp::kNumber:
        Push(stack, kNumber, handle);
        break;
    case GAObjectImp::kString:
        Push(stack, kString, handle);
        break;
    default:
        // An unresolved reference never reaches a walk: containers resolve what they hand out.
        throw GASimpleException(GAException::kGeneral);
    }
}

void GAWalkEntry::Walk(const GAObject& start, GAVisitor& visitor, GAProcessingStrategy& strategy) {
    Walker(visitor, strategy).Run(start);
}

void GAObject::Process(GAVisitor& visitor, GAProcessingStrategy& strategy) const {
    GAWalkEntry::Walk(*this, visitor, strategy);
}
