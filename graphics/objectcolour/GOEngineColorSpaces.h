#pragma once

#include "core/memory/GAutoPtr.h"

#include <cstdint>

class GCColorSpace;
class GOColorSpaceResource;
class GString;

// The engine colour space of a model colour space, owned by the caller: device spaces as they
// are, CalGray, CalRGB and Lab from their parameters, ICCBased through the process-wide map
// (else the device or Lab space of the space's colour kind). Empty for every other family and
// for no space. A missing or malformed WhitePoint of a CIE-based space raises the model's
// exception.
GAutoPtr<GCColorSpace> MakeEngineColorSpace(GOColorSpaceResource* space);
// The ICC engine space of an ICCBased space; empty, with (1200010, 0) on the colour message
// list, when the profile gives none.
GAutoPtr<GCColorSpace> GetICCEngineSpace(GOColorSpaceResource& space);

// Colour kinds (GOColorKind): the kind of a space; Indexed and shading spaces answer that of
// their base, special and pattern spaces 0.
int32_t GetColorKindOfSpace(GOColorSpaceResource* space);
// The kind of the ICCBased space's profile, else that of its Alternate.
int32_t GetICCSpaceColorKind(GOColorSpaceResource& space);

// The string id of the family name for display (47000 "Gray" to 47009 "ICC Based Lab"); 0 when
// there is none.
int32_t GetColorSpaceNameID(GOColorSpaceResource* space);
// The description of the ICCBased space's profile; false, the text empty and (1200010, 1) on the
// colour message list, without a usable profile.
bool GetICCSpaceDescription(GOColorSpaceResource& space, GString& out);
// The type code of the device or Lab space of the profile's kind (520, 513, 514, 1028); 0 without
// a usable profile of one of those kinds.
int32_t GetDeviceTypeForICCSpace(GOColorSpaceResource& space);
// The family of the ICCBased space's profile as a colour-space type code; the same answers as
// GetDeviceTypeForICCSpace.
int32_t GetICCSpaceFamily(GOColorSpaceResource& space);
// The engine kind of the matching ICC engine space (10 to 13); 0 otherwise.
int32_t GetEngineKindForICCSpace(GOColorSpaceResource& space);
// Whether the space is the non-ICC space of the colour kind of an ICC engine kind: 10 DeviceGray
// or CalGray, 11 DeviceRGB or CalRGB, 12 DeviceCMYK, 13 Lab.
bool IsSpaceOfEngineKind(GOColorSpaceResource* space, int32_t engineKind);
