#include "pdf/native/GABoolNativeImp.h"

#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/objects/GABoolImp.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectFactory.h"

GABoolNativeImp::GABoolNativeImp(bool value) : GAObjectNativeImp(kNoContainer, 0), mValue(value) {}

GABoolNativeImp::GABoolNativeImp(uint32_t refWord, uint16_t generation, bool value)
    : GAObjectNativeImp(refWord, generation), mValue(value) {}

GABoolNativeImp::~GABoolNativeImp() = default;

void GABoolNativeImp::HashInto(GADuplicateHasher& hasher) {
    hasher.Mix(mValue ? 0x647573EFu : 0x04AFDFDDu);
}

int64_t GABoolNativeImp::WriteBody(GOutStream& out, const RenumberTable*) {
    return out.Write(GBuffer(mValue ? " true" : " false"));
}

GAObject GABoolNativeImp::CopyToDoc(uint32_t, const GADoc& target, GSet<GAObjectImp*>*) {
    return GAObject::Attach(target.GetObjectFactory()->CreateInlineBool(mValue)->AsObject());
}
