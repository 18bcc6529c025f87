#pragma once

// What a caller of a rendered image does around the rendering of every band: Begin prepares
// the page (which optional content or which objects are drawn), End puts it back. End is
// called after every band, also when the rendering failed, and may throw a GException.
class GprRenderingGuard {
public:
    GprRenderingGuard() = default;
    virtual ~GprRenderingGuard();
    GprRenderingGuard(const GprRenderingGuard&) = delete;
    GprRenderingGuard& operator=(const GprRenderingGuard&) = delete;

    virtual void Begin() = 0;
    virtual void End() = 0;
};
