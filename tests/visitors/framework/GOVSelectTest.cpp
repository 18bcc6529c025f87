/*
 * Checks how a selecting visitor turns a visit or leave call into a chain of yes-or-no hooks and
 * puts the answer on the object's selection stack. RecordingSelect notes each hook as it is asked
 * and then throws, gives a preset answer or runs the base default, which may ask the next hook.
 * The table tests set those answers, offer an object, and compare both the recorded chain and the
 * resulting stack. An entry pushes its answer, and a container's leave is combined by OR with the
 * entry beneath it, the document excepted. The last tests cover failing hooks, the default
 * property values and copying.
 */
#include "visitors/framework/GOVDefaultSelect.h"

#include "core/streams/GException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "tests/visitors/framework/GOSelectTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using selecttest::Objects;
using OVSelectHooks = std::vector<std::string>;

// Records every hook it is asked, in order, and answers through the base's default unless a
// test makes the hook decide itself (or throw).
class RecordingSelect : public GOVDefaultSelect {
public:
    // Goes through the copy constructor, so a clone also takes over the recorded calls and the
    // preset answers.
    GOVisitorBase* Clone() const override { return new RecordingSelect(*this); }
    // Settings play no part in these tests: nothing is written, and reading reports success
    // without a look at the record.
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }

    // The pattern of all the hooks below. The qualified call runs the base version without virtual
    // dispatch; an unqualified one would come back to this override and recurse without end. When
    // that base default asks a further hook, the call is virtual again and lands in this class,
    // which is how one visit fills mCalls with a whole chain.
    bool SelectUnknownObject(GOUnknownObject* o) override {
        return Record("SelectUnknownObject",
                      [&] { return GOVDefaultSelect::SelectUnknownObject(o); });
    }
    bool SelectOCGroup(GOOCGroup* o) override {
        return Record("SelectOCGroup", [&] { return GOVDefaultSelect::SelectOCGroup(o); });
    }
    bool SelectAnnotation(GOAnnotation* o) override {
        return Record("SelectAnnotation", [&] { return GOVDefaultSelect::SelectAnnotation(o); });
    }
    bool SelectTilingPatternContent(GOTilingPatternContent* o) override {
        return Record("SelectTilingPatternContent",
                      [&] { return GOVDefaultSelect::SelectTilingPatternContent(o); });
    }
    bool SelectImageResource(GOImageResource* o) override {
        return Record("SelectImageResource",
                      [&] { return GOVDefaultSelect::SelectImageResource(o); });
    }
    bool SelectFormResource(GOFormResource* o) override {
        return Record("SelectFormResource",
                      [&] { return GOVDefaultSelect::SelectFormResource(o); });
    }
    // The step that image and form resources share before SelectResource. A true here ends the
    // chain, as the form resource row shows.
    bool SelectXObjectResource(GOXObjectResource* o) override {
        return Record("SelectXObjectResource",
                      [&] { return GOVDefaultSelect::SelectXObjectResource(o); });
    }
    bool SelectShadingResource(GOShadingResource* o) override {
        return Record("SelectShadingResource",
                      [&] { return GOVDefaultSelect::SelectShadingResource(o); });
    }
    bool SelectPropertiesResource(GOPropertiesResource* o) override {
        return Record("SelectPropertiesResource",
                      [&] { return GOVDefaultSelect::SelectPropertiesResource(o); });
    }
    bool SelectType3FontResource(GOType3FontResource* o) override {
        return Record("SelectType3FontResource",
                      [&] { return GOVDefaultSelect::SelectType3FontResource(o); });
    }
    bool SelectType1FontResource(GOType1FontResource* o) override {
        return Record("SelectType1FontResource",
                      [&] { return GOVDefaultSelect::SelectType1FontResource(o); });
    }
    bool SelectType0FontResource(GOType0FontResource* o) override {
        return Record("SelectType0FontResource",
                      [&] { return GOVDefaultSelect::SelectType0FontResource(o); });
    }
    bool SelectTrueTypeFontResource(GOTrueTypeFontResource* o) override {
        return Record("SelectTrueTypeFontResource",
                      [&] { return GOVDefaultSelect::SelectTrueTypeFontResource(o); });
    }
    bool SelectMMFontResource(GOMMFontResource* o) override {
        return Record("SelectMMFontResource",
                      [&] { return GOVDefaultSelect::SelectMMFontResource(o); });
    }
    // The common step of the five font kinds, between the hook for the kind and SelectResource. An
    // answer given here covers a Type 1 font as well as a Type 3 one.
    bool SelectFontResource(GOFontResource* o) override {
        return Record("SelectFontResource",
                      [&] { return GOVDefaultSelect::SelectFontResource(o); });
    }
    bool SelectExtGStateResource(GOExtGStateResource* o) override {
        return Record("SelectExtGStateResource",
                      [&] { return GOVDefaultSelect::SelectExtGStateResource(o); });
    }
    // No row of the tables below expects this hook, so a chain that strayed into it would fail its
    // comparison.
    bool SelectColorSpaceResource(GOColorSpaceResource* o) override {
        return Record("SelectColorSpaceResource",
                      [&] { return GOVDefaultSelect::SelectColorSpaceResource(o); });
    }
    bool SelectResource(GOResource* o) override {
        return Record("SelectResource", [&] { return GOVDefaultSelect::SelectResource(o); });
    }
    bool SelectType3GlyphContent(GOType3GlyphContent* o) override {
        return Record("SelectType3GlyphContent",
                      [&] { return GOVDefaultSelect::SelectType3GlyphContent(o); });
    }
    bool SelectShading(GOShading* o) override {
        return Record("SelectShading", [&] { return GOVDefaultSelect::SelectShading(o); });
    }
    // Asked after SelectObject although it concerns only one part of the object: the main line is
    // finished first, then the parts follow. If SelectObject says true, this hook is not reached.
    bool SelectMarkable(GOMarkable* o) override {
        return Record("SelectMarkable", [&] { return GOVDefaultSelect::SelectMarkable(o); });
    }
    bool SelectMark(GOMark* o) override {
        return Record("SelectMark", [&] { return GOVDefaultSelect::SelectMark(o); });
    }
    // The last step for both images and inline images. The ways to it differ: an image passes
    // SelectXObject first, an inline image does not.
    bool SelectImageInterface(GOImageInterface* o) override {
        return Record("SelectImageInterface",
                      [&] { return GOVDefaultSelect::SelectImageInterface(o); });
    }
    // Goes on to SelectContentObject without SelectElement, as marks and sub-paths do. An answer
    // set for SelectElement therefore never reaches these three.
    bool SelectInlinePS(GOInlinePS* o) override {
        return Record("SelectInlinePS", [&] { return GOVDefaultSelect::SelectInlinePS(o); });
    }
    bool SelectInlineImage(GOInlineImage* o) override {
        return Record("SelectInlineImage", [&] { return GOVDefaultSelect::SelectInlineImage(o); });
    }
    bool SelectImage(GOImage* o) override {
        return Record("SelectImage", [&] { return GOVDefaultSelect::SelectImage(o); });
    }
    bool SelectText(GOText* o) override {
        return Record("SelectText", [&] { return GOVDefaultSelect::SelectText(o); });
    }
    // The part that text and clip text have in common, asked last in both chains.
    bool SelectTextBase(GOTextBase* o) override {
        return Record("SelectTextBase", [&] { return GOVDefaultSelect::SelectTextBase(o); });
    }
    bool SelectSubPath(GOSubPath* o) override {
        return Record("SelectSubPath", [&] { return GOVDefaultSelect::SelectSubPath(o); });
    }
    bool SelectPSXObject(GOPSXObject* o) override {
        return Record("SelectPSXObject", [&] { return GOVDefaultSelect::SelectPSXObject(o); });
    }
    bool SelectPath(GOPath* o) override {
        return Record("SelectPath", [&] { return GOVDefaultSelect::SelectPath(o); });
    }
    // The part that paths and clip paths have in common, asked last. To decide for both kinds at
    // once, a visitor can answer here, whereas SelectPath is not asked for a clip path.
    bool SelectPathBase(GOPathBase* o) override {
        return Record("SelectPathBase", [&] { return GOVDefaultSelect::SelectPathBase(o); });
    }
    bool SelectPageContent(GOPageContent* o) override {
        return Record("SelectPageContent", [&] { return GOVDefaultSelect::SelectPageContent(o); });
    }
    bool SelectPage(GOPage* o) override {
        return Record("SelectPage", [&] { return GOVDefaultSelect::SelectPage(o); });
    }
    bool SelectDocument(GODocument* o) override {
        return Record("SelectDocument", [&] { return GOVDefaultSelect::SelectDocument(o); });
    }
    // The end of the main line for entries and visits. Content objects still have their parts
    // asked after a false here; for resources, contents and annotations a false ends the chain.
    bool SelectObject(GOObject* o) override {
        return Record("SelectObject", [&] { return GOVDefaultSelect::SelectObject(o); });
    }
    bool SelectFormContent(GOFormContent* o) override {
        return Record("SelectFormContent", [&] { return GOVDefaultSelect::SelectFormContent(o); });
    }
    bool SelectForm(GOForm* o) override {
        return Record("SelectForm", [&] { return GOVDefaultSelect::SelectForm(o); });
    }
    bool SelectXObject(GOXObject* o) override {
        return Record("SelectXObject", [&] { return GOVDefaultSelect::SelectXObject(o); });
    }
    bool SelectElement(GOElement* o) override {
        return Record("SelectElement", [&] { return GOVDefaultSelect::SelectElement(o); });
    }
    bool SelectContentObject(GOContentObject* o) override {
        return Record("SelectContentObject",
                      [&] { return GOVDefaultSelect::SelectContentObject(o); });
    }
    // Sits between the hook for a kind of content and SelectObject, so one answer here serves
    // page, form, pattern and glyph contents.
    bool SelectContent(GOContent* o) override {
        return Record("SelectContent", [&] { return GOVDefaultSelect::SelectContent(o); });
    }
    bool SelectClipText(GOClipText* o) override {
        return Record("SelectClipText", [&] { return GOVDefaultSelect::SelectClipText(o); });
    }
    bool SelectClipPath(GOClipPath* o) override {
        return Record("SelectClipPath", [&] { return GOVDefaultSelect::SelectClipPath(o); });
    }
    bool SelectClippingObject(GOClippingObject* o) override {
        return Record("SelectClippingObject",
                      [&] { return GOVDefaultSelect::SelectClippingObject(o); });
    }
    // From here on come the leave hooks. They form a chain of their own that ends in
    // SelectOnLeaveObject, so an answer preset for an entry hook has no effect on a leave.
    bool SelectOnLeaveTilingPatternContent(GOTilingPatternContent* o) override {
        return Record("SelectOnLeaveTilingPatternContent",
                      [&] { return GOVDefaultSelect::SelectOnLeaveTilingPatternContent(o); });
    }
    // In none of the expected chains below. It is recorded all the same, so that a leave which
    // asked it would show up as an extra call.
    bool SelectOnLeaveReserved(GOObject* o) override {
        return Record("SelectOnLeaveReserved",
                      [&] { return GOVDefaultSelect::SelectOnLeaveReserved(o); });
    }
    bool SelectOnLeaveType3FontResource(GOType3FontResource* o) override {
        return Record("SelectOnLeaveType3FontResource",
                      [&] { return GOVDefaultSelect::SelectOnLeaveType3FontResource(o); });
    }
    bool SelectOnLeaveType3GlyphContent(GOType3GlyphContent* o) override {
        return Record("SelectOnLeaveType3GlyphContent",
                      [&] { return GOVDefaultSelect::SelectOnLeaveType3GlyphContent(o); });
    }
    bool SelectOnLeavePageContent(GOPageContent* o) override {
        return Record("SelectOnLeavePageContent",
                      [&] { return GOVDefaultSelect::SelectOnLeavePageContent(o); });
    }
    bool SelectOnLeavePage(GOPage* o) override {
        return Record("SelectOnLeavePage", [&] { return GOVDefaultSelect::SelectOnLeavePage(o); });
    }
    bool SelectOnLeaveDocument(GODocument* o) override {
        return Record("SelectOnLeaveDocument",
                      [&] { return GOVDefaultSelect::SelectOnLeaveDocument(o); });
    }
    // The last step of the leave chains. A true here selects a form content on its leave even
    // though the hooks before it left the matter open.
    bool SelectOnLeaveObject(GOObject* o) override {
        return Record("SelectOnLeaveObject",
                      [&] { return GOVDefaultSelect::SelectOnLeaveObject(o); });
    }
    bool SelectOnLeaveFormContent(GOFormContent* o) override {
        return Record("SelectOnLeaveFormContent",
                      [&] { return GOVDefaultSelect::SelectOnLeaveFormContent(o); });
    }
    bool SelectOnLeaveForm(GOForm* o) override {
        return Record("SelectOnLeaveForm", [&] { return GOVDefaultSelect::SelectOnLeaveForm(o); });
    }
    bool SelectOnLeaveContent(GOContent* o) override {
        return Record("SelectOnLeaveContent",
                      [&] { return GOVDefaultSelect::SelectOnLeaveContent(o); });
    }
    // Hook names in the order asked. The list only grows, so a test that compares it needs a new
    // visitor for each case.
    OVSelectHooks mCalls;
    // Presets by hook name. A preset false is not the same as no preset: false is returned at once
    // and the default, with the rest of its chain, is skipped, while a missing name lets the
    // default run.
    std::map<std::string, bool> mAnswers;
    // Names the one hook that throws; while it is unset, none does.
    std::string mThrowingHook;

private:
    // The callable is a template parameter, so each hook can pass its own lambda. It is called at
    // most once, and not at all when the hook throws or has a preset answer.
    template <class Default>
    bool Record(const char* hook, Default&& byDefault) {
        // Comes first, so a hook that throws or answers by itself is in the list too.
        mCalls.emplace_back(hook);
        // Tested ahead of the presets, so a hook that is named in both places throws.
        if (mThrowingHook == hook)
            throw GSimpleException(1121015);
        // A lookup with find and not with the index operator, which would insert a false for each
        // unknown name and so cut off the default the next time.
        const auto answer = mAnswers.find(hook);
        if (answer != mAnswers.end())
            return answer->second;
        // May come back into Record for the next hook before it returns, so calls nest as deep as
        // the chain is long. The names are still in the order asked, because each is noted before
        // its default runs.
        return byDefault();
    }
};

// What an operation does to the stack of the object offered.
enum class Effect { kNone, kPush, kPushOr };

// Two entries, false on top of true: an OR into the top is seen, and so is a push.
void Prepare(GOSelectable& target) {
    // Needed because the tables offer the same objects again and again, and their stacks keep what
    // earlier cases pushed.
    target.Clear();
    target.PushSelection(true);
    target.PushSelection(false);
}

// Builds the stack a case should end with by applying the effect to a stack prepared like the
// target's. From (true, false), kPush with true gives (true, false, true) and kPushOr with true
// gives (true, true). With false, kPushOr gives (true, false) again, the same as kNone, so there
// only the recorded hooks tell a leave from an operation that does nothing.
int32_t Expected(Effect effect, bool answer) {
    GOSelectable reference;
    Prepare(reference);
    // Both kinds of effect push the answer first; for kNone the answer is ignored.
    if (effect != Effect::kNone)
        reference.PushSelection(answer);
    // Folds the answer just pushed into the entry beneath, so the depth is again what it was
    // before the push.
    if (effect == Effect::kPushOr)
        reference.PopOr();
    return reference.GetSelectionStack();
}

// The chain of a path when no hook says true: first from the special to the general up to
// SelectObject, then the two parts, marked content and geometry.
const OVSelectHooks kPathChain = {"SelectPath",   "SelectElement",  "SelectContentObject",
                                  "SelectObject", "SelectMarkable", "SelectPathBase"};
// The stretch that every undecided content object goes through once its own hooks are done. It
// holds only when nothing decides earlier; a row with a preset true on the way has to spell out
// its shorter chain.
const OVSelectHooks kContentObjectTail = {"SelectContentObject", "SelectObject", "SelectMarkable"};

// Takes the head by value and extends that copy, so the shared constants passed as tail stay as
// they are and calls can be nested, as the text rows do.
OVSelectHooks OVSelectThen(OVSelectHooks head, const OVSelectHooks& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The central table: for each operation, which hooks are asked, in what order, and what becomes of
// the stack. The chain and the stack are checked separately, since a wrong chain can still end in
// the right answer.
TEST(GOVSelectTest, EachOperationAsksItsHookChainAndPushesTheAnswer) {
    // Outlives the table, whose lambdas hold references to it and whose targets point into it.
    Objects o;
    struct Case {
        const char* what;
        // Calls through GOVDefault, so the row names the operation under test, which need not be
        // the one that fits the object best.
        std::function<void(GOVDefault&)> offer;
        GOSelectable* target;
        // Hooks that are to decide by themselves. With an empty map the defaults run to the end of
        // the chain and the answer is false.
        std::map<std::string, bool> answers;
        // The complete list expected. A hook too many fails the row just like one that is missing,
        // so it also proves that a chain stops at the first true.
        OVSelectHooks hooks;
        Effect effect;
        // What the chain returns as a whole. For kNone nothing is pushed and the value has no
        // effect.
        bool answer;
    };
    // The operation picks the chain, not the type of the object: a path offered to VisitElement
    // starts at SelectElement, and a page content offered to EnterContent skips SelectPageContent.
    // Some presets are there to be missed. The clip path row sets SelectPath to true and still
    // expects false, and the clipping groups set SelectObject or SelectOnLeaveObject to true and
    // still expect no hook and no push.
    const Case cases[] = {
        {"path, nothing decides",
         [&](GOVDefault& v) { v.VisitPath(&o.path); },
         &o.path,
         {},
         kPathChain,
         Effect::kPush,
         false},
        {"path, its geometry part decides",
         [&](GOVDefault& v) { v.VisitPath(&o.path); },
         &o.path,
         {{"SelectPathBase", true}},
         kPathChain,
         Effect::kPush,
         true},
        {"path, SelectObject decides: the parts are not asked",
         [&](GOVDefault& v) { v.VisitPath(&o.path); },
         &o.path,
         {{"SelectObject", true}},
         {"SelectPath", "SelectElement", "SelectContentObject", "SelectObject"},
         Effect::kPush,
         true},
        {"clip path never asks SelectPath",
         [&](GOVDefault& v) { v.VisitClipPath(&o.clipPath); },
         &o.clipPath,
         {{"SelectPath", true}},
         OVSelectThen({"SelectClipPath", "SelectClippingObject"},
                      {"SelectContentObject", "SelectObject", "SelectMarkable", "SelectPathBase"}),
         Effect::kPush,
         false},
        {"text",
         [&](GOVDefault& v) { v.VisitText(&o.text); },
         &o.text,
         {},
         OVSelectThen(OVSelectThen({"SelectText", "SelectElement"}, kContentObjectTail),
                      {"SelectTextBase"}),
         Effect::kPush,
         false},
        {"text, its glyph-run part decides",
         [&](GOVDefault& v) { v.VisitText(&o.text); },
         &o.text,
         {{"SelectTextBase", true}},
         OVSelectThen(OVSelectThen({"SelectText", "SelectElement"}, kContentObjectTail),
                      {"SelectTextBase"}),
         Effect::kPush,
         true},
        {"clip text",
         [&](GOVDefault& v) { v.VisitClipText(&o.clipText); },
         &o.clipText,
         {},
         OVSelectThen(OVSelectThen({"SelectClipText", "SelectClippingObject"}, kContentObjectTail),
                      {"SelectTextBase"}),
         Effect::kPush,
         false},
        {"image: XObject chain, then the image part",
         [&](GOVDefault& v) { v.VisitImage(&o.image); },
         &o.image,
         {{"SelectImageInterface", true}},
         OVSelectThen(
             OVSelectThen({"SelectImage", "SelectXObject", "SelectElement"}, kContentObjectTail),
             {"SelectImageInterface"}),
         Effect::kPush,
         true},
        {"inline image",
         [&](GOVDefault& v) { v.VisitInlineImage(&o.inlineImage); },
         &o.inlineImage,
         {},
         OVSelectThen(OVSelectThen({"SelectInlineImage", "SelectElement"}, kContentObjectTail),
                      {"SelectImageInterface"}),
         Effect::kPush,
         false},
        {"form entry",
         [&](GOVDefault& v) { v.EnterForm(&o.form); },
         &o.form,
         {},
         OVSelectThen({"SelectForm", "SelectXObject", "SelectElement"}, kContentObjectTail),
         Effect::kPush,
         false},
        {"PostScript XObject",
         [&](GOVDefault& v) { v.VisitPSXObject(&o.psXObject); },
         &o.psXObject,
         {{"SelectXObject", true}},
         {"SelectPSXObject", "SelectXObject"},
         Effect::kPush,
         true},
        {"XObject",
         [&](GOVDefault& v) { v.VisitXObject(&o.xObject); },
         &o.xObject,
         {},
         OVSelectThen({"SelectXObject", "SelectElement"}, kContentObjectTail),
         Effect::kPush,
         false},
        {"shading",
         [&](GOVDefault& v) { v.VisitShading(&o.shading); },
         &o.shading,
         {},
         OVSelectThen({"SelectShading", "SelectElement"}, kContentObjectTail),
         Effect::kPush,
         false},
        {"mark, its marked-content part decides",
         [&](GOVDefault& v) { v.VisitMark(&o.mark); },
         &o.mark,
         {{"SelectMarkable", true}},
         OVSelectThen({"SelectMark"}, kContentObjectTail),
         Effect::kPush,
         true},
        {"inline PostScript",
         [&](GOVDefault& v) { v.VisitInlinePS(&o.inlinePs); },
         &o.inlinePs,
         {},
         OVSelectThen({"SelectInlinePS"}, kContentObjectTail),
         Effect::kPush,
         false},
        {"sub-path",
         [&](GOVDefault& v) { v.VisitSubPath(&o.subPath); },
         &o.subPath,
         {},
         OVSelectThen({"SelectSubPath"}, kContentObjectTail),
         Effect::kPush,
         false},
        {"unknown operator",
         [&](GOVDefault& v) { v.VisitUnknownObject(&o.unknown); },
         &o.unknown,
         {{"SelectObject", true}},
         {"SelectUnknownObject", "SelectContentObject", "SelectObject"},
         Effect::kPush,
         true},
        {"element level",
         [&](GOVDefault& v) { v.VisitElement(&o.path); },
         &o.path,
         {},
         OVSelectThen({"SelectElement"}, kContentObjectTail),
         Effect::kPush,
         false},
        {"optional-content group",
         [&](GOVDefault& v) { v.VisitOCGroup(&o.group); },
         &o.group,
         {{"SelectObject", true}},
         {"SelectOCGroup", "SelectObject"},
         Effect::kPush,
         true},
        {"annotation",
         [&](GOVDefault& v) { v.VisitAnnotation(&o.annotation); },
         &o.annotation,
         {},
         {"SelectAnnotation", "SelectObject"},
         Effect::kPush,
         false},
        {"page",
         [&](GOVDefault& v) { v.VisitPage(&o.page); },
         &o.page,
         {{"SelectPage", true}},
         {"SelectPage"},
         Effect::kPush,
         true},
        {"document",
         [&](GOVDefault& v) { v.VisitDocument(&o.document); },
         &o.document,
         {},
         {"SelectDocument", "SelectObject"},
         Effect::kPush,
         false},
        {"object level",
         [&](GOVDefault& v) { v.VisitObject(&o.path); },
         &o.path,
         {{"SelectObject", true}},
         {"SelectObject"},
         Effect::kPush,
         true},
        {"content entry",
         [&](GOVDefault& v) { v.EnterContent(&o.pageContent); },
         &o.pageContent,
         {},
         {"SelectContent", "SelectObject"},
         Effect::kPush,
         false},
        {"page content entry",
         [&](GOVDefault& v) { v.EnterPageContent(&o.pageContent); },
         &o.pageContent,
         {{"SelectContent", true}},
         {"SelectPageContent", "SelectContent"},
         Effect::kPush,
         true},
        {"form content entry",
         [&](GOVDefault& v) { v.EnterFormContent(&o.formContent); },
         &o.formContent,
         {},
         {"SelectFormContent", "SelectContent", "SelectObject"},
         Effect::kPush,
         false},
        {"tiling pattern entry",
         [&](GOVDefault& v) { v.EnterTilingPatternContent(&o.patternContent); },
         &o.patternContent,
         {},
         {"SelectTilingPatternContent", "SelectContent", "SelectObject"},
         Effect::kPush,
         false},
        {"glyph content entry",
         [&](GOVDefault& v) { v.EnterType3GlyphContent(&o.glyphContent); },
         &o.glyphContent,
         {},
         {"SelectType3GlyphContent", "SelectContent", "SelectObject"},
         Effect::kPush,
         false},
        {"image resource",
         [&](GOVDefault& v) { v.VisitImageResource(&o.imageResource); },
         &o.imageResource,
         {},
         {"SelectImageResource", "SelectXObjectResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"form resource",
         [&](GOVDefault& v) { v.VisitFormResource(&o.formResource); },
         &o.formResource,
         {{"SelectXObjectResource", true}},
         {"SelectFormResource", "SelectXObjectResource"},
         Effect::kPush,
         true},
        {"XObject resource",
         [&](GOVDefault& v) { v.VisitXObjectResource(&o.xObjectResource); },
         &o.xObjectResource,
         {},
         {"SelectXObjectResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"shading resource",
         [&](GOVDefault& v) { v.VisitShadingResource(&o.shadingResource); },
         &o.shadingResource,
         {},
         {"SelectShadingResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"properties resource",
         [&](GOVDefault& v) { v.VisitPropertiesResource(&o.propertiesResource); },
         &o.propertiesResource,
         {},
         {"SelectPropertiesResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"graphics-state resource",
         [&](GOVDefault& v) { v.VisitExtGStateResource(&o.extGStateResource); },
         &o.extGStateResource,
         {{"SelectResource", true}},
         {"SelectExtGStateResource", "SelectResource"},
         Effect::kPush,
         true},
        {"Type 3 font entry",
         [&](GOVDefault& v) { v.EnterType3FontResource(&o.type3Font); },
         &o.type3Font,
         {},
         {"SelectType3FontResource", "SelectFontResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"Type 1 font",
         [&](GOVDefault& v) { v.VisitType1FontResource(&o.type1Font); },
         &o.type1Font,
         {{"SelectFontResource", true}},
         {"SelectType1FontResource", "SelectFontResource"},
         Effect::kPush,
         true},
        {"Type 0 font",
         [&](GOVDefault& v) { v.VisitType0FontResource(&o.type0Font); },
         &o.type0Font,
         {},
         {"SelectType0FontResource", "SelectFontResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"TrueType font",
         [&](GOVDefault& v) { v.VisitTrueTypeFontResource(&o.trueTypeFont); },
         &o.trueTypeFont,
         {},
         {"SelectTrueTypeFontResource", "SelectFontResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"multiple-master font",
         [&](GOVDefault& v) { v.VisitMMFontResource(&o.mmFont); },
         &o.mmFont,
         {},
         {"SelectMMFontResource", "SelectFontResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"font level",
         [&](GOVDefault& v) { v.VisitFontResource(&o.type1Font); },
         &o.type1Font,
         {},
         {"SelectFontResource", "SelectResource", "SelectObject"},
         Effect::kPush,
         false},
        {"page content leave",
         [&](GOVDefault& v) { v.LeavePageContent(&o.pageContent); },
         &o.pageContent,
         {},
         {"SelectOnLeavePageContent", "SelectOnLeaveContent", "SelectOnLeaveObject"},
         Effect::kPushOr,
         false},
        {"page content leave, the content level decides",
         [&](GOVDefault& v) { v.LeavePageContent(&o.pageContent); },
         &o.pageContent,
         {{"SelectOnLeaveContent", true}},
         {"SelectOnLeavePageContent", "SelectOnLeaveContent"},
         Effect::kPushOr,
         true},
        {"form content leave",
         [&](GOVDefault& v) { v.LeaveFormContent(&o.formContent); },
         &o.formContent,
         {{"SelectOnLeaveObject", true}},
         {"SelectOnLeaveFormContent", "SelectOnLeaveContent", "SelectOnLeaveObject"},
         Effect::kPushOr,
         true},
        {"tiling pattern leave",
         [&](GOVDefault& v) { v.LeaveTilingPatternContent(&o.patternContent); },
         &o.patternContent,
         {},
         {"SelectOnLeaveTilingPatternContent", "SelectOnLeaveContent", "SelectOnLeaveObject"},
         Effect::kPushOr,
         false},
        {"glyph content leave",
         [&](GOVDefault& v) { v.LeaveType3GlyphContent(&o.glyphContent); },
         &o.glyphContent,
         {},
         {"SelectOnLeaveType3GlyphContent", "SelectOnLeaveContent", "SelectOnLeaveObject"},
         Effect::kPushOr,
         false},
        {"content leave",
         [&](GOVDefault& v) { v.LeaveContent(&o.pageContent); },
         &o.pageContent,
         {},
         {"SelectOnLeaveContent", "SelectOnLeaveObject"},
         Effect::kPushOr,
         false},
        {"form leave",
         [&](GOVDefault& v) { v.LeaveForm(&o.form); },
         &o.form,
         {{"SelectOnLeaveForm", true}},
         {"SelectOnLeaveForm"},
         Effect::kPushOr,
         true},
        {"page leave",
         [&](GOVDefault& v) { v.LeavePage(&o.page); },
         &o.page,
         {},
         {"SelectOnLeavePage", "SelectOnLeaveObject"},
         Effect::kPushOr,
         false},
        {"Type 3 font leave",
         [&](GOVDefault& v) { v.LeaveType3FontResource(&o.type3Font); },
         &o.type3Font,
         {},
         {"SelectOnLeaveType3FontResource", "SelectOnLeaveObject"},
         Effect::kPushOr,
         false},
        {"document leave is not combined",
         [&](GOVDefault& v) { v.LeaveDocument(&o.document); },
         &o.document,
         {{"SelectOnLeaveObject", true}},
         {"SelectOnLeaveDocument", "SelectOnLeaveObject"},
         Effect::kPush,
         true},
        {"clipping group entry",
         [&](GOVDefault& v) { v.EnterClippingGroup(&o.clippingGroup); },
         &o.clippingGroup,
         {{"SelectObject", true}},
         {},
         Effect::kNone,
         false},
        {"text clipping group entry",
         [&](GOVDefault& v) { v.EnterTextClippingGroup(&o.textClippingGroup); },
         &o.textClippingGroup,
         {{"SelectObject", true}},
         {},
         Effect::kNone,
         false},
        {"clipping group leave",
         [&](GOVDefault& v) { v.LeaveClippingGroup(&o.clippingGroup); },
         &o.clippingGroup,
         {{"SelectOnLeaveObject", true}},
         {},
         Effect::kNone,
         false},
        {"text clipping group leave",
         [&](GOVDefault& v) { v.LeaveTextClippingGroup(&o.textClippingGroup); },
         &o.textClippingGroup,
         {{"SelectOnLeaveObject", true}},
         {},
         Effect::kNone,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new visitor for each case, so that mCalls holds the hooks of this operation alone.
        RecordingSelect select;
        select.mAnswers = c.answers;
        // Has to come before the offer: a leave combines its answer with the entry on top, so
        // there must be a known one.
        Prepare(*c.target);
        c.offer(select);
        EXPECT_EQ(select.mCalls, c.hooks);
        // Expected starts from the same two entries, so the comparison covers the entries that
        // were there before as well as the new one.
        EXPECT_EQ(c.target->GetSelectionStack(), Expected(c.effect, c.answer));
    }
}

// An entry and a leave leave one entry on a container: the OR of both answers. The document's
// leave is not combined, so it keeps two.
TEST(GOVSelectTest, ContainersKeepOneEntryForTheirEntryAndLeave) {
    Objects o;
    struct Case {
        const char* what;
        std::function<void(GOVDefault&)> enter;
        std::function<void(GOVDefault&)> leave;
        GOSelectable* target;
        // The first hook of the entry chain, so a preset for it settles the entry before any more
        // general hook is asked.
        const char* entryHook;
        const char* leaveHook;
        bool entryAnswer;
        bool leaveAnswer;
        // What the pair should add above the entry that was there before: one value where entry
        // and leave are combined, two for the document, with the leave's answer on top.
        std::vector<bool> pushed;
    };
    // For the page decided on leave, the stack goes from (true) to (true, false) on entry; the
    // leave pushes true and folds it in, which gives (true, true). The document starts at (true)
    // as well, but its two answers stay apart, so it ends as (true, true, false) and its top is
    // the answer of the leave.
    const Case cases[] = {
        {"page decided on leave",
         [&](GOVDefault& v) { v.VisitPage(&o.page); },
         [&](GOVDefault& v) { v.LeavePage(&o.page); },
         &o.page,
         "SelectPage",
         "SelectOnLeavePage",
         false,
         true,
         {true}},
        {"page selected on entry stays selected",
         [&](GOVDefault& v) { v.VisitPage(&o.page); },
         [&](GOVDefault& v) { v.LeavePage(&o.page); },
         &o.page,
         "SelectPage",
         "SelectOnLeavePage",
         true,
         false,
         {true}},
        {"page selected by neither",
         [&](GOVDefault& v) { v.VisitPage(&o.page); },
         [&](GOVDefault& v) { v.LeavePage(&o.page); },
         &o.page,
         "SelectPage",
         "SelectOnLeavePage",
         false,
         false,
         {false}},
        {"form decided on leave",
         [&](GOVDefault& v) { v.EnterForm(&o.form); },
         [&](GOVDefault& v) { v.LeaveForm(&o.form); },
         &o.form,
         "SelectForm",
         "SelectOnLeaveForm",
         false,
         true,
         {true}},
        {"content decided on leave",
         [&](GOVDefault& v) { v.EnterContent(&o.formContent); },
         [&](GOVDefault& v) { v.LeaveContent(&o.formContent); },
         &o.formContent,
         "SelectContent",
         "SelectOnLeaveContent",
         false,
         true,
         {true}},
        {"Type 3 font decided on leave",
         [&](GOVDefault& v) { v.EnterType3FontResource(&o.type3Font); },
         [&](GOVDefault& v) { v.LeaveType3FontResource(&o.type3Font); },
         &o.type3Font,
         "SelectType3FontResource",
         "SelectOnLeaveType3FontResource",
         false,
         true,
         {true}},
        {"document keeps both answers",
         [&](GOVDefault& v) { v.VisitDocument(&o.document); },
         [&](GOVDefault& v) { v.LeaveDocument(&o.document); },
         &o.document,
         "SelectDocument",
         "SelectOnLeaveDocument",
         true,
         false,
         {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSelect select;
        // Both hooks get a preset even where the answer is false, so no default runs and the
        // result depends on these two values alone.
        select.mAnswers = {{c.entryHook, c.entryAnswer}, {c.leaveHook, c.leaveAnswer}};
        c.target->Clear();
        // An entry from before the walk. The page selected by neither hook has to end as (true,
        // false); if the leave folded one entry too many, this true would be drawn in and the page
        // would look selected.
        c.target->PushSelection(true);
        // The order matters: the leave is folded into whatever is on top, which has to be the
        // answer of this entry and not the older one beneath it.
        c.enter(select);
        c.leave(select);
        // Built by hand and not with Expected, which starts from two entries and knows a single
        // operation only.
        GOSelectable expected;
        expected.PushSelection(true);
        for (bool entry : c.pushed)
            expected.PushSelection(entry);
        EXPECT_EQ(c.target->GetSelectionStack(), expected.GetSelectionStack());
    }
}

// A failing hook still leaves exactly one entry for the object, and its exception travels on to
// the walk's handler; a leave hook that fails keeps the entry answer.
TEST(GOVSelectTest, AFailingHookLeavesFalseBehindAndThrowsOn) {
    Objects o;
    struct Case {
        const char* what;
        std::function<void(GOVDefault&)> offer;
        GOSelectable* target;
        const char* throwingHook;
        // The answer counts as false when the hook throws. With kPush the stack goes from (true,
        // false) to (true, false, false); with kPushOr it ends as (true, false), just as it began,
        // so an answer pushed but not folded in would be noticed.
        Effect effect;
    };
    // The throwing hook is not always the first one. EnterForm reaches SelectObject only after
    // SelectForm, SelectXObject, SelectElement and SelectContentObject, so the exception has to
    // pass through all their defaults before the visitor pushes its entry. The content leave fails
    // one level below its own hook in the same way.
    const Case cases[] = {
        {"the object's own hook", [&](GOVDefault& v) { v.VisitPath(&o.path); }, &o.path,
         "SelectPath", Effect::kPush},
        {"a default further down", [&](GOVDefault& v) { v.EnterForm(&o.form); }, &o.form,
         "SelectObject", Effect::kPush},
        {"a page leave", [&](GOVDefault& v) { v.LeavePage(&o.page); }, &o.page, "SelectOnLeavePage",
         Effect::kPushOr},
        {"a content leave", [&](GOVDefault& v) { v.LeavePageContent(&o.pageContent); },
         &o.pageContent, "SelectOnLeaveContent", Effect::kPushOr},
        {"the document leave", [&](GOVDefault& v) { v.LeaveDocument(&o.document); }, &o.document,
         "SelectOnLeaveDocument", Effect::kPush},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSelect select;
        select.mThrowingHook = c.throwingHook;
        Prepare(*c.target);
        // Catches the exception here so that the stack can be looked at afterwards. Callers rely
        // on that state: a visitor that threw without its push would leave the object one entry
        // short for the operators that follow.
        EXPECT_THROW(c.offer(select), GSimpleException);
        EXPECT_EQ(c.target->GetSelectionStack(), Expected(c.effect, false));
    }
}

// The first half pins the values of a visitor nobody has configured, the second what a copy takes
// over. A selector needs no operands, which sets it apart from operators such as AND.
TEST(GOVSelectTest, KindAnswersAndCopies) {
    RecordingSelect select;
    EXPECT_EQ(select.GetKind(), 4);
    EXPECT_EQ(select.OperandCount(), 0);
    EXPECT_EQ(select.StackLevelChange(), 0);
    EXPECT_FALSE(select.ModifiesDocument());
    EXPECT_EQ(select.GetCategory(), 0);
    EXPECT_EQ(select.GetSeverity(), 1);
    EXPECT_EQ(select.GetReportMode(), 1);
    EXPECT_FALSE(select.IsSignOffAllowed());
    EXPECT_TRUE(select.GetProcessingStrategy().GetKindMask() ==
                GOObjectKindSet(GOObjectKindSet::kAllKinds));

    // Each value set here differs from the default checked above, so a copy that fell back to the
    // defaults would be found out.
    select.SetID(2001);
    select.SetSeverity(3);
    select.SetReportMode(2);
    select.SetAllowSignOff(true);
    // Uses the copy constructor directly, the one that Clone of this class relies on. Unlike the
    // clone of a GOVSelectOperator, which starts again with severity 1, this copy has to keep the
    // 3.
    RecordingSelect copy(select);
    EXPECT_EQ(copy.GetID(), 2001);
    EXPECT_EQ(copy.GetSeverity(), 3);
    EXPECT_EQ(copy.GetReportMode(), 2);
    EXPECT_TRUE(copy.IsSignOffAllowed());
    EXPECT_TRUE(copy.GetProcessingStrategy().GetKindMask() ==
                GOObjectKindSet(GOObjectKindSet::kAllKinds));
    // The copy's failures are reported as its own.
    EXPECT_NE(&copy.GetExceptionHandler(), &select.GetExceptionHandler());
    // A handler copied member by member would still point at select. The copy has to end up with
    // one that is bound to itself, which also keeps it from referring to a visitor that may be
    // destroyed first.
    EXPECT_EQ(copy.GetVisitorExHandler().GetVisitor(), &copy);
}

} // namespace
