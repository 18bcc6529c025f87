#include "model/content/GOType3GlyphContent.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/resources/GOResourceManager.h"

namespace {

struct GlyphContentScope {
    GOContextStack::Token mToken;
    ~GlyphContentScope() { GOContextStack::Pop(mToken); }
};

} // namespace

GOType3GlyphContent::GOType3GlyphContent(GOContainer* container) : GOContent(container) {}

GOType3GlyphContent::GOType3GlyphContent(const GOType3GlyphContent& source,
                                         GOCloneStrategy& strategy)
    : GOContent(source, strategy), mWidth(source.mWidth), mBBox(source.mBBox),
      mColored(source.mColored) {}

GOType3GlyphContent::~GOType3GlyphContent() = default;

const GOObjectKindSet& GOType3GlyphContent::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContent::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOType3GlyphContent::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOType3GlyphContent>(*this, strategy);
}

void GOType3GlyphContent::Process(GOVisitor& visitor) {
    const GlyphContentScope scope{GOContextStack::PushContent(this)};
    try {
        visitor.EnterType3GlyphContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    visitor.GetProcessingStrategy().ProcessContent(*this, visitor);
    try {
        visitor.LeaveType3GlyphContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOType3GlyphContent::SetWidth(double width) {
    mWidth = width;
    SetChanged();
}

void GOType3GlyphContent::SetBBox(const GRectBase<double>& box) {
    mBBox = box;
    SetChanged();
}

void GOType3GlyphContent::SetColored(bool colored) {
    mColored = colored;
    SetChanged();
}

void GOType3GlyphContent::SetResourceManager(std::unique_ptr<GOResourceManager> resources) {
    mResources = std::move(resources);
    AddIssue(kIssueOwnResources);
}
