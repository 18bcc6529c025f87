// Layers through the editor: a list under "Local" gets "Select layers by name" (contains
// "Layer") and "Rename layer" ("Layer 2" to "Varnish") through their panes and is confirmed.
// Reopened, the list holds both settings; its two actions run on a three-layer file made by
// pikepdf rename the one layer, as qpdf reads the saved file back.
#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GADocSaveParams.h"
#include "profiles/GmAcquiredActionList.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/EndToEndSupport.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"
#include "ui/fix-action-panes/GMOvChangeRenameLayer.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/select-action-panes/GMOvSelectLayersByName.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using apptest::ExpectQpdfCheckPasses;
using apptest::WriteLocalList;
using uitest::DoubleClickAt;
using uitest::FindLibraryAction;
using uitest::FindRow;
using uitest::FindTopLevel;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace layerpanesendtoendtest {

// Each ID serves twice: to find the action in the library and to pick the saved action out of the
// reopened list.
constexpr int32_t kSelectLayersByNameId = 4817;
constexpr int32_t kRenameLayerId = 4822;

// Adds the action as a double-click in the library does and returns the pane then on show. It
// returns a value, so it cannot use ASSERT; it records a failure and returns null instead. Null
// also comes back when the current pane is of another class, so callers have to check.
GMOvActionPane* AddFromLibrary(GmvActionListEditorWindow& list, int32_t id) {
    GmvAddActionTreeView* library = list.GetAddActionPanel()->GetCurrentView();
    EXPECT_NE(library, nullptr);
    if (!library)
        return nullptr;
    library->expandAll();
    const QModelIndex action = FindLibraryAction(library, id);
    EXPECT_TRUE(action.isValid()) << id;
    if (!action.isValid())
        return nullptr;
    library->scrollTo(action);
    library->setCurrentIndex(action);
    // Selection and current item are put in place first, because the signal below is emitted
    // directly and no mouse press sets them.
    library->selectionModel()->select(action, QItemSelectionModel::ClearAndSelect);
    emit library->doubleClicked(action);
    return qobject_cast<GMOvActionPane*>(list.GetCurrentActionPane());
}

// A missing setting or one of another type records a failure naming the key and yields an empty
// string, so the caller can compare without a null check.
QString TextSetting(const GOVisitorBase& visitor, const char* key) {
    const GString* text = GetValueAs<GString>(visitor.GetSetting(GBuffer(key)).Get());
    EXPECT_NE(text, nullptr) << key;
    return text ? QStringFromGString(*text) : QString();
}

// A missing flag reads as false. The EXPECT keeps that from passing unnoticed: a caller expecting
// false would be satisfied by the return value alone.
bool BoolSetting(const GOVisitorBase& visitor, const char* key) {
    const bool* flag = GetValueAs<bool>(visitor.GetSetting(GBuffer(key)).Get());
    EXPECT_NE(flag, nullptr) << key;
    return flag && *flag;
}

// The actions in order over every layer, then the document left, as a run of the list does.
void RunOnLayers(const std::vector<GOVisitorBase*>& actions, GODocument& document) {
    // The layers are collected once, before any action runs, so every action meets the same layers
    // in the same order. A document without optional content leaves the table empty and the inner
    // loop does nothing.
    GTable<GOOCGroup*> groups;
    if (GOOCProperties* properties = document.GetOptionalContent())
        properties->GetOCGroups(groups);
    // The document is current from here until the token is popped at the end, so all the calls on
    // the actions fall between the two.
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    // Actions form the outer loop: each one is prepared and then sees all layers before the next
    // begins. A selection is therefore complete when the rename starts; with the loops swapped,
    // the rename would reach the first layer before the others had been examined.
    for (GOVisitorBase* action : actions) {
        action->PrepareRun();
        action->PrepareRecordConfiguration();
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            groups[i]->Process(*action);
    }
    // The actions leave the document only after all of them have seen all layers. The pushed
    // selection covers just these calls and is popped before the runs are finished.
    document.PushSelection(true);
    for (GOVisitorBase* action : actions)
        action->LeaveDocument(&document);
    document.Pop();
    for (GOVisitorBase* action : actions)
        action->FinishRun();
    GOContextStack::Pop(token);
}

// The layers' names in the order of /OCGs, as qpdf's JSON gives them.
std::string QpdfLayerNames(const std::string& file) {
    // The exit status is not looked at. Errors of the Python step are merged into the output, so
    // they turn up in the failed comparison of names.
    std::string output;
    // In the script, v follows a reference such as "5 0 R" to the value stored under "obj:5 0 R"
    // and returns anything else unchanged. The catalog is found by its /Type, and from there
    // /OCProperties and /OCGs lead to the layers. qpdf writes text strings with a "u:" prefix,
    // which [2:] cuts off, so "u:Cut" becomes "Cut".
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "print(\",\".join(v(g)[\"/Name\"][2:] for g in "
            "v(v(root[\"/OCProperties\"])[\"/OCGs\"])))\n"
            "' 2>&1",
        &output);
    // print ends its line with a newline, which would make the comparison with the bare names
    // fail.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

TEST(LayerPanesEndToEndTest, SelectByNameAndRenameConfiguredThroughTheirPanes) {
    QZV_NEED_TOOLS("qpdf");
    std::unique_ptr<scratch::ScratchFolder> folder;
    // A fatal failure inside the helper ends only the helper. The wrapper stops the test as well,
    // before the folder pointer is used.
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/app/make_three_layers_fixture.py", folder));
    // Fixes the starting point, so the names read at the end can be put down to the run. The three
    // names cover three cases: "Layer 2" is selected and renamed, "Layer 1" is selected but is not
    // the source name, and "Cut" does not contain "Layer".
    ASSERT_EQ(QpdfLayerNames(folder->Path() + "/three-layers.pdf"), "Layer 1,Layer 2,Cut");

    ASSERT_TRUE(GmtModuleInit());
    const QString listPath = WriteLocalList("Layer rename");
    GmtModuleTerm();
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();
    pane->GetActionListButton()->click();
    GfmvFileTreeView_Tree* files = pane->GetManager(0).mTreeView->GetTreeView();
    ASSERT_TRUE(files->RevealPath(GPathNameFromQString(listPath, true)));
    const QModelIndex row = FindRow(*files->model(), QStringLiteral("Layer rename"));
    ASSERT_TRUE(row.isValid());
    // The double-click goes to viewport coordinates, so the row has to be in view before its
    // rectangle is used.
    files->scrollTo(row);
    DoubleClickAt(files->viewport(), files->visualRect(row).center());
    QPointer<GmvActionListEditorWindow> list = FindTopLevel<GmvActionListEditorWindow>();
    ASSERT_FALSE(list.isNull());

    // The selection is added before the rename, and the order matters: the saved actions are
    // expected in this order and are run in it.
    GMOvActionPane* selectPane = AddFromLibrary(*list, kSelectLayersByNameId);
    ASSERT_NE(selectPane, nullptr);
    ASSERT_NE(qobject_cast<GMOvSelectLayersByName*>(selectPane->GetVisitorPane()), nullptr);
    // The widgets are found by object name at any depth below the pane. A changed name or class
    // gives null, which the assertion catches before either is used.
    auto* comparison = selectPane->findChild<QComboBox*>(QStringLiteral("NameComparison"));
    auto* layerName = selectPane->findChild<GvvLineEditWithVariable*>(QStringLiteral("LayerName"));
    ASSERT_TRUE(comparison && layerName);
    // The "contains" entry is expected to come back as two flags, SubString true and NotContains
    // false.
    comparison->setCurrentIndex(comparison->findText(QStringLiteral("contains")));
    layerName->setText(QStringLiteral("Layer"));

    GMOvActionPane* renamePane = AddFromLibrary(*list, kRenameLayerId);
    ASSERT_NE(renamePane, nullptr);
    ASSERT_NE(qobject_cast<GMOvChangeRenameLayer*>(renamePane->GetVisitorPane()), nullptr);
    auto* source = renamePane->findChild<GvvLineEditWithVariable*>(QStringLiteral("SourceName"));
    auto* target = renamePane->findChild<GvvLineEditWithVariable*>(QStringLiteral("TargetName"));
    ASSERT_TRUE(source && target);
    source->setText(QStringLiteral("Layer 2"));
    target->setText(QStringLiteral("Varnish"));
    list->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    // Delivers the pending deletion of the confirmed window, since the test body does not return
    // to the event loop. The QPointer can then show that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    ExpectQpdfCheckPasses(listPath);

    {
        GAutoPtr<GmAcquiredActionList> acquired(
            new GmAcquiredActionList(GPathNameFromQString(listPath, true)));
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        std::vector<std::unique_ptr<GOVisitorBase>> layerActions;
        // Walks the top level until the first empty position. Three actions are expected, the
        // line-width one from WriteLocalList and the two added here, so 8 leaves room. The filter
        // by ID drops the first.
        for (int32_t i = 0; i < 8; ++i) {
            const GOVisitorBase* saved = reopened.GetActionAt(GTreePath({i}));
            if (!saved)
                break;
            // The tool hands out const actions, while a run needs ones it may change. The clones
            // belong to the vector and outlast the run below.
            if (saved->GetID() == kSelectLayersByNameId || saved->GetID() == kRenameLayerId)
                layerActions.emplace_back(saved->Clone());
        }
        // Count and order are settled before the references are used: a missing action would make
        // the second index invalid, and swapped ones would have the wrong settings read from them.
        ASSERT_EQ(layerActions.size(), 2u);
        GOVisitorBase& select = *layerActions[0];
        GOVisitorBase& rename = *layerActions[1];
        ASSERT_EQ(select.GetID(), kSelectLayersByNameId);
        ASSERT_EQ(rename.GetID(), kRenameLayerId);
        EXPECT_EQ(TextSetting(select, "LayerName"), QStringLiteral("Layer"));
        EXPECT_TRUE(BoolSetting(select, "SubString"));
        EXPECT_FALSE(BoolSetting(select, "NotContains"));
        EXPECT_EQ(TextSetting(rename, "SourceName"), QStringLiteral("Layer 2"));
        EXPECT_EQ(TextSetting(rename, "TargetName"), QStringLiteral("Varnish"));

        const std::string renamed = folder->Path() + "/renamed.pdf";
        {
            // The report database is in place before the document is opened and stays there
            // through the run and the save; the scope is ended after both.
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GODocument document(pikepdffixtures::PathOf(folder->Path() + "/three-layers.pdf"));
            RunOnLayers({&select, &rename}, document);
            const GADocSaveParams params(pikepdffixtures::PathOf(renamed), 1, 0, 0);
            document.Save(&params);
            scope.End();
        }
        ExpectQpdfCheckPasses(QString::fromStdString(renamed));
        // Only the middle name may differ from the starting point. "Varnish,Varnish,Cut" would
        // mean the rename ignored its source name, and an unchanged list that it did not take
        // effect or was not saved.
        EXPECT_EQ(QpdfLayerNames(renamed), "Layer 1,Varnish,Cut");
    }
    QuitAndShutDown(application);
}

// Every layer action in one list, from the library: each gets the pane its dispatch row names,
// one setting is changed through it, and the confirmed list reopened holds the change.
enum class Drive { kNone, kCheck, kUncheck, kCombo, kText, kRadio, kGroup };
// Says which type the stored value is read as; kLong stands for int32_t. The type has to match
// exactly, because Stored reports a mismatch as text instead of converting.
enum class Held { kNone, kBool, kLong, kUsage, kText, kBytes };

// One row carries an action through both halves of the test: which pane must appear, which widget
// is changed and how, and what the reopened list must then hold.
struct LayerActionRow {
    int32_t id;
    const char* paneClass;
    Drive drive;
    // The widget's object name. It is empty where nothing is driven, and for kGroup, whose widget
    // is found by its class.
    const char* widget;
    int index;        // the combo item, or unused
    const char* text; // the text typed, or unused
    // Often the same as the widget's name, but not by rule: the box "ChecksToPerform128" changes
    // the setting "ChecksToPerform".
    const char* key;
    Held held;
    const char* stored; // what the key holds after reopening, as text
};

// Each ID may appear once, since the test expects to find exactly one saved action per row. The
// stored number need not be the combo index: in "UsagePrint" item 1 is held as 1 but item 2 as 0,
// and in "SelectType" of 4360 item 4 is held as 16. For 3244 the expected 129 is 128 + 1, so the
// box ticked here accounts for 128 and the 1 was there without the test setting it.
const LayerActionRow kLayerActionRows[] = {
    {4854, "GMOvChangeLayerProcessingStep", Drive::kGroup, "", 3, "", "Group", Held::kBytes,
     "Legend"},
    {4857, "GMOvCheckProcessingSteps", Drive::kCheck, "SelectType", 0, "", "SelectType",
     Held::kBool, "1"},
    {4855, "GMOvSelectLayersByProcessingStep", Drive::kUncheck, "SelectType", 0, "", "SelectType",
     Held::kBool, "0"},
    {4868, "GMOvChangeLayerUsage", Drive::kCombo, "UsagePrint", 1, "", "UsagePrint", Held::kUsage,
     "1"},
    {4873, "GMOvCheckLayerUsage", Drive::kCombo, "UsagePrint", 2, "", "UsagePrint", Held::kUsage,
     "0"},
    {4869, "GMOvSelectLayersByUsage", Drive::kCombo, "UsagePrint", 1, "", "UsagePrint",
     Held::kUsage, "1"},
    {4363, "GMOvSelectContentsByLayerName", Drive::kText, "LayerName", 0, "Cut", "LayerName",
     Held::kText, "Cut"},
    {4817, "GMOvSelectLayersByName", Drive::kCheck, "MatchCase", 0, "", "MatchCase", Held::kBool,
     "1"},
    {4366, "GMOvCheckOCVisibility", Drive::kCheck, "CheckLayersPalette", 0, "",
     "CheckLayersPalette", Held::kBool, "1"},
    {4793, "GMOvRemoveEmptyLayers", Drive::kNone, "", 0, "", "", Held::kNone, ""},
    {4362, "GMOvChangeOCVisibility", Drive::kUncheck, "ChangeVisible", 0, "", "ChangeVisible",
     Held::kBool, "0"},
    {3244, "GMOvCheckOptionalContent", Drive::kCheck, "ChecksToPerform128", 0, "",
     "ChecksToPerform", Held::kLong, "129"},
    {4364, "GMOvChangeOCFlatten", Drive::kRadio, "AllVisible", 0, "", "Flags", Held::kLong, "1"},
    {4826, "GMOvChangeOCFlatten", Drive::kRadio, "CurrentView", 0, "", "Flags", Held::kLong, "3"},
    {4763, "GMOvChangeOptionalContent", Drive::kCheck, "RemoveConfigsKey", 0, "",
     "RemoveConfigsKey", Held::kBool, "1"},
    {4516, "GMOvChangeRemoveFromOC", Drive::kNone, "", 0, "", "", Held::kNone, ""},
    {4822, "GMOvChangeRenameLayer", Drive::kText, "TargetName", 0, "Varnish", "TargetName",
     Held::kText, "Varnish"},
    {4823, "GMOvCheckEmptyLayers", Drive::kNone, "", 0, "", "", Held::kNone, ""},
    {4360, "GMOvSelectOC", Drive::kCombo, "SelectType", 4, "", "SelectType", Held::kLong, "16"},
};

// Makes the row's one change. The ASSERTs end just this function, so a widget that is not found is
// reported and the caller's loop moves on to the next action.
void DriveOnce(GMOvActionPane& pane, const LayerActionRow& row) {
    const QString name = QString::fromLatin1(row.widget);
    switch (row.drive) {
    case Drive::kNone:
        // These rows only test that the action is added, gets its pane and survives saving.
        return;
    case Drive::kCheck:
    case Drive::kUncheck: {
        auto* box = pane.findChild<GvvCheckBoxWithVariable*>(name);
        ASSERT_NE(box, nullptr) << row.widget;
        // Has no effect on a box already in the wanted state, so a row proves a change only if its
        // box starts out the other way.
        box->setChecked(row.drive == Drive::kCheck);
        return;
    }
    case Drive::kCombo: {
        auto* combo = pane.findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr) << row.widget;
        combo->setCurrentIndex(row.index);
        return;
    }
    case Drive::kText: {
        auto* field = pane.findChild<GvvLineEditWithVariable*>(name);
        ASSERT_NE(field, nullptr) << row.widget;
        field->setText(QString::fromLatin1(row.text));
        return;
    }
    case Drive::kRadio: {
        auto* radio = pane.findChild<QRadioButton*>(name);
        ASSERT_NE(radio, nullptr) << row.widget;
        // A click on a radio button checks it and releases the others of its group, as a user's
        // click would.
        radio->click();
        return;
    }
    case Drive::kGroup:
        break;
    }
    // Reached by kGroup alone, as the other cases return. The pane is searched by class, without a
    // name.
    auto* group = pane.findChild<GMOvProcStepsGroup*>();
    ASSERT_NE(group, nullptr);
    group->GetCombo()->SetCurrentIndex(row.index);
}

// Turns the setting into text so that one comparison serves all types. A value of the wrong type
// or a missing one becomes a phrase such as "not a bool", which matches no row and so names the
// cause in the failure message.
QString Stored(const GOVisitorBase& visitor, const LayerActionRow& row) {
    // The handle is kept for the whole function because the pointers taken below point into the
    // value it holds.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(row.key));
    switch (row.held) {
    case Held::kNone:
        return QString();
    case Held::kBool: {
        const bool* flag = GetValueAs<bool>(held.Get());
        // The flag goes through int, so true gives "1" and false "0", the form the rows use.
        return flag ? QString::number(int(*flag)) : QStringLiteral("not a bool");
    }
    case Held::kLong: {
        const int32_t* number = GetValueAs<int32_t>(held.Get());
        return number ? QString::number(*number) : QStringLiteral("not a long");
    }
    case Held::kUsage: {
        const GOOCGroup::Usage* usage = GetValueAs<GOOCGroup::Usage>(held.Get());
        // The usage is compared by its enumerator's number, so reordering that enum would call for
        // new numbers in the rows.
        return usage ? QString::number(int(*usage)) : QStringLiteral("not a usage");
    }
    case Held::kText: {
        const GString* text = GetValueAs<GString>(held.Get());
        return text ? QStringFromGString(*text) : QStringLiteral("not a text");
    }
    case Held::kBytes:
        break;
    }
    const GBuffer* bytes = GetValueAs<GBuffer>(held.Get());
    return bytes ? QStringFromGBuffer(*bytes) : QStringLiteral("not bytes");
}

TEST(LayerPanesEndToEndTest, EveryLayerActionFromTheLibraryKeepsItsChange) {
    QZV_NEED_TOOLS("qpdf");
    ASSERT_TRUE(GmtModuleInit());
    const QString listPath = WriteLocalList("All layer actions");
    GmtModuleTerm();
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();
    pane->GetActionListButton()->click();
    GfmvFileTreeView_Tree* files = pane->GetManager(0).mTreeView->GetTreeView();
    ASSERT_TRUE(files->RevealPath(GPathNameFromQString(listPath, true)));
    const QModelIndex row = FindRow(*files->model(), QStringLiteral("All layer actions"));
    ASSERT_TRUE(row.isValid());
    files->scrollTo(row);
    DoubleClickAt(files->viewport(), files->visualRect(row).center());
    QPointer<GmvActionListEditorWindow> list = FindTopLevel<GmvActionListEditorWindow>();
    ASSERT_FALSE(list.isNull());

    // All actions go into the same open list, one after the other, and are confirmed together. A
    // pane that does not appear ends the test here, because the later steps need it.
    for (const LayerActionRow& action : kLayerActionRows) {
        SCOPED_TRACE(action.id);
        // The dispatch table is checked apart from the pane actually created. If only the second
        // comparison fails, the table is right and the pane that came up is not the one it names.
        EXPECT_STREQ(FindPaneClassName(action.id), action.paneClass);
        GMOvActionPane* actionPane = AddFromLibrary(*list, action.id);
        ASSERT_NE(actionPane, nullptr);
        ASSERT_NE(actionPane->GetVisitorPane(), nullptr);
        EXPECT_STREQ(actionPane->GetVisitorPane()->metaObject()->className(), action.paneClass);
        DriveOnce(*actionPane->GetVisitorPane(), action);
    }
    list->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    ExpectQpdfCheckPasses(listPath);

    // The reopened list is gone before the application shuts down.
    {
        GAutoPtr<GmAcquiredActionList> acquired(
            new GmAcquiredActionList(GPathNameFromQString(listPath, true)));
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        // The pointers are borrowed from the reopened tool and are used only inside this block. No
        // clones are needed, as the actions are read and not run.
        std::vector<const GOVisitorBase*> saved;
        // Stops at the first empty position. The 19 rows and the line-width action make 20, well
        // below the limit of 64, which would have to grow with a much longer table.
        for (int32_t i = 0; i < 64; ++i) {
            const GOVisitorBase* action = reopened.GetActionAt(GTreePath({i}));
            if (!action)
                break;
            saved.push_back(action);
        }
        for (const LayerActionRow& action : kLayerActionRows) {
            SCOPED_TRACE(action.id);
            // Saved actions are matched by ID, not by position. The count is needed because an
            // action lost in saving would give nothing to compare and pass; it also catches one
            // saved twice.
            int found = 0;
            for (const GOVisitorBase* visitor : saved) {
                if (visitor->GetID() != action.id)
                    continue;
                ++found;
                EXPECT_EQ(Stored(*visitor, action), QString::fromLatin1(action.stored));
            }
            EXPECT_EQ(found, 1);
        }
    }
    QuitAndShutDown(application);
}

} // namespace layerpanesendtoendtest
