#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOColorantCollection.h"

// A plain visitor that appends to a caller's list the colorants every path, text, image and
// shading it meets inks: the fill colour's of what fills and the stroke colour's of what
// strokes, an image's samples' and a shading's, none of them with the all flag. Each object's
// colorants are collected on their own and then appended uniquely. It walks every content.
class GOColorPlatesCollector : public GOVDefault {
public:
    // The list is borrowed; it outlives the visitor.
    explicit GOColorPlatesCollector(GOColorantNameList& list);
    ~GOColorPlatesCollector() override;

    void VisitPath(GOPath* path) override;
    void VisitText(GOText* text) override;
    void VisitImage(GOImage* image) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitShading(GOShading* shading) override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    void AppendAll(const GOColorantNameList& found);

    GOColorantNameList& mList;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
