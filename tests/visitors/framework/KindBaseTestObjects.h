/*
 * Makes the model's kinds buildable with next to no content, through templates that fill in the
 * overrides with null, fixed or empty answers. OfferedObject serves the painted kinds and is the
 * base for the root, form and content variants; OfferedResource does the same for resources, and
 * OfferedFont adds what fonts need. KindBaseTestObjects holds the resulting objects as members and
 * hands them out as base pointers through All, which its constructor also uses to push the
 * selection. A new kind therefore needs both a member and an entry in All.
 */
#pragma once

// One small object of every kind the visitor interface offers, for the tests of the kind bases:
// the model's own objects read real content, which these tests do not need. Each object starts
// with one selected entry on its selection stack.

#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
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
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GAObject.h"
#include "tests/model/GOPaintedStandIns.h"

#include <memory>
#include <utility>
#include <vector>

template <class T>
class OfferedObject : public GOPaintedStandIn<T> {
public:
    using Base = GOPaintedStandIn<T>;
    using Base::Base;
    // Cloning yields an empty pointer, so these objects cannot serve a test that needs a copy.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    // Does nothing with the visitor: a test that wants a visitor method to run must call it
    // directly, not through the object.
    void Process(GOVisitor&) override {}
};

// Annotations have no kind set of their own yet; the layer stand-in keeps an empty one too.
template <class T>
class OfferedRoot : public OfferedObject<T> {
public:
    using OfferedObject<T>::OfferedObject;
    // The static lives in a class template, so each T gets its own set, shared by the objects of
    // that type. Being static, it also keeps the returned reference valid after the call.
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds;
        return kinds;
    }
};

// A form's content is never asked for here.
class OfferedForm : public OfferedObject<GOForm> {
public:
    GOContent* GetContent() override { return nullptr; }
    GOResourceManager* GetResources() override { return nullptr; }
    // Leaves the state as the caller passed it.
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
};

// Passes null to the base so that the members of this type need no initialiser.
template <class T>
class OfferedContent : public OfferedObject<T> {
public:
    OfferedContent() : OfferedObject<T>(nullptr) {}
};

// Resources over no PDF object; they live on the stack and are never released.
template <class T>
class OfferedResource : public T {
public:
    // Resources built over a stream or dictionary take a null handle here.
    template <class... Args>
    explicit OfferedResource(Args&&... args) : T(std::forward<Args>(args)...) {}
    // Derives from T directly instead of OfferedObject, because resources have their own set of
    // overrides, with a raw pointer for the clone.
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    void SetPDFObject(const GAObject&) override {}
    void Process(GOVisitor&) override {}

private:
    // Backs both GetPDFObject overloads, so the references they return last as long as the
    // resource. SetPDFObject does not touch it, and it stays as default-constructed unless a
    // caller writes through the non-const overload.
    GAObject mObject;
};

// The answers do not depend on the code or text asked about: the status is 1 even for an empty
// string, and glyphs are reported missing for any buffer.
template <class T>
class OfferedFont : public OfferedResource<T> {
public:
    GFEncoding* GetEncoding() override { return nullptr; }
    bool IsComplete() override { return false; }
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    // Writes both outputs, so a caller that passes uninitialised doubles still reads defined
    // values.
    void GetCodeMetrics(const GShortString&, double& a, double& b) override { a = b = 0; }
    void ReleaseCaches() override {}
};

// Keep the object alive while pointers from All are in use: apart from colorSpace they point at
// its own members.
struct KindBaseTestObjects {
    // The members are already built when the body runs, which is what allows the call to All here.
    // An object left out of All would start without its selection entry.
    KindBaseTestObjects() {
        for (GOObject* object : All())
            object->PushSelection(true);
    }

    // The colour space is the factory's and shared: its stack is restored on the way out.
    ~KindBaseTestObjects() { colorSpace->Pop(); }

    // The entries follow the order in which the members are declared, which makes a gap easy to
    // spot. Each call builds a new vector, but the pointers in it are the same.
    std::vector<GOObject*> All() {
        return {&unknown,
                &group,
                &annotation,
                &patternContent,
                &imageResource,
                &formResource,
                &xObjectResource,
                &shadingResource,
                &propertiesResource,
                &type3Font,
                &type1Font,
                &type0Font,
                &trueTypeFont,
                &mmFont,
                &extGStateResource,
                colorSpace,
                &glyphContent,
                &shading,
                &mark,
                &inlinePs,
                &inlineImage,
                &image,
                &text,
                &subPath,
                &psXObject,
                &path,
                &pageContent,
                &page,
                &document,
                &formContent,
                &form,
                &xObject,
                &clipText,
                &clipPath,
                &textClippingGroup,
                &clippingGroup};
    }

    GOUnknownObject unknown;
    OfferedRoot<GOOCGroup> group{nullptr, GADict()};
    OfferedRoot<GOAnnotation> annotation{GADict()};
    OfferedContent<GOTilingPatternContent> patternContent;
    OfferedResource<GOImageResource> imageResource{GAStream()};
    OfferedResource<GOFormResource> formResource{GAStream()};
    OfferedResource<GOXObjectResource> xObjectResource{GAStream()};
    OfferedResource<GOShadingResource> shadingResource;
    OfferedResource<GOPropertiesResource> propertiesResource{GADict()};
    OfferedFont<GOType3FontResource> type3Font;
    OfferedFont<GOType1FontResource> type1Font;
    OfferedFont<GOType0FontResource> type0Font;
    OfferedFont<GOTrueTypeFontResource> trueTypeFont;
    OfferedFont<GOMMFontResource> mmFont;
    OfferedResource<GOExtGStateResource> extGStateResource{GADict()};
    // The one entry that is a pointer and not a member object, hence listed without & in All and
    // not deleted here. Two of these structs alive at once would push twice on its one stack,
    // while their other objects stay separate.
    GOColorSpaceResource* colorSpace = GOObjectFactory::Instance()->GetDeviceRGBSpace();
    OfferedContent<GOType3GlyphContent> glyphContent;
    OfferedObject<GOShading> shading;
    OfferedObject<GOMark> mark;
    OfferedObject<GOInlinePS> inlinePs;
    OfferedObject<GOInlineImage> inlineImage;
    OfferedObject<GOImage> image;
    OfferedObject<GOText> text;
    OfferedObject<GOSubPath> subPath;
    OfferedObject<GOPSXObject> psXObject;
    OfferedObject<GOPath> path;
    OfferedContent<GOPageContent> pageContent;
    // A real page, built with null as its first argument and an empty dictionary. It cannot refer
    // to the document below, which is constructed after it.
    GOPage page{nullptr, GADict(), 0};
    GODocument document{false};
    OfferedContent<GOFormContent> formContent;
    // Needs its own class because GOForm asks for three overrides more than OfferedObject
    // supplies.
    OfferedForm form;
    OfferedObject<GOXObject> xObject;
    OfferedObject<GOClipText> clipText;
    OfferedObject<GOClipPath> clipPath;
    OfferedObject<GOTextClippingGroup> textClippingGroup;
    OfferedObject<GOClippingGroup> clippingGroup;
};
