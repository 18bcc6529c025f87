/*
 * Checks how a change visitor turns a visit into hook calls, change masks and log entries, using a
 * recording subclass. The recorder is offered sample objects through the visitor's operations; a
 * hook it passes notes its name, then either returns a preset mask, which cuts the chain there, or
 * runs the default, which may forward to more general hooks. The tests compare the recorded names,
 * the combined masks, the number of logs and the number of box requests with tables. Objects and
 * recorder are built anew for each table round, so no count or selection carries over.
 */
#include "visitors/framework/GOVDefaultChange.h"

#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "tests/visitors/framework/GOOfferedObjects.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A fix that records every hook it passes through and keeps the default forwarding, except
// for the hooks given an answer. The logger in force records nothing, but every log asks the
// visitor for its descriptions: that is where the logs are counted.
class RecordingChange : public GOVDefaultChange {
public:
    // The implicit copy constructor also copies mCalls, mAnswers and mLogs, so a clone starts with
    // the record and the preset answers its source has at that moment.
    GOVisitorBase* Clone() const override { return new RecordingChange(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CollectDescriptions(Descriptions& out) const override {
        // Counting here relies on one request for descriptions per log. If logging asked twice, or
        // not at all, the expected counts of 0 and 1 in the tests would no longer stand for logs.
        ++mLogs;
        out.Append({GString("en"), GString("Recording fix")});
    }

// The preprocessor turns the name into text, which serves both as the record and as the key into
// mAnswers, so a misspelt key in a table finds nothing and the default runs. The name is recorded
// before forwarding, which puts a specific hook ahead of the general ones it leads to. The
// qualified call to GOVDefaultChange::name skips virtual dispatch; a plain call would come back to
// this override and recurse without end.
#define HOOK(name, Type)                                                                           \
    int32_t name(Type* object) override {                                                          \
        mCalls.push_back(#name);                                                                   \
        const auto answer = mAnswers.find(#name);                                                  \
        return answer != mAnswers.end() ? answer->second : GOVDefaultChange::name(object);         \
    }
    // A hook has to be listed here to show up in mCalls. For one left out, the inherited default
    // would run unrecorded while the hooks behind it still appeared, so the recorded chain would
    // have a gap. The override keyword makes a wrong name or parameter type fail to compile.
    HOOK(ChangeOCGroup, GOOCGroup)
    HOOK(ChangeAnnotation, GOAnnotation)
    HOOK(ChangeTilingPatternContent, GOTilingPatternContent)
    HOOK(ChangeImageResource, GOImageResource)
    HOOK(ChangeFormResource, GOFormResource)
    HOOK(ChangeXObjectResource, GOXObjectResource)
    HOOK(ChangeShadingResource, GOShadingResource)
    HOOK(ChangePropertiesResource, GOPropertiesResource)
    HOOK(ChangeType3FontResource, GOType3FontResource)
    HOOK(ChangeType1FontResource, GOType1FontResource)
    HOOK(ChangeType0FontResource, GOType0FontResource)
    HOOK(ChangeTrueTypeFontResource, GOTrueTypeFontResource)
    HOOK(ChangeMMFontResource, GOMMFontResource)
    HOOK(ChangeFontResource, GOFontResource)
    HOOK(ChangeExtGStateResource, GOExtGStateResource)
    HOOK(ChangeColorSpaceResource, GOColorSpaceResource)
    HOOK(ChangeResource, GOResource)
    HOOK(ChangeType3GlyphContent, GOType3GlyphContent)
    HOOK(ChangeShading, GOShading)
    HOOK(ChangeMarkable, GOMarkable)
    HOOK(ChangeMark, GOMark)
    HOOK(ChangeImageInterface, GOImageInterface)
    HOOK(ChangeInlinePS, GOInlinePS)
    HOOK(ChangeInlineImage, GOInlineImage)
    HOOK(ChangeImage, GOImage)
    HOOK(ChangeText, GOText)
    HOOK(ChangeSubPath, GOSubPath)
    HOOK(ChangePSXObject, GOPSXObject)
    HOOK(ChangePath, GOPath)
    HOOK(ChangePageContent, GOPageContent)
    HOOK(ChangePage, GOPage)
    HOOK(ChangeDocument, GODocument)
    HOOK(ChangeObject, GOObject)
    HOOK(ChangeFormContent, GOFormContent)
    HOOK(ChangeForm, GOForm)
    HOOK(ChangeXObject, GOXObject)
    HOOK(ChangeElement, GOElement)
    HOOK(ChangeTextBase, GOTextBase)
    HOOK(ChangePathBase, GOPathBase)
    HOOK(ChangeContentObject, GOContentObject)
    HOOK(ChangeContent, GOContent)
    HOOK(ChangeClipText, GOClipText)
    HOOK(ChangeClipPath, GOClipPath)
    HOOK(ChangeClippingObject, GOClippingObject)
    HOOK(EndOfTilingPatternContent, GOTilingPatternContent)
    HOOK(ChangeSpareHook, GOObject)
    HOOK(EndOfType3FontResource, GOType3FontResource)
    HOOK(EndOfType3GlyphContent, GOType3GlyphContent)
    HOOK(EndOfPageContent, GOPageContent)
    HOOK(EndOfPage, GOPage)
    HOOK(EndOfDocument, GODocument)
    HOOK(EndOfFormContent, GOFormContent)
    HOOK(EndOfForm, GOForm)
    HOOK(EndOfContent, GOContent)
    HOOK(ChangeLastHook, GOObject)
#undef HOOK

    std::vector<std::string> mCalls;
    // Preset results by hook name. An entry with value 0 is still an answer: it returns 0 and
    // stops the forwarding, whereas a missing entry lets the default run. Left empty, it gives the
    // pure default chains.
    std::map<std::string, int32_t> mAnswers;
    // Mutable because it is raised in CollectDescriptions, which is const.
    mutable int32_t mLogs = 0;
};

using OVChangeVisit = std::function<void(GOVChange&, GOOfferedObjects&)>;
using OVChangeHooks = std::vector<std::string>;

// Offers a selected object per row and compares the full list of hook names, so a missing, extra
// or reordered call fails the row. With no preset answers the defaults run to the end of their
// chains.
TEST(GOVChangeTest, EachVisitReachesItsHookAndTheDefaultsForwardAsTabled) {
    // The chains every content object ends in.
    const OVChangeHooks contentObject = {"ChangeContentObject", "ChangeMarkable", "ChangeObject"};
    // Takes head by value and returns the extended copy, so the shared chains below stay unchanged
    // and can serve as the tail of several rows.
    const auto then = [](OVChangeHooks head, const OVChangeHooks& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const OVChangeHooks element = then({"ChangeElement"}, contentObject);
    // Comes out as ChangeXObject, ChangeElement, ChangeContentObject, ChangeMarkable,
    // ChangeObject. VisitImage puts ChangeImage before these five and ChangeImageInterface after
    // them, seven names in total. For VisitInlineImage the image interface comes second instead,
    // ahead of the element chain.
    const OVChangeHooks xObject = then({"ChangeXObject"}, element);
    // Clipping objects skip ChangeElement and join the content object chain directly.
    // VisitClipText therefore expects six names: ChangeClipText, ChangeTextBase,
    // ChangeClippingObject, ChangeContentObject, ChangeMarkable, ChangeObject.
    const OVChangeHooks clip = then({"ChangeClippingObject"}, contentObject);

    struct Case {
        // Printed by SCOPED_TRACE when a row fails. It does not choose the call, so it has to be
        // kept in step with the lambda by hand.
        const char* visit;
        OVChangeVisit call;
        // In order of call. An empty list states that the operation reaches no hook, even for a
        // selected object.
        OVChangeHooks hooks;
    };
    // The operation picks the chain, not the dynamic type of the object. VisitFontResource is
    // given a Type 1 font yet starts at ChangeFontResource, and VisitObject is given a page yet
    // reaches ChangeObject alone. VisitMarkable, VisitTextBase and VisitPathBase reach nothing,
    // although the hooks with matching names do run as part of other chains. The Leave operations
    // that reach a hook run EndOf hooks, and these do not go on to ChangeObject.
    const Case cases[] = {
        {"VisitOCGroup",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitOCGroup(&o.group); },
         {"ChangeOCGroup", "ChangeObject"}},
        {"VisitAnnotation",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitAnnotation(&o.annotation); },
         {"ChangeAnnotation", "ChangeObject"}},
        {"EnterTilingPatternContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterTilingPatternContent(&o.patternContent); },
         {"ChangeTilingPatternContent", "ChangeContent", "ChangeObject"}},
        {"VisitImageResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitImageResource(&o.imageResource); },
         {"ChangeImageResource", "ChangeXObjectResource", "ChangeResource", "ChangeObject"}},
        {"VisitFormResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitFormResource(&o.formResource); },
         {"ChangeFormResource", "ChangeXObjectResource", "ChangeResource", "ChangeObject"}},
        {"VisitXObjectResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitXObjectResource(&o.xObjectResource); },
         {"ChangeXObjectResource", "ChangeResource", "ChangeObject"}},
        {"VisitShadingResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitShadingResource(&o.shadingResource); },
         {"ChangeShadingResource", "ChangeResource", "ChangeObject"}},
        {"VisitPropertiesResource",
         [](GOVChange& v, GOOfferedObjects& o) {
             v.VisitPropertiesResource(&o.propertiesResource);
         },
         {"ChangePropertiesResource", "ChangeResource", "ChangeObject"}},
        {"EnterType3FontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterType3FontResource(&o.type3Font); },
         {"ChangeType3FontResource", "ChangeFontResource", "ChangeResource", "ChangeObject"}},
        {"VisitType1FontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitType1FontResource(&o.type1Font); },
         {"ChangeType1FontResource", "ChangeFontResource", "ChangeResource", "ChangeObject"}},
        {"VisitType0FontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitType0FontResource(&o.type0Font); },
         {"ChangeType0FontResource", "ChangeFontResource", "ChangeResource", "ChangeObject"}},
        {"VisitTrueTypeFontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitTrueTypeFontResource(&o.trueTypeFont); },
         {"ChangeTrueTypeFontResource", "ChangeFontResource", "ChangeResource", "ChangeObject"}},
        {"VisitMMFontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitMMFontResource(&o.mmFont); },
         {"ChangeMMFontResource", "ChangeFontResource", "ChangeResource", "ChangeObject"}},
        {"VisitFontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitFontResource(&o.type1Font); },
         {"ChangeFontResource", "ChangeResource", "ChangeObject"}},
        {"VisitExtGStateResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitExtGStateResource(&o.extGStateResource); },
         {"ChangeExtGStateResource", "ChangeResource", "ChangeObject"}},
        {"VisitResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitResource(&o.propertiesResource); },
         {"ChangeResource", "ChangeObject"}},
        {"EnterType3GlyphContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterType3GlyphContent(&o.glyphContent); },
         {"ChangeType3GlyphContent", "ChangeContent", "ChangeObject"}},
        {"VisitShading", [](GOVChange& v, GOOfferedObjects& o) { v.VisitShading(&o.shading); },
         then({"ChangeShading"}, element)},
        {"VisitMark", [](GOVChange& v, GOOfferedObjects& o) { v.VisitMark(&o.mark); },
         then({"ChangeMark"}, contentObject)},
        {"VisitInlinePS", [](GOVChange& v, GOOfferedObjects& o) { v.VisitInlinePS(&o.inlinePs); },
         then({"ChangeInlinePS"}, contentObject)},
        {"VisitInlineImage",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitInlineImage(&o.inlineImage); },
         then({"ChangeInlineImage", "ChangeImageInterface"}, element)},
        {"VisitImage", [](GOVChange& v, GOOfferedObjects& o) { v.VisitImage(&o.image); },
         then(then({"ChangeImage"}, xObject), {"ChangeImageInterface"})},
        {"VisitText", [](GOVChange& v, GOOfferedObjects& o) { v.VisitText(&o.text); },
         then({"ChangeText", "ChangeTextBase"}, element)},
        {"VisitSubPath", [](GOVChange& v, GOOfferedObjects& o) { v.VisitSubPath(&o.subPath); },
         then({"ChangeSubPath"}, contentObject)},
        {"VisitPSXObject",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitPSXObject(&o.psXObject); },
         then({"ChangePSXObject"}, xObject)},
        {"VisitPath", [](GOVChange& v, GOOfferedObjects& o) { v.VisitPath(&o.path); },
         then({"ChangePath", "ChangePathBase"}, element)},
        {"EnterPageContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterPageContent(&o.pageContent); },
         {"ChangePageContent", "ChangeContent", "ChangeObject"}},
        {"VisitPage",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitPage(&o.page); },
         {"ChangePage", "ChangeObject"}},
        {"VisitDocument",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitDocument(&o.document); },
         {"ChangeDocument", "ChangeObject"}},
        {"VisitObject",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitObject(&o.page); },
         {"ChangeObject"}},
        {"EnterFormContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterFormContent(&o.formContent); },
         {"ChangeFormContent", "ChangeContent", "ChangeObject"}},
        {"EnterForm", [](GOVChange& v, GOOfferedObjects& o) { v.EnterForm(&o.form); },
         then({"ChangeForm"}, xObject)},
        {"VisitXObject", [](GOVChange& v, GOOfferedObjects& o) { v.VisitXObject(&o.xObject); },
         xObject},
        {"EnterContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterContent(&o.pageContent); },
         {"ChangeContent", "ChangeObject"}},
        {"VisitClipText", [](GOVChange& v, GOOfferedObjects& o) { v.VisitClipText(&o.clipText); },
         then({"ChangeClipText", "ChangeTextBase"}, clip)},
        {"VisitClipPath", [](GOVChange& v, GOOfferedObjects& o) { v.VisitClipPath(&o.clipPath); },
         then({"ChangeClipPath", "ChangePathBase"}, clip)},
        {"EnterTextClippingGroup",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterTextClippingGroup(&o.textClippingGroup); },
         {}},
        {"EnterClippingGroup",
         [](GOVChange& v, GOOfferedObjects& o) { v.EnterClippingGroup(&o.clippingGroup); },
         {}},
        {"LeaveTilingPatternContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveTilingPatternContent(&o.patternContent); },
         {"EndOfTilingPatternContent", "EndOfContent"}},
        {"LeaveType3FontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveType3FontResource(&o.type3Font); },
         {"EndOfType3FontResource"}},
        {"LeaveType3GlyphContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveType3GlyphContent(&o.glyphContent); },
         {"EndOfType3GlyphContent", "EndOfContent"}},
        {"LeavePageContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeavePageContent(&o.pageContent); },
         {"EndOfPageContent", "EndOfContent"}},
        {"LeavePage",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeavePage(&o.page); },
         {"EndOfPage"}},
        {"LeaveDocument",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveDocument(&o.document); },
         {"EndOfDocument"}},
        {"LeaveFormContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveFormContent(&o.formContent); },
         {"EndOfFormContent", "EndOfContent"}},
        {"LeaveForm",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveForm(&o.form); },
         {"EndOfForm"}},
        {"LeaveContent",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveContent(&o.formContent); },
         {"EndOfContent"}},
        {"LeaveTextClippingGroup",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveTextClippingGroup(&o.textClippingGroup); },
         {}},
        {"LeaveClippingGroup",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveClippingGroup(&o.clippingGroup); },
         {}},
        {"VisitUnknownObject",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitUnknownObject(&o.unknown); },
         contentObject},
        {"VisitMarkable", [](GOVChange& v, GOOfferedObjects& o) { v.VisitMarkable(&o.mark); }, {}},
        {"VisitTextBase", [](GOVChange& v, GOOfferedObjects& o) { v.VisitTextBase(&o.text); }, {}},
        {"VisitPathBase", [](GOVChange& v, GOOfferedObjects& o) { v.VisitPathBase(&o.path); }, {}},
        {"VisitElement", [](GOVChange& v, GOOfferedObjects& o) { v.VisitElement(&o.shading); },
         element},
        {"VisitContentObject",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitContentObject(&o.mark); }, contentObject},
        {"VisitClippingObject",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitClippingObject(&o.clipPath); }, clip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visit);
        GOOfferedObjects objects;
        // Selection is a precondition here. For an unselected page, for instance, VisitPage
        // reaches no hook, so its row would fail with an empty list.
        objects.SelectAll();
        RecordingChange visitor;
        c.call(visitor, objects);
        // The vector comparison covers length, names and order in one step, and a failure prints
        // both lists.
        EXPECT_EQ(visitor.mCalls, c.hooks);
        // Every default ends in 0: nothing is logged.
        EXPECT_EQ(visitor.mLogs, 0);
    }
}

// Calls the hooks directly, without a visit, so selection plays no part and nothing is selected.
// The presets sit at different depths of the two parts, which shows that a mask from further down
// a chain comes back up unchanged.
TEST(GOVChangeTest, TwoPartDefaultsCombineTheMasksOfBothParts) {
    struct Case {
        const char* hook;
        std::function<int32_t(RecordingChange&, GOOfferedObjects&)> call;
        // Hooks named here end their part of the chain with the given mask. Those not named
        // forward, and an end reached without an answer yields 0.
        std::map<std::string, int32_t> answers;
        // The bitwise OR of both parts. A sum would give the same in a row such as 1 and 2, so the
        // ChangeContentObject row answers 1 and 1 and expects 1, not 2.
        int32_t mask;
    };
    // In the ChangeText row ChangeTextBase answers 1, while the other part runs through
    // ChangeElement and ChangeContentObject and picks up 2 at ChangeObject, giving 1 | 2 = 3.
    // ChangePath finds its 4 at ChangeMarkable, giving 2 | 4 = 6. In the ChangeClipPath row an
    // answer of 0 adds nothing and leaves 2. The last two rows have no presets and expect a plain
    // 0.
    const Case cases[] = {
        {"ChangeText",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangeText(&o.text); },
         {{"ChangeTextBase", 1}, {"ChangeObject", 2}},
         3},
        {"ChangePath",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangePath(&o.path); },
         {{"ChangePathBase", 2}, {"ChangeMarkable", 4}},
         6},
        {"ChangeImage",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangeImage(&o.image); },
         {{"ChangeXObject", 1}, {"ChangeImageInterface", 2}},
         3},
        {"ChangeInlineImage",
         [](RecordingChange& v, GOOfferedObjects& o) {
             // The image interface answers 4 and the element chain 1, so the result is 5.
             return v.ChangeInlineImage(&o.inlineImage);
         },
         {{"ChangeImageInterface", 4}, {"ChangeElement", 1}},
         5},
        {"ChangeContentObject",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangeContentObject(&o.mark); },
         {{"ChangeMarkable", 1}, {"ChangeObject", 1}},
         1},
        {"ChangeClipText",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangeClipText(&o.clipText); },
         {{"ChangeTextBase", 2}, {"ChangeClippingObject", 1}},
         3},
        {"ChangeClipPath",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangeClipPath(&o.clipPath); },
         {{"ChangePathBase", 0}, {"ChangeObject", 2}},
         2},
        {"ChangeLastHook",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangeLastHook(&o.page); },
         {},
         0},
        {"ChangeSpareHook",
         [](RecordingChange& v, GOOfferedObjects& o) { return v.ChangeSpareHook(&o.page); },
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        GOOfferedObjects objects;
        RecordingChange visitor;
        // Set before the call, because a hook looks up its answer while it runs.
        visitor.mAnswers = c.answers;
        EXPECT_EQ(c.call(visitor, objects), c.mask);
    }
}

// Runs each row with the object unselected and selected and with masks 0 to 4: nine rows times two
// times five, 90 rounds. The first hook has a preset answer, so the chain ends there and the visit
// gets exactly that mask to act on.
TEST(GOVChangeTest, OnlySelectedObjectsAndChangedMasksAreLogged) {
    // How a row is judged. kPlain and kPainted need a selected object before the hook runs,
    // kUnguarded does not. The painted rows also count box requests, but that depends on boxCalls
    // returning a pointer; the loop below tests the shape for kUnguarded alone.
    enum Shape { kPlain, kUnguarded, kPainted };
    struct Case {
        const char* visit;
        OVChangeVisit call;
        // The first hook the visit reaches, used as the key of the preset answer. A name further
        // down the chain would let earlier hooks be recorded and break the expectation of a single
        // name.
        const char* hook;
        // Must return the same object that call offers, since the selection is pushed here and the
        // visit goes by the selection of the object it is given.
        std::function<GOObject*(GOOfferedObjects&)> object;
        // Points at the box counter inside the given objects, or is null for rows that count no
        // boxes. The pointer lasts as long as those objects, which is one round.
        std::function<const int32_t*(GOOfferedObjects&)> boxCalls;
        Shape shape;
    };
    const auto noBox = [](GOOfferedObjects&) -> const int32_t* { return nullptr; };
    // The two font rows are the unguarded ones: their hook runs, and a mask of 1 to 3 is logged,
    // even with the object unselected. EnterForm and LeaveForm use the same form with different
    // hooks, so both ends of a container are covered.
    const Case cases[] = {
        {"VisitPage", [](GOVChange& v, GOOfferedObjects& o) { v.VisitPage(&o.page); }, "ChangePage",
         [](GOOfferedObjects& o) -> GOObject* { return &o.page; }, noBox, kPlain},
        {"VisitUnknownObject",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitUnknownObject(&o.unknown); },
         "ChangeContentObject", [](GOOfferedObjects& o) -> GOObject* { return &o.unknown; }, noBox,
         kPlain},
        {"VisitFontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.VisitFontResource(&o.type1Font); },
         "ChangeFontResource", [](GOOfferedObjects& o) -> GOObject* { return &o.type1Font; }, noBox,
         kUnguarded},
        {"LeaveType3FontResource",
         [](GOVChange& v, GOOfferedObjects& o) { v.LeaveType3FontResource(&o.type3Font); },
         "EndOfType3FontResource", [](GOOfferedObjects& o) -> GOObject* { return &o.type3Font; },
         noBox, kUnguarded},
        {"VisitText", [](GOVChange& v, GOOfferedObjects& o) { v.VisitText(&o.text); }, "ChangeText",
         [](GOOfferedObjects& o) -> GOObject* { return &o.text; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.text.mBoxCalls; }, kPainted},
        {"VisitSubPath", [](GOVChange& v, GOOfferedObjects& o) { v.VisitSubPath(&o.subPath); },
         "ChangeSubPath", [](GOOfferedObjects& o) -> GOObject* { return &o.subPath; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.subPath.mBoxCalls; }, kPainted},
        {"VisitClipPath", [](GOVChange& v, GOOfferedObjects& o) { v.VisitClipPath(&o.clipPath); },
         "ChangeClipPath", [](GOOfferedObjects& o) -> GOObject* { return &o.clipPath; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.clipPath.mBoxCalls; }, kPainted},
        {"EnterForm", [](GOVChange& v, GOOfferedObjects& o) { v.EnterForm(&o.form); }, "ChangeForm",
         [](GOOfferedObjects& o) -> GOObject* { return &o.form; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.form.mBoxCalls; }, kPainted},
        {"LeaveForm", [](GOVChange& v, GOOfferedObjects& o) { v.LeaveForm(&o.form); }, "EndOfForm",
         [](GOOfferedObjects& o) -> GOObject* { return &o.form; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.form.mBoxCalls; }, kPainted},
    };
    for (const Case& c : cases) {
        for (const bool selected : {false, true}) {
            for (int32_t mask = 0; mask <= 4; ++mask) {
                SCOPED_TRACE(std::string(c.visit) + (selected ? " selected" : " not selected") +
                             ", mask " + std::to_string(mask));
                GOOfferedObjects objects;
                // Pushed in both cases, so the unselected round has an explicit false on the stack
                // and does not lean on the state in which the objects start.
                c.object(objects)->PushSelection(selected);
                RecordingChange visitor;
                visitor.mAnswers = {{c.hook, mask}};
                c.call(visitor, objects);

                // For an unguarded row this is true whatever the selection; for the others it is
                // the selection itself.
                const bool reached = selected || c.shape == kUnguarded;
                // Masks 1, 2 and 3 count as a change, 0 and 4 do not, so a hook that answers 4 is
                // reached but leaves no log. A selected text with mask 2 makes this true; an
                // unselected one with the same preset makes it false, because its hook never ran.
                const bool changed = reached && (mask == 1 || mask == 2 || mask == 3);
                // At most one name is expected, since the preset answer keeps the default from
                // forwarding.
                EXPECT_EQ(visitor.mCalls, reached ? OVChangeHooks{c.hook} : OVChangeHooks{});
                EXPECT_EQ(visitor.mLogs, changed ? 1 : 0);
                if (const int32_t* boxCalls = c.boxCalls(objects)) {
                    // A reached hook goes with one box request, and a change with a second. For a
                    // selected text, masks 0 and 4 expect 1 and masks 1 to 3 expect 2. Unselected
                    // it expects 0, so no box is asked of an object that is passed over.
                    EXPECT_EQ(*boxCalls, reached ? (changed ? 2 : 1) : 0);
                }
            }
        }
    }
}

// Follows a single changed path through to its log. The preset 3 counts as a change, so the visit
// goes all the way.
TEST(GOVChangeTest, AreasAreTakenInTheSpaceOfTheWalkedContent) {
    GOOfferedObjects objects;
    objects.path.PushSelection(true);
    RecordingChange visitor;
    visitor.mAnswers = {{"ChangePath", 3}};
    visitor.VisitPath(&objects.path);
    // One request for the visit and one more for the change, as in the painted rows of the test
    // before.
    EXPECT_EQ(objects.path.mBoxCalls, 2);
    EXPECT_EQ(objects.path.mLastSpace, 1);
    // Nothing in this system installs a notifier: the area goes to the logger alone.
    EXPECT_EQ(GOVChangeNotifier::Instance(), nullptr);
    // The log is still written with no notifier installed, so a null instance does not cut the
    // logging short.
    EXPECT_EQ(visitor.mLogs, 1);
}

// Pins the answers a change visitor gives with nothing but the defaults behind it, then repeats on
// a clone those about the processing strategy and area tracking.
TEST(GOVChangeTest, AnswersOfTheChangeKind) {
    RecordingChange visitor;
    GString why;
    EXPECT_EQ(visitor.GetKind(), 1);
    EXPECT_EQ(visitor.ModificationFlags(), 4);
    // The result alone is tested; the text in why is not pinned.
    EXPECT_TRUE(visitor.Validate(why));
    EXPECT_EQ(visitor.OperandCount(), 1);
    EXPECT_EQ(visitor.GetCategory(), 2);
    EXPECT_TRUE(visitor.ReportsOnlySelected());
    EXPECT_TRUE(visitor.ModifiesDocument());
    EXPECT_EQ(visitor.GetReportMode(), 2);
    EXPECT_TRUE(visitor.TracksArea());

    // The walk hands a fix page contents and soft-mask contents, and a copy keeps them; a copy
    // has a strategy and a handler of its own.
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    // The cast holds because Clone creates a RecordingChange. The unique_ptr owns the clone, so
    // copied must not be used once copy is gone.
    auto& copied = static_cast<RecordingChange&>(*copy);
    // Source and clone go through the same expectations, so a copy that lost its kinds or its area
    // tracking fails here.
    for (GOVChange* v : {static_cast<GOVChange*>(&visitor), static_cast<GOVChange*>(&copied)}) {
        // Sets 6 and 10 are accepted and 7 is not. A default check, by contrast, accepts 6 and
        // refuses 10, so the two sorts of visitor do not want the same contents.
        EXPECT_TRUE(v->GetProcessingStrategy().WantsKinds(GOObjectKindSet(6)));
        EXPECT_TRUE(v->GetProcessingStrategy().WantsKinds(GOObjectKindSet(10)));
        EXPECT_FALSE(v->GetProcessingStrategy().WantsKinds(GOObjectKindSet(7)));
        EXPECT_TRUE(v->TracksArea());
    }
    // Addresses are compared, not contents. Equal ones would mean that the clone still refers to a
    // part of its source, which would dangle once the source is destroyed.
    EXPECT_NE(&copied.GetProcessingStrategy(), &visitor.GetProcessingStrategy());
    EXPECT_NE(&copied.GetExceptionHandler(), &visitor.GetExceptionHandler());
}

} // namespace
