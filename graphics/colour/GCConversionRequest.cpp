#include "graphics/colour/GCConversionRequest.h"

GCConversionRequest::GCConversionRequest(const GCSourceObjectInfo& source,
                                         const GCColorSpace& targetSpace,
                                         const GSharedObject<GCICCProfile>& targetProfile,
                                         int32_t intent)
    : GCSourceObjectInfo(source), mTarget(source.GetObjectClass(), targetSpace, targetProfile),
      mIntent(intent), mBlackPointCompensation(false) {}

GCConversionRequest::~GCConversionRequest() = default;

void GCConversionRequest::SetDeviceLink(const GSharedObject<GCICCProfile>& deviceLink) {
    mDeviceLink = deviceLink;
    SetProfile(GSharedObject<GCICCProfile>());
    mTarget.SetProfile(GSharedObject<GCICCProfile>());
}
