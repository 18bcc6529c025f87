#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GADoc;
class GOColorSpaceResource;
class GOPage;

// Colour spaces for objects that visitors add to a page (rendered images, marks, colour bars):
// the space matching what a conversion of an image on the page would produce, and the
// Separation spaces of the process colorants.

// The output space of the colour kind (2 gray, 3 RGB, 4 CMYK) for the page, in the page's
// document.
void GetOutputSpaceForPage(GSharedObject<GOColorSpaceResource>& out, int32_t kind, GOPage& page);
// The same in the given document: an ICCBased space with the destination profile a conversion
// of images would choose (the output intent's or the colour settings' default, see
// SelectConversionProfileForPage; the page may be null) when that profile is of the kind, copied
// from the scratch document into this one; otherwise DeviceCMYK for 4, a standard CalRGB space
// made in the document for 3, and DeviceGray for any other kind.
void GetOutputSpaceForDocument(GSharedObject<GOColorSpaceResource>& out, int32_t kind, GOPage* page,
                               const GADoc& doc);

// The working space of the family (2 gray, 3 RGB, 4 CMYK) for the page: an ICCBased space of the
// colour settings' working profile of that family, copied into the page's document, when the
// profile is usable and of the family; otherwise DeviceGray, DeviceRGB or DeviceCMYK.
void GetWorkingColorSpace(GSharedObject<GOColorSpaceResource>& out, int32_t family, GOPage& page);

// A new Separation space of process colorant 0 Cyan, 1 Magenta, 2 Yellow or 3 Black in the
// document, over DeviceCMYK with the colorant alone at full tint; index 4 answers the given
// space, any other index an empty handle.
void MakeProcessSeparationSpace(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                                int32_t index, const GSharedObject<GOColorSpaceResource>& given);
