/*
 * Turns a family and alignment pair into a newly allocated layout object, through one shared
 * factory that is created on demand. The accessor and the destroy call work on the same owning
 * pointer, so the factory can be freed and made again.
 */
#include "visitors/textedit/GtxLayoutFactory.h"

#include "visitors/textedit/GtxCenteredLineLayout.h"
#include "visitors/textedit/GtxCenteredParagraphLayout.h"
#include "visitors/textedit/GtxJustifiedLineLayout.h"
#include "visitors/textedit/GtxJustifiedParagraphLayout.h"
#include "visitors/textedit/GtxLeftAlignParagraphLayout.h"
#include "visitors/textedit/GtxLeftAlignedLineLayout.h"
#include "visitors/textedit/GtxRightAlignParagraphLayout.h"
#include "visitors/textedit/GtxRightAlignedLineLayout.h"

#include <memory>

namespace {

// Keeping the pointer inside a function means it is constructed at the first call, whatever the
// order of static initialisation elsewhere.
std::unique_ptr<GtxLayoutFactory>& Instance() {
    static std::unique_ptr<GtxLayoutFactory> instance;
    return instance;
}

} // namespace

GtxLayoutFactory& GtxLayoutFactory::GetInstance() {
    auto& instance = Instance();
    if (!instance)
        instance.reset(new GtxLayoutFactory());
    return *instance;
}

// References obtained from GetInstance dangle after this. Without an instance it does nothing.
void GtxLayoutFactory::DestroyInstance() {
    Instance().reset();
}

GtxEditTextLayout* GtxLayoutFactory::CreateLayout(GtxEditText&, const GtxLayoutType& type,
                                                  double angle) const {
    if (!type.NamesLayout())
        return nullptr;
    // The check above leaves only alignments 0 to 3, so default means 3 here and below: {1, 3}
    // gives the justified paragraph, while {0, 4} has already returned null.
    if (type.mFamily == 0) {
        switch (type.mAlignment) {
        case 0:
            return new GtxLeftAlignedLineLayout(angle);
        case 1:
            return new GtxCenteredLineLayout(angle);
        case 2:
            return new GtxRightAlignedLineLayout(angle);
        default:
            return new GtxJustifiedLineLayout(angle);
        }
    }
    switch (type.mAlignment) {
    case 0:
        return new GtxLeftAlignParagraphLayout(angle);
    case 1:
        return new GtxCenteredParagraphLayout(angle);
    case 2:
        return new GtxRightAlignParagraphLayout(angle);
    default:
        return new GtxJustifiedParagraphLayout(angle);
    }
}
