#pragma once

#include "model/GOElement.h"
#include "model/GOImageInterface.h"

// An image given inline in the content stream.
class GOInlineImage : public GOElement, public GOImageInterface {
public:
    ~GOInlineImage() override = default;

    // The element and the interface both have these slots; named through an image they are the
    // element's, and one override serves both.
    using GOElement::Clone;
    using GOElement::GetBBox;
    using GOElement::GetKindSet;
    using GOElement::GetMatrix;
    using GOElement::Process;
    using GOElement::SetMatrix;
};
