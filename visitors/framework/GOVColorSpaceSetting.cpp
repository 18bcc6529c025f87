/*
 * Keeps the cached colour space in step with the name: naming the colour empties the cache until
 * SetColorSpace fills it again.
 */
#include "visitors/framework/GOVColorSpaceSetting.h"

#include "model/resources/GOColorSpaceResource.h"

GOVColorSpaceSetting::GOVColorSpaceSetting() = default;

GOVColorSpaceSetting::GOVColorSpaceSetting(const GOVColorSpaceSetting& other) = default;

GOVColorSpaceSetting& GOVColorSpaceSetting::operator=(const GOVColorSpaceSetting& other) = default;

GOVColorSpaceSetting::~GOVColorSpaceSetting() = default;

void GOVColorSpaceSetting::SetProfileName(const GBuffer& name) {
    mName = name;
    // No operation clears this flag except assignment from an unnamed setting.
    mNamed = true;
    // Dropped even if the name is the same as before.
    mColorSpace = GSharedObject<GOColorSpaceResource>();
}

void GOVColorSpaceSetting::SetColorSpace(const GSharedObject<GOColorSpaceResource>& space) {
    mColorSpace = space;
}
