// The transparency selection and the transparent-pages selection run as actions of a list over
// pages pikepdf wrote: what they pick against what mutool trace paints and qpdf --json reads on
// each page (transparency_probe.py); the page probe on its own; records, settings, validation
// and the run list of the requirements.
#include "visitors/output/GOVHasPageTransparency.h"
#include "visitors/output/GOVSelectTransparency.h"
#include "visitors/output/GOVSelectTransparentPages.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govtransparencyselectiontest {

using ST = GOVSelectTransparency;

// One object the plain selection picks, and the detail flag without which it is not picked.
struct Pick {
    const char* kind;
    int32_t reason;
};

// One page of transparency.pdf (see make_transparency_fixtures.py): what the probe reports and
// the objects the plain selection picks on it, in walk order.
struct PageCase {
    const char* probe;
    std::vector<Pick> picks;
};

constexpr int32_t kNone = -1;

const PageCase kPages[] = {
    {"alpha", {{"path", ST::kAlphaFill}}},   // 0 ca 0.999
    {"-", {}},                               // 1 ca 1, CA 0.5 not stroked
    {"alpha", {{"path", ST::kAlphaStroke}}}, // 2 stroked under CA 0.5
    {"blend", {{"path", ST::kBlendModes}}},  // 3 Multiply
    {"-", {}},                               // 4 [Normal Multiply]
    {"-", {}},                               // 5 [Compatible Screen]
    // 6 a soft mask, whose content is a group
    {"softmask", {{"form", ST::kTransparencyGroup}, {"path", ST::kSoftMaskDict}}},
    {"imagemask", {{"image", ST::kImageSoftMask}}},    // 7 image SMask
    {"knockout", {{"text", ST::kTextKnockout}}},       // 8 TK false
    {"-", {}},                                         // 9 text, defaults
    {"formgroup", {{"form", ST::kTransparencyGroup}}}, // 10 grouped form
    // 11 a form placed under ca 0.5: what it paints is painted under that alpha
    {"alpha", {{"path", ST::kAlphaFill}}},
    {"alpha", {{"shading", ST::kAlphaFill}}},          // 12 sh under ca 0.5
    {"alpha", {{"inline", ST::kAlphaFill}}},           // 13 inline image under ca 0.5
    {"pagegroup", {{"page", ST::kTransparencyGroup}}}, // 14 page group only
    {"annotalpha", {{"annot", ST::kAnnotations}}},     // 15 CA 1, ca 0.5
    {"apgroup", {{"annot", ST::kAnnotations}}},        // 16 N appearance with a group
    {"annotalpha", {{"annot", ST::kAnnotations}}},     // 17 CA 0.99999
    {"apgroup", {{"annot", ST::kAnnotations}}},        // 18 D state with a group
    {"alpha", {{"path", ST::kAlphaFill}}},             // 19 Separation, ca 0.5, op
    {"alpha", {{"path", ST::kAlphaStroke}}},           // 20 stroke CA 0.5, OP
    {"alpha", {{"path", ST::kAlphaFill}}},             // 21 DeviceN, ca 0.5
    {"alpha", {{"path", ST::kAlphaFill}, {"path", ST::kAlphaFill}, {"path", ST::kAlphaFill}}},
};
constexpr size_t kPageCount = sizeof kPages / sizeof kPages[0];

// The kinds of the page's picks whose reason is not among the flags left out.
std::string PicksWithout(const PageCase& page, std::vector<int32_t> without) {
    std::string line;
    for (const Pick& pick : page.picks) {
        bool left = false;
        for (int32_t flag : without)
            left = left || pick.reason == flag;
        if (!left)
            line += (line.empty() ? "" : " ") + std::string(pick.kind);
    }
    return line;
}

// Whether a select of a requirement is registered; the run lists here are built without them.
bool RequirementSelectsRegistered() {
    const std::unique_ptr<GOVisitorBase> spot(CreateVisitor(ST::kSpotColorSelectID));
    const std::unique_ptr<GOVisitorBase> overprint(CreateVisitor(ST::kOverprintSelectID));
    return spot || overprint;
}

const char* const kDetailKeys[] = {
    "CheckAlphaFill",     "CheckAlphaStroke",  "CheckSoftMaskDict",      "CheckBlendModes",
    "CheckImageSoftMask", "CheckTextKnockout", "CheckTransparencyGroup", "CheckAnnotations",
};

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

const char* KindName(const selectionchain::Seen& s) {
    if (s.Is(3))
        return "page";
    if (s.Is(GOAnnotation::kAnnotationKind))
        return "annot";
    if (s.Is(GOForm::kKind))
        return "form";
    if (s.Is(GOImage::kKind))
        return "image";
    if (s.Is(GOInlineImage::kKind))
        return "inline";
    if (s.Is(GOShading::kKind))
        return "shading";
    if (s.Is(GOText::kKind))
        return "text";
    if (s.Is(GOPath::kKind))
        return "path";
    return nullptr;
}

class TransparencySelectionTest
    : public pikepdfrunlisttest::PikepdfRunListTest<TransparencySelectionTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "qpdf");
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_transparency_fixtures.py"));
    }

    static std::string File() { return Fixture("transparency.pdf"); }

    // The probe's line for each page.
    static std::vector<std::string> Probe() {
        std::istringstream lines(Shell(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/visitors/output/transparency_probe.py '" + File() + "'"));
        std::vector<std::string> out;
        std::string line;
        while (std::getline(lines, line))
            out.push_back(line);
        return out;
    }

    // Runs the entries; per page, the kinds of the selected objects in walk order.
    std::vector<std::string> Picked(runlistfixture::Entries& entries) {
        GODocument document(pikepdffixtures::PathOf(File()));
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<std::string> picked(pages.size());
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            const char* kind = KindName(s);
            if (s.page < 1 || !s.selected || !kind)
                continue;
            std::string& line = picked[size_t(s.page - 1)];
            line += (line.empty() ? "" : " ") + std::string(kind);
        }
        return picked;
    }

    // The action run as a list's only action.
    std::vector<std::string> Picked(const GOVisitorBase& action) {
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        return Picked(entries);
    }
};

TEST_F(TransparencySelectionTest, PlainModePicksWhatTheIndependentToolsCallTransparent) {
    const std::vector<std::string> probe = Probe();
    ASSERT_EQ(probe.size(), kPageCount);
    const std::vector<std::string> picked = Picked(ST(false, false, false));
    ASSERT_EQ(picked.size(), kPageCount);
    for (size_t i = 0; i < kPageCount; ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        EXPECT_EQ(probe[i], kPages[i].probe);
        EXPECT_EQ(picked[i], PicksWithout(kPages[i], {}));
        // Whatever the tools call transparent has something picked, and nothing else has.
        EXPECT_EQ(!picked[i].empty(), probe[i] != "-");
    }
}

TEST_F(TransparencySelectionTest, EachDetailFlagTurnsOffOnlyItsOwnCases) {
    for (int32_t flag = 0; flag < ST::kDetailFlagCount; ++flag) {
        SCOPED_TRACE(kDetailKeys[flag]);
        ST select(false, false, false);
        select.SetSetting(GBuffer(kDetailKeys[flag]),
                          GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
        select.LoadSettings();
        ASSERT_FALSE(select.GetDetailFlag(flag));
        const std::vector<std::string> picked = Picked(select);
        for (size_t i = 0; i < kPageCount; ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            EXPECT_EQ(picked[i], PicksWithout(kPages[i], {flag}));
        }
    }
}

TEST_F(TransparencySelectionTest, RequirementsLeaveGroupsAndAnnotationsOutAndNeedTheirSelects) {
    // Without the selects of the requirements registered nothing meets a requirement: either
    // combination picks nothing.
    for (int32_t action : {ST::kAllRequirements, ST::kAnyRequirement}) {
        if (RequirementSelectsRegistered())
            break;
        SCOPED_TRACE(action);
        EXPECT_EQ(Picked(ST(true, false, true, action)), std::vector<std::string>(kPageCount));
    }
    // The requirement mode's own test, run alone behind a select-all: groups and annotations
    // never count there.
    std::vector<std::string> expected;
    for (const PageCase& page : kPages)
        expected.push_back(PicksWithout(page, {ST::kTransparencyGroup, ST::kAnnotations}));
    runlistfixture::Entries entries;
    runlistfixture::Expand({}, entries);
    entries.emplace_back(ST(true, true, true).Clone());
    EXPECT_EQ(Picked(entries), expected);
}

TEST_F(TransparencySelectionTest, TransparentPagesIgnoreThePageGroupAlone) {
    const std::vector<std::string> probe = Probe();
    ASSERT_EQ(probe.size(), kPageCount);
    const std::vector<std::string> picked = Picked(GOVSelectTransparentPages());
    for (size_t i = 0; i < kPageCount; ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        const bool transparent = probe[i] != "-" && probe[i] != "pagegroup";
        EXPECT_EQ(picked[i], transparent ? "page" : "");
    }
}

TEST_F(TransparencySelectionTest, ThePageProbeStopsAskingOnceItFoundTransparency) {
    GODocument document(pikepdffixtures::PathOf(File()));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    const struct {
        int32_t page;
        bool found;
        int32_t questions;
    } cases[] = {
        {1, false, 1},  // one opaque path asked about
        {14, false, 1}, // the page group is not asked about
        {15, true, 2},  // the opaque square, then the annotation
        {22, true, 1},  // the first of three transparent squares
        {10, true, 1},  // the grouped form, entered before its content
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const GSharedObject<GOPage> page = document.GetPage(c.page);
        GOVHasPageTransparency probe;
        page->Process(probe);
        EXPECT_EQ(probe.HasFound(), c.found);
        EXPECT_EQ(probe.GetQuestionCount(), c.questions);
    }
    GOContextStack::Pop(token);
}

// The selection's run entries, by what each one is.
std::vector<std::string> EntryNames(const GOVisitorBase& select) {
    GTable<GOVisitorBase*> list;
    select.ExpandInto(list);
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        std::unique_ptr<GOVisitorBase> entry(list[i]);
        if (auto* op = dynamic_cast<GOVSelectOperator*>(entry.get()))
            names.push_back("op" + std::to_string(op->GetCode()));
        else
            names.push_back(std::to_string(entry->GetID()));
    }
    return names;
}

TEST(TransparencyRunListTest, RequirementsComeBeforeTheTestInTheirOrder) {
    if (RequirementSelectsRegistered())
        GTEST_SKIP() << "the run lists here stand for selects that are not registered";
    using V = std::vector<std::string>;
    // No select of a requirement is registered here: each is an empty selection (op2).
    const struct {
        bool fill;
        bool stroke;
        bool spot;
        int32_t action;
        V entries;
    } cases[] = {
        {false, false, false, 0, {"3143"}},
        {false, false, false, 1, {"3143"}},
        {true, false, false, 0, {"op8", "op2", "op4", "4222", "op4"}},
        {true, true, true, 0, {"op8", "op2", "op4", "op2", "op4", "op2", "op4", "4222", "op4"}},
        {true, true, true, 1, {"op8", "op2", "op2", "op3", "op2", "op3", "4222", "op4", "op4"}},
        {false, true, false, 1, {"op8", "op2", "4222", "op4", "op4"}},
        {true, true, false, 7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke) + std::to_string(c.spot) +
                     " " + std::to_string(c.action));
        EXPECT_EQ(EntryNames(ST(c.fill, c.stroke, c.spot, c.action)), c.entries);
    }
}

TEST(TransparencyRecordTest, TheOldestVersionThatHoldsTheSettingsIsWritten) {
    GADoc doc(GAMakeInMemoryDocument());
    const struct {
        bool fill;
        bool stroke;
        bool spot;
        int32_t action;
        int32_t flagOff;
        int32_t version;
        std::vector<int32_t> tags;
    } cases[] = {
        {false, false, false, 0, kNone, 2, {1, 2, 3, 4}},
        {true, false, false, 0, kNone, 1, {1, 2, 3}},
        {false, false, true, 0, kNone, 1, {1, 2, 3}},
        {true, false, true, 1, kNone, 3, {1, 2, 3, 4, 5}},
        {false, false, false, 0, ST::kAnnotations, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {false, true, false, 1, ST::kAlphaFill, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.flagOff));
        ST written(c.fill, c.stroke, c.spot, c.action);
        if (c.flagOff != kNone) {
            written.SetSetting(GBuffer(kDetailKeys[c.flagOff]),
                               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
            written.LoadSettings();
        }
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        written.WriteSettings(record);
        ST read(true, true, true, 1);
        GTable<int32_t> versions;
        ASSERT_TRUE(read.ReadVersionList(record, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        std::vector<int32_t> tags;
        for (int32_t tag = 1; tag <= 14; ++tag) {
            int32_t number = 0;
            bool flag = false;
            if (record.ReadLong(tag, number) || record.ReadBool(tag, flag))
                tags.push_back(tag);
        }
        EXPECT_EQ(tags, c.tags);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCheckFill(), c.fill);
        EXPECT_EQ(read.GetCheckStroke(), c.stroke);
        EXPECT_EQ(read.GetCheckSpotColor(), c.spot);
        EXPECT_EQ(read.GetAll(), !c.fill && !c.stroke && !c.spot);
        EXPECT_EQ(read.GetCombineAction(), c.action);
        EXPECT_EQ(read.GetID(), read.GetAll() ? 3143 : 4222);
        for (int32_t flag = 0; flag < ST::kDetailFlagCount; ++flag)
            EXPECT_EQ(read.GetDetailFlag(flag), flag != c.flagOff) << kDetailKeys[flag];
        EXPECT_EQ(*GetValueAs<bool>(read.GetSetting(GBuffer("RadioAll")).Get()), read.GetAll());
    }
}

TEST(TransparencyRecordTest, OldRecordsReadWithEveryDetailFlagOn) {
    GADoc doc(GAMakeInMemoryDocument());
    const struct {
        int32_t version;
        int32_t fill;
        int32_t all;
        int32_t action;
        bool detailOn;
        bool readAll;
        int32_t readAction;
    } cases[] = {
        // A first version with nothing chosen is the plain mode; its stray tags are not read.
        {1, 0, 0, 1, false, true, 0},
        {1, 1, 1, 1, false, false, 0},
        // The second reads "RadioAll" only.
        {2, 0, 0, 1, false, false, 0},
        {3, 1, 0, 1, false, false, 1},
        {4, 1, 0, 1, false, false, 1},
        // A version this reader does not know reads the three requirements only.
        {7, 0, 0, 1, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        record.WriteLong(ST::kCheckFillTag, c.fill);
        record.WriteLong(ST::kAllTag, c.all);
        record.WriteLong(ST::kCombineActionTag, c.action);
        for (int32_t flag = 0; flag < ST::kDetailFlagCount; ++flag)
            record.WriteBool(ST::kFirstDetailTag + flag, c.detailOn);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{c.version});
        ST read(false, true, false, 0);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCheckFill(), c.fill != 0);
        EXPECT_FALSE(read.GetCheckStroke());
        EXPECT_EQ(read.GetAll(), c.readAll);
        EXPECT_EQ(read.GetCombineAction(), c.readAction);
        for (int32_t flag = 0; flag < ST::kDetailFlagCount; ++flag)
            EXPECT_EQ(read.GetDetailFlag(flag), c.version != 4) << kDetailKeys[flag];
        EXPECT_EQ(read.GetID(), c.readAll ? 3143 : 4222);
    }
}

TEST(TransparencyRecordTest, SettingsValidationAndNames) {
    ST select(false, false, false);
    EXPECT_EQ(select.GetID(), 3143);
    EXPECT_EQ(select.GetFlags(), 0x1F000u);
    EXPECT_EQ(select.GetVersion(), 4);
    GString text;
    select.GetName(text);
    EXPECT_EQ(Text(text), "Select transparent objects");
    select.GetDescription(text);
    EXPECT_EQ(Text(text), "Select transparent objects");
    EXPECT_TRUE(select.Validate(text));
    // Only values of the key's own type are taken.
    const auto set = [&select](const char* key, GValueImp* value) {
        select.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    set("CheckStroke", new GConcreteValueImp<bool>(true));
    set("RadioAll", new GConcreteValueImp<bool>(false));
    set("CombineAction", new GConcreteValueImp<ST::CombineAction>(ST::kAnyRequirement));
    set("CheckFill", new GConcreteValueImp<int32_t>(1));
    set("CheckBlendModes", new GConcreteValueImp<int32_t>(0));
    select.LoadSettings();
    EXPECT_FALSE(select.GetCheckFill());
    EXPECT_TRUE(select.GetCheckStroke());
    EXPECT_FALSE(select.GetAll());
    EXPECT_EQ(select.GetCombineAction(), 1);
    // A long is no combine action; published, the combine action has the type code the panes
    // test for.
    set("CombineAction", new GConcreteValueImp<int32_t>(0));
    select.LoadSettings();
    EXPECT_EQ(select.GetCombineAction(), 1);
    select.PublishValues();
    EXPECT_EQ(select.GetSetting(GBuffer("CombineAction")).Get()->GetType(),
              static_cast<int32_t>(3371541468u));
    EXPECT_TRUE(select.GetDetailFlag(ST::kBlendModes));
    EXPECT_EQ(select.GetID(), 4222);
    EXPECT_TRUE(select.Validate(text));
    // Nothing chosen and not plain: refused.
    set("CheckStroke", new GConcreteValueImp<bool>(false));
    select.LoadSettings();
    EXPECT_FALSE(select.Validate(text));
    EXPECT_EQ(Text(text), "Line %1: At least one of the check boxes should be selected");
    // The pages' selection.
    GOVSelectTransparentPages pages;
    EXPECT_EQ(pages.GetID(), 3148);
    EXPECT_EQ(pages.GetFlags(), 0x1F000u);
    pages.GetName(text);
    EXPECT_EQ(Text(text), "Select pages with transparent objects");
}

} // namespace govtransparencyselectiontest
