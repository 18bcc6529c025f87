#include "ui/variableviews/GvvFileDatabaseToolClient.h"

#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "filemanager/GfmFileBase.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/variableviews/GvvVariableSetEditorWindow.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"
#include "variables/GvVariableSetEditorTool.h"
#include "variables/GvVariableSetFile.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr int32_t kVariableSetKind = 42;
constexpr int32_t kVariableSetsFolder = 51;
constexpr int32_t kWarningTitle = 14;
constexpr int32_t kGvvFileDatabaseToolClientDontShowAgainText = 1100;
constexpr int32_t kReadOnlyQuestion = 4400010;
constexpr int32_t kGvvFileDatabaseToolClientRemoveTitle = 4400011;
constexpr int32_t kGvvFileDatabaseToolClientRemoveText = 4400012;
constexpr int32_t kGvvFileDatabaseToolClientExportTitle = 4400013;
constexpr int32_t kExportText = 4400014;
constexpr int32_t kNotASetText = 4400015;
constexpr int32_t kGvvFileDatabaseToolClientUntitledText = 4400016;
constexpr int32_t kSomeUnsupportedText = 4400601;
constexpr int32_t kNewerVersionText = 4400602;
constexpr int32_t kSetUnsupportedText = 4400603;
constexpr int32_t kRemoveNowText = 4400610;
constexpr int32_t kGvvFileDatabaseToolClientNotValidTitle = 11024203;
constexpr int32_t kGvvFileDatabaseToolClientNetworkDrive = 2;

GString PathText(const GPathName& path) {
    return GStringFromQString(QStringFromGPathName(path), false);
}

void ReportNotASet(const GPathName& path) {
    GString text = GetLocalizedString(kNotASetText);
    text.ReplaceArgs(PathText(path));
    GetUserMessageHandler()->ShowError(GetLocalizedString(kGvvFileDatabaseToolClientNotValidTitle), text);
}

// Whether to edit a set with settings this program does not understand.
bool ConfirmUnsupported(GvVariableSetEditorTool& tool) {
    GvVariableSet& set = tool.GetVariableSet();
    int32_t question = 0;
    if (!set.IsFullySupported())
        question = kSetUnsupportedText;
    else if (!tool.GetChecker().AllVariablesSupported())
        question = kSomeUnsupportedText;
    if (question == 0)
        return true;
    // 0 is Yes; No, a closed box and the silent handler's refusal decline.
    return GetUserMessageHandler()->AskYesNo(GetLocalizedString(kWarningTitle),
                                             GetLocalizedString(question)) == 0;
}

} // namespace

GvvFileDatabaseToolClient::GvvFileDatabaseToolClient() = default;

GvvFileDatabaseToolClient::~GvvFileDatabaseToolClient() {
    // A window that goes emits finished, which would come back here: the list is emptied first.
    std::vector<std::pair<QString, QPointer<QWidget>>> windows;
    windows.swap(mWindows);
    // Widgets cannot outlive the application object; without it they are gone already.
    if (!QCoreApplication::instance())
        return;
    for (auto& entry : windows) {
        if (entry.second)
            delete entry.second.data();
    }
}

void GvvFileDatabaseToolClient::Register() {
    GfmvRegisterToolClient(FindFileType(kVariableSetKind), new GvvFileDatabaseToolClient());
}

QWidget* GvvFileDatabaseToolClient::FindWindow(const GPathName& path) const {
    const QString key = QStringFromGPathName(path);
    for (const auto& entry : mWindows) {
        if (entry.first == key && entry.second)
            return entry.second.data();
    }
    return nullptr;
}

void GvvFileDatabaseToolClient::OpenForEdit(GfmFileManagerSet* set, const GPathName& path,
                                            bool open) {
    if (auto* window = qobject_cast<GvvVariableSetEditorWindow*>(FindWindow(path))) {
        window->show();
        return;
    }
    try {
        GSmartPtr<GvVariableSetEditorTool> tool(new GvVariableSetEditorTool(set, path, open));
        if (!tool->GetVariableSet().IsValid()) {
            ReportNotASet(path);
            return;
        }
        if (!ConfirmUnsupported(*tool))
            return;
        auto* window = new GvvVariableSetEditorWindow(tool);
        mWindows.emplace_back(QStringFromGPathName(path), QPointer<QWidget>(window));
        connect(window, &QDialog::finished, this, &GvvFileDatabaseToolClient::EditorFinished);
        window->show();
    } catch (const GException&) {
        ReportNotASet(path);
    }
}

void GvvFileDatabaseToolClient::EditorFinished() {
    QObject* window = sender();
    for (auto it = mWindows.begin(); it != mWindows.end(); ++it) {
        if (it->second.data() == window || it->second.isNull()) {
            mWindows.erase(it);
            return;
        }
    }
}

void GvvFileDatabaseToolClient::MakeRemoveTexts(const GString& name, const GPathName& path,
                                                GString& title, GString& text) {
    title = GetLocalizedString(kGvvFileDatabaseToolClientRemoveTitle);
    text = GetLocalizedString(path.GetDriveType(false) == kGvvFileDatabaseToolClientNetworkDrive ? kRemoveNowText
                                                                        : kGvvFileDatabaseToolClientRemoveText);
    text.ReplaceArgs(name.IsEmpty() ? GetLocalizedString(kGvvFileDatabaseToolClientUntitledText) : name);
}

void GvvFileDatabaseToolClient::GetRemoveTexts(const GSharedObject<GfmFileBase>& entry,
                                               GString& title, GString& text) {
    GString name;
    entry->GetName(name);
    MakeRemoveTexts(name, entry->GetPathName(), title, text);
}

void GvvFileDatabaseToolClient::MakeNotOfKindText(const GPathName& path, GString& text) {
    bool newer = false;
    try {
        GvVariableSetFile file(path, false);
        newer = file.GetPreset() && file.GetPreset()->IsNewerVersion();
    } catch (const GException&) {
    }
    text = GetLocalizedString(newer ? kNewerVersionText : kNotASetText);
    text.ReplaceArgs(PathText(path));
}

void GvvFileDatabaseToolClient::GetNotOfKindText(const GSharedObject<GfmFileBase>&,
                                                 const GPathName& path, GString& text) {
    MakeNotOfKindText(path, text);
}

bool GvvFileDatabaseToolClient::ConfirmUnprotected(const GSharedObject<GfmFileBase>& entry) {
    bool locked = false;
    try {
        GvAcquiredVariableSetFile acquired(entry->GetPathName());
        const GvVariableSetFile* file = acquired.GetPresetFile();
        locked = file && file->GetPreset() && file->GetPreset()->IsLocked();
    } catch (const GException&) {
    }
    if (locked)
        return true;
    return ConfirmUnprotectedExport(GetLocalizedString(kGvvFileDatabaseToolClientExportTitle),
                                    GetLocalizedString(kExportText),
                                    GetLocalizedString(kGvvFileDatabaseToolClientDontShowAgainText),
                                    GetExportWithoutPasswordPolicy, SetExportWithoutPasswordPolicy);
}

void GvvFileDatabaseToolClient::GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>&,
                                                        GString& text) {
    text = GetLocalizedString(kReadOnlyQuestion);
}

void GvvFileDatabaseToolClient::GetDefaultFolder(const FileTypeEntry*, GPathName& folder) {
    folder = GPathName(kVariableSetsFolder);
}

void GvvFileDatabaseToolClient::GetIconNames(const FileTypeEntry*, QString& readOnlyCategory,
                                             QString& readOnlyFile, QString& category,
                                             QString& file) {
    readOnlyCategory = QStringLiteral("VarSet_ReadOnlyCategory");
    readOnlyFile = QStringLiteral("VarSet_ReadOnlyFile");
    category = QStringLiteral("VarSet_Category");
    file = QStringLiteral("VarSet_File");
}

void GvvFileDatabaseToolClient::EntryChanged(GfmFileProperties*) {}
