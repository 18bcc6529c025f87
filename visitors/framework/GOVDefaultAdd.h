#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVAdd.h"

// The default add visitor: the hooks of the specific contents forward to those of any content,
// and everything else adds nothing. The walk hands it pages.
class GOVDefaultAdd : public GOVAdd {
public:
    GOVDefaultAdd();
    // Copies the strategy with its kinds and options.
    GOVDefaultAdd(const GOVDefaultAdd& other);
    ~GOVDefaultAdd() override;

    GOProcessingStrategy& GetProcessingStrategy() override;

    int32_t AddOnEnterTilingPatternContent(GOTilingPatternContent* content,
                                           AddedObjects& added) override;
    int32_t AddOnEnterType3FontResource(GOType3FontResource* fontResource,
                                        AddedObjects& added) override;
    int32_t AddOnEnterType3GlyphContent(GOType3GlyphContent* content, AddedObjects& added) override;
    int32_t AddOnEnterPageContent(GOPageContent* content, AddedObjects& added) override;
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;
    int32_t AddOnVisitDocument(GODocument* document, AddedObjects& added) override;
    int32_t AddOnEnterFormContent(GOFormContent* content, AddedObjects& added) override;
    int32_t AddOnEnterContent(GOContent* content, AddedObjects& added) override;
    int32_t AddOnLeaveTilingPatternContent(GOTilingPatternContent* content,
                                           AddedObjects& added) override;
    int32_t AddOnLeaveType3FontResource(GOType3FontResource* fontResource,
                                        AddedObjects& added) override;
    int32_t AddOnLeaveType3GlyphContent(GOType3GlyphContent* content, AddedObjects& added) override;
    int32_t AddOnLeavePageContent(GOPageContent* content, AddedObjects& added) override;
    int32_t AddOnLeavePage(GOPage* page, AddedObjects& added) override;
    int32_t AddOnLeaveDocument(GODocument* document, AddedObjects& added) override;
    int32_t AddOnLeaveFormContent(GOFormContent* content, AddedObjects& added) override;
    int32_t AddOnLeaveContent(GOContent* content, AddedObjects& added) override;

protected:
    GOProcessingStrategyDefault mStrategy;
};
