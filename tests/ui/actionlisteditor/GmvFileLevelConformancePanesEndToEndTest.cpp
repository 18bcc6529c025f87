// The panes of the file-level conformance actions as the action-list editor shows them: header
// bytes, file structure, security method, requirements, file specifications and their keys, page
// scaling, stream filters, name and text-string encodings, inline-image syntax. Each action added
// from the library gets the pane its dispatch row names inside the decorations; one setting
// changed through its widget is saved with the list and found again when it is reopened. The
// text-string fix set through its pane rewrites a file's UTF-16BE strings as qpdf then reads them.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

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

template <typename T>
T Stored(const GOVisitorBase& action, const char* key) {
    // The saved action's keyed settings as its pane would see them.
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : T();
}

template <class W>
W* Child(GMOvVisitorPane* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class GmvFileLevelConformancePanesEndToEndTest : public windowtest::EditorWindowTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        GOVInstallConformanceVisitors();
        windowtest::EditorWindowTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::EditorWindowTest::TearDownTestSuite();
        GOVRemoveConformanceVisitors();
        GOVRemoveStructureVisitors();
    }

protected:
    // Adds the action from the library to a one-action list, lets change set its pane, saves the
    // list and answers the action read from the reopened file.
    std::unique_ptr<GOVisitorBase>
    AddChangeAndReopen(int32_t id, const char* paneClass,
                       const std::function<void(GMOvVisitorPane*)>& change) {
        const std::string path = mFolder.Path(std::to_string(id) + ".oal");
        const std::string tree = "#1010 #" + std::to_string(id);
        windowtest::WriteListFile(path, "Scratch", "One action", {new GOVChangeLineWidth(0.5)});
        OpenFile(path);
        mWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

        GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
        EXPECT_NE(library, nullptr);
        if (!library)
            return nullptr;
        library->expandAll();
        const QModelIndex row = uitest::FindLibraryAction(library, id);
        EXPECT_TRUE(row.isValid()) << "the library offers no action " << id;
        if (!row.isValid())
            return nullptr;
        library->scrollTo(row);
        library->setCurrentIndex(row);
        emit library->doubleClicked(row);
        EXPECT_EQ(Tree(), tree);

        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        EXPECT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer ? outer->GetVisitorPane() : nullptr;
        EXPECT_NE(pane, nullptr);
        if (!pane)
            return nullptr;
        EXPECT_STREQ(pane->metaObject()->className(), paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        change(pane);

        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        EXPECT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), tree);
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        EXPECT_NE(saved, nullptr);
        if (!saved)
            return nullptr;
        EXPECT_EQ(saved->GetID(), id);
        return std::unique_ptr<GOVisitorBase>(saved->Clone());
    }

    scratch::ScratchFolder mFolder;
};

using Change = std::function<void(GMOvVisitorPane*)>;
using Expectation = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* key, int index) {
    return [key, index](GMOvVisitorPane* pane) {
        QComboBox* combo = Child<QComboBox>(pane, key);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
    };
}

Change SetBox(const char* name, bool checked) {
    return [name, checked](GMOvVisitorPane* pane) {
        QCheckBox* box = Child<QCheckBox>(pane, name);
        ASSERT_NE(box, nullptr);
        box->setChecked(checked);
    };
}

Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        QAbstractButton* button = Child<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

Expectation ExpectBool(const char* key, bool value) {
    return [key, value](const GOVisitorBase& saved) { EXPECT_EQ(Stored<bool>(saved, key), value); };
}

Expectation ExpectLong(const char* key, int32_t value) {
    return
        [key, value](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, key), value); };
}

template <typename T>
Expectation ExpectValue(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(int32_t(Stored<T>(saved, key)), int32_t(value));
    };
}

TEST_F(GmvFileLevelConformancePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        Expectation expect;
    };
    const Case cases[] = {
        {2089, "GMOvCheckDocEncryption",
         [](GMOvVisitorPane* pane) {
             Child<QComboBox>(pane, "ReqEncryptionType")->setCurrentIndex(6);
             Child<QLineEdit>(pane, "ReqEncryptionName")->setText(QStringLiteral("Acme.Handler"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<int32_t>(saved, "ReqEncryptionType"), 3);
             EXPECT_EQ(QStringFromGBuffer(Stored<GBuffer>(saved, "ReqEncryptionName")),
                       QStringLiteral("Acme.Handler"));
         }},
        {4943, "GMOvChangeRequirements",
         [](GMOvVisitorPane* pane) {
             Child<QAbstractButton>(pane, "CheckRequirements#1")->click();
             Child<QCheckBox>(pane, "Encryption")->setChecked(true);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_TRUE(Stored<bool>(saved, "CheckRequirements"));
             EXPECT_TRUE(Stored<bool>(saved, "Encryption"));
         }},
        {4938, "GMOvCheckRequirements",
         [](GMOvVisitorPane* pane) {
             Child<QAbstractButton>(pane, "CheckRequirements#1")->click();
             Child<QCheckBox>(pane, "3DMarkup")->setChecked(true);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_TRUE(Stored<bool>(saved, "CheckRequirements"));
             EXPECT_TRUE(Stored<bool>(saved, "3DMarkup"));
         }},
        {4403, "GMOvCheckFileSpecs", Click("EmbeddedState#2"), ExpectLong("EmbeddedState", 2)},
        {4753, "GMOvCheckFilespecKeys", Click("CheckCriteria#1"),
         ExpectValue("CheckCriteria", GOCheckFileSpecEnums::kPDF20Keys)},
        {4953, "GMOvChangeRemoveFilespecKeys",
         [](GMOvVisitorPane* pane) {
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
             ASSERT_NE(fresh, nullptr);
             EXPECT_NE(Stored<bool>(saved, "VersionCheck"), Stored<bool>(*fresh, "VersionCheck"));
         }},
        // Structure type names and all names are stored under versions 2 and 3 of the action.
        {4395, "GMOvCheckNameEncoding", PickItem("NameType", 2), ExpectLong("NameType", 2)},
        {4395, "GMOvCheckNameEncoding", PickItem("NameType", 3), ExpectLong("NameType", 3)},
        {4397, "GMOvCheckPDFXStreamFilters", PickItem("PDFXVersion", 8),
         ExpectLong("PDFXVersion", 6)},
        {3306, "GMOvCheckScalingFactor",
         [](GMOvVisitorPane* pane) {
             Child<QComboBox>(pane, "CheckIsUsed")->setCurrentIndex(0);
             Child<QCheckBox>(pane, "CheckFactor")->setChecked(true);
             Child<QComboBox>(pane, "CheckEqual")->setCurrentIndex(1);
             Child<QLineEdit>(pane, "Factor")->setText(QStringLiteral("75"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_TRUE(Stored<bool>(saved, "CheckIsUsed"));
             EXPECT_TRUE(Stored<bool>(saved, "CheckFactor"));
             EXPECT_FALSE(Stored<bool>(saved, "CheckEqual"));
             EXPECT_EQ(Stored<int32_t>(saved, "Factor"), 75);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::unique_ptr<GOVisitorBase> saved =
            AddChangeAndReopen(c.id, c.paneClass, c.change);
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
    std::ofstream(generator) << kUtf16InfoScript;
    const std::string probe = mFolder.Path("probe.py");
    std::ofstream(probe) << kInfoFormsScript;
    const std::string input = mFolder.Path("utf16.pdf");
    Shell(std::string(pikepdffixtures::kPython) + " '" + generator + "' '" + input + "'");
    const std::string python = std::string(pikepdffixtures::kPython) + " '" + probe + "' ";
    ASSERT_EQ(Shell(python + "'" + input + "'"),
              "Title utf16 Café crème\nAuthor utf16 Zoë Ł\nSubject utf16 Plain words\n");

    std::unique_ptr<GOVisitorBase> fix =
        AddChangeAndReopen(4901, "GMOvChangeTextStringEncoding", [](GMOvVisitorPane* pane) {
            QComboBox* combo = Child<QComboBox>(pane, "StringEncoding");
            ASSERT_NE(combo, nullptr);
            const int item = combo->findText(QStringLiteral("PDF 2.0 compatible (ASCII or UTF-8)"));
            ASSERT_EQ(item, 1);
            combo->setCurrentIndex(item);
        });
    ASSERT_NE(fix, nullptr);

    const std::string output = mFolder.Path("utf8.pdf");
    {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(input));
            fix->SetSeverity(GrDefaultLogging::kWarning);
            fix->PrepareRun();
            fix->PrepareRecordConfiguration();
            document.PushSelection(true);
            {
                finding::ContextScope context;
                context.Add(GOContextStack::SetCurrentDocument(&document));
                document.Process(*fix);
                fix->LeaveDocument(&document);
            }
            document.Pop();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        scope.End();
    }
    Shell("qpdf --check '" + output + "'");
    const std::string forms = Shell(python + "'" + output + "'");
    EXPECT_NE(forms.find("Title utf8 Café crème\n"), std::string::npos) << forms;
    EXPECT_NE(forms.find("Author utf8 Zoë Ł\n"), std::string::npos) << forms;
    EXPECT_TRUE(forms.find("Subject utf8 Plain words\n") != std::string::npos ||
                forms.find("Subject plain Plain words\n") != std::string::npos)
        << forms;
}

} // namespace gmvfilelevelconformancepanesendtoendtest
