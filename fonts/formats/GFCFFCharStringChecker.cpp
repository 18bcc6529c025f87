/*
 * Turns an operator code into the name shown in messages, and signals the end of a glyph to
 * derived classes. ProcessCharString lets the interpreter run first and looks at the nesting depth
 * afterwards, so one override serves glyphs, subroutines and accent components while OnGlyphEnd
 * fires for the outermost call alone.
 */
#include "fonts/formats/GFCFFCharStringChecker.h"

#include <string>

namespace {

struct OperatorName {
    uint16_t code;
    const char* name;
};

// Codes from 3072 up stand for two-byte operators: 3072 plus the byte after the escape byte 12, so
// 12 6 becomes 3078, seac.
const OperatorName kNames[] = {
    {1, "hstem"},
    {3, "vstem"},
    {4, "vmoveto"},
    {5, "rlineto"},
    {6, "hlineto"},
    {7, "vlineto"},
    {8, "rrcurveto"},
    {9, "closepath"},
    {10, "callsubr"},
    {11, "return"},
    {13, "hsbw"},
    {14, "endchar"},
    {18, "hstemhm"},
    {19, "hintmask"},
    {20, "cntrmask"},
    {21, "rmoveto"},
    {22, "hmoveto"},
    {23, "vstemhm"},
    {24, "rcurveline"},
    {25, "rlinecurve"},
    {26, "vvcurveto"},
    {27, "hhcurveto"},
    {29, "callgsubr"},
    {30, "vhcurveto"},
    {31, "hvcurveto"},
    {3072, "dotsection"},
    {3073, "vstem3"},
    {3074, "hstem3"},
    {3075, "and"},
    {3076, "or"},
    {3077, "not"},
    {3078, "seac"},
    {3079, "sbw"},
    {3081, "abs"},
    {3082, "add"},
    {3083, "sub"},
    {3084, "div"},
    {3086, "neg"},
    {3087, "eq"},
    {3088, "callothersubr"},
    {3089, "pop"},
    {3090, "drop"},
    {3092, "put"},
    {3093, "get"},
    {3094, "ifelse"},
    {3095, "random"},
    {3096, "mul"},
    {3098, "sqrt"},
    {3099, "dup"},
    {3100, "exch"},
    {3101, "index"},
    {3102, "roll"},
    {3105, "setcurrentpoint"},
    {3106, "hflex"},
    {3107, "flex"},
    {3108, "hflex1"},
    {3109, "flex1"},
};

} // namespace

void GetCharStringOperatorName(uint16_t code, GBuffer& out) {
    for (const OperatorName& row : kNames) {
        if (row.code == code) {
            out = row.name;
            return;
        }
    }
    out = ("operator" + std::to_string(code)).c_str();
}

GFCFFCharStringChecker::GFCFFCharStringChecker(const GFCFFFontSet* fontSet)
    : GFCFFCharStringProcessor(fontSet) {}

GFCFFCharStringChecker::~GFCFFCharStringChecker() = default;

bool GFCFFCharStringChecker::ProcessCharString(const GFCFFIndex* index, int32_t element,
                                               int32_t fontDict) {
    const bool ok = GFCFFCharStringProcessor::ProcessCharString(index, element, fontDict);
    // The base call has put the depth back by now, so it is 0 only for the outermost charstring.
    // This runs after a failure too, which lets a derived class begin the next glyph with fresh
    // state.
    if (GetNestingDepth() == 0)
        OnGlyphEnd();
    return ok;
}
