#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOElement;
class GOFontResource;
class GOVisitorRegistration;

// Selects the objects that need LanguageLevel 3 features of the output device: shadings and
// PostScript always; images with colour-key, explicit or soft masks; colour spaces DeviceN,
// ICCBased and shading patterns (Indexed and Separation through their base or alternate);
// halftones of type 16, a non-zero overprint mode or differing fill and stroke overprint on an
// object that does both; text in CID fonts with embedded CFF or TrueType programs.
class GOVSelectPostScript3Objects : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4227;

    GOVSelectPostScript3Objects();
    GOVSelectPostScript3Objects(const GOVSelectPostScript3Objects& other);
    ~GOVSelectPostScript3Objects() override;

    // Whether the space needs LanguageLevel 3; a space nested deeper than a sound file makes
    // counts as needing it, so that a looping base chain ends. Null needs nothing.
    static bool NeedsPostScript3(GOColorSpaceResource* space);
    // The graphics-state test: halftone type 16, overprint mode, fill and stroke overprint.
    static bool GraphicsStateNeedsPostScript3(const GOElement& element, bool fills, bool strokes);
    // A Type 0 font whose descendant carries an embedded CFF or TrueType CID program.
    static bool FontNeedsPostScript3(GOFontResource* font);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectInlinePS(GOInlinePS* inlinePs) override;
    bool SelectPSXObject(GOPSXObject* psXObject) override;
    bool SelectImage(GOImage* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    bool SelectClipText(GOClipText* clipText) override;
};

void CreateSelectPostScript3Objects(GOVisitorRegistration& registration);
