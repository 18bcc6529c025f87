/*
 * Wraps model classes in thin subclasses whose virtual methods give fixed, mostly empty answers,
 * so that page objects, contents, resources and fonts can be built directly and handed to a
 * visitor. The wrappers are layered: roots, contents and the form build on the one for painted
 * objects, fonts on the one for resources. Their Process bodies are empty, so no visitor is called
 * back through them and a test has to pass the objects to the visitor's methods itself. The struct
 * at the end holds ready instances as plain members and can push a selection on them in one call.
 */
#pragma once

// One object of every kind a visitor is offered, built without content or PDF objects: the
// bases under test only ask an object for its selection, its extent and its kinds.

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
#include "model/resources/GOColorSpaceResource.h"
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
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "tests/model/GOPaintedStandIns.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

template <class T>
class GOOffered : public GOPaintedStandIn<T> {
public:
    using Base = GOPaintedStandIn<T>;
    using Base::Base;
    // A caller gets an empty pointer and must not dereference it, so code that works on copies
    // can't be tested with these objects.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// An object that answers the kinds it is given, as the model's classes will once they know
// their own.
template <class T>
class GOKinded : public GOOffered<T> {
public:
    // Starts from a default-built set and merges in one set per listed kind, so the order of the
    // list does not matter and an empty list leaves the set as it was built.
    explicit GOKinded(std::initializer_list<int32_t> kinds) {
        for (const int32_t kind : kinds)
            mKinds |= GOObjectKindSet(kind);
    }
    const GOObjectKindSet& GetKindSet() const override { return mKinds; }

    // Public, so a test can change the kinds after construction; GetKindSet returns a reference to
    // this member and shows the change at once.
    GOObjectKindSet mKinds;
};

// Annotations have no kind set of their own yet; the layer stand-in keeps an empty one too.
template <class T>
class GOOfferedRoot : public GOOffered<T> {
public:
    using GOOffered<T>::GOOffered;
    // The set is returned by reference and so has to outlive the call. Being a static of a
    // template's method, there is one per wrapped class, shared by its instances and built on the
    // first call.
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds;
        return kinds;
    }
};

// The form has neither content nor resources to walk into, and a graphics state passed in for
// initialising comes back untouched.
class GOOfferedForm : public GOOffered<GOForm> {
public:
    GOContent* GetContent() override { return nullptr; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
};

template <class T>
class GOOfferedContent : public GOOffered<T> {
public:
    // Passes the null pointer on to the content's own constructor, which makes the wrapper default
    // constructible; that is why the content members below need no initialiser.
    GOOfferedContent() : GOOffered<T>(nullptr) {}
};

template <class T>
class GOOfferedResource : public T {
public:
    // Resources built over a stream or dictionary take a null handle here.
    template <class... Args>
    explicit GOOfferedResource(Args&&... args) : T(std::forward<Args>(args)...) {}
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    // Both overloads give the same member, so a change made through the non-const one is seen by
    // later readers of this resource.
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    // Drops its argument: GetPDFObject goes on returning the wrapper's own object after a call.
    void SetPDFObject(const GAObject&) override {}
    void Process(GOVisitor&) override {}

private:
    GAObject mObject;
};

// Declares no constructor, so the implicit one calls the resource wrapper with no arguments; the
// font class must therefore be default constructible.
template <class T>
class GOOfferedFont : public GOOfferedResource<T> {
public:
    GFEncoding* GetEncoding() override { return nullptr; }
    // The answers agree with each other whatever the code or text: the font is incomplete and has
    // glyphs missing.
    bool IsComplete() override { return false; }
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    // Both outputs are written, so a caller never reads uninitialised metrics.
    void GetCodeMetrics(const GShortString&, double& a, double& b) override { a = b = 0; }
    void ReleaseCaches() override {}
};

// Counted objects (clips, resources) live here on the stack and are never released.
struct GOOfferedObjects {
    GOOffered<GOPath> path;
    GOOffered<GOClipPath> clipPath;
    GOOffered<GOText> text;
    GOOffered<GOClipText> clipText;
    GOOffered<GOImage> image;
    GOOffered<GOPSXObject> psXObject;
    GOOfferedForm form;
    GOOffered<GOXObject> xObject;
    GOOffered<GOShading> shading;
    GOOffered<GOInlineImage> inlineImage;
    GOOffered<GOMark> mark;
    GOOffered<GOInlinePS> inlinePs;
    GOOffered<GOSubPath> subPath;
    GOUnknownObject unknown;
    GOOffered<GOClippingGroup> clippingGroup;
    GOOffered<GOTextClippingGroup> textClippingGroup;
    // Built with a null first argument and an empty dictionary; it is not tied to the document
    // member, which is constructed after it.
    GOPage page{nullptr, GADict(), 0};
    GODocument document{false};
    GOOfferedRoot<GOOCGroup> group{nullptr, GADict()};
    GOOfferedRoot<GOAnnotation> annotation{GADict()};
    GOOfferedContent<GOPageContent> pageContent;
    GOOfferedContent<GOFormContent> formContent;
    GOOfferedContent<GOTilingPatternContent> patternContent;
    GOOfferedContent<GOType3GlyphContent> glyphContent;
    GOOfferedResource<GOImageResource> imageResource{GAStream()};
    GOOfferedResource<GOFormResource> formResource{GAStream()};
    GOOfferedResource<GOXObjectResource> xObjectResource{GAStream()};
    GOOfferedResource<GOShadingResource> shadingResource;
    GOOfferedResource<GOPropertiesResource> propertiesResource{GADict()};
    GOOfferedResource<GOExtGStateResource> extGStateResource{GADict()};
    GOOfferedFont<GOType3FontResource> type3Font;
    GOOfferedFont<GOType1FontResource> type1Font;
    GOOfferedFont<GOType0FontResource> type0Font;
    GOOfferedFont<GOTrueTypeFontResource> trueTypeFont;
    GOOfferedFont<GOMMFontResource> mmFont;

    // The list is written out by hand: a member added to the struct stays unselected until its
    // address is added here too. The element type is spelled out because the addresses have
    // different pointer types, from which none could be deduced. Nothing here takes the pushed
    // selection back, so a second call pushes once more on the same objects.
    void SelectAll() {
        for (GOObject* object : std::initializer_list<GOObject*>{&path,
                                                                 &clipPath,
                                                                 &text,
                                                                 &clipText,
                                                                 &image,
                                                                 &psXObject,
                                                                 &form,
                                                                 &xObject,
                                                                 &shading,
                                                                 &inlineImage,
                                                                 &mark,
                                                                 &inlinePs,
                                                                 &subPath,
                                                                 &unknown,
                                                                 &clippingGroup,
                                                                 &textClippingGroup,
                                                                 &page,
                                                                 &document,
                                                                 &group,
                                                                 &annotation,
                                                                 &pageContent,
                                                                 &formContent,
                                                                 &patternContent,
                                                                 &glyphContent,
                                                                 &imageResource,
                                                                 &formResource,
                                                                 &xObjectResource,
                                                                 &shadingResource,
                                                                 &propertiesResource,
                                                                 &extGStateResource,
                                                                 &type3Font,
                                                                 &type1Font,
                                                                 &type0Font,
                                                                 &trueTypeFont,
                                                                 &mmFont})
            object->PushSelection(true);
    }
};
