/*
 * Checks which hooks an inform visitor runs for each operation it is offered, in what order and
 * with which object. A recording visitor notes every hook call and then runs the inherited
 * default, so forwarding from specific hooks to general ones shows up as a list of names. One
 * table of operations and expected lists drives two tests: with the objects selected the lists
 * must match exactly, and with selection switched off nothing may be recorded. Two further tests
 * cover the settings of a new visitor and what a copy keeps.
 */
#include "visitors/framework/GOVInform.h"

#include "tests/visitors/framework/KindBaseTestObjects.h"
#include "visitors/framework/GOVDefaultInform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using OVInformSeen = std::vector<std::pair<std::string, const void*>>;

// Every hook notes its name and the object it was handed (as the whole object, so that a part
// and the object it belongs to compare equal), then runs the default.
#define RECORDED_HOOK(Base, Hook, Type)                                                            \
    void Hook(Type* object) override {                                                             \
        mSeen.emplace_back(#Hook, dynamic_cast<const void*>(object));                              \
        Base::Hook(object);                                                                        \
    }

// The macro's qualified call to the base runs the default instead of re-entering this override,
// while the hooks which that default calls in turn are virtual and land back here. Offering a page
// therefore records InformPage and then InformObject. Noting the call before forwarding is what
// makes mSeen run from specific to general; forwarding first would reverse it.
class RecordingInform : public GOVDefaultInform {
public:
    // Declaring the copy constructor suppresses the implicit default constructor, so it has to be
    // requested here; the tests create their visitors with it.
    RecordingInform() = default;
    RecordingInform(const RecordingInform& other) = default;

    // The caller owns the result. The copy constructor also copies mSeen, so a clone starts with
    // the calls its source has already recorded, not with an empty list.
    GOVisitorBase* Clone() const override { return new RecordingInform(*this); }
    // Stored settings play no part in these tests: writing leaves the record untouched, and
    // reading reports success without looking at it.
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }

    // Each hook name serves both as the overridden method and, turned into a string, as the text
    // kept in mSeen, so the table must spell the names exactly as they are here. A hook whose
    // signature changes in the base fails to compile because of the override keyword, rather than
    // silently going unrecorded. InformSpareHook appears in no expected list, so a visit that
    // reached it would fail the count check.
    RECORDED_HOOK(GOVDefaultInform, InformOCGroup, GOOCGroup)
    RECORDED_HOOK(GOVDefaultInform, InformAnnotation, GOAnnotation)
    RECORDED_HOOK(GOVDefaultInform, InformTilingPatternContent, GOTilingPatternContent)
    RECORDED_HOOK(GOVDefaultInform, InformImageResource, GOImageResource)
    RECORDED_HOOK(GOVDefaultInform, InformFormResource, GOFormResource)
    RECORDED_HOOK(GOVDefaultInform, InformXObjectResource, GOXObjectResource)
    RECORDED_HOOK(GOVDefaultInform, InformShadingResource, GOShadingResource)
    RECORDED_HOOK(GOVDefaultInform, InformPropertiesResource, GOPropertiesResource)
    RECORDED_HOOK(GOVDefaultInform, InformType3FontResource, GOType3FontResource)
    RECORDED_HOOK(GOVDefaultInform, InformType1FontResource, GOType1FontResource)
    RECORDED_HOOK(GOVDefaultInform, InformType0FontResource, GOType0FontResource)
    RECORDED_HOOK(GOVDefaultInform, InformTrueTypeFontResource, GOTrueTypeFontResource)
    RECORDED_HOOK(GOVDefaultInform, InformMMFontResource, GOMMFontResource)
    RECORDED_HOOK(GOVDefaultInform, InformFontResource, GOFontResource)
    RECORDED_HOOK(GOVDefaultInform, InformExtGStateResource, GOExtGStateResource)
    RECORDED_HOOK(GOVDefaultInform, InformColorSpaceResource, GOColorSpaceResource)
    RECORDED_HOOK(GOVDefaultInform, InformResource, GOResource)
    RECORDED_HOOK(GOVDefaultInform, InformType3GlyphContent, GOType3GlyphContent)
    RECORDED_HOOK(GOVDefaultInform, InformShading, GOShading)
    RECORDED_HOOK(GOVDefaultInform, InformMarkable, GOMarkable)
    RECORDED_HOOK(GOVDefaultInform, InformMark, GOMark)
    RECORDED_HOOK(GOVDefaultInform, InformImageInterface, GOImageInterface)
    RECORDED_HOOK(GOVDefaultInform, InformInlinePS, GOInlinePS)
    RECORDED_HOOK(GOVDefaultInform, InformInlineImage, GOInlineImage)
    RECORDED_HOOK(GOVDefaultInform, InformImage, GOImage)
    RECORDED_HOOK(GOVDefaultInform, InformText, GOText)
    RECORDED_HOOK(GOVDefaultInform, InformSubPath, GOSubPath)
    RECORDED_HOOK(GOVDefaultInform, InformPSXObject, GOPSXObject)
    RECORDED_HOOK(GOVDefaultInform, InformPath, GOPath)
    RECORDED_HOOK(GOVDefaultInform, InformPageContent, GOPageContent)
    RECORDED_HOOK(GOVDefaultInform, InformPage, GOPage)
    RECORDED_HOOK(GOVDefaultInform, InformDocument, GODocument)
    RECORDED_HOOK(GOVDefaultInform, InformObject, GOObject)
    RECORDED_HOOK(GOVDefaultInform, InformFormContent, GOFormContent)
    RECORDED_HOOK(GOVDefaultInform, InformForm, GOForm)
    RECORDED_HOOK(GOVDefaultInform, InformXObject, GOXObject)
    RECORDED_HOOK(GOVDefaultInform, InformElement, GOElement)
    RECORDED_HOOK(GOVDefaultInform, InformTextBase, GOTextBase)
    RECORDED_HOOK(GOVDefaultInform, InformPathBase, GOPathBase)
    RECORDED_HOOK(GOVDefaultInform, InformContentObject, GOContentObject)
    RECORDED_HOOK(GOVDefaultInform, InformContent, GOContent)
    RECORDED_HOOK(GOVDefaultInform, InformClipText, GOClipText)
    RECORDED_HOOK(GOVDefaultInform, InformClipPath, GOClipPath)
    RECORDED_HOOK(GOVDefaultInform, InformClippingObject, GOClippingObject)
    RECORDED_HOOK(GOVDefaultInform, EndOfTilingPatternContent, GOTilingPatternContent)
    RECORDED_HOOK(GOVDefaultInform, InformSpareHook, GOObject)
    RECORDED_HOOK(GOVDefaultInform, EndOfType3FontResource, GOType3FontResource)
    RECORDED_HOOK(GOVDefaultInform, EndOfType3GlyphContent, GOType3GlyphContent)
    RECORDED_HOOK(GOVDefaultInform, EndOfPageContent, GOPageContent)
    RECORDED_HOOK(GOVDefaultInform, EndOfPage, GOPage)
    RECORDED_HOOK(GOVDefaultInform, EndOfDocument, GODocument)
    RECORDED_HOOK(GOVDefaultInform, EndOfFormContent, GOFormContent)
    RECORDED_HOOK(GOVDefaultInform, EndOfForm, GOForm)
    RECORDED_HOOK(GOVDefaultInform, EndOfContent, GOContent)

    OVInformSeen mSeen;
};

#undef RECORDED_HOOK

// Casting to a void pointer yields the address of the most derived object, the same form the
// recorder stores, so the two can be compared even if a hook received a base part at another
// offset. A null pointer stays null.
const void* OVInformWhole(const GOObject* object) {
    return dynamic_cast<const void*>(object);
}

// One row of the table: an operation to perform and the exact trace it must leave. An empty hook
// list means that the operation must reach no hook at all.
struct OVInformHookCase {
    // Used only as the trace label that identifies the row when a check fails; the operation
    // itself is in the call below.
    const char* offer;
    // The stored lambdas refer to the caller's fixture and do not copy it, so the fixture must
    // outlive the list of cases.
    std::function<void(GOVDefault&)> call;
    // The one object that every hook of the row must receive. It is null in the rows without
    // hooks, where it is never compared.
    const GOObject* object;
    // Expected names in call order. They are compared with std::string entries, so the text counts
    // and not the pointer.
    std::vector<const char*> hooks;
};

// What each Visit operation of a default inform visitor reaches, hook by hook, for a selected
// object. Where a default calls two hooks, the element or clip comes before its part.
std::vector<OVInformHookCase> InformHookCases(KindBaseTestObjects& o) {
    // Shared tail of everything placed on a page. InformMarkable comes last, after InformObject,
    // because the content object has two general sides and the object side is served first.
    const std::vector<const char*> contentObject = {"InformContentObject", "InformObject",
                                                    "InformMarkable"};
    // Takes its first list by value, so appending never alters the shared chains it is given. For
    // example, then({"InformXObject"}, element) has 1 + 4 = 5 names: InformXObject, InformElement,
    // InformContentObject, InformObject, InformMarkable.
    auto then = [](std::vector<const char*> first, const std::vector<const char*>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const auto element = then({"InformElement"}, contentObject);
    const auto xObject = then({"InformXObject"}, element);
    // Clips join the content object chain directly, without InformElement, so this list has the
    // same length as the element one but a different first name.
    const auto clippingObject = then({"InformClippingObject"}, contentObject);
    const std::vector<const char*> resource = {"InformResource", "InformObject"};
    // Three names: the font hook followed by the two resource hooks. A concrete font adds its own
    // in front, so a Type 1 font expects four.
    const auto fontResource = then({"InformFontResource"}, resource);
    const auto xObjectResource = then({"InformXObjectResource"}, resource);
    // Contents end at InformObject and, unlike content objects, never reach InformMarkable.
    const std::vector<const char*> content = {"InformContent", "InformObject"};
    // The operation decides where a chain starts, not the object's real type: VisitFontResource is
    // handed the Type 1 font yet expects no InformType1FontResource. Parts come after the whole
    // chain, so VisitImage expects InformImage, the five X object names and then
    // InformImageInterface, seven in all. The Leave rows have much shorter chains: the contents
    // forward to EndOfContent, while the page, document, form and Type 3 font stop at their own
    // hook. When a default's forwarding changes, the shared lists above usually need the edit, not
    // the single rows.
    return {
        // No hook of its own: the interface's forwarding makes it a content object.
        {"VisitUnknownObject", [&](GOVDefault& v) { v.VisitUnknownObject(&o.unknown); }, &o.unknown,
         contentObject},
        {"VisitOCGroup",
         [&](GOVDefault& v) { v.VisitOCGroup(&o.group); },
         &o.group,
         {"InformOCGroup", "InformObject"}},
        {"VisitAnnotation",
         [&](GOVDefault& v) { v.VisitAnnotation(&o.annotation); },
         &o.annotation,
         {"InformAnnotation", "InformObject"}},
        {"EnterTilingPatternContent",
         [&](GOVDefault& v) { v.EnterTilingPatternContent(&o.patternContent); }, &o.patternContent,
         then({"InformTilingPatternContent"}, content)},
        {"VisitImageResource", [&](GOVDefault& v) { v.VisitImageResource(&o.imageResource); },
         &o.imageResource, then({"InformImageResource"}, xObjectResource)},
        {"VisitFormResource", [&](GOVDefault& v) { v.VisitFormResource(&o.formResource); },
         &o.formResource, then({"InformFormResource"}, xObjectResource)},
        {"VisitXObjectResource", [&](GOVDefault& v) { v.VisitXObjectResource(&o.xObjectResource); },
         &o.xObjectResource, xObjectResource},
        {"VisitShadingResource", [&](GOVDefault& v) { v.VisitShadingResource(&o.shadingResource); },
         &o.shadingResource, then({"InformShadingResource"}, resource)},
        {"VisitPropertiesResource",
         [&](GOVDefault& v) { v.VisitPropertiesResource(&o.propertiesResource); },
         &o.propertiesResource, then({"InformPropertiesResource"}, resource)},
        {"EnterType3FontResource", [&](GOVDefault& v) { v.EnterType3FontResource(&o.type3Font); },
         &o.type3Font, then({"InformType3FontResource"}, fontResource)},
        {"VisitType1FontResource", [&](GOVDefault& v) { v.VisitType1FontResource(&o.type1Font); },
         &o.type1Font, then({"InformType1FontResource"}, fontResource)},
        {"VisitType0FontResource", [&](GOVDefault& v) { v.VisitType0FontResource(&o.type0Font); },
         &o.type0Font, then({"InformType0FontResource"}, fontResource)},
        {"VisitTrueTypeFontResource",
         [&](GOVDefault& v) { v.VisitTrueTypeFontResource(&o.trueTypeFont); }, &o.trueTypeFont,
         then({"InformTrueTypeFontResource"}, fontResource)},
        {"VisitMMFontResource", [&](GOVDefault& v) { v.VisitMMFontResource(&o.mmFont); }, &o.mmFont,
         then({"InformMMFontResource"}, fontResource)},
        {"VisitFontResource", [&](GOVDefault& v) { v.VisitFontResource(&o.type1Font); },
         &o.type1Font, fontResource},
        {"VisitExtGStateResource",
         [&](GOVDefault& v) { v.VisitExtGStateResource(&o.extGStateResource); },
         &o.extGStateResource, then({"InformExtGStateResource"}, resource)},
        {"VisitColorSpaceResource", [&](GOVDefault& v) { v.VisitColorSpaceResource(o.colorSpace); },
         o.colorSpace, then({"InformColorSpaceResource"}, resource)},
        {"VisitResource", [&](GOVDefault& v) { v.VisitResource(&o.extGStateResource); },
         &o.extGStateResource, resource},
        {"EnterType3GlyphContent",
         [&](GOVDefault& v) { v.EnterType3GlyphContent(&o.glyphContent); }, &o.glyphContent,
         then({"InformType3GlyphContent"}, content)},
        {"VisitShading", [&](GOVDefault& v) { v.VisitShading(&o.shading); }, &o.shading,
         then({"InformShading"}, element)},
        {"VisitMark", [&](GOVDefault& v) { v.VisitMark(&o.mark); }, &o.mark,
         then({"InformMark"}, contentObject)},
        {"VisitInlinePS", [&](GOVDefault& v) { v.VisitInlinePS(&o.inlinePs); }, &o.inlinePs,
         then({"InformInlinePS"}, contentObject)},
        {"VisitInlineImage", [&](GOVDefault& v) { v.VisitInlineImage(&o.inlineImage); },
         &o.inlineImage, then(then({"InformInlineImage"}, element), {"InformImageInterface"})},
        {"VisitImage", [&](GOVDefault& v) { v.VisitImage(&o.image); }, &o.image,
         then(then({"InformImage"}, xObject), {"InformImageInterface"})},
        {"VisitText", [&](GOVDefault& v) { v.VisitText(&o.text); }, &o.text,
         then(then({"InformText"}, element), {"InformTextBase"})},
        {"VisitSubPath", [&](GOVDefault& v) { v.VisitSubPath(&o.subPath); }, &o.subPath,
         then({"InformSubPath"}, contentObject)},
        {"VisitPSXObject", [&](GOVDefault& v) { v.VisitPSXObject(&o.psXObject); }, &o.psXObject,
         then({"InformPSXObject"}, xObject)},
        {"VisitPath", [&](GOVDefault& v) { v.VisitPath(&o.path); }, &o.path,
         then(then({"InformPath"}, element), {"InformPathBase"})},
        {"EnterPageContent", [&](GOVDefault& v) { v.EnterPageContent(&o.pageContent); },
         &o.pageContent, then({"InformPageContent"}, content)},
        {"VisitPage",
         [&](GOVDefault& v) { v.VisitPage(&o.page); },
         &o.page,
         {"InformPage", "InformObject"}},
        {"VisitDocument",
         [&](GOVDefault& v) { v.VisitDocument(&o.document); },
         &o.document,
         {"InformDocument", "InformObject"}},
        {"VisitObject", [&](GOVDefault& v) { v.VisitObject(&o.page); }, &o.page, {"InformObject"}},
        {"EnterFormContent", [&](GOVDefault& v) { v.EnterFormContent(&o.formContent); },
         &o.formContent, then({"InformFormContent"}, content)},
        {"EnterForm", [&](GOVDefault& v) { v.EnterForm(&o.form); }, &o.form,
         then({"InformForm"}, xObject)},
        {"VisitXObject", [&](GOVDefault& v) { v.VisitXObject(&o.xObject); }, &o.xObject, xObject},
        {"VisitElement", [&](GOVDefault& v) { v.VisitElement(&o.shading); }, &o.shading, element},
        {"VisitContentObject", [&](GOVDefault& v) { v.VisitContentObject(&o.mark); }, &o.mark,
         contentObject},
        {"EnterContent", [&](GOVDefault& v) { v.EnterContent(&o.pageContent); }, &o.pageContent,
         content},
        {"VisitClipText", [&](GOVDefault& v) { v.VisitClipText(&o.clipText); }, &o.clipText,
         then(then({"InformClipText"}, clippingObject), {"InformTextBase"})},
        {"VisitClipPath", [&](GOVDefault& v) { v.VisitClipPath(&o.clipPath); }, &o.clipPath,
         then(then({"InformClipPath"}, clippingObject), {"InformPathBase"})},
        {"VisitClippingObject", [&](GOVDefault& v) { v.VisitClippingObject(&o.clipPath); },
         &o.clipPath, clippingObject},
        {"LeaveTilingPatternContent",
         [&](GOVDefault& v) { v.LeaveTilingPatternContent(&o.patternContent); },
         &o.patternContent,
         {"EndOfTilingPatternContent", "EndOfContent"}},
        {"LeaveType3FontResource",
         [&](GOVDefault& v) { v.LeaveType3FontResource(&o.type3Font); },
         &o.type3Font,
         {"EndOfType3FontResource"}},
        {"LeaveType3GlyphContent",
         [&](GOVDefault& v) { v.LeaveType3GlyphContent(&o.glyphContent); },
         &o.glyphContent,
         {"EndOfType3GlyphContent", "EndOfContent"}},
        {"LeavePageContent",
         [&](GOVDefault& v) { v.LeavePageContent(&o.pageContent); },
         &o.pageContent,
         {"EndOfPageContent", "EndOfContent"}},
        {"LeavePage", [&](GOVDefault& v) { v.LeavePage(&o.page); }, &o.page, {"EndOfPage"}},
        {"LeaveDocument",
         [&](GOVDefault& v) { v.LeaveDocument(&o.document); },
         &o.document,
         {"EndOfDocument"}},
        {"LeaveFormContent",
         [&](GOVDefault& v) { v.LeaveFormContent(&o.formContent); },
         &o.formContent,
         {"EndOfFormContent", "EndOfContent"}},
        {"LeaveForm", [&](GOVDefault& v) { v.LeaveForm(&o.form); }, &o.form, {"EndOfForm"}},
        {"LeaveContent",
         [&](GOVDefault& v) { v.LeaveContent(&o.pageContent); },
         &o.pageContent,
         {"EndOfContent"}},
        // Clipping groups are not informed, nor the parts on their own.
        {"EnterTextClippingGroup",
         [&](GOVDefault& v) { v.EnterTextClippingGroup(&o.textClippingGroup); },
         nullptr,
         {}},
        {"EnterClippingGroup",
         [&](GOVDefault& v) { v.EnterClippingGroup(&o.clippingGroup); },
         nullptr,
         {}},
        {"LeaveTextClippingGroup",
         [&](GOVDefault& v) { v.LeaveTextClippingGroup(&o.textClippingGroup); },
         nullptr,
         {}},
        {"LeaveClippingGroup",
         [&](GOVDefault& v) { v.LeaveClippingGroup(&o.clippingGroup); },
         nullptr,
         {}},
        {"VisitMarkable", [&](GOVDefault& v) { v.VisitMarkable(&o.mark); }, nullptr, {}},
        {"VisitTextBase", [&](GOVDefault& v) { v.VisitTextBase(&o.text); }, nullptr, {}},
        {"VisitPathBase", [&](GOVDefault& v) { v.VisitPathBase(&o.path); }, nullptr, {}},
    };
}

// A silent inventory (severity 1, no report database) still has every hook called: whether to
// report is its own business.
TEST(GOVInformTest, EachVisitReachesTheHooksOfTheDefaultInformVisitorInOrder) {
    // No selection is pushed here, so the test relies on the fixture's objects counting as
    // selected from construction on. The fixture is declared before the loop because the cases
    // refer to it.
    KindBaseTestObjects objects;
    for (const OVInformHookCase& c : InformHookCases(objects)) {
        SCOPED_TRACE(c.offer);
        // A new visitor for each row keeps mSeen free of the calls made by earlier rows.
        RecordingInform inform;
        // States the precondition of the test: if the default severity changed, the rows would no
        // longer show that a silent visitor is still informed. A failing ASSERT leaves the whole
        // test, so the rows after it are not run.
        ASSERT_EQ(inform.GetSeverity(), GrDefaultLogging::kDoNotLog);
        c.call(inform);
        // This must be an ASSERT: the loop below indexes mSeen by the length of the expected list
        // and would read past its end if fewer hooks had been called. It also catches surplus
        // calls, which the loop would not see.
        ASSERT_EQ(inform.mSeen.size(), c.hooks.size());
        for (size_t i = 0; i < c.hooks.size(); ++i) {
            EXPECT_EQ(inform.mSeen[i].first, c.hooks[i]);
            // The same object is expected at each step of the chain, including the last one that
            // gets only a part: for VisitText, InformTextBase must still resolve to the whole text
            // object.
            EXPECT_EQ(inform.mSeen[i].second, OVInformWhole(c.object)) << c.hooks[i];
        }
    }
}

// Runs the same table as the test before it, so each operation known to reach hooks is shown to
// reach none once its object is deselected. The rows that expect no hooks pass in either case.
TEST(GOVInformTest, AnObjectThatIsNotSelectedReachesNoHook) {
    KindBaseTestObjects objects;
    for (GOObject* object : objects.All())
        object->PushSelection(false);
    // The cases are built after the selection has been pushed, but that order is free: they hold
    // references to the objects and read no state until they are called.
    for (const OVInformHookCase& c : InformHookCases(objects)) {
        SCOPED_TRACE(c.offer);
        RecordingInform inform;
        // Reporting is switched on so that an empty trace can only be due to the selection and not
        // to a silent visitor.
        inform.SetSeverity(GrDefaultLogging::kError);
        c.call(inform);
        EXPECT_TRUE(inform.mSeen.empty());
    }
    // Balances the single push each object received above. The checks in the loop are EXPECTs,
    // which do not return early, so this runs even after a failure.
    for (GOObject* object : objects.All())
        object->Pop();
}

// Pins the answers a visitor gives before anything is configured. The test that copies a visitor
// moves three of them, severity, report mode and sign-off, away from the values seen here.
TEST(GOVInformTest, ANewDefaultInformVisitorIsSilentAndWantsKindSetSix) {
    RecordingInform inform;
    GString why;
    EXPECT_EQ(inform.GetKind(), GOVisitorBase::kInform);
    EXPECT_EQ(inform.ModificationFlags(), 0);
    EXPECT_TRUE(inform.Validate(why));
    EXPECT_EQ(inform.OperandCount(), 1);
    EXPECT_EQ(inform.GetCategory(), 0);
    EXPECT_FALSE(inform.ReportsOnlySelected());
    EXPECT_FALSE(inform.ModifiesDocument());
    EXPECT_EQ(inform.GetSeverity(), GrDefaultLogging::kDoNotLog);
    EXPECT_EQ(inform.GetReportMode(), GrDefaultLogging::kFailureNotLogged);
    EXPECT_FALSE(inform.IsSignOffAllowed());
    // The two checks belong together: a strategy that accepted every set would pass the first, and
    // one that refused every set would pass the second.
    EXPECT_TRUE(inform.GetProcessingStrategy().WantsKinds(GOObjectKindSet(6)));
    EXPECT_FALSE(inform.GetProcessingStrategy().WantsKinds(GOObjectKindSet(10)));
}

// All three settings are given values other than the defaults, so a clone that merely constructed
// a fresh visitor would fail the comparisons.
TEST(GOVInformTest, ACopyKeepsTheReportingSettingsAndGetsAHandlerOfItsOwn) {
    RecordingInform inform;
    inform.SetSeverity(GrDefaultLogging::kError);
    inform.SetReportMode(GrDefaultLogging::kFailureCritical);
    inform.SetAllowSignOff(true);

    // Clone passes ownership to its caller, and the smart pointer takes it at once so that the
    // copy is freed even when a check fails.
    std::unique_ptr<GOVisitorBase> copy(inform.Clone());

    EXPECT_EQ(copy->GetSeverity(), GrDefaultLogging::kError);
    EXPECT_EQ(copy->GetReportMode(), GrDefaultLogging::kFailureCritical);
    EXPECT_TRUE(copy->IsSignOffAllowed());
    EXPECT_TRUE(copy->GetProcessingStrategy().WantsKinds(GOObjectKindSet(6)));
    // Compares addresses while both visitors are alive, so different addresses mean two separate
    // handlers. With a shared one, state recorded through the copy would also show up in the
    // source.
    EXPECT_NE(&copy->GetExceptionHandler(), &inform.GetExceptionHandler());
}

} // namespace
