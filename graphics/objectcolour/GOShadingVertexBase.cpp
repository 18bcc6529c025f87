/*
 * Gives the abstract record's virtual destructor its one out-of-line definition.
 */
#include "graphics/objectcolour/GOShadingVertexBase.h"

GOShadingVertexBase::~GOShadingVertexBase() = default;
