/*
 * Names the numeric ids of a group of widget texts and declares the accessor for the table holding
 * their English wording. The same enumerator keys a text's row in that table, so an id and its row
 * have to be added or removed together. The last two enumerators are the exception: they name
 * whole lists in another id range and have no row there.
 */
#pragma once

#include "core/localization/GStringTable.h"

#include <cstdint>

// The texts of the area-grab, compression, graphic-element and preview widgets, for "enUS",
// ordered by id.
const GStringTableBuiltInEntry* GetGraphicElementTexts(int32_t& count);

// Their ids.
enum GraphicElementTextId : int32_t {
    // The values are written out, so inserting an enumerator doesn't renumber the ones after it.
    kGeTextGrabPosition = 5305000,
    kGeTextGrabOffsets = 5305001,
    kGeTextGrabFromPageBox = 5305002,
    kGeTextMediaBox = 5305003,
    kGeTextCropBox = 5305004,
    kGeTextTrimBox = 5305005,
    kGeTextBleedBox = 5305006,
    kGeTextArtBox = 5305007,

    // Each group in this range starts at a multiple of 20, which leaves 5305008 to 5305019 unused
    // in this enum.
    kGeTextCompression = 5305020,
    kGeTextQuality = 5305021,
    kGeTextJpeg = 5305022,
    kGeTextJpeg2000 = 5305023,
    kGeTextZip = 5305024,
    kGeTextNone = 5305025,
    kGeTextMinimum = 5305026,
    kGeTextLow = 5305027,
    kGeTextMedium = 5305028,
    kGeTextHigh = 5305029,
    kGeTextMaximum = 5305030,
    kGeTextLossless = 5305031,

    kGeTextMoveGraphicElements = 5305040,
    kGeTextPlaceGraphicElements = 5305041,
    kGeTextRelativeToThe = 5305042,
    kGeTextOfTheRegion = 5305043,

    kGeTextRelativeTo = 5305060,
    kGeTextMargins = 5305061,
    kGeTextLeft = 5305062,
    kGeTextRight = 5305063,
    kGeTextTop = 5305064,
    kGeTextBottom = 5305065,
    kGeTextExcludeRegion = 5305066,

    // This group fills 19 of its 20 numbers; only 5305099 is left before the next multiple of 20.
    kGeTextHorizontal = 5305080,
    kGeTextVertical = 5305081,
    kGeTextRepeat = 5305082,
    kGeTextNoRepeat = 5305083,
    kGeTextRepeatFixed = 5305084,
    kGeTextDistributeFixed = 5305085,
    kGeTextRepeatInRegion = 5305086,
    kGeTextDistributeInRegion = 5305087,
    kGeTextNumberOfColumns = 5305088,
    kGeTextNumberOfRows = 5305089,
    kGeTextDistribute = 5305090,
    kGeTextEnsureMaximum = 5305091,
    kGeTextEnsureMinimum = 5305092,
    kGeTextDistance = 5305093,
    kGeTextMaximumDistance = 5305094,
    kGeTextMinimumDistance = 5305095,
    kGeTextBetweenEdges = 5305096,
    kGeTextBetweenCenters = 5305097,
    kGeTextUseCenterForMargin = 5305098,

    // Lists shared with the visitors' own texts.
    kGeTextAnchorList = 471270,  // "center" ... "center bottom"
    // A list with an id of its own, separate from the single texts such as kGeTextMediaBox.
    kGeTextPageBoxList = 471007, // "media box" ... "bleed box"
};
