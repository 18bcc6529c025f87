#pragma once

#include "core/streams/GException.h"
#include "core/text/GString.h"

#include <cstdint>

// A failure with a text of its own (from a library or a server, say) that the string tables do
// not hold. Without a text it reports its id's message.
class GCustomException : public GException {
public:
    // Keeps a copy of its own: the text may lie in a buffer the thrower reuses or frees.
    GCustomException(int32_t errorId, const GString& text);
    ~GCustomException() override;

    GLocalizedMessage GetMessage() const override;

private:
    GString mText;
};
