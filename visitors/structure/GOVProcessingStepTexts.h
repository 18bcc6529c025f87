#pragma once

#include <cstdint>

class GBuffer;
class GString;

// The text of the message with %1 (and %2 when a type is given) filled from the names, read as
// UTF-8.
void GOVProcessingStepText(int32_t messageId, const GBuffer& group, const GBuffer* type,
                           GString& out);
