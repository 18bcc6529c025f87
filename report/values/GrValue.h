#pragma once

#include "core/containers/GHashTraits.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GACloneStrategy;
class GADoc;
class GAObject;
class GrValueVisitor;

// One typed piece of information a visitor reports about an object. Values are pooled (a run
// makes one or more per finding) and shared by counted handles; holders never change a value
// once it was built by its constructor or its Read.
class GrValue : public GFastAllocatable, public GRefCount {
public:
    // Type codes, as GetType answers them; the stored "Type" names are in GrValueTypeNames.h.
    enum : int32_t {
        kEmpty = 0,
        kNumber = 1,
        kString = 2,
        kStringID = 3,
        kBool = 4,
        kBuffer = 5,
        kRect = 6,
        kComparator = 7,
        kTable = 8,
        kSize = 9,
        kColorSpace = 10,
        kObjInfo = 11,
        kFileInfo = 12,
        kWithUnit = 13,
        kReportItemString = 14,
        kViewingMode = 15,
        kInkCoverage = 16,
        kTypeCount = 17
    };

    ~GrValue() override;

    // Fills the value from its stored form. A stored object of the wrong PDF kind raises
    // GAExWrongObjectType; the value may then be partly filled.
    virtual void Read(const GAObject& stored) = 0;
    // The stored form, made in the target document.
    virtual GAObject Write(const GADoc& target) const = 0;
    // Consistent with Equals; only for in-memory tables, never stored.
    virtual uint32_t Hash() const = 0;
    virtual bool Equals(const GrValue& other) const = 0;
    // The order of groupings. Values of different kinds order by their type codes, so a table
    // that mixes kinds still sorts without one kind reading another's fields.
    virtual bool Less(const GrValue& other) const = 0;
    // Whether two values, possibly from different documents, stand for the same thing.
    virtual bool IsEquivalent(const GrValue& other) const;
    virtual int32_t GetType() const = 0;
    virtual void Accept(GrValueVisitor& visitor) const = 0;
    // Makes the value independent of the document it describes: a value that refers to objects
    // of another document refers to copies of them in the target from then on, made through the
    // strategy (so values of one object share one copy). The database calls it before it files
    // the value, whose Hash may change; a value of plain data has nothing to copy.
    virtual void KeepCopyIn(const GADoc& target, GACloneStrategy& strategy);

protected:
    GrValue() = default;
    GrValue(const GrValue&) = default;
    GrValue& operator=(const GrValue&) = default;

    // The kind order of Less for values of different kinds; true when this kind comes first.
    bool KindLess(const GrValue& other) const { return GetType() < other.GetType(); }
    // The strategy's copy of the object in the target, made on its first request; false (and
    // no copy) when the object is already in the target or cannot tell its document.
    static bool CopyInto(const GAObject& object, const GADoc& target, GACloneStrategy& strategy,
                         GAObject& copy);
};

// A counted handle of a value; readers return one holding the value's only reference.
using GrValueRef = GSharedObject<GrValue>;

// Dictionaries and sets keyed by values hash and compare the values, not the handles; an empty
// handle is a key of its own.
template <>
struct GHashTraits<GrValueRef> {
    static uint32_t Hash(const GrValueRef& key) { return key.IsNull() ? 0 : key->Hash(); }
    static bool Equal(const GrValueRef& a, const GrValueRef& b) {
        if (a.IsNull() || b.IsNull())
            return a.IsNull() && b.IsNull();
        return a.Get() == b.Get() || a->Equals(*b);
    }
};
