#pragma once

// Stroked paths and texts for the line-width visitors, built without content: the element
// matrix is a plain field, and the content matrix of the walk is pushed by the test.

#include "core/geometry/GMatrix.h"
#include "model/GOContextStack.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "tests/model/GOPaintedStandIns.h"

#include <memory>

namespace linewidth {

template <class T>
class LineElement : public GOPaintedStandIn<T> {
public:
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

using TestPath = LineElement<GOPath>;
using TestText = LineElement<GOText>;

inline void MakeStroked(TestPath& path, double width, const GMatrix& matrix, bool stroked = true) {
    path.SetMatrix(matrix);
    path.SetLineWidth(width);
    path.SetPaintStroke(stroked);
}

inline void MakeStroked(TestText& text, double width, const GMatrix& matrix, bool stroked = true) {
    text.SetMatrix(matrix);
    text.SetLineWidth(width);
    text.SetTextStroke(stroked);
}

// The content matrix of the walk for as long as it lives.
class ContentMatrix {
public:
    explicit ContentMatrix(const GMatrix& matrix) : mToken(GOContextStack::PushMatrix(matrix)) {}
    ContentMatrix(const ContentMatrix&) = delete;
    ContentMatrix& operator=(const ContentMatrix&) = delete;
    ~ContentMatrix() { GOContextStack::Pop(mToken); }

private:
    GOContextStack::Token mToken;
};

} // namespace linewidth
