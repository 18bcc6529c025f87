/*
 * Sets, for indirect objects under the trailer's Info or Root, whether they are stored in object
 * streams. The dictionary callbacks keep a stack with one key per open dictionary, and its
 * outermost entry tells IsInBranch which trailer entry is being walked, so the walk has to start
 * at the trailer. VisitObject first sorts out direct objects, streams and objects already in the
 * wanted state, then lets the mode decide.
 */
#include "pdf/native/GAVFixObjectCompressionForOldAcrobats.h"

#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace {

bool CurrentState(GAObjectImp* object) {
    return !object->IsNullObject() && object->IsCompressed();
}

} // namespace

GAVFixObjectCompressionForOldAcrobats::GAVFixObjectCompressionForOldAcrobats(int32_t mode,
                                                                             int32_t wantedState,
                                                                             int32_t branch)
    : mMode(mode), mWantedState(wantedState != 0), mBranch(branch) {}

GAVFixObjectCompressionForOldAcrobats::~GAVFixObjectCompressionForOldAcrobats() = default;

void GAVFixObjectCompressionForOldAcrobats::VisitDictKey(const GName& key) {
    // The key replaces the last one at this level: after Root, Pages comes Root, Names, not a
    // longer path.
    if (mKeyPath.GetCount() > 0)
        mKeyPath[mKeyPath.GetCount() - 1] = key;
}

void GAVFixObjectCompressionForOldAcrobats::VisitDict(const GADict& dict) {
    // The trailer's own slot has no key yet when it is visited, so the trailer is outside both
    // branches. Arrays add no slot, which does no harm as only the first entry is read.
    mKeyPath.Append(GName());
    VisitObject(dict);
}

void GAVFixObjectCompressionForOldAcrobats::LeaveDict(const GADict&) {
    if (mKeyPath.GetCount() > 0)
        mKeyPath.RemoveLast();
}

bool GAVFixObjectCompressionForOldAcrobats::IsStructuralNode(const GADict& dict) {
    static const GName kNums("Nums");
    static const GName kType("Type");
    // Nums is enough by itself; Type is looked at only without it.
    if (dict.HasKey(kNums))
        return true;
    const GAObject type = dict.Get(kType);
    if (type.GetType() != GAObjectImp::kName)
        return false;
    const GAName name(type);
    return name.EqualsChars("Catalog") || name.EqualsChars("Pages") || name.EqualsChars("Page");
}

bool GAVFixObjectCompressionForOldAcrobats::IsInBranch() const {
    static const GName kInfo("Info");
    static const GName kRoot("Root");
    if (mKeyPath.GetCount() == 0)
        return false;
    const GName& first = mKeyPath[0];
    // Branch 0 fails the second test and accepts Info alone, 1 fails the first and accepts Root
    // alone, and 2 passes both.
    return (mBranch != 1 && first == kInfo) || (mBranch != 0 && first == kRoot);
}

// A stream's own state never changes (streams are not stored in object streams), but its
// length must be readable before any object stream is: an indirect Length goes plain.
void GAVFixObjectCompressionForOldAcrobats::KeepLengthPlain(const GAObject& stream) {
    static const GName kLength("Length");
    if (mWantedState)
        return;
    // A direct Length lies within the stream's own dictionary and needs no change.
    const GAObject length = GAStream(stream).GetDict().Get(kLength);
    if (!length.IsDirect() && !length.IsNull() && length->IsCompressed())
        length->SetCompressed(false);
}

// A signature value is patched in the file's bytes after the save, which an object stream
// would hide: it never goes into one.
bool GAVFixObjectCompressionForOldAcrobats::IsSignatureValue(const GADict& dict) {
    static const GName kByteRange("ByteRange");
    static const GName kContents("Contents");
    return dict.HasKey(kByteRange) && dict.HasKey(kContents);
}

void GAVFixObjectCompressionForOldAcrobats::Apply(GAObjectImp* object) {
    object->SetCompressed(mWantedState);
}

void GAVFixObjectCompressionForOldAcrobats::VisitObject(const GAObject& object) {
    if (!IsInBranch() || object.IsDirect())
        return;
    const int32_t type = object.GetType();
    // Streams leave here before the state comparison, so Apply is never reached for them.
    if (type == GAObjectImp::kStream) {
        if (mMode != 0)
            KeepLengthPlain(object);
        return;
    }
    if (CurrentState(object.GetImp()) == mWantedState)
        return;
    // Matters only when compressing; when objects are made plain, a signature value is treated
    // like the others.
    if (mWantedState && type == GAObjectImp::kDict && IsSignatureValue(GADict(object)))
        return;
    switch (mMode) {
    case 0:
        Apply(object.GetImp());
        break;
    case 1:
        if (type == GAObjectImp::kDict && IsStructuralNode(GADict(object)))
            Apply(object.GetImp());
        break;
    case 2:
        // The type test comes first, so an object that is no dictionary is never wrapped as one.
        if (type != GAObjectImp::kDict || !IsStructuralNode(GADict(object)))
            Apply(object.GetImp());
        break;
    default:
        break;
    }
}
