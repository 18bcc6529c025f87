/*
 * Implements a value that can hold a number, a flag, a character, a borrowed pointer or an owned
 * packable object. Everything sits in a heap holder made of a tag and a union, and the tag decides
 * which union member may be read. An object under kObject belongs to the value and is deleted with
 * it; the other pointer tags are borrowed. Writers go through Prepare, which frees an owned
 * object, and then set value and tag; readers go through Checked or test the holder themselves. A
 * moved-from value has no holder at all, and each method has to allow for that.
 */
#include "ZQTypes/zq_tany.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tstring.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace {

[[noreturn]] void ZQTAnyIllegalCast() {
    ZQ_Raise<ZQ_EIllegalCastFromAny>(kZQ_SourceTAny, 0);
}

// The result slots of CastValue for object-pointer names: one per thread and tag, valid until
// the thread's next such cast.
thread_local ZQ_IInterface* zqTAnyObjectSlot = nullptr;
thread_local const ZQ_IInterface* zqTAnyCObjectSlot = nullptr;

// Built on first use, so it exists however early it is asked for. It begins as illegal and becomes
// the null value when InitializeClass has run. GetNull hands out this same object.
ZQ_TAny& ZQTAnyNullConstant() {
    static ZQ_TAny value;
    return value;
}

ZQ_TObject* ZQTAnyFactory() {
    return new ZQ_TAny;
}

// The scaled value of a floating point number, saturated to 64 bits; NaN and the infinities
// have fixed hashes of their own.
ZQ_TUInt32 ZQTAnyFloatHash(double value) {
    if (std::isnan(value)) {
        return 62191;
    }
    if (std::isinf(value)) {
        return value > 0 ? 62192 : 62193;
    }
    // For 2.0 the scaled value is 131042, and 131042 % 62191 gives 6660. Finite numbers always
    // land in 0 to 62190, so the three fixed results above cannot collide with them.
    const double scaled = value * 65521.0;
    ZQ_TInt64 whole = 0;
    // Converting a double outside the 64-bit range to an integer is undefined, so both ends are
    // cut off first. The upper literal rounds to 2^63 as a double, hence the >=.
    if (scaled >= 9223372036854775807.0) {
        whole = INT64_MAX;
    } else if (scaled <= -9223372036854775808.0) {
        whole = INT64_MIN;
    } else {
        whole = static_cast<ZQ_TInt64>(scaled);
    }
    // Only the low 32 bits enter the remainder, and a negative number wraps to its unsigned form
    // first.
    return static_cast<ZQ_TUInt32>(static_cast<ZQ_TUInt64>(whole)) % 62191U;
}

// The last character of a type name that is not a space.
char ZQTAnyLastNonSpace(const char* name) {
    // An empty or all-space name returns 0, which does not match the '*' that callers look for.
    char last = 0;
    for (const char* c = name; *c != 0; ++c) {
        if (*c != ' ') {
            last = *c;
        }
    }
    return last;
}

// The class name inside a pointer type name ("ZQ_TString *", "const ZQ_TString*"), or raises
// for a malformed one. constRequired: the name must begin with "const ".
std::string ZQTAnyPointeeName(const char* name, bool constRequired) {
    std::string text(name);
    // CastValue has already seen that the last character other than a space is '*', so this finds
    // the star. In "const ZQ_TString *" it is at 17; cutting there, then removing the const part
    // and the trailing space, leaves "ZQ_TString".
    const size_t star = text.find_last_not_of(' ');
    // A name that is just "*" has no class in front of the star.
    if (star == 0) {
        ZQTAnyIllegalCast();
    }
    text.erase(star);
    if (text.compare(0, 6, "const ") == 0) {
        const size_t first = text.find_first_not_of(' ', 6);
        text.erase(0, first == std::string::npos ? text.size() : first);
        // "const *" passes the prefix test but names no class either.
        if (text.find_first_not_of(' ') == std::string::npos) {
            ZQTAnyIllegalCast();
        }
    } else if (constRequired) {
        // A pointer stored as const cannot be fetched under a name without const.
        ZQTAnyIllegalCast();
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

// Turns the shared constant into the null value and registers pack index 64 for this class. It is
// passed to the class record further down, and GetNull gives a true null value only after it has
// run. The index is part of the packed data, so changing it would break reading of what was packed
// before.
bool ZQ_TAny::InitializeClass() {
    ZQ_TAny& null = ZQTAnyNullConstant();
    null.Prepare().tag = kNull;
    ZQ_TDataStream::RegisterPackIndex(64, StaticClassInfo());
    return true;
}

const ZQ_TAny& ZQ_TAny::GetIllegal() {
    static const ZQ_TAny value;
    return value;
}

const ZQ_TAny& ZQ_TAny::GetNull() {
    return ZQTAnyNullConstant();
}

// Makes the value ready for writing: afterwards a holder exists and owns no object. A plain value
// keeps its old tag and bits, so the caller has to set both. Whatever the new value is made from
// must be copied before this call, because it may belong to the object deleted here.
ZQ_TAny::Holder& ZQ_TAny::Prepare() {
    if (m_holder == nullptr) {
        m_holder = new Holder{kIllegal, {}};
    } else if (m_holder->tag == kObject) {
        ZQ_IPackable* owned = m_holder->value.owned;
        // The tag is reset before the delete, so the holder no longer claims the object while its
        // destructor runs.
        m_holder->tag = kIllegal;
        m_holder->value.u64 = 0;
        delete owned;
    }
    return *m_holder;
}

const ZQ_TAny::Holder& ZQ_TAny::Checked() const {
    if (m_holder == nullptr) {
        ZQTAnyIllegalCast();
    }
    return *m_holder;
}

ZQ_TAny::ZQ_TAny() : m_holder(new Holder{kIllegal, {}}) {}

// Generates a constructor and an assignment for one plain type. The assignment clears all 64 bits
// before it writes the field, so a narrow value leaves no bytes of the former one behind, and it
// sets the tag last.
#define ZQ_TANY_VALUE_FORMS(Type, TAG, field)                                                      \
    ZQ_TAny::ZQ_TAny(Type value) : m_holder(new Holder{TAG, {}}) {                                 \
        m_holder->value.field = value;                                                             \
    }                                                                                              \
    ZQ_TAny& ZQ_TAny::operator=(Type value) {                                                      \
        Holder& holder = Prepare();                                                                \
        holder.value.u64 = 0;                                                                      \
        holder.value.field = value;                                                                \
        holder.tag = TAG;                                                                          \
        return *this;                                                                              \
    }

// A further type needs more than a line here: its tag also needs cases in Hash, Pack, Unpack,
// Print and WriteBody, and in equality if the 64-bit comparison does not suit it.
ZQ_TANY_VALUE_FORMS(ZQ_TInt8, kInt8, i8)
ZQ_TANY_VALUE_FORMS(ZQ_TInt16, kInt16, i16)
ZQ_TANY_VALUE_FORMS(ZQ_TInt32, kInt32, i32)
ZQ_TANY_VALUE_FORMS(ZQ_TInt64, kInt64, i64)
ZQ_TANY_VALUE_FORMS(ZQ_TUInt8, kUInt8, u8)
ZQ_TANY_VALUE_FORMS(ZQ_TUInt16, kUInt16, u16)
ZQ_TANY_VALUE_FORMS(ZQ_TUInt32, kUInt32, u32)
ZQ_TANY_VALUE_FORMS(ZQ_TUInt64, kUInt64, u64)
ZQ_TANY_VALUE_FORMS(ZQ_TBool, kBool, b)
ZQ_TANY_VALUE_FORMS(ZQ_TChar, kChar, c)
ZQ_TANY_VALUE_FORMS(ZQ_TFloat, kFloat, f)
ZQ_TANY_VALUE_FORMS(ZQ_TDouble, kDouble, d)

#undef ZQ_TANY_VALUE_FORMS

ZQ_TAny::ZQ_TAny(ZQ_IInterface* object) : m_holder(new Holder{kObjectPointer, {}}) {
    // The object is borrowed. It is not deleted with this value and must outlive each use through
    // it.
    m_holder->value.object = object;
}

// Delegating to the default constructor first means the value counts as built, so if making the
// string throws, the destructor still frees the holder. The tag changes to kObject only when the
// pointer is in place.
ZQ_TAny::ZQ_TAny(const char* text) : ZQ_TAny() {
    ZQ_IPackable* string = new ZQ_TString(text);
    m_holder->value.owned = string;
    m_holder->tag = kObject;
}

ZQ_TAny::ZQ_TAny(const ZQ_IPackable& object) : ZQ_TAny() {
    Assign(object);
}

ZQ_TAny::ZQ_TAny(ZQ_IPackable&& object) : ZQ_TAny() {
    Assign(std::move(object));
}

// Starts with an illegal value of its own and leaves the copying to assignment, so owned objects
// are cloned and borrowed pointers are shared.
ZQ_TAny::ZQ_TAny(const ZQ_TAny& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IHashable(), ZQ_IPrintable(), ZQ_IHumanReadable(),
      ZQ_TObject(other), m_holder(new Holder{kIllegal, {}}) {
    *this = other;
}

// Takes over the holder and leaves the source without one. Conversions on the source then raise
// and GetTag gives -1, but it can be assigned to again, since Prepare makes a new holder.
ZQ_TAny::ZQ_TAny(ZQ_TAny&& other) noexcept : m_holder(other.m_holder) {
    other.m_holder = nullptr;
}

ZQ_TAny::~ZQ_TAny() {
    if (m_holder != nullptr && m_holder->tag == kObject) {
        delete m_holder->value.owned;
    }
    delete m_holder;
}

ZQ_TAny& ZQ_TAny::Assign(ZQ_IPackable&& object) {
    // Duplicate comes before Prepare for two reasons: the object may be the one this value already
    // owns, which Prepare deletes, and if Duplicate throws the old value is still whole. The
    // source may be emptied by it, as Duplicate of this class shows.
    ZQ_IPackable* duplicate = object.Duplicate();
    Holder& holder = Prepare();
    holder.value.owned = duplicate;
    holder.tag = kObject;
    return *this;
}

ZQ_TAny& ZQ_TAny::Assign(const ZQ_IPackable& object) {
    // Cloned before Prepare for the same reasons, so assigning a value its own held object works.
    ZQ_IPackable* clone = object.Clone();
    Holder& holder = Prepare();
    holder.value.owned = clone;
    holder.tag = kObject;
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(ZQ_TAny&& other) noexcept {
    // Without this test a self-move would delete the holder and then keep a pointer to it.
    if (this != &other) {
        if (m_holder != nullptr && m_holder->tag == kObject) {
            delete m_holder->value.owned;
        }
        delete m_holder;
        m_holder = other.m_holder;
        other.m_holder = nullptr;
    }
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(const ZQ_TAny& other) {
    if (this == &other) {
        return *this;
    }
    // An owned object needs a clone; copying the holder would leave two values deleting the same
    // object.
    if (other.m_holder != nullptr && other.m_holder->tag == kObject) {
        return Assign(*other.m_holder->value.owned);
    }
    Holder& holder = Prepare();
    // Copying a moved-from value gives an illegal value with a holder, not a second one without.
    if (other.m_holder == nullptr) {
        holder.tag = kIllegal;
        holder.value.u64 = 0;
    } else {
        // Tag and bits can be copied as they are, since the one owning tag was dealt with above.
        holder = *other.m_holder;
    }
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(const ZQ_TUniChar* text) {
    // The string is made before Prepare, so the text may come from the string held here, as in
    // value = value.ToUTF16().
    ZQ_IPackable* string = new ZQ_TString(text);
    Holder& holder = Prepare();
    holder.value.owned = string;
    holder.tag = kObject;
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(const char* text) {
    ZQ_IPackable* string = new ZQ_TString(text);
    Holder& holder = Prepare();
    holder.value.owned = string;
    holder.tag = kObject;
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(const ZQ_IInterface* object) {
    Holder& holder = Prepare();
    holder.value.cobject = object;
    // The const tag is kept, so ToObjectPointer refuses this pointer later and ToCObjectPointer
    // accepts it.
    holder.tag = kCObjectPointer;
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(ZQ_IInterface* object) {
    Holder& holder = Prepare();
    holder.value.object = object;
    holder.tag = kObjectPointer;
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(const void* pointer) {
    Holder& holder = Prepare();
    holder.value.cp = pointer;
    holder.tag = kCPointer;
    return *this;
}

ZQ_TAny& ZQ_TAny::operator=(void* pointer) {
    Holder& holder = Prepare();
    holder.value.p = pointer;
    holder.tag = kPointer;
    return *this;
}

// Takes ownership without cloning, so the caller must not delete the object afterwards. It must
// not be the object already held, because Prepare deletes that one first. A null pointer gives the
// null value, which keeps kObject tied to a real object.
ZQ_TAny& ZQ_TAny::Adopt(ZQ_IPackable* object) {
    Holder& holder = Prepare();
    holder.value.owned = object;
    holder.tag = object != nullptr ? kObject : kNull;
    return *this;
}

// Exchanges the holders alone: no value is copied, nothing is allocated, and either side may be
// without a holder.
void ZQ_TAny::Swap(ZQ_TAny& other) noexcept {
    Holder* mine = m_holder;
    m_holder = other.m_holder;
    other.m_holder = mine;
}

ZQ_TInt32 ZQ_TAny::GetTag() const {
    // -1 marks a missing holder and is not a stored tag; GetClassInfo and Pack treat the same
    // state as illegal.
    return m_holder == nullptr ? -1 : m_holder->tag;
}

// ---- conversions ----

ZQ_TInt8 ZQ_TAny::ToInt8() const {
    // The end of the signed chain. ToInt64 tries its own tag and then asks ToInt32, ToInt16 and
    // finally this one, so a kInt8 holding -5 reads as -5 at every signed width. The way down is
    // closed: a kInt64 holding 5 raises in ToInt32, because the tag decides and not the size of
    // the number.
    const Holder& h = Checked();
    if (h.tag == kInt8) {
        return h.value.i8;
    }
    ZQTAnyIllegalCast();
}

ZQ_TInt16 ZQ_TAny::ToInt16() const {
    const Holder& h = Checked();
    return h.tag == kInt16 ? h.value.i16 : ToInt8();
}

ZQ_TInt32 ZQ_TAny::ToInt32() const {
    const Holder& h = Checked();
    return h.tag == kInt32 ? h.value.i32 : ToInt16();
}

ZQ_TInt64 ZQ_TAny::ToInt64() const {
    const Holder& h = Checked();
    return h.tag == kInt64 ? h.value.i64 : ToInt32();
}

ZQ_TUInt8 ZQ_TAny::ToUInt8() const {
    // The unsigned chain ends here in the same way. The two chains do not meet, so ToInt64 raises
    // for a kUInt8.
    const Holder& h = Checked();
    if (h.tag == kUInt8) {
        return h.value.u8;
    }
    ZQTAnyIllegalCast();
}

ZQ_TUInt16 ZQ_TAny::ToUInt16() const {
    const Holder& h = Checked();
    return h.tag == kUInt16 ? h.value.u16 : ToUInt8();
}

ZQ_TUInt32 ZQ_TAny::ToUInt32() const {
    const Holder& h = Checked();
    return h.tag == kUInt32 ? h.value.u32 : ToUInt16();
}

ZQ_TUInt64 ZQ_TAny::ToUInt64() const {
    const Holder& h = Checked();
    return h.tag == kUInt64 ? h.value.u64 : ToUInt32();
}

ZQ_TBool ZQ_TAny::ToBool() const {
    const Holder& h = Checked();
    if (h.tag == kBool) {
        return h.value.b;
    }
    ZQTAnyIllegalCast();
}

ZQ_TChar ZQ_TAny::ToChar() const {
    const Holder& h = Checked();
    if (h.tag == kChar) {
        return h.value.c;
    }
    ZQTAnyIllegalCast();
}

ZQ_TDouble ZQ_TAny::ToDouble() const {
    const Holder& h = Checked();
    // Accepts every integer tag and both floating point tags, but not kBool or kChar.
    switch (h.tag) {
    case kInt8:
        return h.value.i8;
    case kInt16:
        return h.value.i16;
    case kInt32:
        return h.value.i32;
    case kInt64:
        // Above 2^53 a 64-bit integer may be rounded: 9007199254740993 comes out as
        // 9007199254740992.
        return static_cast<double>(h.value.i64);
    case kUInt8:
        return h.value.u8;
    case kUInt16:
        return h.value.u16;
    case kUInt32:
        return h.value.u32;
    case kUInt64:
        return static_cast<double>(h.value.u64);
    case kFloat:
        return h.value.f;
    case kDouble:
        return h.value.d;
    default:
        ZQTAnyIllegalCast();
    }
}

ZQ_TFloat ZQ_TAny::ToFloat() const {
    const Holder& h = Checked();
    switch (h.tag) {
    // 64-bit integers go straight to float, as a detour through double could round twice. Integers
    // up to 32 bits fit a double exactly, so the default branch rounds them once.
    case kInt64:
        return static_cast<float>(h.value.i64);
    case kUInt64:
        return static_cast<float>(h.value.u64);
    case kFloat:
        return h.value.f;
    default:
        return static_cast<float>(ToDouble());
    }
}

void* ZQ_TAny::ToPointer() const {
    const Holder& h = Checked();
    if (h.tag == kPointer) {
        return h.value.p;
    }
    ZQTAnyIllegalCast();
}

const void* ZQ_TAny::ToCPointer() const {
    const Holder& h = Checked();
    // Const can be added but not taken away: a kPointer reads as const here, while ToPointer
    // rejects a kCPointer.
    return h.tag == kCPointer ? h.value.cp : ToPointer();
}

ZQ_IInterface* ZQ_TAny::ToObjectPointer() const {
    const Holder& h = Checked();
    if (h.tag == kObjectPointer) {
        return h.value.object;
    }
    ZQTAnyIllegalCast();
}

const ZQ_IInterface* ZQ_TAny::ToCObjectPointer() const {
    const Holder& h = Checked();
    return h.tag == kCObjectPointer ? h.value.cobject : ToObjectPointer();
}

ZQ_IPackable* ZQ_TAny::GetObjectValue() const {
    const Holder& h = Checked();
    if (h.tag == kObject) {
        // The object stays the property of this value, so the pointer is good until the next
        // assignment and must not be deleted by the caller.
        return h.value.owned;
    }
    ZQTAnyIllegalCast();
}

// Works for a held object that casts to ZQ_TString. Numbers are not turned into text;
// GetObjectValue raises for them.
const char* ZQ_TAny::ToUTF8() const {
    return static_cast<const ZQ_TString*>(
               ZQ_IInterface::CastChecked(GetObjectValue(), "ZQ_TString"))
        ->GetUTF8();
}

const ZQ_TUniChar* ZQ_TAny::ToUTF16() const {
    return static_cast<const ZQ_TString*>(
               ZQ_IInterface::CastChecked(GetObjectValue(), "ZQ_TString"))
        ->GetWide();
}

// ---- class questions ----

ZQ_TClassInfo* ZQ_TAny::GetClassInfo() const {
    if (m_holder == nullptr) {
        return ZQ_ClassRegistry::PrimitiveRecord(kIllegal);
    }
    const ZQ_TInt32 tag = m_holder->tag;
    // Relies on the primitive tags lying without a gap between kIllegal and kCPointer, and on the
    // registry using the same numbers.
    if (tag >= kIllegal && tag <= kCPointer) {
        return ZQ_ClassRegistry::PrimitiveRecord(tag);
    }
    if (tag == kObjectPointer || tag == kCObjectPointer) {
        // One member is read for both pointer tags, since they share the same place in the union.
        // The answer is the class of the object pointed to, or the null record.
        const ZQ_IInterface* object = m_holder->value.cobject;
        return object != nullptr ? object->GetClassInfo()
                                 : ZQ_ClassRegistry::PrimitiveRecord(kNull);
    }
    if (tag == kObject) {
        return m_holder->value.owned->GetClassInfo();
    }
    return ZQ_ClassRegistry::PrimitiveRecord(kIllegal);
}

// Returns the address of the stored value when the type name fits the tag, and null when it does
// not. For pointer names the result is the address of a pointer, so the caller has to dereference
// once more. A null name gives the class record instead of a value.
void* ZQ_TAny::CastValue(const char* typeName) const {
    if (typeName == nullptr) {
        return StaticClassInfo();
    }
    if (m_holder == nullptr) {
        return nullptr;
    }
    Holder& h = *m_holder;
    if ((h.tag == kPointer || h.tag == kCPointer) && ZQTAnyLastNonSpace(typeName) == '*') {
        // Any name ending in '*' is accepted for a raw pointer; the type before the star is not
        // compared.
        return &h.value.p;
    }
    if (h.tag >= kIllegal && h.tag <= kCPointer) {
        // The name has to equal the primitive's own name exactly, so no widening takes place here.
        // Illegal and null hold no value to point at.
        if (std::strcmp(typeName, ZQ_ClassRegistry::PrimitiveRecord(h.tag)->name) != 0 ||
            h.tag <= kNull) {
            return nullptr;
        }
        return &h.value;
    }
    if (h.tag == kObjectPointer || h.tag == kCObjectPointer) {
        const ZQ_IInterface* object = h.value.cobject;
        if (ZQTAnyLastNonSpace(typeName) == '*') {
            // A const pointer demands a name with const; a mutable one accepts both forms.
            const std::string pointee = ZQTAnyPointeeName(typeName, h.tag == kCObjectPointer);
            void* part = object == nullptr ? nullptr : object->CastTo(pointee.c_str());
            // CastTo yields a pointer in a local variable, so it is copied to the thread's slot,
            // whose address outlives this call. If the object has no such part, the slot holds
            // null but the returned address is still valid; callers must test the pointer inside.
            if (h.tag == kObjectPointer) {
                zqTAnyObjectSlot = static_cast<ZQ_IInterface*>(part);
                return &zqTAnyObjectSlot;
            }
            zqTAnyCObjectSlot = static_cast<const ZQ_IInterface*>(part);
            return &zqTAnyCObjectSlot;
        }
        void* part = object == nullptr ? nullptr : object->CastTo(typeName);
        // A plain class name is tried on the object pointed to first, and on this value second.
        return part != nullptr ? part : QueryInterface(typeName);
    }
    if (h.tag == kObject) {
        return h.value.owned->CastTo(typeName);
    }
    return nullptr;
}

void* ZQ_TAny::CastTo(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    // The value's own interfaces come before its content. Asking for "ZQ_IPrintable" while a
    // string is held gives this value's printing part, not the string's.
    void* part = QueryInterface(name);
    return part != nullptr ? part : CastValue(name);
}

// ---- equality, hash, packing, printing ----

bool ZQ_TAny::operator==(const ZQ_TAny& other) const {
    // Two values without holders are equal, but one without a holder differs from an illegal value
    // that has one.
    if (m_holder == nullptr || other.m_holder == nullptr) {
        return m_holder == nullptr && other.m_holder == nullptr;
    }
    const Holder& a = *m_holder;
    const Holder& b = *other.m_holder;
    // There is no conversion between types: a kInt32 of 5 is not equal to a kInt64 of 5. A tag
    // outside the known range, which Unpack can leave behind, equals nothing, itself included.
    if (a.tag != b.tag || a.tag < 0 || a.tag > kObject) {
        return false;
    }
    switch (a.tag) {
    case kIllegal:
    case kNull:
        return true;
    // Signed and character values are compared through the unsigned member of the same width,
    // which for equal tags gives the same answer.
    case kInt8:
    case kUInt8:
    case kChar:
        return a.value.u8 == b.value.u8;
    case kBool:
        return a.value.b == b.value.b;
    case kInt16:
    case kUInt16:
        return a.value.u16 == b.value.u16;
    case kInt32:
    case kUInt32:
        return a.value.u32 == b.value.u32;
    case kFloat:
        // Written with < and > because both are false for equal numbers; NaN also makes both
        // false, so it is excluded by name. 0.0 and -0.0 are equal and hash alike.
        return !(a.value.f < b.value.f) && !(a.value.f > b.value.f) && !std::isnan(a.value.f) &&
               !std::isnan(b.value.f);
    case kDouble:
        return !(a.value.d < b.value.d) && !(a.value.d > b.value.d) && !std::isnan(a.value.d) &&
               !std::isnan(b.value.d);
    case kObject:
        return a.value.owned->IsEqual(b.value.owned);
    default:
        // 64-bit integers and pointers compare all their bits, so pointers are equal by address
        // and not by what they point to.
        return a.value.u64 == b.value.u64;
    }
}

bool ZQ_TAny::IsEqual(const ZQ_IPackable* other) const {
    // A held object is compared with the other side directly, so this value may equal a bare
    // object that is not wrapped in a ZQ_TAny.
    if (m_holder != nullptr && m_holder->tag == kObject) {
        return m_holder->value.owned->IsEqual(other);
    }
    const auto* any =
        other == nullptr ? nullptr : static_cast<const ZQ_TAny*>(other->CastTo("ZQ_TAny"));
    return any != nullptr && *this == *any;
}

ZQ_TUInt32 ZQ_TAny::Hash(ZQ_TUInt32 seed) const {
    if (m_holder == nullptr) {
        ZQ_Raise<ZQ_EAnyContainsUnhashableType>(kZQ_SourceTAny, 0);
    }
    const Holder& h = *m_holder;
    // Sums wrap at 32 bits. The small offset per tag spreads equal numbers of different types:
    // with seed 0, a kInt8 of 3 gives 5 and a kUInt8 of 3 gives 8. Equal hashes do not mean equal
    // values, as kInt32 and kInt64 share offset 4.
    const auto low = [](ZQ_TUInt64 v) { return static_cast<ZQ_TUInt32>(v); };
    switch (h.tag) {
    case kIllegal:
        return seed;
    case kNull:
        return seed + 1;
    case kInt8:
        // Widened with its sign before the cast, so -1 adds 0xFFFFFFFF and the result wraps to
        // seed + 1.
        return seed + 2 + static_cast<ZQ_TUInt32>(ZQ_TInt32(h.value.i8));
    case kInt16:
        return seed + 3 + static_cast<ZQ_TUInt32>(ZQ_TInt32(h.value.i16));
    case kInt32:
        return seed + 4 + h.value.u32;
    case kInt64:
        return seed + 4 + low(h.value.u64);
    case kUInt8:
        return seed + 5 + h.value.u8;
    case kUInt16:
        return seed + 6 + h.value.u16;
    case kUInt32:
        return seed + 7 + h.value.u32;
    case kUInt64:
        return seed + 7 + low(h.value.u64);
    case kBool:
        return seed + 8 + (h.value.b ? 1 : 0);
    case kChar:
        return seed + 9 + static_cast<ZQ_TUInt32>(ZQ_TInt32(static_cast<ZQ_TInt8>(h.value.c)));
    case kFloat:
        return seed + 10 + ZQTAnyFloatHash(h.value.f);
    case kDouble:
        return seed + 11 + ZQTAnyFloatHash(h.value.d);
    case kPointer:
    case kCPointer:
    case kObjectPointer:
    case kCObjectPointer:
        return seed + 12 + static_cast<ZQ_TUInt32>(h.tag - kPointer) +
               low(reinterpret_cast<std::uintptr_t>(h.value.cp));
    case kObject:
        // A held object without ZQ_IHashable leaves the switch and reaches the raise at the end,
        // as does an unknown tag.
        if (const auto* hashable =
                static_cast<const ZQ_IHashable*>(h.value.owned->QueryInterface("ZQ_IHashable"))) {
            return hashable->Hash(seed);
        }
        break;
    default:
        break;
    }
    ZQ_Raise<ZQ_EAnyContainsUnhashableType>(kZQ_SourceTAny, 0);
}

void ZQ_TAny::Pack(ZQ_IPacking& packer) const {
    const ZQ_TInt32 tag = m_holder == nullptr ? kIllegal : m_holder->tag;
    // The tag goes first as one byte, since Unpack needs it to choose what to read next. Illegal
    // and null consist of this byte alone, and a missing holder is packed as illegal.
    packer.Pack(static_cast<ZQ_TUInt8>(tag));
    if (m_holder == nullptr) {
        return;
    }
    const Holder& h = *m_holder;
    switch (tag) {
    case kInt8:
        packer.Pack(h.value.i8);
        break;
    case kInt16:
        packer.Pack(h.value.i16);
        break;
    case kInt32:
        packer.Pack(h.value.i32);
        break;
    case kInt64:
        packer.Pack(h.value.i64);
        break;
    case kUInt8:
        packer.Pack(h.value.u8);
        break;
    case kUInt16:
        packer.Pack(h.value.u16);
        break;
    case kUInt32:
        packer.Pack(h.value.u32);
        break;
    case kUInt64:
        packer.Pack(h.value.u64);
        break;
    case kBool:
        packer.Pack(h.value.b);
        break;
    case kChar:
        packer.Pack(h.value.c);
        break;
    case kFloat:
        packer.Pack(h.value.f);
        break;
    case kDouble:
        packer.Pack(h.value.d);
        break;
    case kPointer:
    case kCPointer:
    case kObjectPointer:
    case kCObjectPointer:
        // The tag byte has already been written when this raises, so the packed output is
        // incomplete and should be dropped.
        ZQ_Raise<ZQ_EAnyContainsUnpackableType>(kZQ_SourceTAny, 0);
    case kObject:
        packer.PackObject(*h.value.owned);
        break;
    default:
        break;
    }
}

void ZQ_TAny::Unpack(ZQ_IUnpacking& unpacker) {
    // The former content is released and cleared before anything is read, so if reading the tag
    // fails the value is illegal and not half old. The cases below must read the same types that
    // Pack writes.
    Holder& h = Prepare();
    h.tag = kIllegal;
    h.value.u64 = 0;
    ZQ_TUInt8 tag = 0;
    unpacker.Unpack(tag);
    h.tag = tag;
    switch (tag) {
    case kInt8:
        unpacker.Unpack(h.value.i8);
        break;
    case kInt16:
        unpacker.Unpack(h.value.i16);
        break;
    case kInt32:
        unpacker.Unpack(h.value.i32);
        break;
    case kInt64:
        unpacker.Unpack(h.value.i64);
        break;
    case kUInt8:
        unpacker.Unpack(h.value.u8);
        break;
    case kUInt16:
        unpacker.Unpack(h.value.u16);
        break;
    case kUInt32:
        unpacker.Unpack(h.value.u32);
        break;
    case kUInt64:
        unpacker.Unpack(h.value.u64);
        break;
    case kBool:
        unpacker.Unpack(h.value.b);
        break;
    case kChar:
        unpacker.Unpack(h.value.c);
        break;
    case kFloat:
        unpacker.Unpack(h.value.f);
        break;
    case kDouble:
        unpacker.Unpack(h.value.d);
        break;
    case kObject: {
        // Tag 0 while the object is read, so that a failing read leaves no dangling object.
        h.tag = kIllegal;
        ZQ_IPackable* object = unpacker.UnpackNewObject(true);
        // Adopt calls Prepare on the same holder, which deletes nothing because the tag is illegal
        // at this point. A null object turns into the null value.
        Adopt(object);
        break;
    }
    default:
        // Pointers arrive as null pointers; other numbers keep their tag without a value.
        break;
    }
}

ZQ_IPackable* ZQ_TAny::Clone() const {
    return new ZQ_TAny(*this);
}

// Moves instead of copying: the new value takes the holder and this one is left without. Use Clone
// when the source must stay usable.
ZQ_IPackable* ZQ_TAny::Duplicate() {
    return new ZQ_TAny(std::move(*this));
}

std::ostream& ZQ_TAny::Print(std::ostream& out) const {
    if (m_holder == nullptr) {
        return out << "[ZQ_TANY::TEMPORARY]";
    }
    const Holder& h = *m_holder;
    const auto printObject = [&out](const ZQ_IInterface* object) {
        // Asks through CastTo, so an object without a printing part gives a marker text instead of
        // an error.
        if (const auto* printable =
                static_cast<const ZQ_IPrintable*>(object->CastTo("ZQ_IPrintable"))) {
            printable->Print(out);
        } else {
            out << "<NON-PRINTABLE>";
        }
    };
    // Room enough for any 64-bit number, whose longest decimal form is 20 characters plus the
    // terminating zero.
    char number[32];
    switch (h.tag) {
    case kIllegal:
        return out << "[ZQ_TANY::ILLEGAL]";
    case kNull:
        return out << "[ZQ_TANY::NULL]";
    case kInt8:
    case kUInt8:
    case kChar:
        // 8-bit numbers are put out as a raw character, so a kInt8 of 65 prints as A and not as
        // 65.
        return out.put(static_cast<char>(h.value.u8));
    case kInt16:
        return out << h.value.i16;
    case kInt32:
        return out << h.value.i32;
    case kUInt16:
        return out << h.value.u16;
    case kUInt32:
        return out << h.value.u32;
    case kInt64:
        std::snprintf(number, sizeof(number), "%" PRId64, h.value.i64);
        return out << number;
    case kUInt64:
        std::snprintf(number, sizeof(number), "%" PRIu64, h.value.u64);
        return out << number;
    case kBool:
        return out << (h.value.b ? "TRUE" : "FALSE");
    case kFloat:
        return out << h.value.f;
    case kDouble:
        return out << h.value.d;
    case kPointer:
    case kCPointer:
        return out << h.value.cp;
    case kObjectPointer:
        if (h.value.object == nullptr) {
            return out << "NULL";
        }
        printObject(h.value.object);
        return out;
    case kCObjectPointer:
        if (h.value.cobject != nullptr) {
            printObject(h.value.cobject);
        }
        return out;
    case kObject:
        printObject(h.value.owned);
        return out;
    default:
        return out;
    }
}

// The interfaces listed here are the ones QueryInterface answers for beyond the base class, so a
// change to one needs the same change in the other.
ZQ_DEFINE_CLASS_RECORD(ZQ_TAny, ZQ_TObject, &ZQTAnyFactory, &ZQ_TAny::InitializeClass,
                       &ZQ_IHashable::StaticClassInfo, &ZQ_IPrintable::StaticClassInfo,
                       &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TAny::QueryInterface(const char* name) const {
    // A null name gives the class record here, whereas CastTo returns null for it.
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TAny")) {
        return const_cast<ZQ_TAny*>(this);
    }
    // The base class is asked first and the first part found wins; the three interfaces are tried
    // only while nothing has matched.
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IHashable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}

void ZQ_TAny::WriteBody(ZQ_THumanReadableStream& writer) const {
    if (m_holder == nullptr) {
        // A value without a holder is written like an illegal one, so the difference is lost in
        // the text.
        writer.WriteText("ILLEGAL");
        return;
    }
    const Holder& h = *m_holder;
    switch (h.tag) {
    case kIllegal:
        writer.WriteText("ILLEGAL");
        return;
    case kNull:
        writer.WriteText("NULL");
        return;
    case kInt8:
        writer.WriteInt8(h.value.i8);
        return;
    case kInt16:
        writer.WriteInt16(h.value.i16);
        return;
    case kInt32:
        writer.WriteInt32(h.value.i32);
        return;
    case kInt64:
        writer.WriteInt64(h.value.i64);
        return;
    case kUInt8:
        writer.WriteUInt8(h.value.u8);
        return;
    case kUInt16:
        writer.WriteUInt16(h.value.u16);
        return;
    case kUInt32:
        writer.WriteUInt32(h.value.u32);
        return;
    case kUInt64:
        writer.WriteUInt64(h.value.u64);
        return;
    case kBool:
        writer.WriteBool(h.value.b);
        return;
    case kChar:
        writer.WriteChar(h.value.c);
        return;
    case kFloat:
        writer.WriteFloat(h.value.f);
        return;
    case kDouble:
        writer.WriteDouble(h.value.d);
        return;
    case kPointer:
    case kCPointer:
    case kObjectPointer:
    case kCObjectPointer:
        // An address means nothing to a later reader, so pointers are refused here as they are in
        // Pack.
        ZQ_Raise<ZQ_EAnyContainsUnpackableType>(kZQ_SourceTAny, __LINE__);
    case kObject:
        // An object that can write itself readably does so; others fall back to their packed form,
        // so a held object is not refused.
        if (const auto* readable =
                static_cast<const ZQ_IHumanReadable*>(h.value.owned->CastTo("ZQ_IHumanReadable"))) {
            writer.WriteObject(*readable);
        } else {
            writer.WritePacked(*h.value.owned);
        }
        return;
    default:
        return;
    }
}

bool ZQ_TAny::ReadBody(ZQ_THumanReadableStream& reader) {
    ZQ_IHumanReadable* value = reader.ReadValue();
    // Deletes the object read on every way out, including an exception thrown while it is being
    // copied.
    struct Owner {
        ZQ_IHumanReadable* object;
        ~Owner() { delete object; }
    } owner{value};
    // Tested first because a ZQ_TAny is itself packable: the other branch would wrap it as an
    // object inside this value, while assignment takes over its content.
    if (const auto* any = static_cast<const ZQ_TAny*>(value->CastTo("ZQ_TAny"))) {
        *this = *any;
    } else if (const auto* packable =
                   static_cast<const ZQ_IPackable*>(value->CastTo("ZQ_IPackable"))) {
        // Stores a clone, as the object that was read is deleted on return.
        Assign(*packable);
    }
    return true;
}
