// The panes of the file-level conformance actions as the action-list editor shows them: header
// bytes, file structure, security method, requirements, file specifications and their keys, page
// scaling, stream filters, name and text-string encodings, inline-image syntax. Each action added
// from the library gets the pane its dispatch row names inside the decorations; one setting
// changed through its widget is saved with the list and found again when it is reopened. The
// text-string fix set through its pane rewrites a file's UTF-16BE strings as qpdf then reads them.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "pdf/objects/GAStringEncodingValue.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/conformance/GOCheckFileSpecEnums.h"
#include "visitors/conformance/GOVChangeInlineImageSyntaxValue.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvfilelevelconformancepanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

class GmvFileLevelConformancePanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    // Reverse of the set-up: the base suite ends while the structure visitors are still installed,
    // and they are removed last.
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

using Change = std::function<void(GMOvVisitorPane*)>;
using Expectation = std::function<void(const GOVisitorBase&)>;

// Builds a step that runs later, once the pane is open. The lambda keeps the bare key pointer, so
// callers pass string literals. A missing combo ends the step through ASSERT_NE, but not the test
// around it.
Change PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        QComboBox* combo = PaneChild<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

Change SetBox(const char* name, bool checked) {
    return [name, checked](GMOvVisitorPane* pane) {
        QCheckBox* box = PaneChild<QCheckBox>(pane, name);
        ASSERT_NE(box, nullptr);
        box->setChecked(checked);
    };
}

// Works for push buttons, radio buttons and check boxes alike, as they share QAbstractButton. On a
// check box a click toggles, so the result depends on the state the pane opened with.
Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        QAbstractButton* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

Expectation ExpectBool(const char* key, bool value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<bool>(saved, key), value);
    };
}

// For settings stored as plain int32_t; enum settings go through ExpectValue, which reads them
// with their own type.
Expectation ExpectLong(const char* key, int32_t value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<int32_t>(saved, key), value);
    };
}

// T is deduced from the expected constant, so the setting is read back as that same enum type
// without naming it. Both sides are then compared as int32_t, which prints readable numbers on
// failure.
template <typename T>
Expectation ExpectValue(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(int32_t(StoredSetting<T>(saved, key)), int32_t(value));
    };
}

TEST_F(GmvFileLevelConformancePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    // One row per action and setting: the id to add, the pane class expected for it, the step that
    // works the widgets, and the check run on the action read back from the saved list.
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        Expectation expect;
    };
    // Combo positions and stored numbers often differ, so both are spelled out: item 2 of
    // "Version" is stored as 7 and item 8 of "PDFXVersion" as 6, while items 2 and 3 of "NameType"
    // are stored under their own numbers.
    const Case cases[] = {
        {2089, "GMOvCheckDocEncryption",
         [](GMOvVisitorPane* pane) {
             // Two settings are changed in one pane, the type by its combo and the handler's name
             // as text. Item 6 of the combo is stored as 3.
             PaneChild<QComboBox>(pane, "ReqEncryptionType")->setCurrentIndex(6);
             PaneChild<QLineEdit>(pane, "ReqEncryptionName")
                 ->setText(QStringLiteral("Acme.Handler"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(StoredSetting<int32_t>(saved, "ReqEncryptionType"), 3);
             // The name is stored as a GBuffer, unlike the number beside it, and is turned into a
             // QString for the comparison.
             EXPECT_EQ(QStringFromGBuffer(StoredSetting<GBuffer>(saved, "ReqEncryptionName")),
                       QStringLiteral("Acme.Handler"));
         }},
        {4943, "GMOvChangeRequirements",
         [](GMOvVisitorPane* pane) {
             // The button "CheckRequirements#1" stands for the value true of a bool setting. It is
             // clicked before the single requirement is ticked, and both must be found in the
             // saved list.
             PaneChild<QAbstractButton>(pane, "CheckRequirements#1")->click();
             PaneChild<QCheckBox>(pane, "Encryption")->setChecked(true);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_TRUE(StoredSetting<bool>(saved, "CheckRequirements"));
             EXPECT_TRUE(StoredSetting<bool>(saved, "Encryption"));
         }},
        {4938, "GMOvCheckRequirements",
         [](GMOvVisitorPane* pane) {
             PaneChild<QAbstractButton>(pane, "CheckRequirements#1")->click();
             // This key begins with a digit; it serves unchanged as the widget's object name and
             // as the key of the saved setting.
             PaneChild<QCheckBox>(pane, "3DMarkup")->setChecked(true);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_TRUE(StoredSetting<bool>(saved, "CheckRequirements"));
             EXPECT_TRUE(StoredSetting<bool>(saved, "3DMarkup"));
         }},
        {4403, "GMOvCheckFileSpecs", Click("EmbeddedState#2"), ExpectLong("EmbeddedState", 2)},
        {4753, "GMOvCheckFilespecKeys", Click("CheckCriteria#1"),
         ExpectValue("CheckCriteria", GOCheckFileSpecEnums::kPDF20Keys)},
        {4953, "GMOvChangeRemoveFilespecKeys",
         [](GMOvVisitorPane* pane) {
             // This row changes no setting, so its check on the saved action is empty. What it
             // tests is that the pane opens with the right label; the search has no name and takes
             // the first label found.
             ASSERT_NE(pane->findChild<QLabel*>(), nullptr);
             EXPECT_EQ(pane->findChild<QLabel*>()->text(),
                       QStringLiteral("Remove PDF 2.0 specific file specification keys"));
         },
         [](const GOVisitorBase&) {}},
        {4728, "GMOvCheckFileStructure", PickItem("Version", 2), ExpectLong("Version", 7)},
        {4610, "GMOvCheckHighASCIIBytesInHeader", Click("VersionCheck"),
         [](const GOVisitorBase& saved) {
             // Whatever the default, the click turned it round.
             std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(4610));
             // A newly created action supplies the default to compare with, so the row holds
             // whether the box starts ticked or not. It is dereferenced below, hence the ASSERT.
             ASSERT_NE(fresh, nullptr);
             EXPECT_NE(StoredSetting<bool>(saved, "VersionCheck"),
                       StoredSetting<bool>(*fresh, "VersionCheck"));
         }},
        // Structure type names and all names are stored under versions 2 and 3 of the action.
        {4395, "GMOvCheckNameEncoding", PickItem("NameType", 2), ExpectLong("NameType", 2)},
        {4395, "GMOvCheckNameEncoding", PickItem("NameType", 3), ExpectLong("NameType", 3)},
        {4397, "GMOvCheckPDFXStreamFilters", PickItem("PDFXVersion", 8),
         ExpectLong("PDFXVersion", 6)},
        {3306, "GMOvCheckScalingFactor",
         [](GMOvVisitorPane* pane) {
             // The two combos here stand for bools with true as the first item: item 0 of
             // "CheckIsUsed" is stored as true, and item 1 of "CheckEqual" as false.
             PaneChild<QComboBox>(pane, "CheckIsUsed")->setCurrentIndex(0);
             PaneChild<QCheckBox>(pane, "CheckFactor")->setChecked(true);
             PaneChild<QComboBox>(pane, "CheckEqual")->setCurrentIndex(1);
             // Typed as text but stored as a number: "75" must come back as the int32_t 75.
             PaneChild<QLineEdit>(pane, "Factor")->setText(QStringLiteral("75"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_TRUE(StoredSetting<bool>(saved, "CheckIsUsed"));
             EXPECT_TRUE(StoredSetting<bool>(saved, "CheckFactor"));
             EXPECT_FALSE(StoredSetting<bool>(saved, "CheckEqual"));
             EXPECT_EQ(StoredSetting<int32_t>(saved, "Factor"), 75);
         }},
        {4901, "GMOvChangeTextStringEncoding", PickItem("StringEncoding", 1),
         ExpectValue("StringEncoding", GADocParams::kStringEncodingPDF20)},
        {4933, "GMOvCheckTextStringEncoding", PickItem("StringEncoding", 2),
         ExpectValue("StringEncoding", GADocParams::kStringEncodingByVersion)},
        {4902, "GMOvChangeInlineImageSyntax", PickItem("WriteInlineImageLengthKey", 4),
         ExpectValue("WriteInlineImageLengthKey",
                     GOVChangeInlineImageSyntax::kFixInvalidLengthKey)},
        {4950, "GMOvCheckInlineImageSyntax", PickItem("Type", 2),
         ExpectValue("Type", GOVSelectInlineImageSyntax::kLengthMismatch)},
    };
    // Id 4395 has two rows, so the trace reads the same for both; the expected "NameType" in the
    // failure message tells them apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Asks the dispatch table directly, apart from the pane the editor opens, so a wrong table
        // entry shows up as a failure of its own.
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        // The reopened action may be null if a step on the way failed; the check below
        // dereferences it.
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
    }
}

// Writes a file whose Info strings are UTF-16BE: two with letters outside ASCII, one within.
constexpr const char* kUtf16InfoScript =
    "import pikepdf,sys\n"
    "pdf=pikepdf.new()\n"
    "pdf.add_blank_page()\n"
    "u=lambda t: pikepdf.String(b'\\xfe\\xff'+t.encode('utf-16-be'))\n"
    "pdf.trailer.Info=pdf.make_indirect(pikepdf.Dictionary(Title=u('Caf\\u00e9 cr\\u00e8me'),"
    "Author=u('Zo\\u00eb \\u0141'),Subject=u('Plain words')))\n"
    "pdf.save(sys.argv[1])\n";

// Each Info string as qpdf reads it: its text from qpdf --json, its form from the bytes qpdf
// shows (utf8: with the UTF-8 byte-order mark, utf16, or plain for ASCII without one).
constexpr const char* kInfoFormsScript =
    "import json,subprocess,sys,binascii\n"
    "o=json.loads(subprocess.run(['qpdf','--json=2','--json-key=qpdf',sys.argv[1]],"
    "check=True,capture_output=True).stdout)['qpdf'][1]\n"
    "ref=o['trailer']['value']['/Info']\n"
    "info=o['obj:'+ref]['value']\n"
    "raw=subprocess.run(['qpdf','--show-object='+ref.split()[0],sys.argv[1]],check=True,"
    "capture_output=True).stdout.decode('latin-1')\n"
    "for k in ('/Title','/Author','/Subject'):\n"
    "  v=info[k]\n"
    "  at=raw.index(k+' ')+len(k)+1\n"
    "  if raw[at]=='<':\n"
    "    b=binascii.unhexlify(raw[at+1:raw.index('>',at)])\n"
    "    f='utf8' if b.startswith(b'\\xef\\xbb\\xbf') else 'utf16' if b.startswith(b'\\xfe\\xff') "
    "else 'other'\n"
    "  else:\n"
    "    s=raw[at+1:raw.index(')',at)]\n"
    "    f='plain' if s.isascii() and '\\\\' not in s else 'other'\n"
    "  print(k[1:],f,v[2:] if v.startswith('u:') else v)\n";

// Error output is merged into the result, so a failure message shows what the tool complained
// about. It also means that a warning printed by a successful command would break an exact
// comparison of the output.
std::string Shell(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    return output;
}

// The text-string fix set to the PDF 2.0 form through its pane and run as saved: the UTF-16BE
// strings come back as UTF-8 with a byte-order mark, the ASCII one as UTF-8 or plain ASCII, their
// texts unchanged, and the file passes qpdf --check.
TEST_F(GmvFileLevelConformancePanesEndToEndTest, TextStringFixRewritesUtf16AsUtf8) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const std::string generator = mFolder.Path("make.py");
    // The temporary stream is closed at the end of this statement, so the script is completely
    // written before Python is started on it.
    std::ofstream(generator) << kUtf16InfoScript;
    const std::string probe = mFolder.Path("probe.py");
    std::ofstream(probe) << kInfoFormsScript;
    const std::string input = mFolder.Path("utf16.pdf");
    Shell(std::string(pikepdffixtures::kPython) + " '" + generator + "' '" + input + "'");
    // Ends in a space because the quoted file name is appended to it; the same probe reads the
    // input now and the fixed file at the end.
    const std::string python = std::string(pikepdffixtures::kPython) + " '" + probe + "' ";
    // Establishes the starting point: the three strings, the pure ASCII Subject included, really
    // are UTF-16 before the fix. Without this, a UTF-8 result at the end would not show that the
    // fix had changed anything.
    ASSERT_EQ(Shell(python + "'" + input + "'"),
              "Title utf16 Café crème\nAuthor utf16 Zoë Ł\nSubject utf16 Plain words\n");

    std::unique_ptr<GOVisitorBase> fix =
        AddConfigureAndReopen(4901, "GMOvChangeTextStringEncoding", [](GMOvVisitorPane* pane) {
            QComboBox* combo = PaneChild<QComboBox>(pane, "StringEncoding");
            ASSERT_NE(combo, nullptr);
            // The item is looked up by its visible text, and its position is then checked as well.
            // findText gives -1 for a text that is not there, so a renamed item fails here instead
            // of clearing the combo's selection.
            const int item = combo->findText(QStringLiteral("PDF 2.0 compatible (ASCII or UTF-8)"));
            ASSERT_EQ(item, 1);
            combo->setCurrentIndex(item);
        });
    ASSERT_NE(fix, nullptr);

    const std::string output = mFolder.Path("utf8.pdf");
    {
        // Declared outside the document's block, so the database is still there while the document
        // is processed, saved and destroyed.
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(input));
            fix->SetSeverity(GrDefaultLogging::kWarning);
            // The order of the run matters: the action is prepared before the document is
            // processed, and finished after it has left the document and the selection has been
            // popped.
            fix->PrepareRun();
            fix->PrepareRecordConfiguration();
            document.PushSelection(true);
            {
                // Makes the document the current one for both calls below, processing and leaving;
                // the inner block ends that before the selection is popped.
                finding::ContextScope context;
                context.Add(GOContextStack::SetCurrentDocument(&document));
                document.Process(*fix);
                fix->LeaveDocument(&document);
            }
            // Pairs with PushSelection(true) above.
            document.Pop();
            fix->FinishRun();
            // The result goes to a second file, so the input keeps its UTF-16 strings. The path is
            // set before Save, which is given none itself.
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        // Ends the scope after the document's block has closed and while the database still
        // exists.
        scope.End();
    }
    // qpdf returns a non-zero code for warnings as well as errors, and Shell expects 0, so a file
    // that merely draws a warning fails too.
    Shell("qpdf --check '" + output + "'");
    const std::string forms = Shell(python + "'" + output + "'");
    // Searches for whole lines instead of comparing the full output, because the Subject line may
    // take either of two forms. The newline at the end of the pattern makes sure that nothing
    // follows the expected text.
    EXPECT_NE(forms.find("Title utf8 Café crème\n"), std::string::npos) << forms;
    EXPECT_NE(forms.find("Author utf8 Zoë Ł\n"), std::string::npos) << forms;
    // Plain ASCII has the same bytes in UTF-8, so the string is accepted with the byte-order mark
    // ("utf8") or without it ("plain"). A string left as "utf16" matches neither.
    EXPECT_TRUE(forms.find("Subject utf8 Plain words\n") != std::string::npos ||
                forms.find("Subject plain Plain words\n") != std::string::npos)
        << forms;
}

} // namespace gmvfilelevelconformancepanesendtoendtest
