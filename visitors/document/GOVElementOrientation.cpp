/*
 * Builds its matrices with Concat, the object's inner matrix first and the enclosing one after it.
 * Displayed and InNestedContent read the shared GOContextStack, so their answers hold only for the
 * point of the walk at which they are called.
 */
#include "visitors/document/GOVElementOrientation.h"

#include "model/GOContextStack.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOText.h"

namespace elementorientation {

GMatrix ElementMatrix(const GOElement& element) {
    if (const auto* text = dynamic_cast<const GOText*>(&element)) {
        GMatrix matrix = text->GetTextMatrix();
        // The qualified call takes GOElement's own matrix, whatever GOText may return under the
        // same name.
        matrix.Concat(text->GOElement::GetMatrix());
        return matrix;
    }
    return element.GetMatrix();
}

GMatrix ClipTextMatrix(const GOClipText& clipText) {
    GMatrix matrix = clipText.GetTextMatrix();
    matrix.Concat(clipText.GetMatrix());
    return matrix;
}

GMatrix ClipPathMatrix(const GOClipPath& clipPath) {
    return static_cast<const GOPathBase&>(clipPath).GetMatrix();
}

GMatrix Displayed(const GMatrix& matrix) {
    GMatrix displayed = matrix;
    // The page matrix comes last because it applies to the already combined matrix.
    displayed.Concat(GOContextStack::TopPageMatrix());
    return displayed;
}

bool InNestedContent() {
    return GOContextStack::GetNestedContentCount() > 0;
}

} // namespace elementorientation
