// The panes of the PDF/X and PDF/A identity actions as the action-list editor shows them: each
// action added from the library gets its own pane inside the decorations; one setting changed
// through its widget is saved with the list and found again when it is reopened. The output-intent
// fix configured for PDF/X-4 with a CMYK profile and a characterization then runs over a corpus
// file, and qpdf reads the intent it wrote.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/WidgetDriving.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using windowtest::At;
using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvpdfxidentitypanesendtoendtest {

const std::string kISOcoated = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

// The library's default of a bool setting of a new action of the id.
bool DefaultOf(int32_t id, const char* key) {
    const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(id));
    EXPECT_NE(fresh, nullptr);
    return fresh ? StoredSetting<bool>(*fresh, key) : false;
}

int32_t FOGRA39Row() {
    for (int32_t i = 0; i < 85; ++i) {
        if (GetLocalizedQString(500200 + i) == QStringLiteral("FOGRA39"))
            return i;
    }
    return -1;
}

std::string Shell(const std::string& command) {
    std::string output;
    shellcommand::RunCommand(command, &output);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

class GmvPDFXIdentityPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {};

std::function<void(GMOvVisitorPane*)> PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        QComboBox* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

std::function<void(GMOvVisitorPane*)> PickText(const char* key, const QString& text) {
    return [key, text](GMOvVisitorPane* pane) {
        QComboBox* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        const int at = combo->findText(text, Qt::MatchExactly);
        ASSERT_GE(at, 0);
        combo->setCurrentIndex(at);
    };
}

std::function<void(GMOvVisitorPane*)> Click(const char* key) {
    return [key](GMOvVisitorPane* pane) {
        auto* box = PaneChild<GvvCheckBoxWithVariable>(pane, key);
        ASSERT_NE(box, nullptr);
        box->click();
    };
}

std::function<void(const GOVisitorBase&)> ExpectLong(const char* key, int32_t value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<int32_t>(saved, key), value);
    };
}

std::function<void(const GOVisitorBase&)> ExpectToggled(const char* key) {
    return [key](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<bool>(saved, key), !DefaultOf(saved.GetID(), key));
    };
}

TEST_F(GmvPDFXIdentityPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
    };
    // The version panes: the PDF list, then "2.0" in it.
    const auto pdf20 = [](GMOvVisitorPane* pane) {
        PaneChild<QComboBox>(pane, "VersionKind")->setCurrentIndex(1);
        PaneChild<QComboBox>(pane, "PDFVersion")->setCurrentIndex(13);
    };
    const Case cases[] = {
        {3173, "GMOvPDFXOutputIntent", PickItem("PDFXVersion", 4), ExpectLong("PDFXVersion", 4)},
        {3174, "GMOvPDFXOutputIntent", PickItem("PDFXVersion", 6), ExpectLong("PDFXVersion", 8)},
        {3175, "GMOvPDFXOutputIntent", PickText("ICCRegistration", QStringLiteral("FOGRA39")),
         ExpectLong("ICCRegistration", FOGRA39Row())},
        {3207, "GMOvChangePDFVersion", PickItem("MajorMinor", 6), ExpectLong("MajorMinor", 200)},
        {3168, "GMOvChangePDFXVersionKey", PickItem("Version", 7), ExpectLong("Version", 9)},
        {1120, "GMOvCheckPDFVersion", pdf20, ExpectLong("Version", 15)},
        {3206, "GMOvSelectPDFVersion", pdf20, ExpectLong("Version", 15)},
        {3167, "GMOvCheckPDFXVersionKey", PickItem("Version", 6), ExpectLong("Version", 8)},
        {3170, "GMOvCheckPDFXTrapnet", PickItem("CheckPDFX", 7), ExpectLong("CheckPDFX", 9)},
        {3125, "GMOvCheckDocTrapFlag", PickItem("TrappedFlag", 2), ExpectLong("TrappedFlag", 3)},
        {4937, "GMOvCheckOutputIntent", Click("Pages"), ExpectToggled("Pages")},
        {4936, "GMOvChangeRemoveOutputIntent", Click("Document"), ExpectToggled("Document")},
        {4946, "GMOvChangeRemoveSpecificOutputIntentKeys", Click("RemoveSpectralData"),
         ExpectToggled("RemoveSpectralData")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
    }
}

// The output-intent fix set to PDF/X-4 with the CMYK profile (built from icc-profiles-free's
// FOGRA39 data) and the FOGRA39 characterization, saved, reopened and run over a corpus file: qpdf
// finds the intent's subtype, identifier and the profile's bytes.
TEST_F(GmvPDFXIdentityPanesEndToEndTest, TheConfiguredOutputIntentFixWritesItsIntent) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "python3");
    const std::string source = testtools::CorpusPath("qpdf") + "/minimal.pdf";
    const std::string target = mFolder.Path("minimal-x4.pdf");
    std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(3173, "GMOvPDFXOutputIntent", [](GMOvVisitorPane* pane) {
            PaneChild<QComboBox>(pane, "PDFXVersion")->setCurrentIndex(4);
            auto* useProfile = PaneChild<GvvCheckBoxWithVariable>(pane, "CheckICCProfile");
            if (!useProfile->isChecked())
                useProfile->click();
            auto* chooser = PaneChild<GovSelectICCProfilePane>(pane, "ICCProfile");
            QComboBox* popup = chooser->GetPopup();
            {
                // Browsed for, as a user adds a profile the machine does not list.
                icctest::FileDialogAnswer answer(kISOcoated);
                popup->setCurrentIndex(popup->findData(QStringLiteral("Browse")));
            }
            EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile);
            auto* useCharacterization =
                PaneChild<GvvCheckBoxWithVariable>(pane, "CheckICCregistration");
            if (!useCharacterization->isChecked())
                useCharacterization->click();
            QComboBox* registrations = PaneChild<QComboBox>(pane, "ICCRegistration");
            registrations->setCurrentIndex(registrations->findText(QStringLiteral("FOGRA39")));
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "PDFXVersion"), 4);
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "ICCRegistration"), FOGRA39Row());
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
    // The first intent of the catalog: its subtype, identifier and profile object, from qpdf's
    // JSON.
    const std::string read = Shell(
        "qpdf --json=2 --json-key=qpdf '" + target +
        "' | python3 -c \"import json,sys; q=json.load(sys.stdin)['qpdf'][1]; "
        "v=lambda r:q['obj:'+r]; c=v(q['trailer']['value']['/Root'])['value']; "
        "i=c['/OutputIntents']; i=v(i)['value'] if isinstance(i,str) else i; d=i[0]; "
        "d=v(d)['value'] if isinstance(d,str) else d; "
        "print(d['/S'], d['/OutputConditionIdentifier'], d['/DestOutputProfile'].split()[0])\"");
    const std::vector<std::string> expectedStart = {"/GTS_PDFX", "u:FOGRA39"};
    std::vector<std::string> fields;
    for (size_t start = 0; start <= read.size();) {
        const size_t end = read.find(' ', start);
        fields.push_back(read.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(fields.size(), 3u) << read;
    EXPECT_EQ(fields[0], expectedStart[0]);
    EXPECT_EQ(fields[1], expectedStart[1]);
    const std::string profileCopy = mFolder.Path("profile.icc");
    Shell("qpdf --show-object=" + fields[2] + " --filtered-stream-data '" + target + "' > '" +
          profileCopy + "'");
    EXPECT_EQ(icctest::ReadBytes(profileCopy), icctest::ReadBytes(kISOcoated))
        << "the embedded profile is the chosen file, byte for byte";
}

} // namespace gmvpdfxidentitypanesendtoendtest
