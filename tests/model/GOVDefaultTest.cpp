#include "model/GOVDefault.h"

#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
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
#include "pdf/objects/GAObject.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The model classes are walked here only as what the visitor receives.
template <class T>
class Offered : public GOPaintedStandIn<T> {
public:
    using Base = GOPaintedStandIn<T>;
    using Base::Base;
    // No test here clones an offered object, so null stands for the copy; a test that did clone
    // one would have to give this a real body.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    // Empty because the table rows choose the visitor operation themselves. A body that called
    // back into the visitor could add entries to the recorded lists that the row did not ask for.
    void Process(GOVisitor&) override {}
};

// Pages, documents and annotations have no kind set of their own yet; the layer stand-in keeps
// an empty one too.
template <class T>
class OfferedRoot : public Offered<T> {
public:
    using Offered<T>::Offered;
    // The set is a function-local static, so the returned reference stays valid after the call,
    // and all objects of one instantiation share it. It is const, so no object can add a kind to
    // it.
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds;
        return kinds;
    }
};

// A form is a container as well, whose content these tests never ask for.
class OfferedForm : public Offered<GOForm> {
public:
    // The rows only enter and leave the form as an object. Code that went on to walk its children
    // would get null from here.
    GOContent* GetContent() override { return nullptr; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
};

// Hands a null argument to the content's constructor, which makes the type default-constructible,
// so Objects can declare its contents without an initializer.
template <class T>
class OfferedContent : public Offered<T> {
public:
    OfferedContent() : Offered<T>(nullptr) {}
};

// Resources over no PDF object; they are counted and never released here.
template <class T>
class OfferedResource : public T {
public:
    // Resources built over a stream or dictionary take a null handle here.
    template <class... Args>
    explicit OfferedResource(Args&&... args) : T(std::forward<Args>(args)...) {}
    // No test copies a resource, so there is no copy to hand back.
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    // Both overloads return the same member by reference, so a change made through the non-const
    // one shows in the other.
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    // The argument is dropped: after this call GetPDFObject still returns the object the resource
    // was built with, not the one passed in.
    void SetPDFObject(const GAObject&) override {}
    void Process(GOVisitor&) override {}

private:
    // Held by value because GetPDFObject hands out references, which must stay valid for as long
    // as the resource lives.
    GAObject mObject;
};

// Answers the extra questions a font is asked with constants. It declares no constructor: the
// empty argument pack of OfferedResource's constructor serves, so the font kinds need no
// initializer in Objects.
template <class T>
class OfferedFont : public OfferedResource<T> {
public:
    void ReleaseCaches() override {}
    GFEncoding* GetEncoding() override { return nullptr; }
    bool IsComplete() override { return false; }
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    // Both outputs are written even though there is nothing to measure, so a caller does not read
    // uninitialised values.
    void GetCodeMetrics(const GShortString&, double& a, double& b) override { a = b = 0; }
};

// The points in the forwarding at which a OneLevelVisitor can listen. The failure trace prints the
// numeric value, so "level 2" means kObject; reordering the names changes what the traces say.
enum class Level { kPath, kPathBase, kObject, kXObject };

// Overrides one level, as a visitor that cares about only that level does; every other
// operation keeps the default forwarding.
class OneLevelVisitor : public HandlerOnlyVisitor {
public:
    // The level is chosen once for each visitor. Listening at one level only matters because
    // recording replaces forwarding: a visitor that recorded at kPath and at kObject would never
    // see the object of a path.
    explicit OneLevelVisitor(Level level) : mLevel(level) {}

    // Either records and stops, or calls the default by its qualified name, which avoids calling
    // this override again. The default's own calls are virtual and come back to the overrides of
    // this class: with kPathBase, VisitPath forwards and VisitPathBase then records.
    void VisitPath(GOPath* path) override {
        if (mLevel == Level::kPath)
            mSeen.emplace_back("Path", path);
        else
            GOVDefault::VisitPath(path);
    }
    // The pointer is stored as the address of the GOPathBase part, which may differ from the
    // address of the whole path. Expected values must therefore be cast to GOPathBase* before they
    // become void pointers.
    void VisitPathBase(GOPathBase* pathBase) override {
        if (mLevel == Level::kPathBase)
            mSeen.emplace_back("PathBase", pathBase);
        else
            GOVDefault::VisitPathBase(pathBase);
    }
    // The address kept is that of the GOObject part, which is why the rows build their expected
    // values with AsObject.
    void VisitObject(GOObject* object) override {
        if (mLevel == Level::kObject)
            mSeen.emplace_back("Object", object);
        else
            GOVDefault::VisitObject(object);
    }
    // Keeps the address of the GOXObject part. With kObject this forwards instead, and the object
    // offered to VisitXObject is then recorded once by VisitObject.
    void VisitXObject(GOXObject* xObject) override {
        if (mLevel == Level::kXObject)
            mSeen.emplace_back("XObject", xObject);
        else
            GOVDefault::VisitXObject(xObject);
    }

    // Level name and address for each arrival, in order of arrival. Nothing clears the list, so a
    // visitor is good for one offered call.
    std::vector<std::pair<std::string, const void*>> mSeen;

private:
    Level mLevel;
};

using Seen = std::vector<std::pair<std::string, const void*>>;

// One instance for each kind of argument the rows need, built afresh by each test. Some serve
// several rows: pageContent is offered to EnterContent, EnterPageContent and LeavePageContent.
// That works because the rows compare addresses or names and do not depend on what an earlier row
// did.
struct Objects {
    Offered<GOPath> path;
    Offered<GOClipPath> clipPath;
    Offered<GOText> text;
    Offered<GOClipText> clipText;
    Offered<GOImage> image;
    Offered<GOPSXObject> psXObject;
    OfferedForm form;
    // An instance of the base kind itself, so that VisitXObject can be offered something that is
    // neither an image, a PostScript object nor a form.
    Offered<GOXObject> xObject;
    Offered<GOShading> shading;
    Offered<GOInlineImage> inlineImage;
    Offered<GOMark> mark;
    Offered<GOInlinePS> inlinePs;
    Offered<GOSubPath> subPath;
    // Used as the model defines it, without a wrapper, as are the page and the document below.
    GOUnknownObject unknown;
    Offered<GOClippingGroup> clippingGroup;
    Offered<GOTextClippingGroup> textClippingGroup;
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
    // Takes no handle, unlike its neighbours: the argument pack is empty and the base is built by
    // its default constructor.
    OfferedResource<GOShadingResource> shadingResource;
    OfferedResource<GOPropertiesResource> propertiesResource{GADict()};
    OfferedResource<GOExtGStateResource> extGStateResource{GADict()};
    OfferedFont<GOType3FontResource> type3Font;
    OfferedFont<GOType1FontResource> type1Font;
    OfferedFont<GOType0FontResource> type0Font;
    OfferedFont<GOTrueTypeFontResource> trueTypeFont;
    OfferedFont<GOMMFontResource> mmFont;
};

// Converts to GOObject* first and to void only then, giving the same address that VisitObject
// records. Turning the address of a derived object straight into a void pointer could give another
// value where GOObject is not its first base.
const void* AsObject(GOObject* object) {
    return object;
}

TEST(GOVDefaultTest, EachOperationReachesTheLevelsItForwardsTo) {
    // Clipping objects are counted; these live on the stack and are never released.
    Objects o;
    // The addresses of the parts that the visitor will see, taken through the same pointer types
    // as its parameters. Comparing with the plain address of the path or image could fail although
    // the right object had arrived.
    const void* pathPart = static_cast<GOPathBase*>(&o.path);
    const void* clipPathPart = static_cast<GOPathBase*>(&o.clipPath);
    const void* imageXObject = static_cast<GOXObject*>(&o.image);
    // Must come before the next line, which asks the installed instance for the colour space. Its
    // destructor uninstalls the factory at the end of the test, so rgb is used only while the
    // factory stands.
    InstalledFactory factory;
    GOColorSpaceResource* rgb = GOObjectFactory::Instance()->GetDeviceRGBSpace();

    struct Case {
        const char* offer;
        // Takes the visitor by its interface, so a row goes through virtual dispatch. The lambdas
        // capture by reference, which is sound because o and rgb are declared before the table and
        // outlive it.
        std::function<void(GOVisitor&)> call;
        // One expected list per level, filled by position in each row: path, pathBase, object,
        // xObject. An empty list is a claim too, that the operation does not reach that level.
        Seen path, pathBase, object, xObject;
    };
    // In the VisitPath row, the kPath visitor records the path and stops, the kPathBase one lets
    // it pass and records the geometry part, the kObject one records the object, and the kXObject
    // one ends empty. VisitImage instead leaves the first two lists empty and gives one entry for
    // each of the last two.
    const Case cases[] = {
        {"VisitPath",
         [&](GOVisitor& v) { v.VisitPath(&o.path); },
         {{"Path", &o.path}},
         {{"PathBase", pathPart}},
         {{"Object", AsObject(&o.path)}},
         {}},
        {"VisitClipPath",
         [&](GOVisitor& v) { v.VisitClipPath(&o.clipPath); },
         {},
         {{"PathBase", clipPathPart}},
         {{"Object", AsObject(&o.clipPath)}},
         {}},
        {"VisitText",
         [&](GOVisitor& v) { v.VisitText(&o.text); },
         {},
         {},
         {{"Object", AsObject(&o.text)}},
         {}},
        {"VisitClipText",
         [&](GOVisitor& v) { v.VisitClipText(&o.clipText); },
         {},
         {},
         {{"Object", AsObject(&o.clipText)}},
         {}},
        {"VisitImage",
         [&](GOVisitor& v) { v.VisitImage(&o.image); },
         {},
         {},
         {{"Object", AsObject(&o.image)}},
         {{"XObject", imageXObject}}},
        {"VisitPSXObject",
         [&](GOVisitor& v) { v.VisitPSXObject(&o.psXObject); },
         {},
         {},
         {{"Object", AsObject(&o.psXObject)}},
         {{"XObject", static_cast<GOXObject*>(&o.psXObject)}}},
        {"EnterForm",
         [&](GOVisitor& v) { v.EnterForm(&o.form); },
         {},
         {},
         {{"Object", AsObject(&o.form)}},
         {{"XObject", static_cast<GOXObject*>(&o.form)}}},
        {"VisitXObject",
         [&](GOVisitor& v) { v.VisitXObject(&o.xObject); },
         {},
         {},
         {{"Object", AsObject(&o.xObject)}},
         {{"XObject", static_cast<GOXObject*>(&o.xObject)}}},
        {"VisitShading",
         [&](GOVisitor& v) { v.VisitShading(&o.shading); },
         {},
         {},
         {{"Object", AsObject(&o.shading)}},
         {}},
        {"VisitInlineImage",
         [&](GOVisitor& v) { v.VisitInlineImage(&o.inlineImage); },
         {},
         {},
         {{"Object", AsObject(&o.inlineImage)}},
         {}},
        {"VisitMark",
         [&](GOVisitor& v) { v.VisitMark(&o.mark); },
         {},
         {},
         {{"Object", AsObject(&o.mark)}},
         {}},
        {"VisitInlinePS",
         [&](GOVisitor& v) { v.VisitInlinePS(&o.inlinePs); },
         {},
         {},
         {{"Object", AsObject(&o.inlinePs)}},
         {}},
        {"VisitSubPath",
         [&](GOVisitor& v) { v.VisitSubPath(&o.subPath); },
         {},
         {},
         {{"Object", AsObject(&o.subPath)}},
         {}},
        {"VisitUnknownObject",
         [&](GOVisitor& v) { v.VisitUnknownObject(&o.unknown); },
         {},
         {},
         {{"Object", AsObject(&o.unknown)}},
         {}},
        {"EnterClippingGroup",
         [&](GOVisitor& v) { v.EnterClippingGroup(&o.clippingGroup); },
         {},
         {},
         {{"Object", AsObject(&o.clippingGroup)}},
         {}},
        {"EnterTextClippingGroup",
         [&](GOVisitor& v) { v.EnterTextClippingGroup(&o.textClippingGroup); },
         {},
         {},
         {{"Object", AsObject(&o.textClippingGroup)}},
         {}},
        {"VisitPage",
         [&](GOVisitor& v) { v.VisitPage(&o.page); },
         {},
         {},
         {{"Object", AsObject(&o.page)}},
         {}},
        {"VisitDocument",
         [&](GOVisitor& v) { v.VisitDocument(&o.document); },
         {},
         {},
         {{"Object", AsObject(&o.document)}},
         {}},
        {"VisitOCGroup",
         [&](GOVisitor& v) { v.VisitOCGroup(&o.group); },
         {},
         {},
         {{"Object", AsObject(&o.group)}},
         {}},
        {"VisitAnnotation",
         [&](GOVisitor& v) { v.VisitAnnotation(&o.annotation); },
         {},
         {},
         {{"Object", AsObject(&o.annotation)}},
         {}},
        {"EnterContent",
         [&](GOVisitor& v) { v.EnterContent(&o.pageContent); },
         {},
         {},
         {{"Object", AsObject(&o.pageContent)}},
         {}},
        {"EnterPageContent",
         [&](GOVisitor& v) { v.EnterPageContent(&o.pageContent); },
         {},
         {},
         {{"Object", AsObject(&o.pageContent)}},
         {}},
        {"EnterFormContent",
         [&](GOVisitor& v) { v.EnterFormContent(&o.formContent); },
         {},
         {},
         {{"Object", AsObject(&o.formContent)}},
         {}},
        {"EnterTilingPatternContent",
         [&](GOVisitor& v) { v.EnterTilingPatternContent(&o.patternContent); },
         {},
         {},
         {{"Object", AsObject(&o.patternContent)}},
         {}},
        {"EnterType3GlyphContent",
         [&](GOVisitor& v) { v.EnterType3GlyphContent(&o.glyphContent); },
         {},
         {},
         {{"Object", AsObject(&o.glyphContent)}},
         {}},
        // Resources end at VisitResource and VisitObject, never at VisitXObject.
        {"VisitImageResource",
         [&](GOVisitor& v) { v.VisitImageResource(&o.imageResource); },
         {},
         {},
         {{"Object", AsObject(&o.imageResource)}},
         {}},
        {"VisitFormResource",
         [&](GOVisitor& v) { v.VisitFormResource(&o.formResource); },
         {},
         {},
         {{"Object", AsObject(&o.formResource)}},
         {}},
        {"VisitXObjectResource",
         [&](GOVisitor& v) { v.VisitXObjectResource(&o.xObjectResource); },
         {},
         {},
         {{"Object", AsObject(&o.xObjectResource)}},
         {}},
        {"VisitShadingResource",
         [&](GOVisitor& v) { v.VisitShadingResource(&o.shadingResource); },
         {},
         {},
         {{"Object", AsObject(&o.shadingResource)}},
         {}},
        {"VisitPropertiesResource",
         [&](GOVisitor& v) { v.VisitPropertiesResource(&o.propertiesResource); },
         {},
         {},
         {{"Object", AsObject(&o.propertiesResource)}},
         {}},
        {"VisitExtGStateResource",
         [&](GOVisitor& v) { v.VisitExtGStateResource(&o.extGStateResource); },
         {},
         {},
         {{"Object", AsObject(&o.extGStateResource)}},
         {}},
        {"EnterType3FontResource",
         [&](GOVisitor& v) { v.EnterType3FontResource(&o.type3Font); },
         {},
         {},
         {{"Object", AsObject(&o.type3Font)}},
         {}},
        {"VisitType1FontResource",
         [&](GOVisitor& v) { v.VisitType1FontResource(&o.type1Font); },
         {},
         {},
         {{"Object", AsObject(&o.type1Font)}},
         {}},
        {"VisitType0FontResource",
         [&](GOVisitor& v) { v.VisitType0FontResource(&o.type0Font); },
         {},
         {},
         {{"Object", AsObject(&o.type0Font)}},
         {}},
        {"VisitTrueTypeFontResource",
         [&](GOVisitor& v) { v.VisitTrueTypeFontResource(&o.trueTypeFont); },
         {},
         {},
         {{"Object", AsObject(&o.trueTypeFont)}},
         {}},
        {"VisitMMFontResource",
         [&](GOVisitor& v) { v.VisitMMFontResource(&o.mmFont); },
         {},
         {},
         {{"Object", AsObject(&o.mmFont)}},
         {}},
        {"VisitColorSpaceResource",
         [&](GOVisitor& v) { v.VisitColorSpaceResource(rgb); },
         {},
         {},
         {{"Object", AsObject(rgb)}},
         {}},
        {"LeaveType3FontResource",
         [&](GOVisitor& v) { v.LeaveType3FontResource(&o.type3Font); },
         {},
         {},
         {},
         {}},
        // Leaving never reaches an object level, and a placed form is seen once, at its entry.
        {"LeaveForm", [&](GOVisitor& v) { v.LeaveForm(&o.form); }, {}, {}, {}, {}},
        {"LeavePage", [&](GOVisitor& v) { v.LeavePage(&o.page); }, {}, {}, {}, {}},
        {"LeaveDocument", [&](GOVisitor& v) { v.LeaveDocument(&o.document); }, {}, {}, {}, {}},
        {"LeavePageContent",
         [&](GOVisitor& v) { v.LeavePageContent(&o.pageContent); },
         {},
         {},
         {},
         {}},
        {"LeaveTextClippingGroup",
         [&](GOVisitor& v) { v.LeaveTextClippingGroup(&o.textClippingGroup); },
         {},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        // Ties each list to its level by name, since the order of the fields alone would not.
        // Pointers avoid copying the lists; they point into the table, which outlives the loop.
        const std::pair<Level, const Seen*> levels[] = {{Level::kPath, &c.path},
                                                        {Level::kPathBase, &c.pathBase},
                                                        {Level::kObject, &c.object},
                                                        {Level::kXObject, &c.xObject}};
        for (const auto& [level, expected] : levels) {
            SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)));
            // A new visitor for every level, so mSeen starts empty and nothing from the previous
            // level counts.
            OneLevelVisitor visitor(level);
            c.call(visitor);
            // Compares names, addresses, order and number of entries, so an object offered twice
            // at the same level fails just as a missing one does.
            EXPECT_EQ(visitor.mSeen, *expected);
        }
    }
}

// The parts travel in a fixed order: a text's glyph run and a path's geometry before the
// element, a content object before its marked-content part.
class OrderVisitor : public HandlerOnlyVisitor {
public:
    // This and the next two only log and do not forward, so whatever the default would do with a
    // part adds nothing to the list.
    void VisitMarkable(GOMarkable*) override { mSeen.push_back("Markable"); }
    void VisitTextBase(GOTextBase*) override { mSeen.push_back("TextBase"); }
    void VisitPathBase(GOPathBase*) override { mSeen.push_back("PathBase"); }
    // Logs before forwarding. The default goes on to VisitObject, so logging afterwards would put
    // "Object" ahead of "Element" and fail the rows for texts and paths.
    void VisitElement(GOElement* element) override {
        mSeen.push_back("Element");
        GOVDefault::VisitElement(element);
    }
    // Takes the place of "Element" for clipping objects: a clip text gives TextBase, Clip, Object,
    // Markable, and a plain text has Element in the second place.
    void VisitClippingObject(GOClippingObject* clip) override {
        mSeen.push_back("Clip");
        GOVDefault::VisitClippingObject(clip);
    }
    // The end of the object chain: it does not call the default. A "Markable" that follows in a
    // list therefore comes from the operation that was offered the object, not from here.
    void VisitObject(GOObject*) override { mSeen.push_back("Object"); }
    // Forwards so that "Object" follows "Content"; entering a glyph's content gives exactly these
    // two.
    void EnterContent(GOContent* content) override {
        mSeen.push_back("Content");
        GOVDefault::EnterContent(content);
    }
    // Ends here without forwarding. The rows that leave a content expect this one entry, showing
    // that the specific leave operations come together at LeaveContent.
    void LeaveContent(GOContent*) override { mSeen.push_back("LeaveContent"); }
    // First of three steps for a font: Font, then Resource, then Object, each logged before the
    // default passes it on.
    void VisitFontResource(GOFontResource* font) override {
        mSeen.push_back("Font");
        GOVDefault::VisitFontResource(font);
    }
    // An image resource passes through here on its way to VisitResource, so its list starts with
    // "XObjectResource" although the row offered it to VisitImageResource.
    void VisitXObjectResource(GOXObjectResource* xObject) override {
        mSeen.push_back("XObjectResource");
        GOVDefault::VisitXObjectResource(xObject);
    }
    void VisitResource(GOResource* resource) override {
        mSeen.push_back("Resource");
        GOVDefault::VisitResource(resource);
    }

    // Names without addresses: the sequence alone is under test, and a repeated or extra step
    // shows up as a longer list.
    std::vector<std::string> mSeen;
};

// Needs no factory, since no row offers a colour space.
TEST(GOVDefaultTest, PartsAreOfferedBeforeTheObjectInAFixedOrder) {
    Objects o;
    struct Case {
        const char* offer;
        std::function<void(GOVisitor&)> call;
        // The whole expected sequence, not a selection: a step logged by OrderVisitor but not
        // listed here fails the row.
        std::vector<std::string> seen;
    };
    // The rows differ in which steps they skip. A mark has no part ahead of it and is neither
    // element nor clip, so it gives only Object and Markable; a text clipping group adds Clip in
    // front of those two.
    const Case cases[] = {
        {"VisitText",
         [&](GOVisitor& v) { v.VisitText(&o.text); },
         {"TextBase", "Element", "Object", "Markable"}},
        {"VisitClipText",
         [&](GOVisitor& v) { v.VisitClipText(&o.clipText); },
         {"TextBase", "Clip", "Object", "Markable"}},
        {"VisitPath",
         [&](GOVisitor& v) { v.VisitPath(&o.path); },
         {"PathBase", "Element", "Object", "Markable"}},
        {"VisitClipPath",
         [&](GOVisitor& v) { v.VisitClipPath(&o.clipPath); },
         {"PathBase", "Clip", "Object", "Markable"}},
        {"EnterTextClippingGroup",
         [&](GOVisitor& v) { v.EnterTextClippingGroup(&o.textClippingGroup); },
         {"Clip", "Object", "Markable"}},
        {"VisitMark", [&](GOVisitor& v) { v.VisitMark(&o.mark); }, {"Object", "Markable"}},
        {"EnterType3GlyphContent",
         [&](GOVisitor& v) { v.EnterType3GlyphContent(&o.glyphContent); },
         {"Content", "Object"}},
        {"LeaveTilingPatternContent",
         [&](GOVisitor& v) { v.LeaveTilingPatternContent(&o.patternContent); },
         {"LeaveContent"}},
        {"EnterType3FontResource",
         [&](GOVisitor& v) { v.EnterType3FontResource(&o.type3Font); },
         {"Font", "Resource", "Object"}},
        {"VisitImageResource",
         [&](GOVisitor& v) { v.VisitImageResource(&o.imageResource); },
         {"XObjectResource", "Resource", "Object"}},
        {"LeaveFormContent",
         [&](GOVisitor& v) { v.LeaveFormContent(&o.formContent); },
         {"LeaveContent"}},
        {"LeaveType3GlyphContent",
         [&](GOVisitor& v) { v.LeaveType3GlyphContent(&o.glyphContent); },
         {"LeaveContent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        // Made inside the loop so that each row is compared with its own steps only.
        OrderVisitor visitor;
        c.call(visitor);
        EXPECT_EQ(visitor.mSeen, c.seen);
    }
}

} // namespace
