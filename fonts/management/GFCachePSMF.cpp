/*
 * Anchors the abstract stream cache's virtual destructor in one source file.
 */
#include "fonts/management/GFCachePSMF.h"

GFCachePSMF::~GFCachePSMF() = default;
