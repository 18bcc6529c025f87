/*
 * Implements an array of ZQ_TAny slots whose first index may be any signed number, together with a
 * cursor that walks it in both directions. One block of storage spans [m_allocLow, m_allocEnd),
 * while [m_low, m_end) is the part that counts as content; slots outside that part may still hold
 * old values. The writable GetAt widens the content through SetLow and SetHigh unless the bound on
 * that side is fixed, and Append and ReadBody rely on this. Raising or lowering a bound clears or
 * replaces whatever slots it newly takes in. The cursor keeps only an index into the array and
 * steps over holes, which are slots equal to ZQ_TAny::GetIllegal().
 */
#include "ZQTypes/zq_tarray.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <ostream>
#include <utility>

namespace {

// Callers pass their own __LINE__, so the exception names the check that failed and not this
// helper. Being noreturn, it lets those checks go on without a return of their own.
[[noreturn]] void ZQTArrayOutOfBounds(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EOutOfBoundsOfArray>(kZQ_SourceTArray, line);
}

// Handed to the class record of ZQ_TArray below, which ties the array class to its pack index.
bool ZQTArrayInitialize() {
    ZQ_TDataStream::RegisterPackIndex(70, ZQ_TArray::StaticClassInfo());
    return true;
}

ZQ_TObject* ZQTArrayFactory() {
    return new ZQ_TArray;
}
ZQ_TObject* ZQTArrayIterationInfoFactory() {
    return new ZQ_TArrayIterationInfo;
}

// Rounding to multiples of 8, for negative values too (-3: down -8, up 0).
ZQ_TInt64 ZQTArrayDown8(ZQ_TInt64 value) {
    return value & ~static_cast<ZQ_TInt64>(7);
}
ZQ_TInt64 ZQTArrayUp8(ZQ_TInt64 value) {
    return (value + 7) & ~static_cast<ZQ_TInt64>(7);
}

// A bound computed in 64 bits must fit the signed 32-bit indices.
ZQ_TInt32 ZQTArrayBound(ZQ_TInt64 value) {
    if (value < INT32_MIN || value > INT32_MAX) {
        ZQTArrayOutOfBounds(__LINE__);
    }
    return static_cast<ZQ_TInt32>(value);
}

// The cursor and WriteBody share this test, so both skip the same slots.
bool ZQTArrayIsHole(const ZQ_TAny& value) {
    return value == ZQ_TAny::GetIllegal();
}

} // namespace

// Both bounds start out fixed, so Append and writes past the end raise until SetHighFixed(false)
// or a SetHigh with fixed false. A size of 0 or less allocates nothing.
ZQ_TArray::ZQ_TArray(ZQ_TInt32 size) : m_lowFixed(1), m_highFixed(1) {
    if (size > 0) {
        Allocate(0, size);
        m_end = size;
    }
}

ZQ_TArray::ZQ_TArray(const ZQ_TArray& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IIteratable(), ZQ_IPrintable(), ZQ_IHumanReadable(),
      ZQ_TObject(other) {
    CopyFrom(other);
}

ZQ_TArray::ZQ_TArray(ZQ_TArray&& other) noexcept
    : m_storage(other.m_storage), m_allocLow(other.m_allocLow), m_allocEnd(other.m_allocEnd),
      m_low(other.m_low), m_end(other.m_end), m_lowFixed(other.m_lowFixed),
      m_highFixed(other.m_highFixed) {
    // The source must let go of the block, or both destructors would delete it. It is left empty
    // at index 0 with both bounds free to grow.
    other.m_storage = nullptr;
    other.m_allocLow = other.m_allocEnd = other.m_low = other.m_end = 0;
    other.m_lowFixed = other.m_highFixed = 0;
}

ZQ_TArray::~ZQ_TArray() {
    Destroy();
}

// Overwrites m_storage without freeing it, so callers must have called Destroy or own no block
// yet. The size is worked out in 64 bits because end - low can exceed a signed 32-bit value, as
// with -2000000000 and 2000000000.
void ZQ_TArray::Allocate(ZQ_TInt32 low, ZQ_TInt32 end) {
    m_storage =
        end > low ? new ZQ_TAny[static_cast<size_t>(static_cast<ZQ_TInt64>(end) - low)] : nullptr;
    m_allocLow = low;
    m_allocEnd = end > low ? end : low;
}

// Leaves m_low and m_end as they were; a caller that goes on using the array has to set them to
// match the new storage.
void ZQ_TArray::Destroy() {
    delete[] m_storage;
    m_storage = nullptr;
    m_allocLow = m_allocEnd = 0;
}

// Clamping lets callers pass a range that reaches beyond the block, where Element has no slot to
// give.
void ZQ_TArray::Reset(ZQ_TInt32 from, ZQ_TInt32 to) {
    // Only stored elements of [from, to) are reset.
    const ZQ_TInt32 first = from > m_allocLow ? from : m_allocLow;
    const ZQ_TInt32 last = to < m_allocEnd ? to : m_allocEnd;
    for (ZQ_TInt32 i = first; i < last; ++i) {
        Element(i) = ZQ_TAny();
    }
}

// Spare room is copied only on a side that can still grow. With content 0 to 4 and m_allocEnd 9,
// the copy gets 9 slots if the high bound is free, but 5 if it is fixed.
void ZQ_TArray::CopyFrom(const ZQ_TArray& other) {
    const ZQ_TInt32 low = other.m_lowFixed != 0 ? other.m_low : other.m_allocLow;
    const ZQ_TInt32 end = other.m_highFixed != 0 ? other.m_end : other.m_allocEnd;
    Allocate(low, end);
    m_low = other.m_low;
    m_end = other.m_end;
    m_lowFixed = other.m_lowFixed;
    m_highFixed = other.m_highFixed;
    for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
        Element(i) = other.Element(i);
    }
}

ZQ_TArray& ZQ_TArray::operator=(ZQ_TArray&& other) noexcept {
    // Without this test a self-assignment would delete the block and then take over the null
    // pointer left behind.
    if (this != &other) {
        Destroy();
        m_storage = other.m_storage;
        m_allocLow = other.m_allocLow;
        m_allocEnd = other.m_allocEnd;
        m_low = other.m_low;
        m_end = other.m_end;
        m_lowFixed = other.m_lowFixed;
        m_highFixed = other.m_highFixed;
        other.m_storage = nullptr;
        other.m_allocLow = other.m_allocEnd = other.m_low = other.m_end = 0;
        other.m_lowFixed = other.m_highFixed = 0;
    }
    return *this;
}

ZQ_TArray& ZQ_TArray::operator=(const ZQ_TArray& other) {
    // On self-assignment Destroy would wipe the very elements that CopyFrom is about to read.
    if (this != &other) {
        Destroy();
        CopyFrom(other);
    }
    return *this;
}

ZQ_TArray& ZQ_TArray::SetCount(ZQ_TUInt32 count) {
    // The sum is done in 64 bits, as an unsigned count can push it past the 32-bit range; low 2
    // and count 3 give last index 4. The low bound is fixed only afterwards, because SetHigh
    // refuses a last index below a fixed low bound, which is what a count of 0 asks for.
    SetHigh(ZQTArrayBound(static_cast<ZQ_TInt64>(m_low) + count - 1), true);
    m_lowFixed = 1;
    return *this;
}

// Moves the first index. A free bound is rounded down to a multiple of 8 for the storage, so that
// further growth downwards seldom reallocates: index -3 puts m_allocLow at -8 if the block has to
// grow.
ZQ_TArray& ZQ_TArray::SetLow(ZQ_TInt32 index, bool fixed) {
    const ZQ_TInt32 newAllocLow = fixed ? index : ZQTArrayBound(ZQTArrayDown8(index));
    if (index >= m_end) {
        if (m_highFixed != 0) {
            ZQTArrayOutOfBounds(__LINE__);
        }
        // The block is kept and only renumbered, so the old values must go first. With storage 0
        // to 8, SetLow(20, false) makes the same 9 slots stand for 16 to 24.
        Reset(m_low, m_end);
        const ZQ_TInt64 size = static_cast<ZQ_TInt64>(m_allocEnd) - m_allocLow;
        m_allocLow = newAllocLow;
        m_allocEnd = ZQTArrayBound(newAllocLow + size);
        m_end = index; // both bounds meet at the index: an empty array
    } else if (index < m_allocLow) {
        auto* storage =
            new ZQ_TAny[static_cast<size_t>(static_cast<ZQ_TInt64>(m_allocEnd) - newAllocLow)];
        // Swapping hands the values over to the new block without copying them; what lands in the
        // old block dies with it.
        for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
            storage[i - newAllocLow].Swap(Element(i));
        }
        delete[] m_storage;
        m_storage = storage;
        m_allocLow = newAllocLow;
    } else if (index < m_low) {
        // These slots may hold values from before the low bound was last raised, since raising it
        // does not clear them.
        Reset(index, m_low);
    }
    m_low = index;
    m_lowFixed = fixed ? 1 : 0;
    return *this;
}

// Moves the last index, which is inclusive here while m_end is one past it. A free bound gets
// spare slots: last 1 gives m_allocEnd 9, and the next growth comes at last 9 with m_allocEnd 17.
ZQ_TArray& ZQ_TArray::SetHigh(ZQ_TInt32 last, bool fixed) {
    // Checked before anything changes. As last + 1 has to fit too, an index of INT32_MAX raises
    // here and the additions below cannot overflow.
    const ZQ_TInt32 newAllocEnd =
        ZQTArrayBound(fixed ? static_cast<ZQ_TInt64>(last) + 1 : ZQTArrayUp8(last) + 1);
    if (last < m_low) {
        if (m_lowFixed != 0) {
            ZQTArrayOutOfBounds(__LINE__);
        }
        Reset(m_low, m_end);
        const ZQ_TInt64 size = static_cast<ZQ_TInt64>(m_allocEnd) - m_allocLow;
        m_allocEnd = newAllocEnd;
        // The block keeps its size and is renumbered to end at newAllocEnd, mirroring what SetLow
        // does at the other end.
        m_allocLow = ZQTArrayBound(newAllocEnd - size);
        m_low = last + 1; // both bounds meet past the last index: an empty array
    } else if (last >= m_allocEnd) {
        auto* storage =
            new ZQ_TAny[static_cast<size_t>(static_cast<ZQ_TInt64>(newAllocEnd) - m_allocLow)];
        for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
            storage[i - m_allocLow].Swap(Element(i));
        }
        delete[] m_storage;
        m_storage = storage;
        m_allocEnd = newAllocEnd;
    } else if (last >= m_end) {
        // Lowering the high bound leaves the dropped values in their slots, so they are cleared
        // here before they become content again.
        Reset(m_end, last + 1);
    }
    m_end = last + 1;
    m_highFixed = fixed ? 1 : 0;
    return *this;
}

ZQ_TArray& ZQ_TArray::SetLowFixed(bool fixed) {
    m_lowFixed = fixed ? 1 : 0;
    return *this;
}

ZQ_TArray& ZQ_TArray::SetHighFixed(bool fixed) {
    m_highFixed = fixed ? 1 : 0;
    return *this;
}

// The const form never grows the array; an index outside the content raises even when the bounds
// are free.
const ZQ_TAny& ZQ_TArray::GetAt(ZQ_TInt32 index) const {
    if (index < m_low || index >= m_end) {
        ZQTArrayOutOfBounds(__LINE__);
    }
    return Element(index);
}

// Grows the array to reach the index, so even a mere read through a non-const array can add
// elements. All slots between the old bound and the index come into being as well. The reference
// holds only until the storage is next replaced, which moving a bound can do.
ZQ_TAny& ZQ_TArray::GetAt(ZQ_TInt32 index) {
    if (index < m_low) {
        if (m_lowFixed != 0) {
            ZQTArrayOutOfBounds(__LINE__);
        }
        SetLow(index, false);
    }
    if (index >= m_end) {
        if (m_highFixed != 0) {
            ZQTArrayOutOfBounds(__LINE__);
        }
        SetHigh(index, false);
    }
    return Element(index);
}

bool ZQ_TArray::Contains(const ZQ_TAny& value) const {
    for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
        if (Element(i) == value) {
            return true;
        }
    }
    return false;
}

// Shifts the later elements down by one, so their indices change, and shortens the array even when
// the high bound is fixed. The cursor's Remove differs: it empties the slot and moves nothing.
ZQ_TArray& ZQ_TArray::RemoveAt(ZQ_TInt32 index) {
    if (index < m_low || index >= m_end) {
        ZQTArrayOutOfBounds(__LINE__);
    }
    for (ZQ_TInt32 i = index; i + 1 < m_end; ++i) {
        Element(i) = Element(i + 1);
    }
    --m_end;
    // After the shift the last value exists twice; clearing the spare slot lets go of the second
    // copy.
    Element(m_end) = ZQ_TAny();
    return *this;
}

// Takes out the first match only; later equal elements stay, one index lower.
bool ZQ_TArray::Remove(const ZQ_TAny& value) {
    for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
        if (Element(i) == value) {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

// Writing at m_end makes GetAt grow the array by one, so appending to an array with a fixed high
// bound raises.
ZQ_TArray& ZQ_TArray::Append(ZQ_TAny&& value) {
    GetAt(m_end) = std::move(value);
    return *this;
}

ZQ_TArray& ZQ_TArray::Append(const ZQ_TAny& value) {
    GetAt(m_end) = value;
    return *this;
}

// Position counts as well as content: the same values starting at 0 and at 1 are unequal. Fixed
// flags and spare storage are ignored.
bool ZQ_TArray::IsEqual(const ZQ_TArray& other) const {
    if (m_low != other.m_low || m_end != other.m_end) {
        return false;
    }
    for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
        if (!(Element(i) == other.Element(i))) {
            return false;
        }
    }
    return true;
}

// The order of the two bounds, the two flags and then the elements has to match Unpack. The end is
// written as m_end, one past the last index.
void ZQ_TArray::Pack(ZQ_IPacking& packer) const {
    packer.Pack(m_low);
    packer.Pack(m_end);
    packer.Pack(m_lowFixed != 0);
    packer.Pack(m_highFixed != 0);
    for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
        packer.PackObject(Element(i));
    }
}

void ZQ_TArray::Unpack(ZQ_IUnpacking& unpacker) {
    // The old content goes first and the header is read into locals, so a failure while reading it
    // leaves an empty array.
    Destroy();
    m_low = m_end = 0;
    m_lowFixed = m_highFixed = 0;
    ZQ_TInt32 low = 0;
    ZQ_TInt32 end = 0;
    bool lowFixed = false;
    bool highFixed = false;
    unpacker.Unpack(low);
    unpacker.Unpack(end);
    unpacker.Unpack(lowFixed);
    unpacker.Unpack(highFixed);
    m_lowFixed = lowFixed ? 1 : 0;
    m_highFixed = highFixed ? 1 : 0;
    if (end > low) {
        // Free sides get spare room and fixed sides get none: low 3 and end 10 reserve 0 to 15
        // when both are free, and exactly 3 to 9 when both are fixed.
        const ZQ_TInt64 allocLow = lowFixed ? low : ZQTArrayDown8(low);
        const ZQ_TInt64 allocEnd = highFixed ? end : ZQTArrayUp8(end);
        // Every element takes a byte at least; no room is made for more than can arrive.
        unpacker.CheckAvailable(static_cast<ZQ_TUInt64>(static_cast<ZQ_TInt64>(end) - low));
        Allocate(ZQTArrayBound(allocLow), ZQTArrayBound(allocEnd));
        m_low = m_end = low;
        for (ZQ_TInt32 i = low; i < end; ++i) {
            unpacker.UnpackObject(Element(i));
            // The end moves up one element at a time, so if an element fails to unpack, the array
            // covers just those read before it.
            m_end = i + 1;
        }
    } else {
        m_allocLow = m_allocEnd = m_low = low;
        m_end = end;
    }
}

ZQ_IPackable* ZQ_TArray::Clone() const {
    return new ZQ_TArray(*this);
}

bool ZQ_TArray::IsEqual(const ZQ_IPackable* other) const {
    const auto* array =
        other == nullptr ? nullptr : static_cast<const ZQ_TArray*>(other->CastTo("ZQ_TArray"));
    return array != nullptr && IsEqual(*array);
}

// Moves the content into the new object, unlike Clone, and leaves this array empty with free
// bounds.
ZQ_IPackable* ZQ_TArray::Duplicate() {
    return new ZQ_TArray(std::move(*this));
}

ZQ_IIterationInfo* ZQ_TArray::CreateIterationInfo() const {
    // The cursor can change elements, so const is cast away here; an array reached through a const
    // reference can be altered through its cursor.
    auto* info = new ZQ_TArrayIterationInfo(const_cast<ZQ_TArray*>(this));
    info->First();
    return info;
}

std::ostream& ZQ_TArray::Print(std::ostream& out) const {
    out << "ARRAY\n" << GetIndentText() << "{\n";
    Indent();
    for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
        out << GetIndentText() << '[' << i << "] = ";
        Indent();
        Element(i).Print(out);
        out << '\n';
        Unindent();
    }
    Unindent();
    return out << GetIndentText() << '}';
}

// Lists the same four interfaces that QueryInterface asks for below; a new interface belongs in
// both places.
ZQ_DEFINE_CLASS_RECORD(ZQ_TArray, ZQ_TObject, &ZQTArrayFactory, &ZQTArrayInitialize,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IIteratable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TArray::QueryInterface(const char* name) const {
    // A null name yields the class record, not an address of this object.
    if (name == nullptr) {
        return StaticClassInfo();
    }
    // The result is a bare void pointer, so it must be the address of exactly the type named;
    // IsEqual casts it straight back to ZQ_TArray.
    if (ZQ_NameIs(name, "ZQ_TArray")) {
        return const_cast<ZQ_TArray*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IIteratable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}

// ---- the cursor ----

ZQ_TArrayIterationInfo::ZQ_TArrayIterationInfo(ZQ_TArray* array) : m_array(array) {}

ZQ_TArray& ZQ_TArrayIterationInfo::Array() const {
    if (m_array == nullptr) {
        ZQ_Raise<ZQ_EIteratorNotInitialized>(kZQ_SourceTArray, __LINE__);
    }
    return *m_array;
}

// Checks neither the array pointer nor the index. Callers go through Array() first and test the
// bounds before they ask.
bool ZQ_TArrayIterationInfo::IsHole(ZQ_TInt32 index) const {
    return ZQTArrayIsHole(m_array->Element(index));
}

// Tests the bounds only, so a cursor standing on a hole passes.
void ZQ_TArrayIterationInfo::CheckIndex() const {
    const ZQ_TArray& array = Array();
    if (m_index < array.GetLow() || m_index > array.GetHigh()) {
        ZQ_Raise<ZQ_EIteratorOutOfBounds>(kZQ_SourceTArray, __LINE__);
    }
}

ZQ_IIterationInfo* ZQ_TArrayIterationInfo::Clone() const {
    return new ZQ_TArrayIterationInfo(*this);
}

// If the array is empty or holds nothing but holes, the index ends up one past the high bound.
ZQ_IIterationInfo& ZQ_TArrayIterationInfo::First() {
    const ZQ_TArray& array = Array();
    m_index = array.GetLow();
    while (m_index <= array.GetHigh() && IsHole(m_index)) {
        ++m_index;
    }
    return *this;
}

// With indices 0 to 3 and a hole at 2, the cursor goes from 1 to 3 and then to 4, one past the
// end. A cursor before the low bound goes to the first filled element, and one already past the
// end is brought back to one past the current high bound.
ZQ_IIterationInfo& ZQ_TArrayIterationInfo::Next() {
    const ZQ_TArray& array = Array();
    if (m_index < array.GetHigh()) {
        if (m_index < array.GetLow()) {
            return First();
        }
        ++m_index;
        while (m_index <= array.GetHigh() && IsHole(m_index)) {
            ++m_index;
        }
    } else {
        m_index = array.GetHigh() + 1;
    }
    return *this;
}

// Mirrors Next: a cursor past the end goes to the last filled element, and one at or below the low
// bound comes to rest one below it.
ZQ_IIterationInfo& ZQ_TArrayIterationInfo::Previous() {
    const ZQ_TArray& array = Array();
    if (m_index > array.GetLow()) {
        if (m_index > array.GetHigh()) {
            return Last();
        }
        --m_index;
        while (m_index >= array.GetLow() && IsHole(m_index)) {
            --m_index;
        }
    } else {
        m_index = array.GetLow() - 1;
    }
    return *this;
}

ZQ_IIterationInfo& ZQ_TArrayIterationInfo::Last() {
    const ZQ_TArray& array = Array();
    m_index = array.GetHigh();
    while (m_index >= array.GetLow() && IsHole(m_index)) {
        --m_index;
    }
    return *this;
}

// True when no filled element lies at or below the index, so leading holes count as being before
// the start. With holes at 0 and 1 and a value at 2, index 1 gives true and index 2 gives false.
// For an empty array both this and IsAfterEnd are true.
bool ZQ_TArrayIterationInfo::IsBeforeBegin() const {
    const ZQ_TArray& array = Array();
    if (m_index < array.GetLow()) {
        return true;
    }
    const ZQ_TInt32 from = m_index < array.GetHigh() ? m_index : array.GetHigh();
    for (ZQ_TInt32 i = from; i >= array.GetLow(); --i) {
        if (!IsHole(i)) {
            return false;
        }
    }
    return true;
}

bool ZQ_TArrayIterationInfo::IsAfterEnd() const {
    const ZQ_TArray& array = Array();
    if (m_index > array.GetHigh()) {
        return true;
    }
    const ZQ_TInt32 from = m_index > array.GetLow() ? m_index : array.GetLow();
    for (ZQ_TInt32 i = from; i <= array.GetHigh(); ++i) {
        if (!IsHole(i)) {
            return false;
        }
    }
    return true;
}

ZQ_IPackable* ZQ_TArrayIterationInfo::GetKey() {
    CheckIndex();
    auto* key = new ZQ_TAny(m_index);
    ZQ_TempObject(static_cast<ZQ_IInterface*>(key));
    return key;
}

// Returns the slot itself, so writing to the result changes the array.
ZQ_TAny& ZQ_TArrayIterationInfo::GetValue() {
    CheckIndex();
    return m_array->Element(m_index);
}

// The bounds, the other elements' indices and the cursor's own index stay as they are, so a walk
// can carry on with Next.
ZQ_IIterationInfo& ZQ_TArrayIterationInfo::Remove() {
    CheckIndex();
    m_array->Element(m_index) = ZQ_TAny();
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TArrayIterationInfo, ZQ_TObject, &ZQTArrayIterationInfoFactory, nullptr,
                       &ZQ_IIterationInfo::StaticClassInfo)

void* ZQ_TArrayIterationInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TArrayIterationInfo")) {
        return const_cast<ZQ_TArrayIterationInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IIterationInfo::QueryPart(this, name);
}

void ZQ_TArray::WriteBody(ZQ_THumanReadableStream& writer) const {
    bool first = true;
    for (ZQ_TInt32 i = m_low; i < m_end; ++i) {
        const ZQ_TAny& element = Element(i);
        // Holes are left out, except at the low bound, which is written so that reading the text
        // back restores the first index. Holes at the end leave no trace, nor do the fixed flags.
        if (i != m_low && ZQTArrayIsHole(element)) {
            continue;
        }
        if (!first) {
            writer.WriteText("\n").WriteIndent();
        }
        first = false;
        writer.WriteText(ZQ_TString::Format("[%d] = ", static_cast<int>(i)).GetUTF8());
        writer.Indent().WriteObject(element).Unindent();
    }
}

// Starts inside the braces and consumes the closing one. Entries may come in any order, and a
// repeated index overwrites the earlier value.
bool ZQ_TArray::ReadBody(ZQ_THumanReadableStream& reader) {
    // Holes cost storage that the text does not: an array read from text spans at most this
    // many elements, or four per entry read when that is more.
    constexpr ZQ_TInt64 kMinimumSpan = ZQ_TInt64(1) << 20;
    Destroy();
    m_low = m_end = 0;
    // The bounds must be free, or GetAt below would raise where it has to grow.
    m_lowFixed = m_highFixed = 0;
    ZQ_TAny scratch;
    ZQ_TInt64 entries = 0;
    reader.SkipWhiteSpace();
    for (ZQ_TUInt8 byte = reader.Read(); byte != '}'; byte = reader.Read()) {
        if (byte != '[') {
            reader.RaiseSyntaxError();
        }
        ZQ_TInt32 index = 0;
        reader.ReadInt32(index);
        reader.SkipWhiteSpace();
        reader.Expect(']');
        reader.SkipWhiteSpace();
        reader.Expect('=');
        reader.ReadObject(scratch);
        ++entries;
        if (entries == 1) {
            // Anchors the empty array at the first index, so that a first entry at 1000000 costs
            // one slot and not all those from 0 upwards.
            m_allocLow = m_allocEnd = m_low = m_end = index;
        } else {
            const ZQ_TInt64 low = index < m_low ? index : m_low;
            const ZQ_TInt64 end = index >= m_end ? ZQ_TInt64(index) + 1 : m_end;
            const ZQ_TInt64 limit = entries * 4 > kMinimumSpan ? entries * 4 : kMinimumSpan;
            // Tested before GetAt allocates. Entries at 0 and 2000000 would span 2000001 slots
            // against a limit of 1048576, so the second is refused; four per entry becomes the
            // larger limit beyond 262144 entries.
            if (end - low > limit) {
                reader.RaiseSyntaxError();
            }
        }
        GetAt(index) = scratch;
        reader.SkipWhiteSpace();
    }
    return true;
}
