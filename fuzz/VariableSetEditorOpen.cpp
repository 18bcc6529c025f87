// Opens the input as a variable-set file in the editor, as the file manager does: the answer
// must be the "not a Variable Set" error or an editor window, never a crash, hang or sanitizer
// report. Questions about unsupported settings are answered Yes, so that the window is built.
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/localization/GUserMessage.h"
#include "core/platform/GFoundationStart.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvFileDatabaseToolClient.h"
#include "ui/variableviews/GvvModule.h"

#include <QApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

constexpr size_t kMaxInput = 1 << 18;

} // namespace

// Fontconfig and the offscreen platform keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

namespace {

// Answers every question with its first choice and keeps the last error's text.
class Answers : public GUserMessage {
public:
    int32_t Confirm(const GString&, const GString&) override { return 1; }
    void ShowInformation(const GString&, const GString&) override {}
    void ShowError(const GString&, const GString& text) override {
        mError = QStringFromGString(text);
    }
    int32_t AskOkCancel(const GString&, const GString&) override { return 1; }
    int32_t AskYesNo(const GString&, const GString&) override { return 1; }
    int32_t ChooseFilesToOpen(const GString&, const GString&, GTable<GPathName>&) override {
        return 0;
    }
    int32_t ChooseFilesToOpenOfType(const GString&, const GString&, GTable<GPathName>&) override {
        return 0;
    }
    int32_t ChooseFileToOpen(const GString&, const GTable<const FileTypeEntry*>&,
                             GPathName&) override {
        return 1;
    }
    int32_t ChooseFileToOpenOfType(const GString&, const FileTypeEntry*, GPathName&) override {
        return 1;
    }
    bool ChooseFileToSave(const GString&, const GString&, const FileTypeEntry*,
                          GPathName&) override {
        return false;
    }
    int32_t ShowSuppressibleAlert(const GString&, const GString&, bool&, int32_t) override {
        return 0;
    }
    bool AskPassword(const GString&, const GString&, GBuffer&) override { return false; }
    bool AskNewPassword(const GString&, const GString&, GString&) override { return false; }

    QString mError;
};

struct State {
    Answers* answers = nullptr;
    GfmFileManagerSet* set = nullptr;
    std::string path;
};

std::string& ScratchRoot() {
    static std::string root;
    return root;
}

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchRoot(), ignored);
}

State* Start() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "VariableSetEditorOpen";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    FoundationStart();
    RegisterApplicationSpecialFolders();
    GvvModuleInit();
    char folder[] = "/tmp/VariableSetEditorOpenXXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    ScratchRoot() = folder;
    std::atexit(RemoveScratch);
    auto* state = new State;
    state->answers = new Answers;
    SetUserMessageHandler(state->answers);
    state->set = new GfmFileManagerSet(FindFileType(42), 0, GBuffer());
    state->set->GetAdditionalDatabases()->InsertDatabase(0, GPathName(GString(folder)));
    state->path = std::string(folder) + "/input.ovs";
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static State* state = Start();
    if (size > kMaxInput)
        return 0;
    if (FILE* file = std::fopen(state->path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        std::abort();
    }
    state->answers->mError.clear();
    {
        GvvFileDatabaseToolClient client;
        const GPathName path(GString(state->path.c_str()));
        client.OpenForEdit(state->set, path, false);
        const bool refused =
            state->answers->mError.endsWith(QStringLiteral("is not a Variable Set."));
        if (client.GetWindowCount() != (refused ? 0 : 1))
            std::abort();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A save renames files after their sets: start every input from an empty folder.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchRoot())) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
    return 0;
}
