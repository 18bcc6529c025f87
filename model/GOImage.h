#pragma once

#include "model/GOImageInterface.h"
#include "model/GOXObject.h"

// A placed image XObject.
class GOImage : public GOImageInterface, public GOXObject {
public:
    ~GOImage() override = default;

    // The element and the interface both have these slots; named through an image they are the
    // element's, and one override serves both.
    using GOXObject::Clone;
    using GOXObject::GetBBox;
    using GOXObject::GetKindSet;
    using GOXObject::GetMatrix;
    using GOXObject::Process;
    using GOXObject::SetMatrix;
};
