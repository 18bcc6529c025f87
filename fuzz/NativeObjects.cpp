// Runs the input as a sequence of edits, reads, writes, hashes, comparisons and copies on a small
// pool of file-backed objects of one document. Refusals are exceptions; anything else that goes
// wrong (a crash, a leak, a written length that disagrees with the bytes) stops the run.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GABoolNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAArrayIterator.h"
#include "pdf/objects/GACachingHashingStrategy.h"
#include "pdf/objects/GADefaultEquivStrategy.h"
#include "pdf/objects/GAFuzzyEquivStrategy.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "tests/pdf/native/GANativeTestDoc.h"

#include <cstddef>
#include <cstdint>

namespace {

// Interprets the input as a small program: the entry loop reads an opcode byte, and RunOp takes
// its operands from the same cursor and acts on a pool of slots. The slots keep their objects
// between operations, so containers built early can be filled, written, hashed or emptied later. A
// GException ends only the operation that threw it.
constexpr int32_t kSlots = 8;
// An operation reads at least three bytes (opcode and two slots), so this cap matters only for
// inputs longer than 6000 bytes.
constexpr int32_t kMaxOps = 2000;

// Borrows the bytes without copying them; it is passed by reference so that each read moves the
// one shared position.
class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size), mPos(0) {}
    bool More() const { return mPos < mSize; }
    // Past the end it yields 0, so an operation cut short still runs, with slot 0 and key "Type"
    // as its operands.
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

// So few keys make puts, gets and removals meet on the same entry: bytes 1 and 5 both give "Kids".
const GName& Key(uint8_t byte) {
    static const GName keys[4] = {GName("Type"), GName("Kids"), GName("Length"), GName("A#B")};
    return keys[byte % 4];
}

GAObjectNativeImp* Native(const GAObject& object) {
    return GAObjectNativeImp::FromObject(object.GetImp());
}

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        return true;
    }();
    (void)started;
}

// Both slot bytes are read even where b goes unused. They may be equal, and then a and b are the
// same slot and a container can be put into itself.
void RunOp(uint8_t op, Input& in, GANativeTestDoc& doc, GAObject* slots, const GADoc& scratch) {
    GAObject& a = slots[in.Byte() % kSlots];
    const GAObject& b = slots[in.Byte() % kSlots];
    // The low four bits choose the case and bit 0x10 a variant in cases 10 and 12: 0x1A is case 10
    // with name matching on.
    switch (op % 16) {
    case 0:
        a = GAObject::Attach(doc.Direct(new GADictNativeImp));
        break;
    case 1:
        a = GAObject::Attach(doc.Direct(new GAArrayNativeImp));
        break;
    case 2:
        a = GAObject::Attach(doc.Direct(new GABoolNativeImp((in.Byte() & 1) != 0)));
        break;
    case 3: {
        GBuffer bytes;
        for (int32_t n = in.Byte() % 8; n > 0; --n)
            bytes.AppendByte(in.Byte());
        a = GAObject::Attach(doc.Direct(new GANameNativeImp(bytes)));
        break;
    }
    case 4: {
        // Numbers run from 1 to 16, so bytes 0 and 16 both give 1 and a number can come up again.
        const uint32_t number = 1 + in.Byte() % 16;
        GAObjectImp* object;
        if (in.Byte() & 1)
            object = doc.Factory().AddLoaded(new GADictNativeImp, number);
        else
            object = doc.Factory().AddLoaded(new GAArrayNativeImp, number);
        a = GAObject::Attach(object);
        break;
    }
    case 5:
        if (GADictImp* dict = a->AsDict())
            dict->Put(Key(in.Byte()), b);
        break;
    case 6:
        if (GAArrayImp* array = a->AsArray()) {
            const uint8_t how = in.Byte();
            // The index, 0 to 7, is not compared with the array's length. Bit 0x10 wins over 0x20:
            // 0x35 inserts at 5, 0x25 puts at 5, and 0x05 appends and ignores the index.
            const int32_t index = how % 8;
            if (how & 0x10)
                array->Insert(index, b);
            else if (how & 0x20)
                array->Put(index, b);
            else
                array->Append(b);
        }
        break;
    case 7:
        if (GAArrayImp* array = a->AsArray())
            array->RemoveAt(in.Byte() % 8);
        else if (GADictImp* dict = a->AsDict())
            dict->Remove(Key(in.Byte()));
        break;
    case 8:
        if (GAObjectNativeImp* native = Native(a)) {
            GBuffer text;
            GMemoryOutStream out(&text);
            Check(native->Write(out, nullptr) == text.Length());
        }
        break;
    case 9:
        if (GAObjectNativeImp* native = Native(a)) {
            GADuplicateHasher hasher;
            native->HashInto(hasher);
        }
        break;
    case 10: {
        GADefaultEquivStrategy byDefault;
        const bool equal = a->IsEquivalent(b, byDefault);
        // The same object is always equal to itself.
        if (a == b)
            Check(equal);
        GAFuzzyEquivStrategy fuzzy;
        // The fuzzy answer is dropped, even for identical objects; only the default strategy's
        // answer is checked.
        fuzzy.SetMatchNames((op & 0x10) != 0);
        a->IsEquivalent(b, fuzzy);
        break;
    }
    case 11: {
        // One strategy object computes both hashes, so whatever it keeps from the first call must
        // not change the second.
        GACachingHashingStrategy strategy(in.Byte() % 5);
        const uint32_t first = strategy.Hash(a);
        Check(strategy.Hash(a) == first);
        break;
    }
    case 12:
        if (a->AsArray()) {
            GAArrayIterator it(GAArray(a), (op & 0x10) != 0);
            GAObject element;
            int32_t step = 0;
            // Every second element handed out is removed while the iterator is still in use, so
            // Next has to cope with an array that shrinks under it.
            while (it.Next(element)) {
                if (++step % 2 == 0)
                    a->AsArray()->Remove(element);
            }
        }
        break;
    case 13:
        a->CopyToDoc(GAObjectImp::kCreateInline, scratch, nullptr);
        break;
    case 14:
        if (GAArrayImp* array = a->AsArray())
            array->RemoveAll();
        else if (GADictImp* dict = a->AsDict())
            dict->RemoveAll();
        break;
    // Only 15 gets here. It brings an element or entry into a slot, where later operations can
    // pick it directly.
    default:
        if (GAArrayImp* array = a->AsArray())
            slots[in.Byte() % kSlots] = array->Get(in.Byte() % 8);
        else if (GADictImp* dict = a->AsDict())
            slots[in.Byte() % kSlots] = dict->Get(Key(in.Byte()));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    const GADoc scratch(GAMakeInMemoryDocument());
    {
        // Declared before the slots, so it is destroyed after them; scratch lies outside the block
        // and is closed once both are gone.
        GANativeTestDoc doc;
        GAObject slots[kSlots];
        Input in(data, size);
        for (int32_t ops = 0; in.More() && ops < kMaxOps; ++ops) {
            const uint8_t op = in.Byte();
            try {
                RunOp(op, in, doc, slots, scratch);
            } catch (const GException&) {
                // A refused operation leaves the objects as they were.
            }
        }
    }
    scratch.Close();
    return 0;
}
