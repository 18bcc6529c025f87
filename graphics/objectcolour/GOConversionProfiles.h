#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GCColorSpace;
class GCDeviceLinkKey;
class GCICCProfile;
class GODocument;
class GOObject;
class GOPage;

// Conversion object types: the kinds of object the colour settings give rules for.
enum GOConversionObjectType : int32_t {
    kGOConvertOther = 0,
    kGOConvertPath = 1,
    kGOConvertText = 2,
    kGOConvertImage = 3,
    kGOConvertImageMask = 4,
    kGOConvertForm = 5,
    kGOConvertShading = 6,
};

using GOProfileHandle = GSharedObject<GCICCProfile>;

// The conversion object type of a page object.
int32_t GetConversionObjectType(GOObject& object);

// The profile of one side of a conversion: an ICC engine space's own, else (colour management
// on for the object type and the side's output-intent policy 1) the PDF/X output intent's of the
// same colour kind, the page's before its document's, else the colour settings' default. A key
// given receives the side's half. A CalGray or CalRGB side without the settings' XYZ profile
// raises the engine's 1200005.
void SelectConversionProfile(GOProfileHandle& out, GODocument* document, const GCColorSpace& space,
                             int32_t objectType, bool source, GCDeviceLinkKey* key);
void SelectConversionProfileForPage(GOProfileHandle& out, GOPage* page, const GCColorSpace& space,
                                    int32_t objectType, bool source, GCDeviceLinkKey* key);
// The same for the innermost page of the processing context, else its current document.
void SelectCurrentConversionProfile(GOProfileHandle& out, const GCColorSpace& space,
                                    int32_t objectType, bool source, GCDeviceLinkKey* key);
// Whether that profile comes from the colour settings alone, whatever page or document the
// processing context holds: an ICC engine space's own, or one the output intents cannot give
// under the settings (colour management off for the object type, or the side's policy not 1).
bool IsConversionProfileContextFree(const GCColorSpace& space, int32_t objectType, bool source);
// The same for a rendering of the page, which shows a PDF/A file as well as a PDF/X one: where
// the page (or its document) has no GTS_PDFX output intent at all, its GTS_PDFA1 intent's profile
// stands in.
void SelectCurrentRenderingProfile(GOProfileHandle& out, const GCColorSpace& space,
                                   int32_t objectType, bool source);

// The profile of the single PDF/X output intent when it is a stream profile of the colour kind;
// null otherwise.
GOProfileHandle GetOutputIntentProfile(GODocument& document, int32_t kind);
GOProfileHandle GetPageOutputIntentProfile(GOPage& page, int32_t kind);
