#include "visitors/framework/GOVDefaultAdd.h"

#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOType3FontResource.h"

namespace {

constexpr int32_t kPageKind = 3;

} // namespace

GOVDefaultAdd::GOVDefaultAdd() {
    mStrategy.AddKinds(GOObjectKindSet(kPageKind));
}

GOVDefaultAdd::GOVDefaultAdd(const GOVDefaultAdd& other)
    : GOVAdd(other), mStrategy(other.mStrategy) {}

GOVDefaultAdd::~GOVDefaultAdd() = default;

GOProcessingStrategy& GOVDefaultAdd::GetProcessingStrategy() {
    return mStrategy;
}

int32_t GOVDefaultAdd::AddOnEnterTilingPatternContent(GOTilingPatternContent* content,
                                                      AddedObjects& added) {
    return AddOnEnterContent(content, added);
}

int32_t GOVDefaultAdd::AddOnEnterType3FontResource(GOType3FontResource*, AddedObjects&) {
    return 0;
}

int32_t GOVDefaultAdd::AddOnEnterType3GlyphContent(GOType3GlyphContent* content,
                                                   AddedObjects& added) {
    return AddOnEnterContent(content, added);
}

int32_t GOVDefaultAdd::AddOnEnterPageContent(GOPageContent* content, AddedObjects& added) {
    return AddOnEnterContent(content, added);
}

int32_t GOVDefaultAdd::AddOnVisitPage(GOPage*, AddedObjects&) {
    return 0;
}

int32_t GOVDefaultAdd::AddOnVisitDocument(GODocument*, AddedObjects&) {
    return 0;
}

int32_t GOVDefaultAdd::AddOnEnterFormContent(GOFormContent* content, AddedObjects& added) {
    return AddOnEnterContent(content, added);
}

int32_t GOVDefaultAdd::AddOnEnterContent(GOContent*, AddedObjects&) {
    return 0;
}

int32_t GOVDefaultAdd::AddOnLeaveTilingPatternContent(GOTilingPatternContent* content,
                                                      AddedObjects& added) {
    return AddOnLeaveContent(content, added);
}

int32_t GOVDefaultAdd::AddOnLeaveType3FontResource(GOType3FontResource*, AddedObjects&) {
    return 0;
}

int32_t GOVDefaultAdd::AddOnLeaveType3GlyphContent(GOType3GlyphContent* content,
                                                   AddedObjects& added) {
    return AddOnLeaveContent(content, added);
}

int32_t GOVDefaultAdd::AddOnLeavePageContent(GOPageContent* content, AddedObjects& added) {
    return AddOnLeaveContent(content, added);
}

int32_t GOVDefaultAdd::AddOnLeavePage(GOPage*, AddedObjects&) {
    return 0;
}

int32_t GOVDefaultAdd::AddOnLeaveDocument(GODocument*, AddedObjects&) {
    return 0;
}

int32_t GOVDefaultAdd::AddOnLeaveFormContent(GOFormContent* content, AddedObjects& added) {
    return AddOnLeaveContent(content, added);
}

int32_t GOVDefaultAdd::AddOnLeaveContent(GOContent*, AddedObjects&) {
    return 0;
}
