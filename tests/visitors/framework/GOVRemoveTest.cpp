/*
 * Checks how a remove visitor turns each offered operation into hook calls, how the hooks' integer
 * results travel back, and when a removal is logged. The recording visitor notes each hook by name
 * and either returns a preset answer, which cuts the chain there, or runs the inherited default.
 * The tests first trace the default chains with no answers set, then preset answers to observe how
 * results are combined, and finally vary selection and result to find the one combination that
 * logs. Objects and visitor are created anew for each case, so calls, counters and selection never
 * carry over.
 */
#include "visitors/framework/GOVDefaultRemoveBase.h"

#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "tests/visitors/framework/GOOfferedObjects.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A remover that records every hook it passes through and keeps the default forwarding, except
// for the hooks given an answer. Every log asks the visitor for its descriptions: that is where
// the logs are counted.
class RecordingRemove : public GOVDefaultRemoveBase {
public:
    // The caller takes ownership. The recorded calls, the answers and the log count are copied
    // along with the base.
    GOVisitorBase* Clone() const override { return new RecordingRemove(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    // Counts the request and leaves the descriptions as they were passed in. The method is const,
    // which is why mLogs has to be mutable.
    void CollectDescriptions(Descriptions&) const override { ++mLogs; }

// The name is recorded before the answer is looked up, so a hook with a preset answer still
// appears in mCalls while the hooks behind it do not. Without an answer, the qualified call runs
// the inherited default and its virtual calls to other hooks come back through these overrides.
// The result is passed on unchanged either way.
#define HOOK(name, Type)                                                                           \
    int32_t name(Type* object) override {                                                          \
        mCalls.push_back(#name);                                                                   \
        const auto answer = mAnswers.find(#name);                                                  \
        return answer != mAnswers.end() ? answer->second : GOVDefaultRemoveBase::name(object);     \
    }
    HOOK(RemoveOCGroup, GOOCGroup)
    HOOK(RemoveAnnotation, GOAnnotation)
    HOOK(RemoveTilingPatternContent, GOTilingPatternContent)
    HOOK(RemoveImageResource, GOImageResource)
    HOOK(RemoveFormResource, GOFormResource)
    HOOK(RemoveXObjectResource, GOXObjectResource)
    HOOK(RemoveShadingResource, GOShadingResource)
    HOOK(RemovePropertiesResource, GOPropertiesResource)
    HOOK(RemoveType3FontResource, GOType3FontResource)
    HOOK(RemoveType1FontResource, GOType1FontResource)
    HOOK(RemoveType0FontResource, GOType0FontResource)
    HOOK(RemoveTrueTypeFontResource, GOTrueTypeFontResource)
    HOOK(RemoveMMFontResource, GOMMFontResource)
    HOOK(RemoveFontResource, GOFontResource)
    HOOK(RemoveExtGStateResource, GOExtGStateResource)
    HOOK(RemoveColorSpaceResource, GOColorSpaceResource)
    HOOK(RemoveResource, GOResource)
    HOOK(RemoveType3GlyphContent, GOType3GlyphContent)
    HOOK(RemoveShading, GOShading)
    HOOK(RemoveMark, GOMark)
    HOOK(RemoveImageInterface, GOImageInterface)
    HOOK(RemoveInlinePS, GOInlinePS)
    HOOK(RemoveInlineImage, GOInlineImage)
    HOOK(RemoveImage, GOImage)
    HOOK(RemoveText, GOText)
    HOOK(RemoveSubPath, GOSubPath)
    HOOK(RemovePSXObject, GOPSXObject)
    HOOK(RemovePath, GOPath)
    HOOK(RemovePageContent, GOPageContent)
    HOOK(RemovePage, GOPage)
    HOOK(RemoveObject, GOObject)
    HOOK(RemoveFormContent, GOFormContent)
    HOOK(RemoveForm, GOForm)
    HOOK(RemoveXObject, GOXObject)
    HOOK(RemoveElement, GOElement)
    HOOK(RemoveContentObject, GOContentObject)
    HOOK(RemoveContent, GOContent)
    HOOK(RemoveClipText, GOClipText)
    HOOK(RemoveClipPath, GOClipPath)
    HOOK(RemoveClippingObject, GOClippingObject)
#undef HOOK

    std::vector<std::string> mCalls;
    // Keyed by the exact hook name. A key that matches no hook has no effect and raises no error,
    // so a misspelling shows only as an unexpected result. Left empty, every hook uses its
    // default.
    std::map<std::string, int32_t> mAnswers;
    // Incremented once per request for descriptions, which makes it the number of logs written.
    mutable int32_t mLogs = 0;
};

using OVRemoveVisit = std::function<void(GOVRemove&, GOOfferedObjects&)>;
using OVRemoveHooks = std::vector<std::string>;

// The lambda captures nothing and looks the member up only when called, so a table can be built
// before any objects exist and each row can be run on new ones. In the VisitXObject row the macro
// argument names the fixture member, while the local list of the same name supplies the expected
// hooks.
#define CALL(operation, member) [](GOVRemove& v, GOOfferedObjects& o) { v.operation(&o.member); }

// The head is a copy, so the shared chains stay as they are. Then({"RemoveXObject"}, element)
// gives RemoveXObject, RemoveElement, RemoveContentObject.
OVRemoveHooks Then(OVRemoveHooks head, const OVRemoveHooks& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(GOVRemoveTest, EachVisitReachesItsHookAndTheDefaultsForwardAsTabled) {
    // Content objects end their chain at RemoveContentObject, while resources and contents go on
    // to RemoveObject.
    const OVRemoveHooks element = {"RemoveElement", "RemoveContentObject"};
    const OVRemoveHooks xObject = Then({"RemoveXObject"}, element);
    const OVRemoveHooks resource = {"RemoveResource", "RemoveObject"};
    const OVRemoveHooks font = Then({"RemoveFontResource"}, resource);
    const OVRemoveHooks content = {"RemoveContent", "RemoveObject"};

    struct Case {
        const char* visit;
        OVRemoveVisit call;
        OVRemoveHooks hooks;
    };
    // Containers are removed on the way out: Enter rows expect no hook and the matching Leave row
    // carries the chain, so the children have been walked before their parent goes. The position
    // of RemoveImageInterface differs: for an inline image it comes straight after
    // RemoveInlineImage, for an image only after the whole X object chain. RemoveSubPath forwards
    // to nothing, and RemoveForm goes directly to RemoveContentObject, skipping the X object and
    // element hooks.
    const Case cases[] = {
        {"VisitOCGroup", CALL(VisitOCGroup, group), {"RemoveOCGroup", "RemoveObject"}},
        {"VisitAnnotation",
         CALL(VisitAnnotation, annotation),
         {"RemoveAnnotation", "RemoveObject"}},
        {"EnterTilingPatternContent", CALL(EnterTilingPatternContent, patternContent), {}},
        {"VisitImageResource", CALL(VisitImageResource, imageResource),
         Then({"RemoveImageResource", "RemoveXObjectResource"}, resource)},
        {"VisitFormResource", CALL(VisitFormResource, formResource), {}},
        {"VisitXObjectResource", CALL(VisitXObjectResource, xObjectResource),
         Then({"RemoveXObjectResource"}, resource)},
        {"VisitShadingResource", CALL(VisitShadingResource, shadingResource),
         Then({"RemoveShadingResource"}, resource)},
        {"VisitPropertiesResource", CALL(VisitPropertiesResource, propertiesResource),
         Then({"RemovePropertiesResource"}, resource)},
        {"EnterType3FontResource", CALL(EnterType3FontResource, type3Font), {}},
        {"VisitType1FontResource", CALL(VisitType1FontResource, type1Font),
         Then({"RemoveType1FontResource"}, font)},
        {"VisitType0FontResource", CALL(VisitType0FontResource, type0Font),
         Then({"RemoveType0FontResource"}, font)},
        {"VisitTrueTypeFontResource", CALL(VisitTrueTypeFontResource, trueTypeFont),
         Then({"RemoveTrueTypeFontResource"}, font)},
        {"VisitMMFontResource", CALL(VisitMMFontResource, mmFont),
         Then({"RemoveMMFontResource"}, font)},
        {"VisitFontResource", CALL(VisitFontResource, type1Font), font},
        {"VisitExtGStateResource", CALL(VisitExtGStateResource, extGStateResource),
         Then({"RemoveExtGStateResource"}, resource)},
        {"VisitResource", CALL(VisitResource, propertiesResource), resource},
        {"EnterType3GlyphContent", CALL(EnterType3GlyphContent, glyphContent), {}},
        {"VisitShading", CALL(VisitShading, shading), Then({"RemoveShading"}, element)},
        {"VisitMark", CALL(VisitMark, mark), {"RemoveMark", "RemoveContentObject"}},
        {"VisitInlinePS", CALL(VisitInlinePS, inlinePs), {"RemoveInlinePS", "RemoveContentObject"}},
        {"VisitInlineImage", CALL(VisitInlineImage, inlineImage),
         Then({"RemoveInlineImage", "RemoveImageInterface"}, element)},
        {"VisitImage", CALL(VisitImage, image),
         Then(Then({"RemoveImage"}, xObject), {"RemoveImageInterface"})},
        {"VisitText", CALL(VisitText, text), Then({"RemoveText"}, element)},
        {"VisitSubPath", CALL(VisitSubPath, subPath), {"RemoveSubPath"}},
        {"VisitPSXObject", CALL(VisitPSXObject, psXObject), Then({"RemovePSXObject"}, xObject)},
        {"VisitPath", CALL(VisitPath, path), Then({"RemovePath"}, element)},
        {"EnterPageContent", CALL(EnterPageContent, pageContent), {}},
        {"VisitPage", CALL(VisitPage, page), {}},
        {"VisitDocument", CALL(VisitDocument, document), {}},
        {"VisitObject", CALL(VisitObject, page), {"RemoveObject"}},
        {"EnterFormContent", CALL(EnterFormContent, formContent), {}},
        {"EnterForm", CALL(EnterForm, form), {}},
        {"VisitXObject", CALL(VisitXObject, xObject), xObject},
        {"EnterContent", CALL(EnterContent, pageContent), {}},
        {"VisitClipText",
         CALL(VisitClipText, clipText),
         {"RemoveClipText", "RemoveClippingObject"}},
        {"VisitClipPath",
         CALL(VisitClipPath, clipPath),
         {"RemoveClipPath", "RemoveClippingObject"}},
        {"EnterTextClippingGroup", CALL(EnterTextClippingGroup, textClippingGroup), {}},
        {"EnterClippingGroup", CALL(EnterClippingGroup, clippingGroup), {}},
        {"LeaveTilingPatternContent", CALL(LeaveTilingPatternContent, patternContent),
         Then({"RemoveTilingPatternContent"}, content)},
        {"LeaveType3FontResource", CALL(LeaveType3FontResource, type3Font),
         Then({"RemoveType3FontResource"}, font)},
        {"LeaveType3GlyphContent", CALL(LeaveType3GlyphContent, glyphContent),
         Then({"RemoveType3GlyphContent"}, content)},
        {"LeavePageContent", CALL(LeavePageContent, pageContent),
         Then({"RemovePageContent"}, content)},
        {"LeavePage", CALL(LeavePage, page), {"RemovePage", "RemoveObject"}},
        {"LeaveDocument", CALL(LeaveDocument, document), {}},
        {"LeaveFormContent", CALL(LeaveFormContent, formContent),
         Then({"RemoveFormContent"}, content)},
        {"LeaveForm", CALL(LeaveForm, form), {"RemoveForm", "RemoveContentObject"}},
        {"LeaveContent", CALL(LeaveContent, formContent), content},
        {"LeaveTextClippingGroup", CALL(LeaveTextClippingGroup, textClippingGroup), {}},
        {"LeaveClippingGroup", CALL(LeaveClippingGroup, clippingGroup), {}},
        {"VisitUnknownObject", CALL(VisitUnknownObject, unknown), {"RemoveContentObject"}},
        {"VisitMarkable", CALL(VisitMarkable, mark), {}},
        {"VisitTextBase", CALL(VisitTextBase, text), {}},
        {"VisitPathBase", CALL(VisitPathBase, path), {}},
        {"VisitElement", CALL(VisitElement, shading), element},
        {"VisitContentObject", CALL(VisitContentObject, mark), {"RemoveContentObject"}},
        {"VisitClippingObject", CALL(VisitClippingObject, clipPath), {"RemoveClippingObject"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visit);
        GOOfferedObjects objects;
        // Selection is needed for the chains to start at all; an object that is not selected would
        // leave mCalls empty.
        objects.SelectAll();
        RecordingRemove visitor;
        c.call(visitor, objects);
        EXPECT_EQ(visitor.mCalls, c.hooks);
        // With no answers set, the results come from the defaults alone, and none of them may lead
        // to a log entry.
        EXPECT_EQ(visitor.mLogs, 0);
    }
}

// Calls the hooks directly because the Visit operations do not pass the result back to the test.
// That also bypasses the selection check, so nothing is selected here.
TEST(GOVRemoveTest, ImagesCombineTheResultsOfBothParts) {
    struct Case {
        const char* hook;
        std::function<int32_t(RecordingRemove&, GOOfferedObjects&)> call;
        // Answers are placed further down the chain than the hook under test, which itself runs
        // its default and has to bring them back up.
        std::map<std::string, int32_t> answers;
        int32_t result;
    };
    // For RemoveImage the X object side answers 1 and the image side 4, giving 5. For
    // RemoveInlineImage, the 1 from RemoveContentObject first passes through the default
    // RemoveElement and then joins the 2 to give 3. Neither pair shares a bit, so adding and
    // OR-ing agree. RemoveText has a single side and returns the 1 unchanged.
    const Case cases[] = {
        {"RemoveImage",
         [](RecordingRemove& v, GOOfferedObjects& o) { return v.RemoveImage(&o.image); },
         {{"RemoveXObject", 1}, {"RemoveImageInterface", 4}},
         5},
        {"RemoveInlineImage",
         [](RecordingRemove& v, GOOfferedObjects& o) {
             return v.RemoveInlineImage(&o.inlineImage);
         },
         {{"RemoveImageInterface", 2}, {"RemoveContentObject", 1}},
         3},
        {"RemoveText",
         [](RecordingRemove& v, GOOfferedObjects& o) { return v.RemoveText(&o.text); },
         {{"RemoveContentObject", 1}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        GOOfferedObjects objects;
        RecordingRemove visitor;
        visitor.mAnswers = c.answers;
        EXPECT_EQ(c.call(visitor, objects), c.result);
    }
}

// Runs seven visits with both selection states and five results, 7 * 2 * 5 = 70 combinations, of
// which only the seven with a selected object and result 1 may log.
TEST(GOVRemoveTest, OnlySelectedObjectsRemovedWithResultOneAreLogged) {
    struct Case {
        const char* visit;
        OVRemoveVisit call;
        // The first hook the visit reaches. It gets the preset answer, so the chain ends there and
        // mCalls holds just this one name.
        const char* hook;
        // Finds the visited object in the current fixture through its base type, so that one
        // statement can set the selection for every row.
        std::function<GOObject*(GOOfferedObjects&)> object;
        // Null for objects that do not paint.
        std::function<const int32_t*(GOOfferedObjects&)> boxCalls;
    };
    // Returning null makes the loop leave out the box check for this row.
    const auto noBox = [](GOOfferedObjects&) -> const int32_t* { return nullptr; };
    const Case cases[] = {
        {"LeavePage", CALL(LeavePage, page), "RemovePage",
         [](GOOfferedObjects& o) -> GOObject* { return &o.page; }, noBox},
        {"VisitImageResource", CALL(VisitImageResource, imageResource), "RemoveImageResource",
         [](GOOfferedObjects& o) -> GOObject* { return &o.imageResource; }, noBox},
        {"LeaveType3FontResource", CALL(LeaveType3FontResource, type3Font),
         "RemoveType3FontResource", [](GOOfferedObjects& o) -> GOObject* { return &o.type3Font; },
         noBox},
        {"VisitText", CALL(VisitText, text), "RemoveText",
         [](GOOfferedObjects& o) -> GOObject* { return &o.text; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.text.mBoxCalls; }},
        {"VisitSubPath", CALL(VisitSubPath, subPath), "RemoveSubPath",
         [](GOOfferedObjects& o) -> GOObject* { return &o.subPath; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.subPath.mBoxCalls; }},
        {"VisitClipText", CALL(VisitClipText, clipText), "RemoveClipText",
         [](GOOfferedObjects& o) -> GOObject* { return &o.clipText; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.clipText.mBoxCalls; }},
        {"LeaveForm", CALL(LeaveForm, form), "RemoveForm",
         [](GOOfferedObjects& o) -> GOObject* { return &o.form; },
         [](GOOfferedObjects& o) -> const int32_t* { return &o.form.mBoxCalls; }},
    };
    for (const Case& c : cases) {
        for (const bool selected : {false, true}) {
            // 3 and 5 are odd like 1, so they show that logging depends on the result being
            // exactly 1 and not on its lowest bit being set.
            for (const int32_t result : {0, 1, 2, 3, 5}) {
                SCOPED_TRACE(std::string(c.visit) + (selected ? " selected" : " not selected") +
                             ", result " + std::to_string(result));
                GOOfferedObjects objects;
                // Pushes false as well as true, so neither half of the test depends on the state
                // in which objects are constructed.
                c.object(objects)->PushSelection(selected);
                RecordingRemove visitor;
                visitor.mAnswers = {{c.hook, result}};
                c.call(visitor, objects);

                // Without selection the hook itself must not run, so the preset result cannot play
                // a part.
                EXPECT_EQ(visitor.mCalls, selected ? OVRemoveHooks{c.hook} : OVRemoveHooks{});
                // Reads as (selected && result == 1) ? 1 : 0, since the conditional operator binds
                // more loosely than both others.
                EXPECT_EQ(visitor.mLogs, selected && result == 1 ? 1 : 0);
                // The area is taken once, before the hook: afterwards the object may be gone.
                if (const int32_t* boxCalls = c.boxCalls(objects)) {
                    // The expected count ignores the result: even with 0, where nothing is logged,
                    // a selected object's box has been asked for once. Exactly one call also rules
                    // out a second request at logging time. Reading the counter afterwards works
                    // because the preset hook returns without touching the object.
                    EXPECT_EQ(*boxCalls, selected ? 1 : 0);
                }
            }
        }
    }
}

TEST(GOVRemoveTest, AnswersOfTheRemoveKind) {
    RecordingRemove visitor;
    GString why;
    EXPECT_EQ(visitor.GetKind(), 5);
    EXPECT_EQ(visitor.ModificationFlags(), 4);
    EXPECT_TRUE(visitor.Validate(why));
    EXPECT_EQ(visitor.OperandCount(), 1);
    EXPECT_EQ(visitor.GetCategory(), 2);
    EXPECT_TRUE(visitor.ReportsOnlySelected());
    EXPECT_TRUE(visitor.ModifiesDocument());

    // Findings are filed under the removed object's id, in the copy too; the walk hands a
    // remover page contents only.
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    // The downcast holds because Clone in this class creates a RecordingRemove. The reference is
    // only a view; the smart pointer keeps ownership.
    auto& copied = static_cast<RecordingRemove&>(*copy);
    // Goes over pointers because an initializer list cannot hold references. Original and copy
    // must give the same answers.
    for (RecordingRemove* v : {&visitor, &copied}) {
        EXPECT_TRUE(v->HasCustomObjectID());
        EXPECT_TRUE(v->GetProcessingStrategy().WantsKinds(GOObjectKindSet(6)));
        EXPECT_FALSE(v->GetProcessingStrategy().WantsKinds(GOObjectKindSet(10)));
    }
    // Equal answers could also come from shared helpers, so the addresses are compared too: the
    // copy must have its own strategy and its own handler.
    EXPECT_NE(&copied.GetProcessingStrategy(), &visitor.GetProcessingStrategy());
    EXPECT_NE(&copied.GetExceptionHandler(), &visitor.GetExceptionHandler());
}

#undef CALL

} // namespace
