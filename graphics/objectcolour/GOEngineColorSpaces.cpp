#include "graphics/objectcolour/GOEngineColorSpaces.h"

#include "core/text/GString.h"
#include "graphics/colour/GCColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"

GAutoPtr<GCColorSpace> MakeEngineColorSpace(GOColorSpaceResource*) {
    return GAutoPtr<GCColorSpace>();
}

GAutoPtr<GCColorSpace> GetICCEngineSpace(GOColorSpaceResource&) {
    return GAutoPtr<GCColorSpace>();
}

int32_t GetColorKindOfSpace(GOColorSpaceResource*) {
    return 0;
}

int32_t GetICCSpaceColorKind(GOColorSpaceResource&) {
    return 0;
}

int32_t GetColorSpaceNameID(GOColorSpaceResource*) {
    return 0;
}

bool GetICCSpaceDescription(GOColorSpaceResource&, GString& out) {
    out = GString();
    return false;
}

int32_t GetDeviceTypeForICCSpace(GOColorSpaceResource&) {
    return 0;
}

int32_t GetICCSpaceFamily(GOColorSpaceResource& space) {
    return GetDeviceTypeForICCSpace(space);
}

int32_t GetEngineKindForICCSpace(GOColorSpaceResource&) {
    return 0;
}

bool IsSpaceOfEngineKind(GOColorSpaceResource*, int32_t) {
    return false;
}
