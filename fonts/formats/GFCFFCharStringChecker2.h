#pragma once

#include "fonts/formats/GFCFFCharStringChecker.h"

// Judges the order of each glyph's operators against the Type 2 rules (width, stem hints, masks,
// moves, path operators) and reports Type 1 operators and mixed stem-hint operators. Everything
// it finds is a warning, so a check run fails only where the interpreter itself does.
class GFCFFCharStringChecker2 : public GFCFFCharStringChecker {
public:
    enum State : int32_t {
        kBegin = 1,
        kWidth = 2,
        kHStem = 3,
        kVStem = 4,
        kCntrMask = 5,
        kHintMask = 6,
        kMove = 7,
        kSubpath = 8,
    };

    explicit GFCFFCharStringChecker2(const GFCFFFontSet* fontSet);
    ~GFCFFCharStringChecker2() override;

    void OnOperator(uint16_t code) override;
    void OnWidth(double width) override;
    void OnGlyphEnd() override;

private:
    void Warn(int32_t code, uint16_t op, bool withState);
    void Restart();

    int32_t mCheckState;
    // 1 none declared yet, 0 hstem or vstem used, 2 hstemhm or vstemhm used.
    int32_t mStemKind;
    int32_t mStemCount;
};
