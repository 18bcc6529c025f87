#pragma once

// The glyph-run part of a text or a text used as a clip.
class GOTextBase {
public:
    virtual ~GOTextBase() = default;
};
