/*
 * Asks for the alt-text bit alone and gives the base class a plain text check, which rejects items
 * that are arrays.
 */
#include "visitors/framework/GotXMPTypeCheck_LangAlt.h"

#include "visitors/framework/GotXMPTypeCheck_Text.h"

GotXMPTypeCheck_LangAlt::GotXMPTypeCheck_LangAlt()
    : GotXMPTypeCheck_Array(GSharedObject<GotXMPTypeCheck>(new GotXMPTypeCheck_Text)) {}

GotXMPTypeCheck_LangAlt::~GotXMPTypeCheck_LangAlt() = default;

bool GotXMPTypeCheck_LangAlt::TestOptions(uint32_t bits) const {
    return (bits & kAltTextBit) != 0;
}
