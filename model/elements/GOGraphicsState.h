#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/content/GOColorState.h"
#include "model/content/GOLineState.h"
#include "model/content/GOMatrixState.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOTextState.h"
#include "model/resources/GOTransparencyState.h"

#include <cstdint>

class GOCloneStrategy;
class GOColorSpaceResource;
class GOColorSpec;
class GOColorValue;
class GOFunction;
class GOSoftMaskDict;

// The graphics state wherever content is read, rebuilt or written: a clip and five shared
// parts (colour, text, line, transparency, matrix) plus the text-clip flag. Copying a state
// shares the parts; every setter first makes its part unique, so a change never shows
// through another holder. New states share the parts of one process-wide default state.
class GOGraphicsState {
public:
    // The default state's parts; fresh parts while there is no default. No clip.
    GOGraphicsState();
    // Shares all six members.
    GOGraphicsState(const GOGraphicsState& other);
    GOGraphicsState& operator=(const GOGraphicsState& other) { return Assign(other); }
    // Releases the matrix part first and the clip last.
    ~GOGraphicsState();

    GOGraphicsState& Assign(const GOGraphicsState& other);
    // Colour, text and transparency parts cloned with the strategy, line and matrix parts
    // shared, the clip the strategy's clip state for it.
    GOGraphicsState Clone(GOCloneStrategy& strategy) const;

    // The process-wide default state, made at the model's start and released at its end.
    static void CreateDefault();
    static GOGraphicsState* Default();
    static void ReleaseDefault();

    void MakeColorUnique();
    void MakeTextUnique();
    void MakeLineUnique();
    void MakeTransparencyUnique();

    GOClippingObject* GetClipState() const { return mClip.Get(); }
    GOColorState* GetColorState() const { return mColor.Get(); }
    GOTextState* GetTextState() const { return mText.Get(); }
    GOLineState* GetLineState() const { return mLine.Get(); }
    GOTransparencyState* GetTransparencyState() const { return mTransparency.Get(); }
    GOMatrixState* GetMatrixState() const { return mMatrix.Get(); }
    void SetClipState(GOClippingObject* clip) { mClip = clip; }
    void SetColorState(GOColorState* part) { mColor = part; }
    void SetTextState(GOTextState* part) { mText = part; }
    void SetLineState(GOLineState* part) { mLine = part; }
    void SetTransparencyState(GOTransparencyState* part) { mTransparency = part; }
    void SetMatrixState(GOMatrixState* part) { mMatrix = part; }
    bool GetTextClip() const { return mTextClip; }
    void SetTextClip(bool clip) { mTextClip = clip; }

    // Clips accumulate: the first becomes the clip; further ones join one plain clipping group
    // of this state's own.
    void AddClip(GOClippingObject* clip);

    // Colour part.
    const GOColorSpec& GetStrokeColor() const { return mColor->GetStrokeColor(); }
    const GOColorSpec& GetFillColor() const { return mColor->GetFillColor(); }
    void SetStrokeColor(const GOColorSpec& color);
    void SetFillColor(const GOColorSpec& color);
    void SetStrokeColorSpace(GOColorSpaceResource* space);
    void SetFillColorSpace(GOColorSpaceResource* space);
    void SetStrokeColorValue(const GOColorValue& value);
    void SetFillColorValue(const GOColorValue& value);

    // Text part.
    double GetCharSpacing() const { return mText->GetCharSpacing(); }
    void SetCharSpacing(double spacing);
    double GetWordSpacing() const { return mText->GetWordSpacing(); }
    void SetWordSpacing(double spacing);
    double GetHorizontalScaling() const { return mText->GetHorizontalScaling(); }
    void SetHorizontalScaling(double scaling);
    double GetLeading() const { return mText->GetLeading(); }
    void SetLeading(double leading);
    GOFontResource* GetTextFont() const { return mText->GetFont(); }
    void SetTextFont(GOFontResource* font);
    double GetFontSize() const { return mText->GetFontSize(); }
    void SetFontSize(double size);
    double GetTextRise() const { return mText->GetTextRise(); }
    void SetTextRise(double rise);

    // Line part.
    double GetLineWidth() const { return mLine->GetLineWidth(); }
    void SetLineWidth(double width);
    int32_t GetLineCap() const { return mLine->GetLineCap(); }
    void SetLineCap(int32_t cap);
    int32_t GetLineJoin() const { return mLine->GetLineJoin(); }
    void SetLineJoin(int32_t join);
    // A shared empty list when the line is solid.
    const GTable<double>& GetDashArray() const;
    double GetDashPhase() const { return mLine->GetDashPhase(); }
    void SetDashPattern(const GTable<double>& dashes, double phase);
    double GetMiterLimit() const { return mLine->GetMiterLimit(); }
    void SetMiterLimit(double limit);
    double GetFlatness() const { return mLine->GetFlatness(); }
    void SetFlatness(double flatness);
    int32_t GetStrokeAdjustment() const { return mLine->GetStrokeAdjustment(); }
    void SetStrokeAdjustment(int32_t adjustment);
    // The line part's fill modes; other values change nothing.
    void SetFillMode(int32_t mode);
    bool IsFilled() const { return mLine->IsFilled(); }
    void SetStroked(bool stroked);
    void SetTextStroke(bool stroked);
    // 0 clears the text fill, 1 or 2 sets it; other values change nothing.
    void SetTextFill(int32_t mode);
    // 0..7 as the "Tr" operator codes them.
    int32_t GetTextRenderMode() const;
    // Modes 0..7 set the text fill and stroke flags; any mode sets the text clip by mode >= 4.
    void SetTextRenderMode(int32_t mode);

    // Transparency part.
    bool GetStrokeOverprint() const { return mTransparency->GetStrokeOverprint(); }
    void SetStrokeOverprint(bool on);
    bool GetFillOverprint() const { return mTransparency->GetFillOverprint(); }
    void SetFillOverprint(bool on);
    int32_t GetOverprintMode() const { return mTransparency->GetOverprintMode(); }
    void SetOverprintMode(int32_t mode);
    double GetFillAlpha() const { return mTransparency->GetFillAlpha(); }
    void SetFillAlpha(double alpha);
    double GetStrokeAlpha() const { return mTransparency->GetStrokeAlpha(); }
    void SetStrokeAlpha(double alpha);
    double GetSmoothness() const { return mTransparency->GetSmoothness(); }
    void SetSmoothness(double smoothness);
    bool GetAlphaIsShape() const { return mTransparency->GetAlphaIsShape(); }
    void SetAlphaIsShape(bool shape);
    bool GetTextKnockout() const { return mTransparency->GetTextKnockout(); }
    void SetTextKnockout(bool knockout);
    GBuffer GetRenderingIntent() const { return mTransparency->GetRenderingIntent(); }
    void SetRenderingIntent(const GBuffer& name);
    void GetBlendModes(GTable<GBuffer>& names) const { mTransparency->GetBlendModes(names); }
    void SetBlendModes(const GTable<GBuffer>& names);
    void SetBlendMode(const GBuffer& name);
    GOSoftMaskDict* GetSoftMask() const { return mTransparency->GetSoftMask(); }
    // With a mask, the soft-mask matrix becomes a copy of the current matrix.
    void SetSoftMask(GOSoftMaskDict* mask);
    void SetSoftMaskWithMatrix(GOSoftMaskDict* mask, const GMatrix& matrix);
    GMatrix GetSoftMaskMatrix() const { return mTransparency->GetSoftMaskMatrix(); }
    // The state in force when the soft mask was set; the default state without a mask.
    const GOGraphicsState* GetSoftMaskState() const;
    GOFunction* GetBlackGeneration() const { return mTransparency->GetBlackGeneration(); }
    void SetBlackGeneration(GOFunction* function);
    GOFunction* GetUndercolorRemoval() const { return mTransparency->GetUndercolorRemoval(); }
    void SetUndercolorRemoval(GOFunction* function);
    void GetTransferFunctions(GTable<GSharedObject<GOFunction>>& functions) const {
        mTransparency->GetTransferFunctions(functions);
    }
    void SetTransferFunction(GOFunction* function);
    void SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions);
    GOHalftone* GetHalftone() const { return mTransparency->GetHalftone(); }
    // A name such as /Default selects the default halftone.
    void SetHalftone(const GAObject& object);
    void GetHalftonePhase(uint16_t& x, uint16_t& y) const { mTransparency->GetHalftonePhase(x, y); }
    void SetHalftonePhase(uint16_t x, uint16_t y);
    void GetHalftoneOrigin(double& x, double& y) const { mTransparency->GetHalftoneOrigin(x, y); }
    void SetHalftoneOrigin(double x, double y);
    void ClearHalftoneOrigin();
    bool IsHalftoneOriginUnset() const { return !mTransparency->IsHalftoneOriginSet(); }
    int32_t GetBlackPointCompensation() const { return mTransparency->GetBlackPointCompensation(); }
    void SetBlackPointCompensation(int32_t value);

    // Matrix part.
    const GMatrix& GetMatrix() const { return mMatrix->GetMatrix(); }
    // A new matrix part when the current one is shared; else the part is overwritten.
    void SetMatrix(const GMatrix& matrix);

    // Sets each parameter the mask names (GOGraphicsStateParameters bits) on the target through
    // its copy-on-write setters, in the order of the bits, a colour's space before its value.
    // The soft mask goes with its matrix; a missing halftone origin clears the target's.
    void CopyParameters(uint32_t mask, GOGraphicsState& target) const;

    // The parameters an object of each kind depends on when it is painted.
    static uint32_t UsedPartsOfPath(bool filled, bool stroked);
    static uint32_t UsedPartsOfText(bool filled, bool stroked);
    // Masked: the image has a soft mask or a mask of its own.
    static uint32_t UsedPartsOfImage(bool stencilMask, bool masked);
    static uint32_t UsedPartsOfInlineImage(bool stencilMask);
    static uint32_t UsedPartsOfShading();
    static uint32_t UsedPartsOfForm(bool transparencyGroup);

private:
    GSharedObject<GOClippingObject> mClip;
    GSharedObject<GOColorState> mColor;
    GSharedObject<GOTextState> mText;
    GSharedObject<GOLineState> mLine;
    GSharedObject<GOTransparencyState> mTransparency;
    GSharedObject<GOMatrixState> mMatrix;
    bool mTextClip;
};
