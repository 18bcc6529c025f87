#pragma once

#include "visitors/textedit/GtxLayoutType.h"

#include <cstdint>

class GQuad;
class GtxEditText;
class GtxEditTextGlyphBase;
class GtxGlyphSortContext;
class GtxReflowRecord;
template <typename T>
class GPointBase;

// What every layout of an editable text answers: it places the glyphs on one baseline or in
// lines inside a frame, and records each move of a glyph as a translate command. The angle is the
// baseline direction in degrees, counter-clockwise from the page's x axis, fixed at construction.
class GtxEditTextLayout {
public:
    // Caret directions and units of MoveCaret.
    enum : int32_t { kBackward = 0, kForward = 1, kUp = 2, kDown = 3 };
    enum : int32_t { kByGlyph = 0, kByWord = 1, kWholeText = 2 };
    // Frame edges of MoveFrameEdge.
    enum : int32_t { kLeftEdge = 0, kRightEdge = 1 };

    virtual ~GtxEditTextLayout() = default;

    virtual GtxEditTextLayout* Clone() const = 0;
    virtual GtxLayoutType GetLayoutType() const = 0;
    // The first placement over the glyphs; line layouts ignore relayout and the frame.
    virtual void Setup(GtxEditText& text, bool relayout, GtxGlyphSortContext& context,
                       const GQuad* frame) = 0;
    // Strict reading order: a comes before b.
    virtual bool IsBefore(GtxEditTextGlyphBase* a, GtxEditTextGlyphBase* b) const = 0;
    virtual void GetDefaultSpacing(GtxEditText& text, GtxEditTextGlyphBase* glyph, int32_t index,
                                   GPointBase<double>& spacing) const = 0;
    virtual void GetCharacterSpacing(GPointBase<double>& spacing) const = 0;
    virtual void GetWordSpacing(GPointBase<double>& spacing) const = 0;
    virtual void SetCharacterSpacing(GtxEditText& text, double amount, GtxReflowRecord& record) = 0;
    virtual void SetWordSpacing(GtxEditText& text, double amount, GtxReflowRecord& record) = 0;
    // Places all glyphs again after an edit.
    virtual void Layout(GtxEditText& text, GtxReflowRecord& record) = 0;
    virtual int32_t MoveCaret(GtxEditText& text, int32_t index, int32_t direction,
                              int32_t unit) = 0;
    virtual double GetAngle() const = 0;
    virtual GQuad GetFrame(double margin) const = 0;
    virtual void MoveFrameEdge(GtxEditText& text, int32_t edge,
                               const GPointBase<double>& vector) = 0;
    virtual void MoveFrame(GtxEditText& text, const GPointBase<double>& vector,
                           GtxReflowRecord& record) = 0;
};
