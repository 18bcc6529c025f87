#pragma once

#include <cstdint>

// What a relayout asks of the page for one glyph's text object.
class GtxEditTextReflowCommand {
public:
    virtual ~GtxEditTextReflowCommand() = default;
    virtual int32_t GetCommandKind() const = 0;
};
