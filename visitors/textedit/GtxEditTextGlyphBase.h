#pragma once

#include "core/geometry/GPointBase.h"
#include "core/memory/GAllocator.h"

#include <cstdint>

class GOObject;
class GOTextBase;

// One position of an editable text: where it sits (a baseline start and the end of its own
// advance), the extra room after it (its spacing) and its font metrics. The seven kinds share
// this interface so that layouts and navigation treat them alike.
class GtxEditTextGlyphBase : public GFastAllocatable {
public:
    // Kinds, one bit each.
    static constexpr int32_t kCharacter = 1;
    static constexpr int32_t kWordBreak = 2;
    static constexpr int32_t kSpace = 4;
    static constexpr int32_t kEmptySpace = 8;
    static constexpr int32_t kStart = 16;
    static constexpr int32_t kEnd = 32;
    static constexpr int32_t kLineBreak = 64;
    // Masks.
    static constexpr int32_t kVisibleMask = kCharacter | kWordBreak;
    static constexpr int32_t kTextMask = kCharacter | kWordBreak | kSpace;
    static constexpr int32_t kBreaksMask = kWordBreak | kSpace | kEmptySpace;
    static constexpr int32_t kSpaceLikeMask = kSpace | kEmptySpace;
    static constexpr int32_t kContentMask = kTextMask | kEmptySpace;
    static constexpr int32_t kContentOrEndMask = kContentMask | kEnd;

    virtual ~GtxEditTextGlyphBase() = default;

    virtual int32_t GetKind() const = 0;
    // A character glyph follows its character onto the object that now owns the text part.
    virtual GOObject* Rebind(GOTextBase* text) = 0;
    virtual GOTextBase* GetText() = 0;
    virtual void SetPosition(const GPointBase<double>& start, const GPointBase<double>& end) = 0;
    virtual void Translate(double dx, double dy) = 0;
    virtual void GetPosition(GPointBase<double>& start, GPointBase<double>& end) = 0;
    virtual void SetSpacing(const GPointBase<double>& spacing) = 0;
    virtual void GetSpacing(GPointBase<double>& spacing) = 0;
    virtual void SetFontSize(double size) = 0;
    virtual double GetFontSize() = 0;
    virtual double GetCapHeight() = 0;
    virtual void SetTop(double top) = 0;
    virtual double GetTop() = 0;
    virtual void SetBottom(double bottom) = 0;
    virtual double GetBottom() = 0;
};
