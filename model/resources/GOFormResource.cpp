/*
 * Reads and writes the stream dictionary of a form XObject: its box and matrix, editing data and
 * transparency group. The dictionary holds the state, and most getters read it afresh; the group's
 * colour space is the one value also held in a member. Setters for the group go through
 * EnsureTransparencyGroup, which creates or corrects the Group dictionary, while readers go
 * through GroupDict and accept that it may be absent. Geometry, date and colour-space methods turn
 * a GAException into a GOSimpleException with a code of their own.
 */
#include "model/resources/GOFormResource.h"

#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

namespace {

// Each code names one failed operation, and is thrown where the low-level GAException is caught,
// so callers deal with the model's exceptions instead of those of the PDF object layer.
constexpr int32_t kCouldNotGetBBox = 1115000;
constexpr int32_t kCouldNotSetBBox = 1115001;
constexpr int32_t kGOFormResourceCouldNotGetMatrix = 1115003;
constexpr int32_t kCouldNotGetLastModified = 1115005;
constexpr int32_t kCouldNotSetGroupSpace = 1115006;
constexpr int32_t kCouldNotSetMatrix = 1115007;

const GName kGroupKey("Group");
const GName kSKey("S");

// The type is tested before the object is treated as a name, so a missing entry or one of another
// type simply compares unequal.
bool IsNameEqual(const GAObject& object, const char* name) {
    return object.GetType() == GAObjectImp::kName && GAName(object).EqualsChars(name);
}

GAName GOFormResourceNewName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

// The current time in universal time, written as such.
GDate NowInUniversalTime() {
    const GDate now(true);
    return GDate(now.GetDay(), now.GetMonth(), now.GetYear(), now.GetHour(), now.GetMinute(),
                 now.GetSecond(), 1, 0, 0);
}

} // namespace

GOFormResource::GOFormResource(const GAStream& stream) : GOXObjectResource(stream) {}

// The base class supplies the stream, and the entries that make it a form are added to its
// dictionary here. SetBBox can throw, in which case the construction fails.
GOFormResource::GOFormResource(GODocument& document, const GRectBase<double>& bbox)
    : GOXObjectResource(document) {
    const GADict dict = mStream.GetDict();
    const GADoc doc = mStream.GetDoc();
    dict.Put(GName("Subtype"), GOFormResourceNewName(doc, "Form"));
    dict.Put(GName("FormType"), GANumber(doc, 1, GAObjectImp::kCreateDirect));
    dict.Put(GName("Resources"), GADict(doc, GAObjectImp::kCreateDirect));
    SetBBox(bbox);
}

// The base copies the stream under the strategy. The group base and the subject are built anew and
// the colour-space member stays null, so the copy looks up its space from its own dictionary and
// does not notify the source's observers.
GOFormResource::GOFormResource(const GOFormResource& source, GOCloneStrategy& strategy)
    : GOXObjectResource(source, strategy), GOTransparencyGroup(), GSubjectT<>() {}

GOFormResource::~GOFormResource() = default;

// Built once, on the first call, from the base class's kinds plus this one, so a form is also
// recognised as each kind its base reports.
const GOObjectKindSet& GOFormResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOXObjectResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOFormResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOFormResource(*this, strategy));
}

// A GException raised during the visit goes to the visitor's own handler, which decides how to go
// on; exceptions of other types pass through.
void GOFormResource::Process(GOVisitor& visitor) {
    try {
        visitor.VisitFormResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// A BBox of 0 0 100 50 under a quarter turn counterclockwise becomes -50 0 0 100. A BBox or Matrix
// that cannot be read throws as in the two getters used.
void GOFormResource::GetTransformedBBox(GRectBase<double>& out) const {
    GetBBox(out);
    GMatrix matrix;
    GetMatrix(matrix);
    out.Transform(matrix);
}

void GOFormResource::GetBBox(GRectBase<double>& out) const {
    try {
        ReadRectFromArray(mStream.GetDict().GetArray(GName("BBox")), out);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetBBox);
    }
}

// Matrix is optional in a form, so an absent entry, or one that is not an array, gives the
// identity and is no error. Only a failure while reading throws.
void GOFormResource::GetMatrix(GMatrix& out) const {
    try {
        const GAObject matrix = mStream.GetDict().Get(GName("Matrix"));
        if (matrix.GetType() == GAObjectImp::kArray)
            ReadMatrixFromArray(GAArray(matrix), out);
        else
            out = GMatrix();
    } catch (const GAException&) {
        throw GOSimpleException(kGOFormResourceCouldNotGetMatrix);
    }
}

// The new array is put into the dictionary before it is filled; this works because the array
// object is a handle, and the values written below reach the stored array.
void GOFormResource::SetMatrix(const GMatrix& matrix) {
    try {
        const GADict dict = mStream.GetDict();
        const GAObject existing = dict.Get(GName("Matrix"));
        GAArray array;
        if (existing.GetType() == GAObjectImp::kArray) {
            array = GAArray(existing);
        } else {
            array = GAArray(mStream.GetDoc(), GAObjectImp::kCreateDirect);
            dict.Put(GName("Matrix"), array);
        }
        WriteMatrixToArray(array, matrix);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetMatrix);
    }
}

// The array is filled before it is put, so a failure while writing the numbers leaves the old BBox
// in place.
void GOFormResource::SetBBox(const GRectBase<double>& bbox) {
    try {
        const GAArray array(mStream.GetDoc(), GAObjectImp::kCreateDirect);
        WriteRectToArray(array, bbox);
        mStream.GetDict().Put(GName("BBox"), array);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetBBox);
    }
}

// Sends the rectangle back through the inverse matrix. With a scale of 2, a target of 0 0 200 100
// gives a BBox of 0 0 100 50. Set the matrix first, since a later SetMatrix moves the result. At a
// rotation that is no multiple of 90 degrees the box grows to enclose the turned corners, so
// GetTransformedBBox then returns more than the rectangle given.
void GOFormResource::SetBBoxForTransformed(const GRectBase<double>& rect) {
    GMatrix matrix;
    GetMatrix(matrix);
    matrix.Invert();
    GRectBase<double> bbox = rect;
    bbox.Transform(matrix);
    SetBBox(bbox);
}

GAObject GOFormResource::GetOPI() const {
    return mStream.GetDict().Get(GName("OPI"));
}

void GOFormResource::SetOPI(const GAObject& opi) {
    mStream.GetDict().Put(GName("OPI"), opi);
}

void GOFormResource::RemoveOPI() {
    mStream.GetDict().Remove(GName("OPI"));
}

// Tests for the key alone. GetPieceInfo can still return the null object, when the entry is no
// dictionary or lacks the key asked for.
bool GOFormResource::HasPieceInfo() const {
    return mStream.GetDict().HasKey(GName("PieceInfo"));
}

// Unlike the geometry getters, this one swallows read errors, so a caller cannot tell damaged data
// from absent data.
GAObject GOFormResource::GetPieceInfo(const GName& key) const {
    try {
        const GAObject pieceInfo = mStream.GetDict().Get(GName("PieceInfo"));
        if (pieceInfo.GetType() != GAObjectImp::kDict)
            return GAObject();
        return GADict(pieceInfo).Get(key);
    } catch (const GAException&) {
        return GAObject();
    }
}

// Registers the dictionary and key with the document, which supplies the date itself; no date is
// passed or written here.
void GOFormResource::MarkModified() {
    mStream.GetDoc().AddDateStamp(mStream.GetDict(), GName("LastModified"));
}

void GOFormResource::GetLastModified(GDate& out) const {
    // Set before reading, so that a missing entry or one that is no string leaves a usable date.
    // For such a form, two calls can return different times.
    out = NowInUniversalTime();
    try {
        const GAObject value = mStream.GetDict().Get(GName("LastModified"));
        if (value.GetType() == GAObjectImp::kString)
            out.FromPDFString(GAString(value).GetBytes());
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetLastModified);
    }
}

void GOFormResource::RemoveStructParents() {
    mStream.GetDict().Remove(GName("StructParents"));
}

// Does not look at S, so the colour space and flags are read from a group of any subtype; callers
// must test the handle with IsValid before using it.
GADict GOFormResource::GroupDict() const {
    const GAObject group = mStream.GetDict().Get(kGroupKey);
    return group.GetType() == GAObjectImp::kDict ? GADict(group) : GADict();
}

// An existing dictionary is kept with its CS, K and I, and at most its S is changed. A Group that
// is no dictionary is replaced. The returned handle refers to the stored dictionary, so entries
// put through it take effect at once.
GADict GOFormResource::EnsureTransparencyGroup() {
    const GADoc doc = mStream.GetDoc();
    GADict group = GroupDict();
    if (group.IsValid()) {
        if (!IsNameEqual(group.Get(kSKey), "Transparency"))
            group.Put(kSKey, GOFormResourceNewName(doc, "Transparency"));
        return group;
    }
    group = GADict(doc, GAObjectImp::kCreateIndirect);
    group.Put(kSKey, GOFormResourceNewName(doc, "Transparency"));
    mStream.GetDict().Put(kGroupKey, group);
    return group;
}

bool GOFormResource::IsTransparencyGroup() const {
    const GADict group = GroupDict();
    return group.IsValid() && IsNameEqual(group.Get(kSKey), "Transparency");
}

void GOFormResource::RemoveTransparencyGroup() {
    if (IsTransparencyGroup())
        mStream.GetDict().Remove(kGroupKey);
}

void GOFormResource::MakeTransparencyGroup() {
    EnsureTransparencyGroup();
}

GOColorSpaceResource* GOFormResource::GetGroupColorSpace() {
    // A held space is returned without a look at the dictionary, so code that changes CS must go
    // through SetGroupColorSpace.
    if (!mGroupColorSpace.IsNull())
        return mGroupColorSpace.Get();
    const GADict group = GroupDict();
    if (!group.IsValid())
        return nullptr;
    const GAObject cs = group.Get(GName("CS"));
    if (cs.IsNull())
        return nullptr;
    GOColorSpaceResource* space = GOObjectFactory::Instance()->GetColorSpaceResource(cs, false);
    // A pattern or other non-uniform space is no blending space: it is looked up again at the
    // next call rather than kept.
    if (space != nullptr && space->IsUniform()) {
        mGroupColorSpace = space;
        return space;
    }
    return nullptr;
}

// The dictionary is changed first and the member last, so when an exception is thrown the member
// still holds the previous space. Passing null empties it, and the next GetGroupColorSpace reads
// the dictionary again.
void GOFormResource::SetGroupColorSpace(GOColorSpaceResource* space) {
    try {
        if (space != nullptr) {
            const GADict group = EnsureTransparencyGroup();
            GAObject cs = space->GetPDFObject();
            // The space may come from another document, and a reference is valid only within its
            // own, so the object is moved before it goes into this form's group.
            cs.MoveToDoc(mStream.GetDoc(), false);
            group.Put(GName("CS"), cs);
        } else {
            // Uses GroupDict instead of EnsureTransparencyGroup, so that clearing the space does
            // not create a group in a form that has none.
            const GADict group = GroupDict();
            if (group.IsValid())
                group.Remove(GName("CS"));
        }
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetGroupSpace);
    }
    mGroupColorSpace = space;
}

// A missing group, a missing entry and a value that is no boolean all give false, which is also
// the PDF default for K and I.
bool GOFormResource::GroupFlag(const char* key) const {
    const GADict group = GroupDict();
    if (!group.IsValid())
        return false;
    const GAObject value = group.Get(GName(key));
    return value.GetType() == GAObjectImp::kBool && GABool(value).GetValue();
}

bool GOFormResource::IsKnockout() const {
    return GroupFlag("K");
}

// Passing false also creates the group when there is none and stores an explicit false, so this
// call turns a plain form into a transparency group whichever value is given.
void GOFormResource::SetKnockout(bool knockout) {
    const GADict group = EnsureTransparencyGroup();
    group.Put(GName("K"), GABool(mStream.GetDoc(), knockout, GAObjectImp::kCreateDirect));
}

bool GOFormResource::IsIsolated() const {
    return GroupFlag("I");
}

// As with the knockout flag, the form becomes a transparency group even for false; the other
// entries of an existing group, apart from a differing S, are kept.
void GOFormResource::SetIsolated(bool isolated) {
    const GADict group = EnsureTransparencyGroup();
    group.Put(GName("I"), GABool(mStream.GetDoc(), isolated, GAObjectImp::kCreateDirect));
}
