#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>

// Where newly placed objects go on a page: a point of a page box, the point of the objects that
// is put there, and an offset. Actions keep it as one text setting (a dictionary-text block), so
// that the whole placement is stored, bound to variables and compared as one value.
class GOVReferenceBoxPlacement {
public:
    enum : int32_t { kMediaBox = 1, kCropBox = 2, kArtBox = 3, kTrimBox = 4, kBleedBox = 5 };
    enum : int32_t {
        kCenter = 0,
        kLowerLeft = 1,
        kUpperLeft = 2,
        kLowerRight = 3,
        kUpperRight = 4,
        kCenterLeft = 5,
        kCenterTop = 6,
        kCenterRight = 7,
        kCenterBottom = 8
    };

    int32_t mReferenceBox = kMediaBox;
    int32_t mReferenceBoxAnchor = kCenter;
    int32_t mObjectsAnchor = kCenter;
    double mXOffset = 0;
    double mYOffset = 0;

    void ToText(GString& out) const;
    // False, and the placement unchanged, for a text that is no dictionary-text block or lacks
    // one of the five keys; other keys are ignored and values are taken without a range test.
    // A token longer than the text reader's limit throws its exception, also without a change.
    bool FromText(const GString& text);
};

// One dictionary-text block, lines ended by CR LF, as a string.
void WriteDictionaryTextToString(const GDict<GBuffer, GString>& dict, GString& out);
// Empties dict and reads one block from the start of the string; false for a malformed block.
bool ReadDictionaryTextFromString(const GString& text, GDict<GBuffer, GString>& dict);

// The names of the page boxes and anchor points in the current language, for the placement
// panes; the empty string for a code without one, or before the tables are filled.
GString PageBoxText(int32_t box);
GString AnchorText(int32_t anchor);

// Called by the action tool module's start and end. The start registers the English page-box
// names; the anchor names are the visitor library's, whose start comes first.
void FillPlacementTextTables();
void ClearPlacementTextTables();
