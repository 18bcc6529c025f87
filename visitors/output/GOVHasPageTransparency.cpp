/*
 * Answers whether a page shows anything transparent by passing each visited object to a
 * transparency selection held inside the probe. Each visit method first goes through one shared
 * gate, which closes after the first hit and counts the questions until then. The result and the
 * count build up over a run and are not reset here, so each page needs a fresh probe.
 */
#include "visitors/output/GOVHasPageTransparency.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/output/GOVSelectTransparency.h"

// The selection is only used for its per-object tests; this visitor receives the visits itself and
// forwards them.
GOVHasPageTransparency::GOVHasPageTransparency()
    : mTests(std::make_unique<GOVSelectTransparency>(false, false, false)), mFound(false),
      mQuestions(0) {
    // Contents and annotations are added separately, and the visits below depend on both: without
    // the second set the annotation test would have no objects to judge.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    mStrategy.AddKinds(GOObjectKindSet(GOAnnotation::kAnnotationKind));
}

// Defined here, where GOVSelectTransparency is a complete type; the header only declares that
// class, and the unique_ptr needs its full definition to delete it.
GOVHasPageTransparency::~GOVHasPageTransparency() = default;

// Each visit must call this before assigning mFound. Because it refuses once mFound is true, a
// later opaque object cannot overwrite the hit with false. The object that gives the hit is
// counted too: if the third of ten objects is transparent, the count stays at 3.
bool GOVHasPageTransparency::Asks() {
    if (mFound)
        return false;
    ++mQuestions;
    return true;
}

void GOVHasPageTransparency::VisitAnnotation(GOAnnotation* annotation) {
    if (Asks())
        mFound = mTests->SelectAnnotation(annotation);
}

// The form is judged on entry, before any later visit can be asked about, so a transparent form
// closes the gate for what follows it.
void GOVHasPageTransparency::EnterForm(GOForm* form) {
    if (Asks())
        mFound = mTests->SelectForm(form);
}

void GOVHasPageTransparency::VisitElement(GOElement* element) {
    if (Asks())
        mFound = mTests->SelectElement(element);
}

void GOVHasPageTransparency::VisitImage(GOImage* image) {
    if (Asks())
        mFound = mTests->SelectImage(image);
}

void GOVHasPageTransparency::VisitShading(GOShading* shading) {
    if (Asks())
        mFound = mTests->SelectShading(shading);
}

// Inline images take the shading's test: the fill alpha, then the element's.
void GOVHasPageTransparency::VisitInlineImage(GOInlineImage* inlineImage) {
    if (Asks())
        mFound = mTests->SelectInlineImage(inlineImage);
}

void GOVHasPageTransparency::VisitPath(GOPath* path) {
    if (Asks())
        mFound = mTests->SelectPath(path);
}

void GOVHasPageTransparency::VisitText(GOText* text) {
    if (Asks())
        mFound = mTests->SelectText(text);
}
