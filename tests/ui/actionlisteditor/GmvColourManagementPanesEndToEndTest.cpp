// The panes of the colour-management, colour-conversion, alternate-to-CMYK, ICC tagging and
// untagging and default-colour-space actions as the action-list editor shows them: each action
// added from the library gets its own pane, one setting changed through its widget is saved with
// the list and found again when it is reopened. Three fixes configured in their panes then run
// over pikepdf fixtures: the ICC tag with sRGB, the default RGB space with sRGB (qpdf reads the
// embedded profile back) and the conversion to CMYK (transicc predicts the fills).
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/files/GPathName.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/GovColorManagementCategoryPane.h"
#include "ui/GovColorManagementPane.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/colour/GOColorSpaceTypeValue.h"
#include "visitors/colour/GOICCSpaceValue.h"
#include "visitors/colour/GOUniformColorSpaceValue.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVColourVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvcolourmanagementpanesendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";

GSharedObject<GCICCProfile> Profile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
}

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
        auto* button = PaneChild<QAbstractButton>(pane, key);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

Change ChooseSRGB(const char* chooserName) {
    return [chooserName](GMOvVisitorPane* pane) {
        auto* chooser = PaneChild<GovSelectICCProfilePane>(pane, chooserName);
        ASSERT_NE(chooser, nullptr);
        // Tests run before in the process may have left the engine's folders without the
        // profile: it is then offered as a browsed one.
        if (chooser->GetProfiles().IndexOf(Profile(kSRGB)) < 0)
            chooser->SetProfile(Profile(kSRGB), false);
        const int32_t at = chooser->GetProfiles().IndexOf(Profile(kSRGB));
        const int first = chooser->GetPopup()->findData(QStringLiteral("FirstICCInfo"));
        ASSERT_GE(at, 0);
        ASSERT_GE(first, 0);
        chooser->GetPopup()->setCurrentIndex(first + at);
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

std::string Shell(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

class GmvColourManagementPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveColourVisitors();
    }

protected:
    void SetUp() override {
        windowtest::LibraryPaneEditorTest::SetUp();
        QZV_NEED(!Profile(kSRGB).IsNull(), kSRGB + " (icc-profiles-free)");
    }

    // Runs the saved fix (after the settings when given) over the input through a run list, the
    // document's leave included, and saves the result.
    void Run(GOVisitorBase& fix, const std::string& input, const std::string& output,
             GOVisitorBase* settings = nullptr) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(input));
            runlistfixture::Entries entries;
            if (settings)
                runlistfixture::Expand({settings, &fix}, entries);
            else
                runlistfixture::Expand({&fix}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            colourrunfixture::RunPageByPage(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        scope.End();
    }

    // A one-page file whose content fills a square in DeviceRGB 0.2 0.4 0.6.
    std::string MakeRGBFixture() {
        const std::string script = mFolder.Path("make_rgb.py");
        std::ofstream(script) << "import pikepdf,sys\n"
                                 "pdf=pikepdf.new()\n"
                                 "pdf.add_blank_page(page_size=(100,100))\n"
                                 "pdf.pages[0].Contents=pdf.make_stream(b'0.2 0.4 0.6 rg 10 10 80 "
                                 "80 re f')\n"
                                 "pdf.save(sys.argv[1])\n";
        const std::string input = mFolder.Path("rgb.pdf");
        Shell(std::string(pikepdffixtures::kPython) + " '" + script + "' '" + input + "'");
        return input;
    }
};

TEST_F(GmvColourManagementPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    using Type = GOColorSpaceResource::ColorSpaceType;
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        {2095,
         "GMOvChangeColorManagement",
         [](GMOvVisitorPane* pane) {
             auto* tabs = PaneChild<GovColorManagementPane>(pane, "ColorManagement");
             ASSERT_NE(tabs, nullptr);
             QComboBox* mode = tabs->GetGeneralPane()->GetEnablePopup();
             ASSERT_NE(mode, nullptr);
             const int yes = mode->findText(QStringLiteral("Yes"));
             ASSERT_GE(yes, 0);
             mode->setCurrentIndex(yes);
         },
         {ExpectValue("CMMMode", int32_t(1))}},
        {2007,
         "GMOvChangeConvertColor",
         PickItem("ConvertToType", 2),
         {ExpectValue("ConvertToType", static_cast<Type>(514)),
          ExpectValue("ToRepositoryColor", false)}},
        {2066,
         "GMOvChangeICCTagColor",
         [](GMOvVisitorPane* pane) {
             PickItem("ColorSpace", 1)(pane);
             ChooseSRGB("ICCProfileRGB")(pane);
         },
         {ExpectValue("ColorSpace", int32_t(1)),
          [](const GOVisitorBase& saved) {
              GString name;
              Profile(kSRGB)->GetDescription(name);
              EXPECT_TRUE(StoredSetting<GString>(saved, "ICCName") == name);
          }}},
        {3186, "GMOvChangeConvertAltToCMYK", Click("IgnoreGray"), {ExpectToggled("IgnoreGray")}},
        {2074, "GMOvChangeRemoveICCTagColor", Click("BlendCS"), {ExpectToggled("BlendCS")}},
        {3200, "GMOvChangeDefaultColors", ChooseSRGB("RGBTag"), {[](const GOVisitorBase& saved) {
             EXPECT_FALSE(
                 StoredSetting<GSharedObject<GOUniformColorSpace>>(saved, "RGBTag").IsNull());
         }}},
        {3202, "GMOvCheckDefaultColors", Click("CheckPDFX3#1"), {ExpectValue("CheckPDFX3", true)}},
        {3201, "GMOvSelectDefaultColors", Click("CheckPDFX3#1"), {ExpectValue("CheckPDFX3", true)}},
        {3171, "GMOvCheckICCTag", Click("CheckType#2"), {ExpectValue("CheckType", int32_t(2))}},
        {4521,
         "GMOvSelectICCTag",
         PickItem("FillStrokeType#2", 1),
         {ExpectValue("FillStrokeType", int32_t(1))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        for (const Expect& expect : c.expect)
            expect(*saved);
        const std::unique_ptr<GMOvActionPane> pane(
            GMOvPaneFactory::Instance().CreateVisitorPane(saved.get(), nullptr));
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->GetVisitorPane()->metaObject()->className(), c.paneClass);
    }
}

// The sha256 of the decoded data of every ICCBased stream the file's pages use, one line each,
// as qpdf --json reads them; "DefaultRGB " before those under /ColorSpace /DefaultRGB.
constexpr const char* kICCStreamsScript =
    "import json,subprocess,sys,base64,hashlib\n"
    "q=json.loads(subprocess.run(['qpdf','--json=2','--json-key=qpdf',"
    "'--json-stream-data=inline','--decode-level=generalized',sys.argv[1]],check=True,"
    "capture_output=True).stdout)['qpdf'][1]\n"
    "def val(r):\n"
    "  o=q.get('obj:'+r) if isinstance(r,str) and r.endswith(' R') else None\n"
    "  return r if o is None else (o['value'] if 'value' in o else o['stream'])\n"
    "out=set()\n"
    "for k,v in q.items():\n"
    "  if not k.startswith('obj:') or 'value' not in v: continue\n"
    "  d=v['value']\n"
    "  if not isinstance(d,dict) or d.get('/Type')!='/Page': continue\n"
    "  cs=val(val(d.get('/Resources',{})).get('/ColorSpace',{})) or {}\n"
    "  for name,space in cs.items():\n"
    "    a=val(space)\n"
    "    if isinstance(a,list) and a and a[0]=='/ICCBased':\n"
    "      s=val(a[1])\n"
    "      h=hashlib.sha256(base64.b64decode(s['data'])).hexdigest()\n"
    "      out.add(('DefaultRGB ' if name=='/DefaultRGB' else '')+h)\n"
    "print('\\n'.join(sorted(out)))\n";

std::string FileHash(const std::string& path) {
    return Shell("sha256sum '" + path + "' | cut -d' ' -f1");
}

// The ICC-tag fix set to RGB with sRGB in its pane tags the DeviceRGB fill: the page's ICCBased
// space holds the profile file's bytes.
TEST_F(GmvColourManagementPanesEndToEndTest, TheConfiguredICCTagEmbedsTheChosenProfile) {
    QZV_NEED_TOOLS("qpdf", "sha256sum", pikepdffixtures::kPython);
    const std::string input = MakeRGBFixture();
    const std::string probe = mFolder.Path("probe.py");
    std::ofstream(probe) << kICCStreamsScript;
    const std::string python = std::string(pikepdffixtures::kPython) + " '" + probe + "' ";
    ASSERT_EQ(Shell(python + "'" + input + "'"), "");

    std::unique_ptr<GOVisitorBase> fix =
        AddConfigureAndReopen(2066, "GMOvChangeICCTagColor", [](GMOvVisitorPane* pane) {
            PickItem("ColorSpace", 1)(pane);
            ChooseSRGB("ICCProfileRGB")(pane);
        });
    ASSERT_NE(fix, nullptr);
    const std::string output = mFolder.Path("tagged.pdf");
    Run(*fix, input, output);
    EXPECT_EQ(Shell(python + "'" + output + "'"), FileHash(kSRGB));
}

// The default-colour fix with sRGB for RGB in its pane gives the page a /DefaultRGB of the
// profile.
TEST_F(GmvColourManagementPanesEndToEndTest, TheConfiguredDefaultColorsSetDefaultRGB) {
    QZV_NEED_TOOLS("qpdf", "sha256sum", pikepdffixtures::kPython);
    const std::string input = MakeRGBFixture();
    const std::string probe = mFolder.Path("probe.py");
    std::ofstream(probe) << kICCStreamsScript;
    const std::string python = std::string(pikepdffixtures::kPython) + " '" + probe + "' ";

    std::unique_ptr<GOVisitorBase> fix =
        AddConfigureAndReopen(3200, "GMOvChangeDefaultColors", ChooseSRGB("RGBTag"));
    ASSERT_NE(fix, nullptr);
    const std::string output = mFolder.Path("defaults.pdf");
    Run(*fix, input, output);
    EXPECT_EQ(Shell(python + "'" + output + "'"), "DefaultRGB " + FileHash(kSRGB));
}

// The operands of every "k" operator of the first page's content, one line each.
constexpr const char* kFillsScript =
    "import pikepdf,sys\n"
    "pdf=pikepdf.open(sys.argv[1])\n"
    "for ops,op in pikepdf.parse_content_stream(pdf.pages[0]):\n"
    "  if str(op)=='k': print(' '.join('%.6f'%float(x) for x in ops))\n";

// The convert fix set to "CMYK" in its pane, after colour management with sRGB as RGB source and
// the CMYK profile as target: the DeviceRGB fill 0.2 0.4 0.6 becomes the CMYK fill transicc
// gives for the same profiles and intent, within 1/255.
TEST_F(GmvColourManagementPanesEndToEndTest, TheConfiguredConversionGivesTransiccFills) {
    QZV_NEED_TOOLS("transicc", pikepdffixtures::kPython);
    const std::string cmyk = objectcolourtest::kCMYKProfile;
    QZV_NEED(!objectcolourtest::ReadFileBytes(cmyk).empty(), cmyk);
    const std::string input = MakeRGBFixture();
    std::unique_ptr<GOVisitorBase> fix =
        AddConfigureAndReopen(2007, "GMOvChangeConvertColor", PickItem("ConvertToType", 2));
    ASSERT_NE(fix, nullptr);
    GOVChangeColorManagement settings;
    for (int32_t set :
         {GOVChangeColorManagement::kSetObjects, GOVChangeColorManagement::kSetImages}) {
        settings.SetModeForRole(1, set);
        settings.SetRenderingIntent(3, set);
    }
    for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                        GOVChangeColorManagement::kProfileSetImages}) {
        settings.SetSourceDeviceRGB(objectcolourtest::ProfileAt(kSRGB), set);
        settings.SetTargetDeviceCMYK(objectcolourtest::ProfileAt(cmyk), set);
    }
    const std::string output = mFolder.Path("cmyk.pdf");
    Run(*fix, input, output, &settings);

    const std::string probe = mFolder.Path("fills.py");
    std::ofstream(probe) << kFillsScript;
    std::istringstream fills(
        Shell(std::string(pikepdffixtures::kPython) + " '" + probe + "' '" + output + "'"));
    std::vector<double> got;
    for (double v; fills >> v;)
        got.push_back(v);
    const auto expected =
        objectcolourtest::Transicc(kSRGB, objectcolourtest::ToolSpace::kRGB, cmyk,
                                   objectcolourtest::ToolSpace::kCMYK, 1, false, {{0.2, 0.4, 0.6}});
    ASSERT_EQ(expected.size(), 1u) << "transicc";
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], expected[0][i], 1.0 / 255) << i;
}

} // namespace gmvcolourmanagementpanesendtoendtest
