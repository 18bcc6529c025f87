/*
 * Pairs each id of the 5305000 range with its English text in one constant table and hands that
 * table out through a single accessor. The table is local to this file, so callers reach it as a
 * pointer to the first entry plus an entry count. Both describe static data: a call builds and
 * allocates nothing, and the pointer stays valid for the whole run.
 */
#include "ui/paneframework/widgets/GMOvGraphicElementTexts.h"

#include <iterator>

namespace {

// The rows follow the numeric order of the ids, so a new text goes where its id sorts, not at the
// end. A row's index can't be computed from its id because the ids have gaps: 5305020
// (Compression) is at index 8, not 20.
const GStringTableBuiltInEntry kGraphicElementTexts[] = {
    {kGeTextGrabPosition, "Grab position"},
    {kGeTextGrabOffsets, "Grab Offsets"},
    {kGeTextGrabFromPageBox, "Grab Area from Page Box"},
    {kGeTextMediaBox, "Media Box"},
    {kGeTextCropBox, "Crop Box"},
    {kGeTextTrimBox, "Trim Box"},
    {kGeTextBleedBox, "Bleed Box"},
    {kGeTextArtBox, "Art Box"},
    {kGeTextCompression, "Compression:"},
    {kGeTextQuality, "Quality:"},
    {kGeTextJpeg, "JPEG"},
    {kGeTextJpeg2000, "JPEG2000"},
    {kGeTextZip, "ZIP"},
    {kGeTextNone, "None"},
    {kGeTextMinimum, "Minimum"},
    {kGeTextLow, "Low"},
    {kGeTextMedium, "Medium"},
    {kGeTextHigh, "High"},
    {kGeTextMaximum, "Maximum"},
    {kGeTextLossless, "Lossless"},
    {kGeTextMoveGraphicElements, "Move graphic elements"},
    {kGeTextPlaceGraphicElements, "Place the graphic elements"},
    {kGeTextRelativeToThe, "relative to the"},
    {kGeTextOfTheRegion, "of the region."},
    {kGeTextRelativeTo, "Relative to:"},
    {kGeTextMargins, "Margins"},
    {kGeTextLeft, "Left:"},
    {kGeTextRight, "Right:"},
    {kGeTextTop, "Top:"},
    {kGeTextBottom, "Bottom:"},
    {kGeTextExcludeRegion, "Do not add graphic elements in this region"},
    {kGeTextHorizontal, "Horizontal:"},
    {kGeTextVertical, "Vertical:"},
    {kGeTextRepeat, "Repeat:"},
    {kGeTextNoRepeat, "No repeat"},
    {kGeTextRepeatFixed, "Repeat fixed number of graphic elements"},
    {kGeTextDistributeFixed, "Distribute fixed number of graphic elements"},
    {kGeTextRepeatInRegion, "Repeat graphic elements in region"},
    {kGeTextDistributeInRegion, "Distribute graphic elements in region"},
    {kGeTextNumberOfColumns, "Number of Columns:"},
    {kGeTextNumberOfRows, "Number of Rows:"},
    {kGeTextDistribute, "Distribute:"},
    {kGeTextEnsureMaximum, "Ensure maximum distance"},
    {kGeTextEnsureMinimum, "Ensure minimum distance"},
    {kGeTextDistance, "Distance:"},
    {kGeTextMaximumDistance, "Maximum distance:"},
    {kGeTextMinimumDistance, "Minimum distance:"},
    {kGeTextBetweenEdges, "Between edges"},
    {kGeTextBetweenCenters, "Between centers"},
    {kGeTextUseCenterForMargin, "Use center of the object for margin"},
};

} // namespace

const GStringTableBuiltInEntry* GetGraphicElementTexts(int32_t& count) {
    // The size is taken from the array itself, 50 rows at present, so adding or removing a row
    // needs no change here. Whatever the caller had in count is overwritten.
    count = static_cast<int32_t>(std::size(kGraphicElementTexts));
    return kGraphicElementTexts;
}
