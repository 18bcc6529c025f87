#pragma once

#include "core/containers/GTable.h"
#include "fonts/formats/GFCFFCharStringProcessor.h"

#include <cstdint>

// Rewrites the path operators of Type 1 charstrings so that they mean in Type 2 terms what they
// meant in Type 1: it follows the side bearing of hsbw and sbw, the jumps of setcurrentpoint and
// the placement of accent components, keeps what the Type 2 outline lags behind as a pending
// offset, and adds it to the next path operator. Subroutines are followed and vanish, so every
// glyph comes out flat. Each rewritten operator goes to EmitOperator with its operands on the
// operand stack.
class GFCFFCharStringConvertor : public GFCFFCharStringProcessor {
public:
    explicit GFCFFCharStringConvertor(const GFCFFFontSet* fontSet);
    ~GFCFFCharStringConvertor() override;

    bool ProcessCharString(const GFCFFIndex* index, int32_t element, int32_t fontDict) override;
    void OnOperator(uint16_t code) override;
    // Called once for each rewritten operator; the stack is cleared after the call.
    virtual void EmitOperator(uint16_t code) = 0;

    // The advance of the glyph's own hsbw or sbw, and whether there was one.
    bool GetWidth(double& x, double& y) const;
    void GetCurrentPoint(double& x, double& y) const;
    // The side bearing of the innermost charstring being read.
    void GetSideBearing(double& x, double& y) const;

protected:
    struct Point {
        double x = 0;
        double y = 0;
    };
    // One per active charstring: the glyph, a subroutine or a component.
    struct LevelRecord {
        // 0 nothing pending; 1 an accent was announced and the next nested charstring is the
        // base; 2 the next nested charstring is the accent.
        int32_t componentState = 0;
        Point accentOffset;
        Point sideBearing;
    };

    // Empties the stack and emits the operator with the values given.
    void EmitWith(uint16_t code, const double* values, int32_t count);

private:
    void TrackCurrentPoint(uint16_t code);
    void Rewrite(uint16_t code);
    void MoveToPoint(const Point& target);
    void AddToOperand(int32_t i, double value);
    void SplitCurve(bool startHorizontal);

    bool mWidthSet;
    Point mWidth;
    Point mOffset;
    Point mOrigin;
    GTable<LevelRecord> mLevels;
    Point mCurrent;
};
