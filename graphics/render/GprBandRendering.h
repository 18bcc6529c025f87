#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GMatrix;
class GOColorSpaceResource;
class GOColorValue;
class GOForm;
class GOPage;
class GOTransparencyGroup;
class GprBandHolder;
class GprInkChannelMap;
class GprOmissionLog;

// Renders one band of a rendered image: the page or form blended in its group's space (a
// page's group /CS, else the image's space; knockout from the group's /K), then flattened onto
// the background colour when that space is the image's, or converted onto the background (or
// onto blank pixels) otherwise. options points to the missing-glyph and conversion-tolerance
// bytes. The objects left out go to the omission log when one is given. Every failure that
// ends the page passes on with the holder left empty.
void GprRenderBand(GprBandHolder& out, GOTransparencyGroup& group, const GMatrix& renderMatrix,
                   const GRectBase<int32_t>& band, GOColorSpaceResource* space,
                   const GOColorValue* background, const GSharedObject<GprInkChannelMap>& inkMap,
                   const uint8_t* options, int32_t antiAliasing,
                   const GSharedObject<GprOmissionLog>* omissions = nullptr);
