#pragma once

// The geometry part of a path or a path used as a clip: its sub-paths.
class GOPathBase {
public:
    virtual ~GOPathBase() = default;
};
