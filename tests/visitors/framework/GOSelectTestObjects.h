#pragma once

// One small object of every model class a select is offered, for tests that call the visitor
// operations directly: no content walk runs over them.

#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GAObject.h"
#include "tests/model/GOPaintedStandIns.h"

#include <memory>
#include <utility>

namespace selecttest {

template <class T>
class Offered : public GOPaintedStandIn<T> {
public:
    using Base = GOPaintedStandIn<T>;
    using Base::Base;
    // Null instead of a copy, so these objects suit only code that does not use the result of a
    // clone.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    // Empty, so passing a visitor here triggers no callback on it.
    void Process(GOVisitor&) override {}
};

// Annotations have no kind set of their own yet; the layer stand-in keeps an empty one too.
template <class T>
class OfferedRoot : public Offered<T> {
public:
    using Offered<T>::Offered;
    const GOObjectKindSet& GetKindSet() const override {
        // One set per instantiated type, shared by its objects. Being static, it outlives the
        // returned reference, and being const, it stays empty.
        static const GOObjectKindSet kinds;
        return kinds;
    }
};

class OfferedForm : public Offered<GOForm> {
public:
    // A form with neither content nor resources: code that goes down into it meets null from both
    // getters.
    GOContent* GetContent() override { return nullptr; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
};

template <class T>
class OfferedContent : public Offered<T> {
public:
    // Supplies the null argument itself, so a member of this type can be declared without an
    // initializer.
    OfferedContent() : Offered<T>(nullptr) {}
};

// Resources over no PDF object; they live on the stack and are never released.
template <class T>
class OfferedResource : public T {
public:
    // Resources built over a stream or dictionary take a null handle here.
    template <class... Args>
    explicit OfferedResource(Args&&... args) : T(std::forward<Args>(args)...) {}
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    // Both getters give the object held here. The setter below drops its argument, so the object
    // stays default-made unless a caller writes through the non-const reference.
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    void SetPDFObject(const GAObject&) override {}
    void Process(GOVisitor&) override {}

private:
    GAObject mObject;
};

// Declares no constructor: the implicit one calls the resource template with an empty argument
// list, so the font class must be default-constructible.
template <class T>
class OfferedFont : public OfferedResource<T> {
public:
    GFEncoding* GetEncoding() override { return nullptr; }
    bool IsComplete() override { return false; }
    // The same answer for any code string, as with the other font queries here, so no font data is
    // needed.
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    // Both outputs are written, so a caller never reads an uninitialised metric.
    void GetCodeMetrics(const GShortString&, double& a, double& b) override { a = b = 0; }
    void ReleaseCaches() override {}
};

// Default-constructible as a whole: members whose classes need arguments carry them as
// initializers, so a test only declares one variable.
struct Objects {
    Offered<GOPath> path;
    Offered<GOClipPath> clipPath;
    Offered<GOText> text;
    Offered<GOClipText> clipText;
    Offered<GOImage> image;
    Offered<GOPSXObject> psXObject;
    OfferedForm form;
    Offered<GOXObject> xObject;
    Offered<GOShading> shading;
    Offered<GOInlineImage> inlineImage;
    Offered<GOMark> mark;
    Offered<GOInlinePS> inlinePs;
    Offered<GOSubPath> subPath;
    GOUnknownObject unknown;
    Offered<GOClippingGroup> clippingGroup;
    Offered<GOTextClippingGroup> textClippingGroup;
    // The page is given a null pointer and a default-made dictionary; it is not tied to the
    // document member declared after it.
    GOPage page{nullptr, GADict(), 0};
    GODocument document{false};
    OfferedRoot<GOOCGroup> group{nullptr, GADict()};
    OfferedRoot<GOAnnotation> annotation{GADict()};
    OfferedContent<GOPageContent> pageContent;
    OfferedContent<GOFormContent> formContent;
    OfferedContent<GOTilingPatternContent> patternContent;
    OfferedContent<GOType3GlyphContent> glyphContent;
    OfferedResource<GOImageResource> imageResource{GAStream()};
    OfferedResource<GOFormResource> formResource{GAStream()};
    OfferedResource<GOXObjectResource> xObjectResource{GAStream()};
    OfferedResource<GOShadingResource> shadingResource;
    OfferedResource<GOPropertiesResource> propertiesResource{GADict()};
    OfferedResource<GOExtGStateResource> extGStateResource{GADict()};
    OfferedFont<GOType3FontResource> type3Font;
    OfferedFont<GOType1FontResource> type1Font;
    OfferedFont<GOType0FontResource> type0Font;
    OfferedFont<GOTrueTypeFontResource> trueTypeFont;
    OfferedFont<GOMMFontResource> mmFont;
};

} // namespace selecttest
