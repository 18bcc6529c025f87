#pragma once

// Run-time identity by name: class records, the process-wide registry, the root interface every
// foundation class derives from virtually, the small value interfaces, the raising cast, the
// character classes and the print indentation.

#include "ZQTypes/zq_types.h"

#include <iosfwd>

using ZQ_TFactory = ZQ_TObject* (*)();
using ZQ_TInitializer = bool (*)();

// One record per class, interface or built-in value type; made once and never freed.
class ZQ_TClassInfo {
public:
    ZQ_TUInt8 isFilled;      // the interface list is complete
    ZQ_TUInt8 kind;          // 0 class or value type, 1 interface or "NULL"/"ILLEGAL"
    ZQ_TUInt8 isInitialized; // the last Initialize succeeded
    const char* name;        // a static text, kept as given
    ZQ_TUInt32 instanceSize;
    ZQ_TFactory factory;
    ZQ_TInitializer initializer;
    ZQ_TClassInfo* baseClass;
    ZQ_TUInt32 interfaceCount;
    ZQ_TClassInfo** interfaces;

    ZQ_TClassInfo* AddBase(ZQ_TClassInfo* interfaceRecord);
    // The factory's new object, owned by the caller; none without a factory.
    ZQ_TObject* CreateInstance() const;
    // Along the base chain only; interface names never match.
    bool IsKindOf(const char* className) const;
    // Over this record's own interface list, last to first, and theirs; bases are not asked.
    bool Implements(const char* interfaceName) const;
    // Base, interfaces last to first, then the initializer; only success sticks.
    bool Initialize();
};

class ZQ_ClassRegistry {
public:
    static constexpr ZQ_TUInt32 kBucketCount = 4096;
    // The bucket of a name: h = h * 65521 + byte over the bytes taken as signed, mod 4096.
    static ZQ_TUInt32 BucketOf(const char* name);
    // An existing record of the name comes back unchanged, whatever the other arguments say.
    static ZQ_TClassInfo* FindOrAddClass(ZQ_TUInt8 kind, const char* name, ZQ_TUInt32 size,
                                         ZQ_TClassInfo* baseClass, ZQ_TFactory factory,
                                         ZQ_TInitializer initializer);
    static ZQ_TClassInfo* FindClass(const char* name);
    // True once any class initialisation has run in the process.
    static bool HasInitialized();
    // The records of the built-in value types by their type code: 0 "ILLEGAL", 1 "NULL",
    // 2..15 "ZQ_TInt8" .. "ZQ_TCPointer" (the tags of ZQ_TAny).
    static ZQ_TClassInfo* PrimitiveRecord(ZQ_TInt32 code);
};

// The record getter and cast by name every class declares; the definitions come from
// ZQ_DEFINE_... helpers in the class's source.
#define ZQ_DECLARE_CLASS_MEMBERS                                                                   \
public:                                                                                            \
    static ZQ_TClassInfo* StaticClassInfo();                                                       \
    void* GetObject() const override;                                                              \
    void* QueryInterface(const char* name) const override;

// The root of every foundation class and interface; always inherited virtually, so that an
// object has exactly one such part, which answers for its most-derived class.
class ZQ_IInterface {
public:
    // The complete object, as its most-derived class.
    virtual void* GetObject() const;
    // No name: the class record of the most-derived class; a name: that part of the object, or
    // none.
    virtual void* QueryInterface(const char* name) const;
    virtual ZQ_TClassInfo* GetClassInfo() const;
    const char* GetClassName() const;
    bool IsKindOf(const char* className) const;
    bool Implements(const char* interfaceName) const;
    virtual ~ZQ_IInterface() = default;
    // None for no name, else QueryInterface (name).
    virtual void* CastTo(const char* name) const;

    static ZQ_TClassInfo* StaticClassInfo();
    // CastTo that raises ZQ_EIllegalCast instead of answering none.
    static void* CastChecked(const ZQ_IInterface* object, const char* name);
    static void* CastChecked(ZQ_IInterface* object, const char* name);
};

// Answers a name of one of the interfaces below, or of an interface it extends, with that part;
// the classes' QueryInterface ends with these.
#define ZQ_DECLARE_INTERFACE_QUERY(I)                                                              \
    static ZQ_TClassInfo* StaticClassInfo();                                                       \
    static void* QueryPart(const I* part, const char* name);

class ZQ_IPackable : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IPackable)
    virtual void Pack(ZQ_IPacking& packer) const = 0;
    virtual void Unpack(ZQ_IUnpacking& unpacker) = 0;
    // A new heap object with a deep copy, owned by the caller.
    virtual ZQ_IPackable* Clone() const = 0;
    virtual bool IsEqual(const ZQ_IPackable* other) const = 0;
    // A new heap object made from this one; the string, the stack entry, the any and the list
    // hand their content over and are left empty.
    virtual ZQ_IPackable* Duplicate() { return Clone(); }
    // Asks the packer to pack this object as a whole object.
    ZQ_IPackable* WriteTo(ZQ_IPacking& packer);
    // The record packing writes for this object: the object's own record, but for the any,
    // whose class questions describe the value it holds.
    virtual ZQ_TClassInfo* GetPackClassInfo() const { return GetClassInfo(); }
    // The class name an object without pack index is written with: its record's name.
    virtual const char* GetPackClassName() const;
};

class ZQ_IPrintable : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IPrintable)
    virtual std::ostream& Print(std::ostream& out) const = 0;

    // The printing depth of the calling thread, in spaces, moved in steps of 2.
    static ZQ_TUInt32 GetIndentation();
    static void Indent();
    // Never below 0: a depth below 3 becomes 0.
    static void Unindent();
    // As many spaces as the depth: static text up to 40, a temporary above.
    static const char* GetIndentText();
};

class ZQ_IThrowable : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IThrowable)
    // Throws a copy of the object typed as its most-derived class.
    [[noreturn]] virtual void Throw() const = 0;
};

class ZQ_IHashable : public virtual ZQ_IPackable {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IHashable)
    virtual ZQ_TUInt32 Hash(ZQ_TUInt32 seed) const = 0;
};

class ZQ_IScanable : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IScanable)
    virtual void Scan(std::istream& in) = 0;
};

class ZQ_IHumanReadable : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IHumanReadable)
    // The text bodies need the human-readable stream; until a class implements them they raise
    // ZQ_EHRException.
    virtual void WriteBody(ZQ_THumanReadableStream& writer) const;
    virtual bool ReadBody(ZQ_THumanReadableStream& reader);
    virtual bool IsMultiLine() const { return true; }
    // The frame: the class name, then " { " body " }" on one line, or " {", the body indented
    // on lines of its own and "}" on a line at the outer indentation.
    virtual void Write(ZQ_THumanReadableStream& writer) const;
    // Reads the frame: the exact class name, "{", the body, "}" unless the body consumed it.
    virtual void Read(ZQ_THumanReadableStream& reader);
};

// Character classes of one code unit (the bits may be combined in a mask).
constexpr ZQ_TUInt8 kZQ_CharUpper = 1;
constexpr ZQ_TUInt8 kZQ_CharLower = 2;
constexpr ZQ_TUInt8 kZQ_CharPunctuation = 4;
constexpr ZQ_TUInt8 kZQ_CharSpace = 8;
constexpr ZQ_TUInt8 kZQ_CharDigit = 64;

ZQ_TUInt8 ZQ_CharHasClass(ZQ_TUniChar unit, ZQ_TUInt8 mask);
bool ZQ_IsSpace(ZQ_TUniChar unit);
ZQ_TUniChar ZQ_ToLower(ZQ_TUniChar unit);
ZQ_TUniChar ZQ_ToUpper(ZQ_TUniChar unit);
