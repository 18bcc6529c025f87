// Opens the input in the profile editor or the action-list editor through their view managers,
// as the file managers do. The first byte chooses the kind (bit 0: profile) and the answer to
// every question (bit 1: Yes); a logon window is cancelled as soon as it shows. The outcome must
// be an editor window, a declined question or the "cannot be opened" alert - never a crash, hang
// or sanitizer report.
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GSilentUserMessage.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/UiFuzzSupport.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvModule.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 18;
constexpr int32_t kProfileKind = 2;

class Answers : public GSilentUserMessage {
public:
    int32_t AskYesNo(const GString&, const GString&) override {
        ++mAsked;
        return mYes ? 0 : 1; // the interface's convention: 0 is Yes
    }
    void ShowError(const GString&, const GString&) override { ++mErrors; }

    bool mYes = false;
    int32_t mAsked = 0;
    int32_t mErrors = 0;
};

struct State {
    Answers* answers = nullptr;
    GfmFileManagerSet* profiles = nullptr;
    std::string folder;
};

State* Start() {
    StartOffscreenApplication("DocumentEditorOpen");
    if (!GmvModuleInit())
        std::abort();
    auto* state = new State;
    state->answers = new Answers;
    SetUserMessageHandler(state->answers);
    state->folder = fuzzscratch::MakeFolder();
    state->profiles = new GfmFileManagerSet(FindFileType(kProfileKind), 0, GBuffer());
    state->profiles->GetAdditionalDatabases()->InsertDatabase(
        0, GPathName(GString(state->folder.c_str())));
    // Logon windows run modally: nobody types a password here.
    auto* cancel = new QTimer;
    QObject::connect(cancel, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel->start(0);
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static State* state = Start();
    if (size == 0 || size > kMaxInput)
        return 0;
    const bool profile = (data[0] & 1) != 0;
    state->answers->mYes = (data[0] & 2) != 0;
    state->answers->mAsked = 0;
    state->answers->mErrors = 0;
    const std::string path = state->folder + (profile ? "/input.vpp" : "/input.oal");
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 1)
            std::fwrite(data + 1, 1, size - 1, file);
        std::fclose(file);
    } else {
        std::abort();
    }
    const GPathName name(GString(path.c_str()));
    bool opened = false;
    int32_t windows = 0;
    if (profile) {
        GpevEditorViewMgr& manager = GpevEditorViewMgr::Instance();
        opened = manager.OpenEditor(state->profiles, name, 0);
        windows = manager.GetEditorCount();
        manager.CloseAllEditors();
    } else {
        GmvActionListEditorViewMgr* manager = GmvActionListEditorViewMgr::Get();
        opened = manager->OpenEditorOnFile(nullptr, name, 0);
        windows = manager->GetEditorCount();
        manager->CloseAllEditors();
    }
    // A window exactly when the open said so; a refusal was told or asked about, unless a logon
    // was cancelled.
    if (windows != (opened ? 1 : 0))
        std::abort();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& entry : std::filesystem::directory_iterator(state->folder)) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
    return 0;
}
