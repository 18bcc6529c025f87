#pragma once

#include "model/elements/GOAnnotation.h"

// A text (note) annotation. Building one writes nothing: the NoZoom and NoRotate flags a viewer
// applies to notes are the viewer's business, and reading a page for a check must leave the
// document as it was.
class GOAnnotText : public GOAnnotation {
public:
    explicit GOAnnotText(const GADict& dictionary);
};
