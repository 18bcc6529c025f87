/*
 * Turns stored report ids into objects, maps type codes to names and back, and gives the id kinds
 * their shared box helpers. ReadObjectID picks the class from the stored form, creates it empty
 * through MakeEmpty and lets its virtual Read fill it. One name table serves both directions
 * between code and name, and a per-thread depth count bounds nested reads.
 */
#include "report/values/GrObjectID.h"

#include "core/streams/GCustomException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrAnnotationID.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrContentObjectID.h"
#include "report/values/GrDocumentID.h"
#include "report/values/GrPageID.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrUniqueObjectID.h"
#include "report/values/GrValueHash.h"

#include <string>

namespace {

const GName kGrObjectIDType("Type");

// Indexed by the type codes of GrObjectID, so the order must follow that enum; code 4 gives
// "PageID".
const char* const kTypeNames[GrObjectID::kTypeCount] = {
    "Empty",        "AnyObjectID", "ContentObject", "AnnotID", "PageID",    "DocID",
    "RemContObjID", "UniqueID",    "ReportID",      "Area",    "RemAnnotID"};

// Unique ids hold their inner id's stored form, so a hostile file can nest them.
thread_local int32_t tNesting = 0;

class NestingScope {
public:
    NestingScope() {
        // Tested before counting: with the limit at 64, the 64th open scope is still allowed and
        // the 65th throws. A constructor that throws never runs its destructor, so the count must
        // not have risen yet.
        if (tNesting >= kMaxObjectIDNesting)
            throw GCustomException(GException::kGeneral,
                                   GString(("Object ids are nested more than " +
                                            std::to_string(kMaxObjectIDNesting) + " deep")
                                               .c_str()));
        ++tNesting;
    }
    ~NestingScope() { --tNesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

GrObjectID* MakeEmpty(int32_t code) {
    switch (code) {
    case GrObjectID::kAnyObject:
        return new GrAnyObjectID(0);
    case GrObjectID::kAnnotation:
        return new GrAnnotationID();
    case GrObjectID::kPage:
        return new GrPageID();
    case GrObjectID::kDocument:
        return new GrDocumentID();
    case GrObjectID::kRemovedContentObject:
        return new GrRemovedContentObjectID();
    case GrObjectID::kUnique:
        return new GrUniqueObjectID();
    case GrObjectID::kArea:
        return new GrAreaID();
    case GrObjectID::kRemovedAnnotation:
        return new GrRemovedAnnotationID();
    // Content objects and reports end here too, although they have type names: a dictionary of
    // type "ContentObject" gives null, which ReadObjectID turns into any-object id 0.
    default:
        return nullptr;
    }
}

} // namespace

GrObjectID::~GrObjectID() = default;

void GrObjectID::Resolve() {}

int32_t ObjectIDTypeFromName(const GBuffer& name) {
    // Starts at 1 because 0 already means no match, so "Empty" gives 0 like an unknown name.
    for (int32_t code = 1; code < GrObjectID::kTypeCount; ++code) {
        if (name == GBuffer(kTypeNames[code]))
            return code;
    }
    return 0;
}

GBuffer ObjectIDTypeName(int32_t code) {
    if (code < 0 || code >= GrObjectID::kTypeCount)
        return GBuffer();
    return GBuffer(kTypeNames[code]);
}

GrObjectIDPtr ReadObjectID(const GAObject& stored) {
    const NestingScope scope;
    switch (stored.GetType()) {
    case GAObjectImp::kNumber:
        return GrObjectIDPtr(new GrContentObjectID(GANumber(stored).GetInt()));
    case GAObjectImp::kDict: {
        const GAObject type = GADict(stored).Get(kGrObjectIDType);
        if (type.GetType() != GAObjectImp::kName)
            break;
        GrObjectIDPtr id(MakeEmpty(ObjectIDTypeFromName(GAName(type).GetValue())));
        if (id.Get() == nullptr)
            break;
        // The smart pointer already owns the object, so it is freed when Read throws on a missing
        // or wrong entry.
        id->Read(stored);
        return id;
    }
    default:
        break;
    }
    return GrObjectIDPtr(new GrAnyObjectID(0));
}

uint32_t HashBox(const GRectBase<double>& box) {
    // Equal coordinates cancel in pairs, so a box of 0, 0, 10, 10 hashes to 0; telling boxes apart
    // is left to BoxesEqual.
    return HashDouble(box.mX0) ^ HashDouble(box.mY0) ^ HashDouble(box.mX1) ^ HashDouble(box.mY1);
}

bool BoxesEqual(const GRectBase<double>& a, const GRectBase<double>& b) {
    return a.mX0 == b.mX0 && a.mY0 == b.mY0 && a.mX1 == b.mX1 && a.mY1 == b.mY1;
}

GRectBase<double> ReadBox(const GAArray& array) {
    GRectBase<double> box;
    ReadRectFromArray(array, box);
    return box;
}

GAArray WriteBox(const GADoc& doc, const GRectBase<double>& box) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    WriteRectToArray(array, box);
    return array;
}
