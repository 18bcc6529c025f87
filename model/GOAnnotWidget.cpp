/*
 * Wraps an existing widget dictionary, or has the base build one of subtype Widget from a
 * rectangle and a document.
 */
#include "model/GOAnnotWidget.h"

#include "core/text/GBuffer.h"

GOAnnotWidget::GOAnnotWidget(const GADict& dictionary) : GOAnnotation(dictionary) {}

GOAnnotWidget::GOAnnotWidget(const GADoc& document, const GRectBase<double>& rect)
    : GOAnnotation(GBuffer("Widget"), rect, document) {}

GOAnnotWidget::~GOAnnotWidget() = default;
