#pragma once

#include <cstdint>

class GBuffer;

// The stored "Type" names of the value kinds, by type code (GrValue::kEmpty to
// GrValue::kInkCoverage). The kinds stored as plain PDF objects have names too, which never
// appear in a stored dictionary.

// The code of a name; 0 for a name that is not in the table.
int32_t ValueTypeFromName(const GBuffer& name);
// The name of a code; the empty buffer outside the table.
const GBuffer& ValueTypeName(int32_t code);
