// Opens the input as a variable-set file in the editor, as the file manager does: the answer
// must be the "not a Variable Set" error or an editor window, never a crash, hang or sanitizer
// report. Questions about unsupported settings are answered Yes, so that the window is built.
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GSilentUserMessage.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/UiFuzzSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvFileDatabaseToolClient.h"
#include "ui/variableviews/GvvModule.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kMaxInput = 1 << 18;

} // namespace

namespace {

// Answers Yes (0, the interface's convention) to the question about unsupported settings, so
// that the window is built; declines the rest as an unattended run does; keeps the last error.
class Answers : public GSilentUserMessage {
public:
    int32_t AskYesNo(const GString&, const GString&) override { return 0; }
    void ShowError(const GString&, const GString& text) override {
        mError = QStringFromGString(text);
    }

    QString mError;
};

struct State {
    Answers* answers = nullptr;
    GfmFileManagerSet* set = nullptr;
    std::string path;
};

State* Start() {
    StartOffscreenApplication("VariableSetEditorOpen");
    GvvModuleInit();
    const std::string folder = fuzzscratch::MakeFolder();
    auto* state = new State;
    state->answers = new Answers;
    SetUserMessageHandler(state->answers);
    state->set = new GfmFileManagerSet(FindFileType(42), 0, GBuffer());
    state->set->GetAdditionalDatabases()->InsertDatabase(0, GPathName(GString(folder.c_str())));
    state->path = folder + "/input.ovs";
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
    for (const auto& entry : std::filesystem::directory_iterator(fuzzscratch::Folder())) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
    return 0;
}
