#include "pdf/native/GANumberNativeImp.h"

#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GNumberFormat.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectFactory.h"

#include <cmath>

GANumberNativeImp::GANumberNativeImp(double value)
    : GAObjectNativeImp(kNoContainer, 0), mValue(value) {}

GANumberNativeImp::GANumberNativeImp(uint32_t refWord, uint16_t generation, double value)
    : GAObjectNativeImp(refWord, generation), mValue(value) {}

GANumberNativeImp::~GANumberNativeImp() = default;

int32_t GANumberNativeImp::GetInt() {
    // Written so that NaN fails the comparison too.
    if (!(mValue > -2147483649.0 && mValue < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(mValue);
}

int64_t GANumberNativeImp::GetLong() {
    if (!(mValue >= -9223372036854775808.0 && mValue < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<int64_t>(mValue);
}

bool GANumberNativeImp::IsInteger() {
    if (!(mValue >= -9223372036854775808.0 && mValue < 9223372036854775808.0))
        return false;
    return std::fabs(mValue - static_cast<double>(GetLong())) <= 1e-10;
}

GAObject GANumberNativeImp::CopyToDoc(uint32_t, const GADoc& target, GSet<GAObjectImp*>*) {
    // A leaf cannot close a cycle, so it needs no place in the set of objects being copied.
    return GAObject::Attach(target.GetObjectFactory()->CreateInlineNumber(mValue)->AsObject());
}

void GANumberNativeImp::HashInto(GADuplicateHasher& hasher) {
    GBuffer text;
    FormatPDFNumber(mValue, text);
    hasher.Mix(text.Hash());
}

int64_t GANumberNativeImp::WriteBody(GOutStream& out, const RenumberTable*) {
    // Scalars, indirect ones too, stand behind one space.
    GBuffer text(" ");
    GBuffer number;
    FormatPDFNumber(mValue, number);
    text += number;
    out.Write(text);
    return text.Length();
}
