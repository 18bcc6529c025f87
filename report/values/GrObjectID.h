#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GAArray;
class GADict;
class GADoc;
class GAObject;
class GrObjectID;

// The single owner of an object id.
using GrObjectIDPtr = GAutoPtr<GrObjectID>;

// Names the object a finding is about (a document, a page, an annotation, a content object, an
// area, a removed object), in a form that hashes, compares and is stored in a report. Ids are the
// keys of the per-record tables, so Hash and IsEqual stay cheap and never touch the model.
class GrObjectID : public GFastAllocatable {
public:
    // Type codes, as GetType answers them; the stored "Type" names are those of
    // ObjectIDTypeName.
    enum : int32_t {
        kEmpty = 0,
        kAnyObject = 1,
        kContentObject = 2,
        kAnnotation = 3,
        kPage = 4,
        kDocument = 5,
        kRemovedContentObject = 6,
        kUnique = 7,
        kReport = 8,
        kArea = 9,
        kRemovedAnnotation = 10,
        kTypeCount = 11
    };

    virtual ~GrObjectID();

    // Fills the id from its stored form. A missing entry or one of the wrong PDF kind raises
    // GAExWrongObjectType; the id may then be partly filled.
    virtual void Read(const GAObject& stored) = 0;
    // The stored form, made of direct objects of the document.
    virtual GAObject Write(const GADoc& doc) const = 0;
    // Consistent with IsEqual.
    virtual uint32_t Hash() const = 0;
    // Ids of different type codes are never equal.
    virtual bool IsEqual(const GrObjectID& other) const = 0;
    virtual int32_t GetType() const = 0;
    virtual GrObjectIDPtr Clone() const = 0;
    // Replaces an attached model object by a position that outlives it. Nothing to do for the
    // kinds that never point into the model.
    virtual void Resolve();

protected:
    GrObjectID() = default;
    GrObjectID(const GrObjectID&) = default;
    GrObjectID& operator=(const GrObjectID&) = default;
};

// The code of a stored "Type" name; 0 for a name no kind uses.
int32_t ObjectIDTypeFromName(const GBuffer& name);
// The stored name of a code; empty for a code out of range.
GBuffer ObjectIDTypeName(int32_t code);

// A new id from its stored form, never empty: a number is a content object's position, a
// dictionary is read as the kind its "Type" names, and anything else (including an unknown
// "Type") is an any-object id 0. Stored ids come from outside files: unique ids nested deeper
// than kMaxObjectIDNesting end the read with a GCustomException.
constexpr int32_t kMaxObjectIDNesting = 64;
GrObjectIDPtr ReadObjectID(const GAObject& stored);

// Shared by the kinds that carry boxes: exclusive or of the four coordinates' HashDouble, so
// that the two zeros hash alike.
uint32_t HashBox(const GRectBase<double>& box);
// Coordinate by coordinate, exactly; a NaN coordinate is never equal.
bool BoxesEqual(const GRectBase<double>& a, const GRectBase<double>& b);
// The rectangle of a four-number array, normalised so that left <= right and bottom <= top.
GRectBase<double> ReadBox(const GAArray& array);
GAArray WriteBox(const GADoc& doc, const GRectBase<double>& box);
