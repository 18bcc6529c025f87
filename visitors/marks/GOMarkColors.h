#pragma once

class GOColorSpec;

// The colours printer's marks are drawn in, compared exactly: CMYK 100/100/100/100, the
// all-colorants Separation at full tint, pure black (CMYK 0/0/0/100, gray 0, Separation "Black"
// at full tint) and one extra colour, each while its flag is on. A colour without a space never
// is one.
struct GOMarkColors {
    bool cmyk400 = true;
    bool separationAll = true;
    bool black100 = false;
    bool extra = false;

    bool IsMarkColor(const GOColorSpec& color, const GOColorSpec& extraColor) const;
};
