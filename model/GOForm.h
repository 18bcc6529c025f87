#pragma once

#include "model/GOContainer.h"
#include "model/GOXObject.h"

// A placed form XObject: an XObject element that holds a content of its own.
class GOForm : public GOXObject, public GOContainer {
public:
    ~GOForm() override = default;

    // Kinds 1, 4, 12, 18, 27 and 28: the XObject element's and the container's, with the form's
    // own. Both bases answer a set, so the form must.
    const GOObjectKindSet& GetKindSet() const override;
    void Process(GOVisitor& visitor) override = 0;
};
