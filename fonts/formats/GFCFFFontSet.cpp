/*
 * Starts a font set at version 1.0 until SetVersion replaces it.
 */
#include "fonts/formats/GFCFFFontSet.h"

GFCFFFontSet::GFCFFFontSet() : mMajor(1), mMinor(0) {}

GFCFFFontSet::~GFCFFFontSet() = default;
