/*
 * Base of the colour space resources: it holds the PDF object that defines a space and reads or
 * changes the calibration entries in it. The getters and setters go through GetParameterDict and
 * turn low-level PDF exceptions into model exceptions with a code for the property concerned.
 * Optional entries that are absent or of the wrong kind get defaults, while a white point or
 * profile stream has to exist. Copies made for cloning pass through Registered, which enters them
 * in the object factory.
 */
#include "model/resources/GOColorSpaceResource.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

namespace {

constexpr int32_t kCouldNotGetGamma = 1112001;
constexpr int32_t kCouldNotGetWhitePoint = 1112003;
constexpr int32_t kCouldNotSetWhitePoint = 1112004;
constexpr int32_t kCouldNotGetBlackPoint = 1112005;
constexpr int32_t kCouldNotSetBlackPoint = 1112006;
constexpr int32_t kCouldNotGetMatrix = 1112007;
constexpr int32_t kCouldNotGetProfileStream = 1112017;
constexpr int32_t kOperationNotSupported = 1112021;

// The entry when it is an array, else an empty handle: entries of another kind count as
// absent.
GAArray ArrayEntry(const GADict& dict, const char* key) {
    const GAObject entry = dict.Get(GName(key));
    if (entry.GetType() != GAObjectImp::kArray)
        return GAArray();
    return GAArray(entry);
}

// Assigns one number at a time, so when a later entry fails the earlier outputs have already
// changed. Callers run it inside their try blocks, which translate the failure.
void ReadTriple(const GAArray& array, double& a, double& b, double& c) {
    a = array.GetNumber(0).GetReal();
    b = array.GetNumber(1).GetReal();
    c = array.GetNumber(2).GetReal();
}

GAArray NewTriple(const GADoc& doc, double a, double b, double c) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double v : {a, b, c})
        array.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
    return array;
}

} // namespace

GOColorSpaceResource::GOColorSpaceResource(const GOColorSpaceResource& source,
                                           GOCloneStrategy& strategy)
    : GOResource(source), mObject(source.mObject) {
    // Only a strategy with a low-level part clones the PDF object into the target document.
    // Without one, the copy keeps the object taken over from the source.
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mObject.Clone(*lowLevel, strategy.GetTargetDoc());
}

GOColorSpaceResource::~GOColorSpaceResource() = default;

const GOObjectKindSet& GOColorSpaceResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOColorSpaceResource::CreateFromObject(const GAObject& object) {
    return GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
}

void GOColorSpaceResource::SetPDFObject(const GAObject& object) {
    mObject = object;
}

bool GOColorSpaceResource::IsUniform() const {
    return false;
}

GOColorSpaceResource* GOColorSpaceResource::GetProcessSpace() {
    return this;
}

GOResource* GOColorSpaceResource::Registered(GOColorSpaceResource* copy) {
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    GSharedObject<GOResource> held(copy);
    GOObjectFactory::Instance()->RegisterResource(copy);
    // Returned without a reference of its own, as the local one ends here; a caller that wants to
    // keep the copy should take one.
    return copy;
}

void GOColorSpaceResource::VisitAsColorSpace(GOVisitor& visitor) {
    try {
        visitor.VisitColorSpaceResource(this);
    } catch (const GException&) {
        // Called inside the catch block, while the exception is still current. The handler gets no
        // argument, so one that rethrows depends on this.
        visitor.GetExceptionHandler().HandleException();
    }
}

bool GOColorSpaceResource::HasEquivalentDefinition(const GOColorSpaceResource& other) const {
    try {
        return mObject.IsEquivalent(other.mObject);
    } catch (const GAException&) {
        // Definitions that cannot be compared count as different, so callers need not handle a
        // read failure.
        return false;
    }
}

GADict GOColorSpaceResource::GetParameterDict() const {
    if (!mObject.IsValid())
        throw GAExWrongObjectType();
    // A calibrated space is an array of its name followed by its dictionary, as in [/CalRGB << ...
    // >>], hence index 1.
    return GAArray(mObject).GetDict(1);
}

void GOColorSpaceResource::GetWhitePoint(double& x, double& y, double& z) const {
    try {
        const GAArray white = ArrayEntry(GetParameterDict(), "WhitePoint");
        // The white point is required and has no default, so its absence is an error, unlike that
        // of the black point below. After a throw the three outputs must not be used.
        if (!white.IsValid())
            throw GAExWrongObjectType();
        ReadTriple(white, x, y, z);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetWhitePoint);
    }
}

void GOColorSpaceResource::GetBlackPoint(double& x, double& y, double& z) const {
    try {
        const GAArray black = ArrayEntry(GetParameterDict(), "BlackPoint");
        if (!black.IsValid()) {
            x = y = z = 0.0;
            return;
        }
        ReadTriple(black, x, y, z);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetBlackPoint);
    }
}

void GOColorSpaceResource::SetWhitePoint(double x, double y, double z) {
    try {
        const GADict dict = GetParameterDict();
        // Puts a whole new array in place of the entry, so the old one need not exist or be well
        // formed.
        dict.Put(GName("WhitePoint"), NewTriple(mObject.GetDoc(), x, y, z));
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetWhitePoint);
    }
}

void GOColorSpaceResource::SetBlackPoint(double x, double y, double z) {
    try {
        const GADict dict = GetParameterDict();
        dict.Put(GName("BlackPoint"), NewTriple(mObject.GetDoc(), x, y, z));
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetBlackPoint);
    }
}

double GOColorSpaceResource::GetCalGrayGamma() const {
    try {
        const GAObject gamma = GetParameterDict().Get(GName("Gamma"));
        // Anything but a number counts as absent and gives the default of 1, meaning a linear
        // response.
        if (gamma.GetType() != GAObjectImp::kNumber)
            return 1.0;
        return GANumber(gamma).GetReal();
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetGamma);
    }
}

void GOColorSpaceResource::GetCalRGBGamma(double& r, double& g, double& b) const {
    try {
        const GAArray gamma = ArrayEntry(GetParameterDict(), "Gamma");
        // Only an array is accepted. A CalRGB space whose Gamma is the single number 2.2 therefore
        // reads as 1, 1, 1.
        if (!gamma.IsValid()) {
            r = g = b = 1.0;
            return;
        }
        ReadTriple(gamma, r, g, b);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetGamma);
    }
}

// Leaves exactly nine numbers in the table on success and none on failure, so callers may index up
// to 8 after a normal return.
void GOColorSpaceResource::GetCalRGBMatrix(GTable<double>& matrix) const {
    matrix.RemoveAll();
    try {
        const GAArray stored = ArrayEntry(GetParameterDict(), "Matrix");
        if (!stored.IsValid()) {
            // The identity matrix, the default when no array is stored: A, B and C pass straight
            // through to X, Y and Z.
            for (double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0})
                matrix.Append(v);
            return;
        }
        for (int32_t i = 0; i < 9; ++i)
            matrix.Append(stored.GetNumber(i).GetReal());
    } catch (const GAException&) {
        // Drops a partial result: if the fifth entry cannot be read, four numbers are already in
        // the table.
        matrix.RemoveAll();
        throw GOSimpleException(kCouldNotGetMatrix);
    }
}

GInStream* GOColorSpaceResource::OpenICCProfileStream() const {
    try {
        if (!mObject.IsValid())
            throw GAExWrongObjectType();
        // In an ICC-based space the profile stream follows the name, again at index 1. A null
        // result is turned into the same error as a missing stream, so callers never receive null.
        GInStream* data = GAArray(mObject).GetStream(1).OpenData(true);
        if (!data)
            throw GAExWrongObjectType();
        return data;
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetProfileStream);
    }
}

GOColorSpaceResource* GOColorSpaceResource::GetICCAlternate() {
    // The base has no alternate to offer and reports that by throwing rather than returning null;
    // a space that has one must override this.
    throw GOSimpleException(kOperationNotSupported);
}
