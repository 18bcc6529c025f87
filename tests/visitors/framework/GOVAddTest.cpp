#include "visitors/framework/GOVDefaultAdd.h"

#include "core/geometry/GMatrix.h"
#include "model/GOContextStack.h"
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

// An add visitor that records every hook it passes through, with the number of objects the
// added-objects table held on entry, and keeps the default forwarding except for the hooks
// given an action. Every log asks the visitor for its descriptions: that is where the logs are
// counted.
class RecordingAdd : public GOVDefaultAdd {
public:
    using Action = std::function<int32_t(AddedObjects&)>;

    GOVisitorBase* Clone() const override { return new RecordingAdd(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CollectDescriptions(Descriptions&) const override { ++mLogs; }

#define HOOK(name, Type)                                                                           \
    int32_t name(Type* container, AddedObjects& added) override {                                  \
        mCalls.push_back(#name);                                                                   \
        mTableSizes.push_back(added.GetCount());                                                   \
        const auto action = mActions.find(#name);                                                  \
        return action != mActions.end() ? action->second(added)                                    \
                                        : GOVDefaultAdd::name(container, added);                   \
    }
    HOOK(AddOnEnterTilingPatternContent, GOTilingPatternContent)
    HOOK(AddOnEnterType3FontResource, GOType3FontResource)
    HOOK(AddOnEnterType3GlyphContent, GOType3GlyphContent)
    HOOK(AddOnEnterPageContent, GOPageContent)
    HOOK(AddOnVisitPage, GOPage)
    HOOK(AddOnVisitDocument, GODocument)
    HOOK(AddOnEnterFormContent, GOFormContent)
    HOOK(AddOnEnterContent, GOContent)
    HOOK(AddOnLeaveTilingPatternContent, GOTilingPatternContent)
    HOOK(AddOnLeaveType3FontResource, GOType3FontResource)
    HOOK(AddOnLeaveType3GlyphContent, GOType3GlyphContent)
    HOOK(AddOnLeavePageContent, GOPageContent)
    HOOK(AddOnLeavePage, GOPage)
    HOOK(AddOnLeaveDocument, GODocument)
    HOOK(AddOnLeaveFormContent, GOFormContent)
    HOOK(AddOnLeaveContent, GOContent)
#undef HOOK

    std::vector<std::string> mCalls;
    std::vector<int32_t> mTableSizes;
    std::map<std::string, Action> mActions;
    mutable int32_t mLogs = 0;
};

using Visit = std::function<void(GOVAdd&, GOOfferedObjects&)>;
using Hooks = std::vector<std::string>;

#define CALL(operation, member) [](GOVAdd& v, GOOfferedObjects& o) { v.operation(&o.member); }

TEST(GOVAddTest, ContainersReachTheirHooksAndNothingElseIsOffered) {
    struct Case {
        const char* visit;
        Visit call;
        Hooks hooks;
    };
    const Case cases[] = {
        {"EnterTilingPatternContent",
         CALL(EnterTilingPatternContent, patternContent),
         {"AddOnEnterTilingPatternContent", "AddOnEnterContent"}},
        {"EnterType3FontResource",
         CALL(EnterType3FontResource, type3Font),
         {"AddOnEnterType3FontResource"}},
        {"EnterType3GlyphContent",
         CALL(EnterType3GlyphContent, glyphContent),
         {"AddOnEnterType3GlyphContent", "AddOnEnterContent"}},
        {"EnterPageContent",
         CALL(EnterPageContent, pageContent),
         {"AddOnEnterPageContent", "AddOnEnterContent"}},
        {"VisitPage", CALL(VisitPage, page), {"AddOnVisitPage"}},
        {"VisitDocument", CALL(VisitDocument, document), {"AddOnVisitDocument"}},
        {"EnterFormContent",
         CALL(EnterFormContent, formContent),
         {"AddOnEnterFormContent", "AddOnEnterContent"}},
        {"EnterContent", CALL(EnterContent, formContent), {"AddOnEnterContent"}},
        {"LeaveTilingPatternContent",
         CALL(LeaveTilingPatternContent, patternContent),
         {"AddOnLeaveTilingPatternContent", "AddOnLeaveContent"}},
        {"LeaveType3FontResource",
         CALL(LeaveType3FontResource, type3Font),
         {"AddOnLeaveType3FontResource"}},
        {"LeaveType3GlyphContent",
         CALL(LeaveType3GlyphContent, glyphContent),
         {"AddOnLeaveType3GlyphContent", "AddOnLeaveContent"}},
        {"LeavePageContent",
         CALL(LeavePageContent, pageContent),
         {"AddOnLeavePageContent", "AddOnLeaveContent"}},
        {"LeavePage", CALL(LeavePage, page), {"AddOnLeavePage"}},
        {"LeaveDocument", CALL(LeaveDocument, document), {"AddOnLeaveDocument"}},
        {"LeaveFormContent",
         CALL(LeaveFormContent, formContent),
         {"AddOnLeaveFormContent", "AddOnLeaveContent"}},
        {"LeaveContent", CALL(LeaveContent, pageContent), {"AddOnLeaveContent"}},
        {"VisitText", CALL(VisitText, text), {}},
        {"VisitPath", CALL(VisitPath, path), {}},
        {"VisitImage", CALL(VisitImage, image), {}},
        {"EnterForm", CALL(EnterForm, form), {}},
        {"LeaveForm", CALL(LeaveForm, form), {}},
        {"VisitAnnotation", CALL(VisitAnnotation, annotation), {}},
        {"VisitFontResource", CALL(VisitFontResource, type1Font), {}},
        {"VisitUnknownObject", CALL(VisitUnknownObject, unknown), {}},
        {"VisitObject", CALL(VisitObject, page), {}},
        {"VisitElement", CALL(VisitElement, shading), {}},
        {"VisitContentObject", CALL(VisitContentObject, mark), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visit);
        GOOfferedObjects objects;
        objects.SelectAll();
        RecordingAdd visitor;
        c.call(visitor, objects);
        EXPECT_EQ(visitor.mCalls, c.hooks);
        EXPECT_EQ(visitor.mLogs, 0);
    }
}

// What a hook put into a page: three elements and a clip path, which has no area to log.
struct Additions {
    GOKinded<GOPath> path{1, 12, 18, 21};
    GOKinded<GOText> text{1, 12, 18, 25};
    GOKinded<GOShading> shading{1, 12, 15, 18};
    GOKinded<GOClipPath> clipPath{1, 12, 20, 22, 47};

    int32_t AddAll(GOVAdd::AddedObjects& added) {
        for (GOObject* object : std::initializer_list<GOObject*>{&path, &clipPath, &text, &shading})
            added.Append(object);
        return 1;
    }
};

TEST(GOVAddTest, OnlySelectedContainersAreAskedAndOnlyAnAnswerOfOneIsLogged) {
    struct Case {
        const char* visit;
        Visit call;
        const char* hook;
        std::function<GOObject*(GOOfferedObjects&)> container;
        // The document and Type 3 fonts log the addition once; other containers log the
        // area of each element added.
        bool whole;
    };
    const Case cases[] = {
        {"LeavePage", CALL(LeavePage, page), "AddOnLeavePage",
         [](GOOfferedObjects& o) -> GOObject* { return &o.page; }, false},
        {"EnterPageContent", CALL(EnterPageContent, pageContent), "AddOnEnterPageContent",
         [](GOOfferedObjects& o) -> GOObject* { return &o.pageContent; }, false},
        {"LeaveContent", CALL(LeaveContent, formContent), "AddOnLeaveContent",
         [](GOOfferedObjects& o) -> GOObject* { return &o.formContent; }, false},
        {"VisitDocument", CALL(VisitDocument, document), "AddOnVisitDocument",
         [](GOOfferedObjects& o) -> GOObject* { return &o.document; }, true},
        {"LeaveType3FontResource", CALL(LeaveType3FontResource, type3Font),
         "AddOnLeaveType3FontResource",
         [](GOOfferedObjects& o) -> GOObject* { return &o.type3Font; }, true},
    };
    for (const Case& c : cases) {
        for (const bool selected : {false, true}) {
            for (const int32_t answer : {0, 1, 2}) {
                SCOPED_TRACE(std::string(c.visit) + (selected ? " selected" : " not selected") +
                             ", answer " + std::to_string(answer));
                GOOfferedObjects objects;
                c.container(objects)->PushSelection(selected);
                Additions additions;
                RecordingAdd visitor;
                visitor.mActions[c.hook] = [&](GOVAdd::AddedObjects& added) {
                    additions.AddAll(added);
                    return answer;
                };
                c.call(visitor, objects);

                const bool logged = selected && answer == 1;
                EXPECT_EQ(visitor.mCalls, selected ? Hooks{c.hook} : Hooks{});
                EXPECT_EQ(visitor.mLogs, logged ? (c.whole ? 1 : 3) : 0);
                const int32_t areas = logged && !c.whole ? 1 : 0;
                EXPECT_EQ(additions.path.mBoxCalls, areas);
                EXPECT_EQ(additions.text.mBoxCalls, areas);
                EXPECT_EQ(additions.shading.mBoxCalls, areas);
                EXPECT_EQ(additions.clipPath.mBoxCalls, 0);
                if (areas == 1) {
                    EXPECT_EQ(additions.path.mLastSpace, 1);
                }
            }
        }
    }
}

TEST(GOVAddTest, EveryHookStartsWithAnEmptyTable) {
    GOOfferedObjects objects;
    objects.SelectAll();
    Additions additions;
    RecordingAdd visitor;
    const auto addAll = [&](GOVAdd::AddedObjects& added) { return additions.AddAll(added); };
    visitor.mActions["AddOnEnterPageContent"] = addAll;
    visitor.mActions["AddOnLeavePageContent"] = addAll;
    visitor.EnterPageContent(&objects.pageContent);
    visitor.LeavePageContent(&objects.pageContent);
    EXPECT_EQ(visitor.mTableSizes, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(visitor.mLogs, 6);
}

// The content matrix of the walk while it is alive.
class ContentMatrix {
public:
    explicit ContentMatrix(const GMatrix& matrix) : mToken(GOContextStack::PushMatrix(matrix)) {}
    ~ContentMatrix() { GOContextStack::Pop(mToken); }
    ContentMatrix(const ContentMatrix&) = delete;
    ContentMatrix& operator=(const ContentMatrix&) = delete;

private:
    GOContextStack::Token mToken;
};

TEST(GOVAddTest, AdoptedObjectsAreMappedBackIntoTheCurrentContent) {
    const GMatrix placed(1, 0, 0, 1, 100, 100);
    struct Case {
        const char* name;
        GMatrix top;
        GMatrix expected;
    };
    const Case cases[] = {
        {"identity", GMatrix(), placed},
        {"scale by 2", GMatrix(2, 0, 0, 2, 0, 0), GMatrix(0.5, 0, 0, 0.5, 50, 50)},
        {"translation", GMatrix(1, 0, 0, 1, 10, 20), GMatrix(1, 0, 0, 1, 90, 80)},
        // A determinant of 1e-40 counts as zero: the object keeps its matrix.
        {"singular", GMatrix(1e-20, 0, 0, 1e-20, 0, 0), placed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentMatrix top(c.top);
        GOKinded<GOPath> element{1, 12, 18, 21};
        GOKinded<GOClipText> clipText{1, 12, 26, 47};
        GOKinded<GOClipPath> clipPath{1, 12, 20, 22, 47};
        GOKinded<GOPath> notAnElement{1, 12};
        element.mMatrix = placed;
        notAnElement.mMatrix = placed;
        clipText.mMatrix = placed;
        clipPath.mMatrix = placed;

        for (GOObject* object :
             std::initializer_list<GOObject*>{&element, &clipText, &clipPath, &notAnElement})
            GOVAdd::AdoptCurrentTransform(object);
        EXPECT_TRUE(element.mMatrix.IsNearlyEqual(c.expected));
        EXPECT_TRUE(clipText.mMatrix.IsNearlyEqual(c.expected));
        EXPECT_TRUE(clipPath.mMatrix.IsNearlyEqual(c.expected));
        EXPECT_TRUE(notAnElement.mMatrix.IsNearlyEqual(placed));
    }
}

TEST(GOVAddTest, AnswersOfTheAddKind) {
    RecordingAdd visitor;
    EXPECT_EQ(visitor.GetKind(), 6);
    EXPECT_EQ(visitor.ModificationFlags(), 4);
    EXPECT_EQ(visitor.OperandCount(), 1);
    EXPECT_EQ(visitor.GetCategory(), 2);
    EXPECT_TRUE(visitor.ModifiesDocument());
    EXPECT_EQ(visitor.GetSeverity(), 1);
    EXPECT_EQ(visitor.GetReportMode(), 2);

    // The walk hands an add visitor pages; a copy keeps the kinds in a strategy of its own and
    // has its own handler.
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    auto& copied = static_cast<RecordingAdd&>(*copy);
    for (RecordingAdd* v : {&visitor, &copied}) {
        EXPECT_TRUE(v->GetProcessingStrategy().WantsKinds(GOObjectKindSet(3)));
        EXPECT_FALSE(v->GetProcessingStrategy().WantsKinds(GOObjectKindSet(6)));
    }
    EXPECT_NE(&copied.GetProcessingStrategy(), &visitor.GetProcessingStrategy());
    EXPECT_NE(&copied.GetExceptionHandler(), &visitor.GetExceptionHandler());
}

#undef CALL

} // namespace
