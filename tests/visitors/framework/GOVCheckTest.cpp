/*
 * Checks how a check visitor passes objects to its hooks, and how it expands, with an optional
 * select visitor, into a list of entries to run in order. A recorder notes hooks and the objects
 * they receive, so the tests can follow the default forwarding and the conditions for a hook to
 * run: the object selected, the check on or collecting, and a report database current. The
 * expansion tests look at the order of the entries and their effect on selection stacks. A select
 * visitor that counts its live instances shows who deletes what, since checks and run lists both
 * own raw pointers.
 */
#include "visitors/framework/GOVCheck.h"

#include "report/database/GrReportDatabase.h"
#include "tests/visitors/framework/KindBaseTestObjects.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorExHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Seen = std::vector<std::pair<std::string, const void*>>;

// Every hook notes its name and the object it was handed (as the whole object, so that a part
// and the object it belongs to compare equal), then runs the default.
#define RECORDED_HOOK(Base, Hook, Type)                                                            \
    void Hook(Type* object) override {                                                             \
        mSeen.emplace_back(#Hook, dynamic_cast<const void*>(object));                              \
        Base::Hook(object);                                                                        \
    }

// An entry is added before the default runs, so mSeen lists the hooks in call order, from the
// offered kind to the more general ones. A hook not overridden here would run unseen and leave a
// gap in the record.
class RecordingCheck : public GOVDefaultCheck {
public:
    // Has to be declared, because declaring the copy constructor below suppresses the implicit
    // default constructor.
    RecordingCheck() = default;
    // Memberwise, so a copy takes over mSeen as well. The copy of the base part is what gives it a
    // select visitor of its own, as the last test shows.
    RecordingCheck(const RecordingCheck& other) = default;

    GOVisitorBase* Clone() const override { return new RecordingCheck(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }

    // Naming the base class in the macro makes the inner call qualified, which runs the default;
    // an unqualified call would re-enter this override without end. The cast to const void* gives
    // the address of the complete object, so what CheckMarkable or CheckImageInterface receives
    // can be compared with the object offered even where that base part sits at another address.
    RECORDED_HOOK(GOVDefaultCheck, CheckUnknownObject, GOUnknownObject)
    RECORDED_HOOK(GOVDefaultCheck, CheckOCGroup, GOOCGroup)
    RECORDED_HOOK(GOVDefaultCheck, CheckAnnotation, GOAnnotation)
    RECORDED_HOOK(GOVDefaultCheck, CheckTilingPatternContent, GOTilingPatternContent)
    RECORDED_HOOK(GOVDefaultCheck, CheckImageResource, GOImageResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckFormResource, GOFormResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckXObjectResource, GOXObjectResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckShadingResource, GOShadingResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckPropertiesResource, GOPropertiesResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckType3FontResource, GOType3FontResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckType1FontResource, GOType1FontResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckType0FontResource, GOType0FontResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckTrueTypeFontResource, GOTrueTypeFontResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckMMFontResource, GOMMFontResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckFontResource, GOFontResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckExtGStateResource, GOExtGStateResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckColorSpaceResource, GOColorSpaceResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckResource, GOResource)
    RECORDED_HOOK(GOVDefaultCheck, CheckType3GlyphContent, GOType3GlyphContent)
    RECORDED_HOOK(GOVDefaultCheck, CheckShading, GOShading)
    RECORDED_HOOK(GOVDefaultCheck, CheckMarkable, GOMarkable)
    RECORDED_HOOK(GOVDefaultCheck, CheckMark, GOMark)
    RECORDED_HOOK(GOVDefaultCheck, CheckImageInterface, GOImageInterface)
    RECORDED_HOOK(GOVDefaultCheck, CheckInlinePS, GOInlinePS)
    RECORDED_HOOK(GOVDefaultCheck, CheckInlineImage, GOInlineImage)
    RECORDED_HOOK(GOVDefaultCheck, CheckImage, GOImage)
    RECORDED_HOOK(GOVDefaultCheck, CheckText, GOText)
    RECORDED_HOOK(GOVDefaultCheck, CheckSubPath, GOSubPath)
    RECORDED_HOOK(GOVDefaultCheck, CheckPSXObject, GOPSXObject)
    RECORDED_HOOK(GOVDefaultCheck, CheckPath, GOPath)
    RECORDED_HOOK(GOVDefaultCheck, CheckPageContent, GOPageContent)
    RECORDED_HOOK(GOVDefaultCheck, CheckPage, GOPage)
    RECORDED_HOOK(GOVDefaultCheck, CheckDocument, GODocument)
    RECORDED_HOOK(GOVDefaultCheck, CheckObject, GOObject)
    RECORDED_HOOK(GOVDefaultCheck, CheckFormContent, GOFormContent)
    RECORDED_HOOK(GOVDefaultCheck, CheckForm, GOForm)
    RECORDED_HOOK(GOVDefaultCheck, CheckXObject, GOXObject)
    RECORDED_HOOK(GOVDefaultCheck, CheckElement, GOElement)
    RECORDED_HOOK(GOVDefaultCheck, CheckTextBase, GOTextBase)
    RECORDED_HOOK(GOVDefaultCheck, CheckPathBase, GOPathBase)
    RECORDED_HOOK(GOVDefaultCheck, CheckContentObject, GOContentObject)
    RECORDED_HOOK(GOVDefaultCheck, CheckContent, GOContent)
    RECORDED_HOOK(GOVDefaultCheck, CheckClipText, GOClipText)
    RECORDED_HOOK(GOVDefaultCheck, CheckClipPath, GOClipPath)
    RECORDED_HOOK(GOVDefaultCheck, CheckClippingObject, GOClippingObject)
    RECORDED_HOOK(GOVDefaultCheck, EndOfDocument, GODocument)

    Seen mSeen;
};

#undef RECORDED_HOOK

// Selects paths and nothing else; counts the live instances so that a test sees deletions.
class PathSelect : public GOVDefaultSelect {
public:
    PathSelect() { ++sLive; }
    // Copies have to be counted too, because Clone goes through here and the destructor lowers the
    // count for copies as well. Without it, a visitor cloned and deleted would leave sLive one too
    // low. The base is named explicitly; otherwise its part would be default-constructed instead
    // of copied.
    PathSelect(const PathSelect& other) : GOVDefaultSelect(other) { ++sLive; }
    ~PathSelect() override { --sLive; }

    GOVisitorBase* Clone() const override { return new PathSelect(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    // Answers yes without looking at the path. Other kinds are left to the defaults of
    // GOVDefaultSelect, and the run test relies on those to leave the text out.
    bool SelectPath(GOPath*) override { return true; }

    // Shared by the whole test process, so a test compares it with a value taken at its start and
    // not with zero.
    static inline int32_t sLive = 0;
};

// A report database current for the life of the object.
class CurrentDatabase {
public:
    CurrentDatabase() { GrReportDatabase::Push(&mDatabase, mScope); }

private:
    GrReportDatabase mDatabase;
    // Declared after mDatabase and therefore destroyed before it. With the two swapped, the scope
    // would outlive the database it was pushed with.
    GrReportDatabaseScope mScope;
};

// Gives the same form of address that the recorder stores, so the two can be compared directly. A
// null pointer gives null.
const void* Whole(const GOObject* object) {
    return dynamic_cast<const void*>(object);
}

// A run list owns its entries.
struct RunList {
    // Deletes the entries through their GOVisitorBase pointers. An object that something else also
    // owns must not be in the list, which is why the expansion tests make sure the entries are
    // clones.
    ~RunList() { entries.DeleteAll(); }
    GTable<GOVisitorBase*> entries;
};

// The operator code of a run entry, or 0 when the entry is not a selection operator.
int32_t OperatorCode(GOVisitorBase* entry) {
    const auto* op = dynamic_cast<GOVSelectOperator*>(entry);
    // Since 0 stands for an entry of another type, a comparison with 8, 4 or 7 also proves that
    // the entry is an operator.
    return op ? op->GetCode() : 0;
}

// One offer to a check, with the hooks expected for it in call order.
struct HookCase {
    const char* offer;
    // Called with a GOVDefault. The lambdas that take a GOVisitor still fit, because the argument
    // converts to its base.
    std::function<void(GOVDefault&)> call;
    // Null in the rows with an empty hook list, where there is no entry to compare it with.
    const GOObject* object;
    // Compared with a std::string, so the text counts and not the pointer.
    std::vector<const char*> hooks;
};

// What each Visit operation of a default check reaches, hook by hook, when the object is to be
// checked. Every hook of one offer is handed the object offered.
std::vector<HookCase> CheckHookCases(KindBaseTestObjects& o) {
    // The tail differs from that of the change visitors, where ChangeMarkable comes before
    // ChangeObject: here CheckObject runs first and CheckMarkable last. Entries are compared by
    // position, so the order matters.
    const std::vector<const char*> contentObject = {"CheckContentObject", "CheckObject",
                                                    "CheckMarkable"};
    // Works on a copy of first and leaves rest unchanged, so a chain can be the tail of many rows.
    auto then = [](std::vector<const char*> first, const std::vector<const char*>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const auto element = then({"CheckElement"}, contentObject);
    // Comes out as CheckXObject, CheckElement, CheckContentObject, CheckObject, CheckMarkable.
    // VisitImage puts CheckImage before these five and CheckImageInterface after them, seven hooks
    // in total.
    const auto xObject = then({"CheckXObject"}, element);
    const std::vector<const char*> resource = {"CheckResource", "CheckObject"};
    // VisitType1FontResource expects CheckType1FontResource, CheckFontResource, CheckResource,
    // CheckObject. VisitFontResource with the same font begins one step later, because the
    // operation decides the chain and not the dynamic type of the object.
    const auto fontResource = then({"CheckFontResource"}, resource);
    const auto xObjectResource = then({"CheckXObjectResource"}, resource);
    const std::vector<const char*> content = {"CheckContent", "CheckObject"};
    // The rows hold pointers and references into o, so o has to outlive the returned vector.
    // Clipping texts and paths end at CheckClippingObject and do not go on to the content object
    // chain, unlike their counterparts in a change visitor.
    return {
        {"VisitUnknownObject", [&](GOVisitor& v) { v.VisitUnknownObject(&o.unknown); }, &o.unknown,
         then({"CheckUnknownObject"}, contentObject)},
        {"VisitOCGroup",
         [&](GOVisitor& v) { v.VisitOCGroup(&o.group); },
         &o.group,
         {"CheckOCGroup", "CheckObject"}},
        {"VisitAnnotation",
         [&](GOVisitor& v) { v.VisitAnnotation(&o.annotation); },
         &o.annotation,
         {"CheckAnnotation", "CheckObject"}},
        {"EnterTilingPatternContent",
         [&](GOVisitor& v) { v.EnterTilingPatternContent(&o.patternContent); }, &o.patternContent,
         then({"CheckTilingPatternContent"}, content)},
        {"VisitImageResource", [&](GOVisitor& v) { v.VisitImageResource(&o.imageResource); },
         &o.imageResource, then({"CheckImageResource"}, xObjectResource)},
        {"VisitFormResource", [&](GOVisitor& v) { v.VisitFormResource(&o.formResource); },
         &o.formResource, then({"CheckFormResource"}, xObjectResource)},
        {"VisitXObjectResource", [&](GOVisitor& v) { v.VisitXObjectResource(&o.xObjectResource); },
         &o.xObjectResource, xObjectResource},
        {"VisitShadingResource", [&](GOVisitor& v) { v.VisitShadingResource(&o.shadingResource); },
         &o.shadingResource, then({"CheckShadingResource"}, resource)},
        {"VisitPropertiesResource",
         [&](GOVisitor& v) { v.VisitPropertiesResource(&o.propertiesResource); },
         &o.propertiesResource, then({"CheckPropertiesResource"}, resource)},
        {"EnterType3FontResource", [&](GOVisitor& v) { v.EnterType3FontResource(&o.type3Font); },
         &o.type3Font, then({"CheckType3FontResource"}, fontResource)},
        {"VisitType1FontResource", [&](GOVisitor& v) { v.VisitType1FontResource(&o.type1Font); },
         &o.type1Font, then({"CheckType1FontResource"}, fontResource)},
        {"VisitType0FontResource", [&](GOVisitor& v) { v.VisitType0FontResource(&o.type0Font); },
         &o.type0Font, then({"CheckType0FontResource"}, fontResource)},
        {"VisitTrueTypeFontResource",
         [&](GOVisitor& v) { v.VisitTrueTypeFontResource(&o.trueTypeFont); }, &o.trueTypeFont,
         then({"CheckTrueTypeFontResource"}, fontResource)},
        {"VisitMMFontResource", [&](GOVisitor& v) { v.VisitMMFontResource(&o.mmFont); }, &o.mmFont,
         then({"CheckMMFontResource"}, fontResource)},
        {"VisitFontResource", [&](GOVisitor& v) { v.VisitFontResource(&o.type1Font); },
         &o.type1Font, fontResource},
        {"VisitExtGStateResource",
         [&](GOVisitor& v) { v.VisitExtGStateResource(&o.extGStateResource); },
         &o.extGStateResource, then({"CheckExtGStateResource"}, resource)},
        {"VisitColorSpaceResource", [&](GOVisitor& v) { v.VisitColorSpaceResource(o.colorSpace); },
         o.colorSpace, then({"CheckColorSpaceResource"}, resource)},
        {"VisitResource", [&](GOVisitor& v) { v.VisitResource(&o.extGStateResource); },
         &o.extGStateResource, resource},
        {"EnterType3GlyphContent", [&](GOVisitor& v) { v.EnterType3GlyphContent(&o.glyphContent); },
         &o.glyphContent, then({"CheckType3GlyphContent"}, content)},
        {"VisitShading", [&](GOVisitor& v) { v.VisitShading(&o.shading); }, &o.shading,
         then({"CheckShading"}, element)},
        {"VisitMark", [&](GOVisitor& v) { v.VisitMark(&o.mark); }, &o.mark,
         then({"CheckMark"}, contentObject)},
        {"VisitInlinePS", [&](GOVisitor& v) { v.VisitInlinePS(&o.inlinePs); }, &o.inlinePs,
         then({"CheckInlinePS"}, contentObject)},
        {"VisitInlineImage", [&](GOVisitor& v) { v.VisitInlineImage(&o.inlineImage); },
         &o.inlineImage, then(then({"CheckInlineImage"}, element), {"CheckImageInterface"})},
        {"VisitImage", [&](GOVisitor& v) { v.VisitImage(&o.image); }, &o.image,
         then(then({"CheckImage"}, xObject), {"CheckImageInterface"})},
        {"VisitText", [&](GOVisitor& v) { v.VisitText(&o.text); }, &o.text,
         then({"CheckText", "CheckTextBase"}, element)},
        {"VisitSubPath", [&](GOVisitor& v) { v.VisitSubPath(&o.subPath); }, &o.subPath,
         then({"CheckSubPath"}, contentObject)},
        {"VisitPSXObject", [&](GOVisitor& v) { v.VisitPSXObject(&o.psXObject); }, &o.psXObject,
         then({"CheckPSXObject"}, xObject)},
        {"VisitPath", [&](GOVisitor& v) { v.VisitPath(&o.path); }, &o.path,
         then({"CheckPath", "CheckPathBase"}, element)},
        {"EnterPageContent", [&](GOVisitor& v) { v.EnterPageContent(&o.pageContent); },
         &o.pageContent, then({"CheckPageContent"}, content)},
        {"VisitPage",
         [&](GOVisitor& v) { v.VisitPage(&o.page); },
         &o.page,
         {"CheckPage", "CheckObject"}},
        {"VisitDocument",
         [&](GOVisitor& v) { v.VisitDocument(&o.document); },
         &o.document,
         {"CheckDocument", "CheckObject"}},
        {"VisitObject", [&](GOVisitor& v) { v.VisitObject(&o.page); }, &o.page, {"CheckObject"}},
        {"EnterFormContent", [&](GOVisitor& v) { v.EnterFormContent(&o.formContent); },
         &o.formContent, then({"CheckFormContent"}, content)},
        {"EnterForm", [&](GOVisitor& v) { v.EnterForm(&o.form); }, &o.form,
         then({"CheckForm"}, xObject)},
        {"VisitXObject", [&](GOVisitor& v) { v.VisitXObject(&o.xObject); }, &o.xObject, xObject},
        {"EnterContent", [&](GOVisitor& v) { v.EnterContent(&o.pageContent); }, &o.pageContent,
         content},
        {"VisitClipText",
         [&](GOVisitor& v) { v.VisitClipText(&o.clipText); },
         &o.clipText,
         {"CheckClipText", "CheckTextBase", "CheckClippingObject"}},
        {"VisitClipPath",
         [&](GOVisitor& v) { v.VisitClipPath(&o.clipPath); },
         &o.clipPath,
         {"CheckClipPath", "CheckPathBase", "CheckClippingObject"}},
        {"VisitElement", [&](GOVDefault& v) { v.VisitElement(&o.shading); }, &o.shading, element},
        {"VisitContentObject", [&](GOVDefault& v) { v.VisitContentObject(&o.mark); }, &o.mark,
         contentObject},
        {"VisitClippingObject",
         [&](GOVDefault& v) { v.VisitClippingObject(&o.clipPath); },
         &o.clipPath,
         {"CheckClippingObject"}},
        {"LeaveDocument",
         [&](GOVisitor& v) { v.LeaveDocument(&o.document); },
         &o.document,
         {"EndOfDocument"}},
        // Clipping groups and the other ends of containers are not checked.
        {"EnterTextClippingGroup",
         [&](GOVisitor& v) { v.EnterTextClippingGroup(&o.textClippingGroup); },
         nullptr,
         {}},
        {"EnterClippingGroup",
         [&](GOVisitor& v) { v.EnterClippingGroup(&o.clippingGroup); },
         nullptr,
         {}},
        {"LeaveTilingPatternContent",
         [&](GOVisitor& v) { v.LeaveTilingPatternContent(&o.patternContent); },
         nullptr,
         {}},
        {"LeaveType3FontResource",
         [&](GOVisitor& v) { v.LeaveType3FontResource(&o.type3Font); },
         nullptr,
         {}},
        {"LeaveType3GlyphContent",
         [&](GOVisitor& v) { v.LeaveType3GlyphContent(&o.glyphContent); },
         nullptr,
         {}},
        {"LeavePageContent",
         [&](GOVisitor& v) { v.LeavePageContent(&o.pageContent); },
         nullptr,
         {}},
        {"LeavePage", [&](GOVisitor& v) { v.LeavePage(&o.page); }, nullptr, {}},
        {"LeaveFormContent",
         [&](GOVisitor& v) { v.LeaveFormContent(&o.formContent); },
         nullptr,
         {}},
        {"LeaveForm", [&](GOVisitor& v) { v.LeaveForm(&o.form); }, nullptr, {}},
        {"LeaveContent", [&](GOVisitor& v) { v.LeaveContent(&o.pageContent); }, nullptr, {}},
        {"LeaveTextClippingGroup",
         [&](GOVisitor& v) { v.LeaveTextClippingGroup(&o.textClippingGroup); },
         nullptr,
         {}},
        {"LeaveClippingGroup",
         [&](GOVisitor& v) { v.LeaveClippingGroup(&o.clippingGroup); },
         nullptr,
         {}},
        {"VisitMarkable", [&](GOVDefault& v) { v.VisitMarkable(&o.mark); }, nullptr, {}},
        {"VisitTextBase", [&](GOVDefault& v) { v.VisitTextBase(&o.text); }, nullptr, {}},
        {"VisitPathBase", [&](GOVDefault& v) { v.VisitPathBase(&o.path); }, nullptr, {}},
    };
}

// The objects are shared by the rows while the check is new for each, so mSeen holds the hooks of
// one offer.
TEST(GOVCheckTest, EachVisitReachesTheHooksOfTheDefaultCheckInOrder) {
    KindBaseTestObjects objects;
    // Has to be current before the first offer, because without a database no hook is reached.
    CurrentDatabase database;
    // The returned vector is a temporary, but the range-based for keeps it alive until the loop
    // ends.
    for (const HookCase& c : CheckHookCases(objects)) {
        SCOPED_TRACE(c.offer);
        RecordingCheck check;
        // A new check is off. Without a severity no hook would run, and the rows that expect hooks
        // would fail.
        check.SetSeverity(GrDefaultLogging::kWarning);
        c.call(check);
        // ASSERT and not EXPECT, because the loop below indexes mSeen by the length of the table
        // row and would read past the end of a shorter record.
        ASSERT_EQ(check.mSeen.size(), c.hooks.size());
        for (size_t i = 0; i < c.hooks.size(); ++i) {
            EXPECT_EQ(check.mSeen[i].first, c.hooks[i]);
            EXPECT_EQ(check.mSeen[i].second, Whole(c.object)) << c.hooks[i];
        }
    }
}

// Tries combinations of selection, severity, message collection and database, and expects either
// the full set of hooks or none.
TEST(GOVCheckTest, AHookIsReachedOnlyForASelectedObjectOfACheckThatIsOnWhileADatabaseIsCurrent) {
    struct Case {
        const char* name;
        bool selected;
        int32_t severity;
        // Collecting stands in for a severity: a check that is off then runs its hooks, but the
        // object must still be selected and a database current.
        bool collectingAll;
        bool database;
        bool checked;
    };
    // Each row that expects no hooks lacks exactly one condition, so a failure points at that
    // condition. Warning and error behave alike: both run with a database and neither does without
    // one.
    const Case cases[] = {
        {"selected, warning, database", true, GrDefaultLogging::kWarning, false, true, true},
        {"selected, error, database", true, GrDefaultLogging::kError, false, true, true},
        {"not selected", false, GrDefaultLogging::kError, false, true, false},
        {"not selected while collecting", false, GrDefaultLogging::kDoNotLog, true, true, false},
        {"off", true, GrDefaultLogging::kDoNotLog, false, true, false},
        {"off while collecting", true, GrDefaultLogging::kDoNotLog, true, true, true},
        {"warning, no database", true, GrDefaultLogging::kWarning, false, false, false},
        {"error, no database", true, GrDefaultLogging::kError, false, false, false},
        {"off while collecting, no database", true, GrDefaultLogging::kDoNotLog, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KindBaseTestObjects o;
        // The objects start selected, so the selection is taken off instead of being set. The
        // document needs this as well as the path, since LeaveDocument would otherwise still add
        // its hook.
        if (!c.selected) {
            o.path.Pop();
            o.document.Pop();
        }
        // Held by pointer so that a row can go without one. It ends with the round, so the
        // database of one row is not current in the next, and being declared before the check it
        // also outlives it.
        std::unique_ptr<CurrentDatabase> database;
        if (c.database)
            database = std::make_unique<CurrentDatabase>();
        RecordingCheck check;
        check.SetSeverity(c.severity);
        if (c.collectingAll)
            check.BeginMessageCollection();

        // Two offers of different sorts, a plain visit and the end of the document, so the
        // conditions are tested for both.
        check.VisitPath(&o.path);
        check.LeaveDocument(&o.document);

        if (c.checked) {
            // Six for the path, namely CheckPath, CheckPathBase, CheckElement, CheckContentObject,
            // CheckObject and CheckMarkable, plus EndOfDocument, which forwards to nothing.
            ASSERT_EQ(check.mSeen.size(), 7u);
            EXPECT_EQ(check.mSeen.front().first, "CheckPath");
            EXPECT_EQ(check.mSeen.back().first, "EndOfDocument");
        } else {
            EXPECT_TRUE(check.mSeen.empty());
        }
    }
}

// Pins the state of a check before anything is set on it, which the other tests build on.
TEST(GOVCheckTest, ANewDefaultCheckIsAnOffCheckOfKindSetSix) {
    RecordingCheck check;
    GString why;
    EXPECT_EQ(check.GetKind(), GOVisitorBase::kCheck);
    EXPECT_EQ(check.ModificationFlags(), 0);
    EXPECT_TRUE(check.Validate(why));
    EXPECT_EQ(check.OperandCount(), 1);
    EXPECT_EQ(check.GetCategory(), 3);
    EXPECT_FALSE(check.ReportsOnlySelected());
    EXPECT_FALSE(check.ModifiesDocument());
    // Off until a severity is set, so a test that expects hooks has to call SetSeverity or start
    // collecting first.
    EXPECT_EQ(check.GetSeverity(), GrDefaultLogging::kDoNotLog);
    EXPECT_EQ(check.GetReportMode(), GrDefaultLogging::kFailureNonCritical);
    EXPECT_EQ(check.GetSelectVisitor(), nullptr);
    // Set 6 is wanted and 10 is not, while a default change visitor accepts both.
    EXPECT_TRUE(check.GetProcessingStrategy().WantsKinds(GOObjectKindSet(6)));
    EXPECT_FALSE(check.GetProcessingStrategy().WantsKinds(GOObjectKindSet(10)));
}

TEST(GOVCheckTest, ExpandingACheckWithoutASelectVisitorGivesItsCloneAlone) {
    RecordingCheck check;
    RunList run;
    check.ExpandInto(run.entries);
    ASSERT_EQ(run.entries.GetCount(), 1);
    // Were the entry the check itself, RunList would call delete on a local variable.
    EXPECT_NE(run.entries[0], &check);
    EXPECT_NE(dynamic_cast<RecordingCheck*>(run.entries[0]), nullptr);
}

TEST(GOVCheckTest, ExpandingACheckWithASelectVisitorBracketsItWithStackOperators) {
    RecordingCheck check;
    // Kept for comparison only. SetSelectVisitor hands the ownership to the check, so the test
    // must not delete it.
    auto* select = new PathSelect;
    check.SetSelectVisitor(select);
    RunList run;
    check.ExpandInto(run.entries);

    // ASSERT, because the entries are then read by index up to 4.
    ASSERT_EQ(run.entries.GetCount(), 5);
    // In run order the entries are operator 8, a clone of the select visitor, operator 4, a clone
    // of the check and operator 7. The select visitor must come before the check, or the check
    // would see the selection before it is narrowed.
    EXPECT_EQ(OperatorCode(run.entries[0]), 8);
    EXPECT_NE(dynamic_cast<PathSelect*>(run.entries[1]), nullptr);
    // The check and the run list both delete what they hold, so an entry that was the attached
    // select visitor itself would be deleted twice.
    EXPECT_NE(run.entries[1], select);
    EXPECT_EQ(OperatorCode(run.entries[2]), 4);
    EXPECT_NE(dynamic_cast<RecordingCheck*>(run.entries[3]), nullptr);
    EXPECT_NE(run.entries[3], &check);
    EXPECT_EQ(OperatorCode(run.entries[4]), 7);
}

// Run in order over a path and a text that both start selected, the entries let the check see
// the path only and leave every selection stack as they found it.
TEST(GOVCheckTest, TheExpandedRunChecksTheSelectionNarrowedByTheSelectVisitor) {
    KindBaseTestObjects o;
    CurrentDatabase database;
    RecordingCheck check;
    // Set before expanding, because the entry that runs is a clone and keeps the severity it was
    // made with. Setting it on the check afterwards would not reach the clone.
    check.SetSeverity(GrDefaultLogging::kError);
    check.SetSelectVisitor(new PathSelect);
    RunList run;
    check.ExpandInto(run.entries);
    // Taken before the run, as the reference for the last two comparisons.
    const int32_t pathStack = o.path.GetSelectionStack();
    const int32_t textStack = o.text.GetSelectionStack();

    // For either object the entries act in list order, so the narrowing by indexes 0 to 2 is in
    // place before the check at index 3 is offered it. Index 4 has to run as well, or the stacks
    // would not be back to where they started.
    for (int32_t i = 0; i < run.entries.GetCount(); ++i) {
        run.entries[i]->VisitPath(&o.path);
        run.entries[i]->VisitText(&o.text);
    }

    // The hooks were recorded by this clone. The check it was made from was offered nothing, so
    // its own mSeen is empty.
    auto* ran = dynamic_cast<RecordingCheck*>(run.entries[3]);
    ASSERT_NE(ran, nullptr);
    // Guards the loop below, which would pass on an empty record without testing anything.
    ASSERT_FALSE(ran->mSeen.empty());
    for (const auto& seen : ran->mSeen)
        EXPECT_EQ(seen.second, Whole(&o.path)) << seen.first;
    // What the run puts on the stacks has to cancel out, both for the path that was picked and for
    // the text that was not.
    EXPECT_EQ(o.path.GetSelectionStack(), pathStack);
    EXPECT_EQ(o.text.GetSelectionStack(), textStack);
}

// Follows the number of live select visitors through replacing, attaching again, detaching and the
// end of the check.
TEST(GOVCheckTest, SettingTheSelectVisitorReplacesAndDeletesTheOneBefore) {
    const int32_t before = PathSelect::sLive;
    {
        RecordingCheck check;
        auto* first = new PathSelect;
        check.SetSelectVisitor(first);
        EXPECT_EQ(check.GetSelectVisitor(), first);
        // Attaching also ties the exception handler of the select visitor to the check. The same
        // is expected of the second one further down.
        EXPECT_EQ(first->GetVisitorExHandler().GetVisitor(), &check);

        // Created while first is still alive, so the two cannot share an address and the
        // comparison with second cannot succeed through reused memory.
        auto* second = new PathSelect;
        check.SetSelectVisitor(second);
        // Two have been created since the count was taken and one is left, so first was deleted on
        // replacement.
        EXPECT_EQ(PathSelect::sLive, before + 1);
        // Attached again, it stays: the check still owns a live select visitor.
        check.SetSelectVisitor(second);
        // Deleting the attached visitor without noticing that it is the one being set would drop
        // the count to its starting value and leave the check with a dangling pointer.
        EXPECT_EQ(PathSelect::sLive, before + 1);
        EXPECT_EQ(check.GetSelectVisitor(), second);
        EXPECT_EQ(second->GetVisitorExHandler().GetVisitor(), &check);

        check.SetSelectVisitor(nullptr);
        // Null detaches and deletes. Expansion then gives one entry again, with no operators
        // around it.
        EXPECT_EQ(PathSelect::sLive, before);
        EXPECT_EQ(check.GetSelectVisitor(), nullptr);
        RunList run;
        check.ExpandInto(run.entries);
        EXPECT_EQ(run.entries.GetCount(), 1);

        // Left attached when the block ends, so the count after the block shows whether the
        // destructor of the check deletes it.
        check.SetSelectVisitor(new PathSelect);
    }
    EXPECT_EQ(PathSelect::sLive, before);
}

// Covers both states of the source, since copying has to cope with a select visitor that is null
// as well as with one to clone.
TEST(GOVCheckTest, ACopyOwnsACloneOfTheSelectVisitorOrHasNone) {
    RecordingCheck without;
    std::unique_ptr<GOVisitorBase> copyWithout(without.Clone());
    EXPECT_EQ(static_cast<RecordingCheck&>(*copyWithout).GetSelectVisitor(), nullptr);

    RecordingCheck with;
    with.SetSelectVisitor(new PathSelect);
    std::unique_ptr<GOVisitorBase> copyWith(with.Clone());
    // Borrowed: the copied check still owns it, so it is not to be deleted here.
    GOVSelect* copied = static_cast<RecordingCheck&>(*copyWith).GetSelectVisitor();
    EXPECT_NE(copied, nullptr);
    // The same address would give one select visitor two owners, and it would be deleted twice.
    EXPECT_NE(copied, with.GetSelectVisitor());
    // The derived type is kept, so the copy is not just a base part. For a null pointer the cast
    // yields null and the expectation fails without a crash.
    EXPECT_NE(dynamic_cast<PathSelect*>(copied), nullptr);
}

} // namespace
