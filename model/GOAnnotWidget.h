#pragma once

#include "model/GOAnnotation.h"

// A widget annotation: the part of a form field that is seen on a page.
class GOAnnotWidget : public GOAnnotation {
public:
    explicit GOAnnotWidget(const GADict& dictionary);
    // A new widget dictionary in the document.
    GOAnnotWidget(const GADoc& document, const GRectBase<double>& rect);
    ~GOAnnotWidget() override;
};
