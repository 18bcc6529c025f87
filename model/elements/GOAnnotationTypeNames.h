#pragma once

#include <cstdint>

class GBuffer;

// The message id of the display name of an annotation subtype (the annotation-type string
// table); GOAnnotation::kCustomDisplayNameId for a name outside the table.
int32_t GOAnnotationTypeDisplayNameId(const GBuffer& subtype);
