#include "graphics/render/GprPathBuilderInput.h"

void GprAddPathSegments(const GBuffer&, const GMatrix&, GraphicsTools::PathBuilder&) {}
void GprAddRect(const GRectBase<double>&, const GMatrix&, GraphicsTools::PathBuilder&) {}
