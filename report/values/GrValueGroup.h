#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class GADoc;
class GAObject;
class GString;
class GrValue;
class GrValueGroup;

using GrValueGroupPtr = std::unique_ptr<GrValueGroup>;

// Sums up every value one placeholder key of a message received over the instances of a
// finding: the one value, all distinct values, the lowest and highest, or how often and on which
// pages. A grouping holds references to the values, never copies.
class GrValueGroup : public GFastAllocatable, public GNonCopyable {
public:
    // Type codes; the stored "Type" names are those of GroupTypeName.
    enum : int32_t { kEmpty = 0, kAll = 1, kInstances = 2, kOne = 3, kRange = 4, kTypeCount = 5 };

    virtual ~GrValueGroup();

    virtual GrValueGroupPtr CreateEmpty() const = 0;
    // A copy holding the same value references.
    virtual GrValueGroupPtr Clone() const = 0;
    virtual bool Accepts(const GrValue& value) const = 0;
    // One value found on a page; -1 for a finding on no page.
    virtual void Add(GrValue* value, int32_t pageIndex) = 0;
    virtual void GetText(GString& out) const = 0;
    virtual void Read(const GAObject& stored) = 0;
    virtual GAObject Write(const GADoc& doc) const = 0;
    virtual int32_t GetType() const = 0;
    // A table value adds each of its elements on the same page; false for any other value.
    bool AddTable(GrValue* value, int32_t pageIndex);

protected:
    GrValueGroup() = default;
};

// The code of a stored "Type" name; 0 for a name not in the table.
int32_t GroupTypeFromName(const GBuffer& name);
GBuffer GroupTypeName(int32_t code);
// A grouping of the kind the dictionary's "Type" names, read from it; an empty grouping for
// anything else.
GrValueGroupPtr ReadValueGroup(const GAObject& stored);
// A new empty grouping of a kind; an empty grouping for a code out of range.
GrValueGroupPtr CreateValueGroup(int32_t code);
