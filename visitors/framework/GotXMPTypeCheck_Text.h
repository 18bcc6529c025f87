#pragma once

#include "visitors/framework/GotXMPTypeCheck.h"

class GString;

// A simple value: the property must be a simple value (or a structure) whose text passes
// TestText. This kind accepts any text; its subclasses test it.
class GotXMPTypeCheck_Text : public GotXMPTypeCheck {
public:
    GotXMPTypeCheck_Text() = default;
    ~GotXMPTypeCheck_Text() override;

    // An array, or a path the toolkit rejects, is of the wrong form; a property that cannot be
    // read (absent, or any other toolkit failure) is absent.
    int32_t Check(const GOXMPMetadata& metadata, const GBuffer& ns,
                  const GBuffer& path) const override;
    virtual bool TestText(const GString& text) const;
};
