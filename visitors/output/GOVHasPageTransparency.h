#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <memory>

class GOVSelectTransparency;

// The transparent-pages selection's probe, run over one page: whether anything on it is
// transparent as the plain transparency selection sees it (annotations, forms and every
// painted element; not the page's own group). Asks nothing more once an object is found. Made
// on the caller's stack; not registered. Every content kind and the annotations are shown to it.
class GOVHasPageTransparency : public GOVDefault {
public:
    GOVHasPageTransparency();
    ~GOVHasPageTransparency() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    bool HasFound() const { return mFound; }
    // How many objects were asked about.
    int32_t GetQuestionCount() const { return mQuestions; }

    void VisitAnnotation(GOAnnotation* annotation) override;
    void EnterForm(GOForm* form) override;
    void VisitElement(GOElement* element) override;
    void VisitImage(GOImage* image) override;
    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitPath(GOPath* path) override;
    void VisitText(GOText* text) override;

private:
    // False once the answer is known; counts the question otherwise.
    bool Asks();

    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    // The plain selection whose tests answer; it keeps nothing between questions.
    std::unique_ptr<GOVSelectTransparency> mTests;
    bool mFound;
    int32_t mQuestions;
};
