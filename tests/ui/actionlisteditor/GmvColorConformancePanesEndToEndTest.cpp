// The panes of the colour-space rules and colour conformance actions as the action-list editor
// shows them: each action added from the library gets its own pane inside the decorations; one
// setting changed through its widget is saved with the list and found again when it is reopened.
// The blending-space fix set to CMYK for groups and gray for luminosity soft masks then runs over
// a corpus file with transparency groups, and qpdf reads the groups' spaces it wrote.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionValue.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvcolorconformancepanesendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

// The library's default of a setting of a new action of the id.
template <typename T>
T DefaultOf(int32_t id, const char* key) {
    const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(id));
    EXPECT_NE(fresh, nullptr);
    return fresh ? StoredSetting<T>(*fresh, key) : T();
}

Change PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

Change Click(const char* key) {
    return [key](GMOvVisitorPane* pane) {
        auto* box = PaneChild<GvvCheckBoxWithVariable>(pane, key);
        ASSERT_NE(box, nullptr);
        box->click();
    };
}

Change Type(const char* key, const char* text) {
    return [key, text](GMOvVisitorPane* pane) {
        auto* field = PaneChild<GvvLineEditWithVariable>(pane, key);
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
    };
}

template <typename T>
Expect ExpectValue(const char* key, const T& value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_TRUE(StoredSetting<T>(saved, key) == value) << key;
    };
}

Expect ExpectToggled(const char* key) {
    return [key](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<bool>(saved, key), !DefaultOf<bool>(saved.GetID(), key)) << key;
    };
}

// The default's bits with those given flipped.
Expect ExpectBitsFlipped(const char* key, int32_t bits) {
    return [key, bits](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<int32_t>(saved, key),
                  DefaultOf<int32_t>(saved.GetID(), key) ^ bits);
    };
}

std::string Shell(const std::string& command) {
    std::string output;
    shellcommand::RunCommand(command, &output);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

class GmvColorConformancePanesEndToEndTest : public windowtest::LibraryPaneEditorTest {};

TEST_F(GmvColorConformancePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        std::vector<Expect> expect;
        // The id the library offers the action under, where it is not the action's own.
        int32_t libraryId = 0;
    };
    const Case cases[] = {
        {3145, "GMOvChangeBlendingColorSpace", PickItem("BlendCS", 3), {ExpectValue("BlendCS", 3)}},
        {3144,
         "GMOvCheckBlendingColorSpace",
         Click("DeviceRGB_Luminosity"),
         {ExpectToggled("DeviceRGB_Luminosity")}},
        {4213,
         "GMOvSelectByBlendingColorSpace",
         Click("NotDefined"),
         {ExpectToggled("NotDefined")}},
        {3157, "GMOvCheckSpotAltSpace", Click("LabSpace"), {ExpectToggled("LabSpace")}},
        {4221, "GMOvSelectSpotAltSpace", Click("ICCTaggedLab"), {ExpectToggled("ICCTaggedLab")}},
        {1146, "GMOvCheckSpotAmbiguity", Click("IgnoreCase"), {ExpectToggled("IgnoreCase")}},
        // The library offers the ambiguity check once, as 1146: with names no longer compared and
        // case no longer ignored it is the PDF/X rule, 4377.
        {4377,
         "GMOvCheckSpotAmbiguity",
         [](GMOvVisitorPane* pane) {
             Click("SpotColorNameMustBeIdentical")(pane);
             Click("IgnoreCase")(pane);
         },
         {ExpectValue("SpotColorNameMustBeIdentical", false), ExpectValue("IgnoreCase", false),
          ExpectValue("AlternateColorValuesMustBeIdentical", true),
          ExpectValue("CheckDeviceN", true), ExpectValue("EvaluationMethod", 1)},
         1146},
        // "printing order".
        {4400, "GMOvCheckDeviceNAttr", PickItem("Attribute", 4), {ExpectValue("Attribute", 16)}},
        // "mixing hints".
        {4376,
         "GMOvSelectDeviceNWithAttr",
         Click("Attributes#2"),
         {ExpectBitsFlipped("Attributes", 4)}},
        {4328,
         "GMOvCheckICCProfileVersion",
         Type("Version", "4.2.1"),
         {ExpectValue("MajorRevision", 4), ExpectValue("MinorRevision", 2),
          ExpectValue("BugFixRevision", 1)}},
        {4405,
         "GMOvCheckICCDiffOutputIntent",
         PickItem("UseEffectiveOutputIntent", 1),
         {ExpectValue("UseEffectiveOutputIntent", true)}},
        {4408,
         "GMOvSelectICCDiffOutputIntent",
         Click("SelectStroke"),
         {ExpectToggled("SelectStroke")}},
        // "Document output intents (PDF/A-2)".
        {4404,
         "GMOvSelectByOutputIntentCS",
         PickItem("OutputIntentType", 2),
         {ExpectValue("OutputIntentType", std::pair<bool, bool>(false, false))}},
        {4971,
         "GMOvCheckPDFXDeviceColors",
         PickItem("PDFXVersion", 1),
         {ExpectValue("PDFXVersion", GOPDFXSupport::kPDFX6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.libraryId ? c.libraryId : c.id, c.paneClass, c.change, c.id);
        ASSERT_NE(saved, nullptr);
        for (const Expect& expect : c.expect)
            expect(*saved);
        // The reopened action gets its pane again.
        const std::unique_ptr<GMOvActionPane> pane(
            GMOvPaneFactory::Instance().CreateVisitorPane(saved.get(), nullptr));
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->GetVisitorPane()->metaObject()->className(), c.paneClass);
    }
}

// The blending-space fix set to "CMYK" for groups and "gray" for luminosity soft masks through
// its pane, saved, reopened and run over a corpus file whose soft mask blends in DeviceCMYK: qpdf
// finds every soft-mask group in DeviceGray and every other group in DeviceCMYK.
TEST_F(GmvColorConformancePanesEndToEndTest, TheConfiguredBlendingFixSetsTheGroupSpaces) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "python3");
    const std::string source = testtools::CorpusPath("pdfjs") + "/issue9017_reduced.pdf";
    const std::string target = mFolder.Path("issue9017-blending.pdf");
    // The groups of a file, one line each: "mask" for the group of a luminosity soft mask,
    // "group" otherwise, then the group's /CS.
    const auto groups = [](const std::string& path) {
        return Shell(
            "qpdf --json=2 --json-key=qpdf '" + path +
            "' | python3 -c \"import json,sys\n"
            "q=json.load(sys.stdin)['qpdf'][1]\n"
            "masks=set()\n"
            "def walk(v):\n"
            "  if isinstance(v,dict):\n"
            "    if v.get('/S')=='/Luminosity' and isinstance(v.get('/G'),str): "
            "masks.add(v['/G'])\n"
            "    for x in v.values(): walk(x)\n"
            "  elif isinstance(v,list):\n"
            "    for x in v: walk(x)\n"
            "walk(q)\n"
            "for k,v in sorted(q.items()):\n"
            "  if not k.startswith('obj:'): continue\n"
            "  d=v['value'] if 'value' in v else v.get('stream',{}).get('dict')\n"
            "  g=d.get('/Group') if isinstance(d,dict) else None\n"
            "  if isinstance(g,dict): print('mask' if k[4:] in masks else 'group', g.get('/CS'))\n"
            "\"");
    };
    // Before: the soft mask blends in CMYK.
    EXPECT_EQ(groups(source), "mask /DeviceCMYK");

    std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(3145, "GMOvChangeBlendingColorSpace", [](GMOvVisitorPane* pane) {
            PaneChild<QComboBox>(pane, "BlendCS")->setCurrentIndex(3);
            PaneChild<QComboBox>(pane, "LuminositySoftmasBlendCS")->setCurrentIndex(0);
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "BlendCS"), 3);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "LuminositySoftmasBlendCS"), 1);
    {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(vvtest::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand({saved.get()}, entries);
            runlistfixture::RunOverPages(entries, document);
            const GADocSaveParams params(vvtest::PathOf(target), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        scope.End();
    }
    const std::string after = groups(target);
    int masks = 0;
    int others = 0;
    for (size_t start = 0; start < after.size();) {
        size_t end = after.find('\n', start);
        if (end == std::string::npos)
            end = after.size();
        const std::string line = after.substr(start, end - start);
        if (line.rfind("mask ", 0) == 0) {
            ++masks;
            EXPECT_EQ(line, "mask /DeviceGray");
        } else {
            ++others;
            EXPECT_EQ(line, "group /DeviceCMYK");
        }
        start = end + 1;
    }
    EXPECT_EQ(masks, 1) << after;
    // The page becomes a group blending in CMYK.
    EXPECT_GE(others, 1) << after;
}

} // namespace gmvcolorconformancepanesendtoendtest
