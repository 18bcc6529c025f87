#pragma once

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"

class GFEncodingComposite;

// Glyph metrics of a CID-keyed font as the W and W2 arrays of its descendant dictionary. The
// defaults come from glyph 0 of the encoding's program; CIDs at the defaults are left out, equal
// neighbours become ranges, the others lists.
class GOCompositeArrayCreator {
public:
    // 700021 when the encoding has no program; the font layer's exception for a program
    // without glyph 0.
    GOCompositeArrayCreator(GFEncodingComposite& encoding, const GADoc& doc);
    virtual ~GOCompositeArrayCreator();
    GOCompositeArrayCreator(const GOCompositeArrayCreator&) = delete;
    GOCompositeArrayCreator& operator=(const GOCompositeArrayCreator&) = delete;

    // Empty when every CID has the default width.
    GAArray CreateWArray();
    // Empty when every CID has the default vertical metrics (w1y, vx = w0 / 2, vy).
    GAArray CreateW2Array();

    double GetDefaultWidth() const { return mDefaultWidth; }
    double GetDefaultW1y() const { return mDefaultW1y; }
    double GetDefaultVy() const { return mDefaultVy; }

private:
    GFEncodingComposite& mEncoding;
    double mDefaultWidth;
    double mDefaultW1y;
    double mDefaultVy;
    GADoc mDoc;
};
