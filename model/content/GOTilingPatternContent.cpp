#include "model/content/GOTilingPatternContent.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOGraphicsState.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace {

struct TilingContentScope {
    GOContextStack::Token mToken;
    ~TilingContentScope() { GOContextStack::Pop(mToken); }
};

// PaintType 1 of the pattern's stream or dictionary; a pattern that cannot be read counts as
// uncoloured.
bool PaintsOwnColours(const GAObject& pattern) {
    if (!pattern.IsValid())
        return false;
    try {
        GADict dict;
        if (pattern.GetType() == GAObjectImp::kStream)
            dict = GAStream(pattern).GetDict();
        else if (pattern.GetType() == GAObjectImp::kDict)
            dict = GADict(pattern);
        else
            return false;
        const GAObject paintType = dict.Get("PaintType");
        return paintType.GetType() == GAObjectImp::kNumber && GANumber(paintType).GetReal() == 1;
    } catch (const GAException&) {
        return false;
    }
}

} // namespace

GOTilingPatternContent::GOTilingPatternContent(GOContainer* container, const GAObject& pattern)
    : GOContent(container), mColored(PaintsOwnColours(pattern)) {}

GOTilingPatternContent::GOTilingPatternContent(const GOTilingPatternContent& source,
                                               GOCloneStrategy& strategy)
    : GOContent(source, strategy), mColored(source.mColored) {}

GOTilingPatternContent::~GOTilingPatternContent() = default;

const GOObjectKindSet& GOTilingPatternContent::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContent::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOTilingPatternContent::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOTilingPatternContent>(*this, strategy);
}

void GOTilingPatternContent::Process(GOVisitor& visitor) {
    const TilingContentScope scope{GOContextStack::PushContent(this)};
    try {
        visitor.EnterTilingPatternContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    visitor.GetProcessingStrategy().ProcessContent(*this, visitor);
    try {
        visitor.LeaveTilingPatternContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOTilingPatternContent::GetInitialGraphicsState(GOGraphicsState& state) {
    if (GOContainer* container = GetContainer()) {
        container->GetInitialGraphicsState(state, 0);
        return;
    }
    if (const GOGraphicsState* fallback = GOGraphicsState::Default())
        state.Assign(*fallback);
    else
        state.Assign(GOGraphicsState());
}
