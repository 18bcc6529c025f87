#include "graphics/colour/cmm/ZCMLinkRef.h"

#include "graphics/colour/cmm/ZCMException.h"

void ZCMLinkRef::Check() const {
    if (mLink.IsNull())
        throw ZCMException("Link invalid");
}

int32_t ZCMLinkRef::GetColorSpace(int32_t index) const {
    Check();
    return mLink->GetColorSpace(index);
}

int32_t ZCMLinkRef::GetChannelCount(int32_t index) const {
    Check();
    return mLink->GetChannelCount(index);
}

int32_t ZCMLinkRef::GetColorSpaceCount() const {
    Check();
    return mLink->GetColorSpaceCount();
}

bool ZCMLinkRef::Transform(int32_t count, const void* input, void* output) const {
    Check();
    return mLink->Transform(count, input, output);
}

bool ZCMLinkRef::TransformColors(int32_t count, const double* input, double* output) const {
    Check();
    return mLink->TransformColors(count, input, output);
}
