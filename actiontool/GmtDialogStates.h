#pragma once

#include <cstdint>

class GBuffer;

// The remembered answers of the editors' confirmation dialogs, kept in the preferences (group
// "ControlPanelDialogStates") as "true", "false" or "ask". In the program a state is 2 (do it
// without asking), 0 (do not) or 1 (ask each time); only the exact texts "true" and "false" give
// 2 and 0, anything else, a missing value included, asks. Every store is announced with the plain
// notification 105, to which the editors' variable-bound widgets listen.
class GmtDialogStates {
public:
    enum : int32_t { kNo = 0, kAsk = 1, kYes = 2 };
    static constexpr int32_t kStateChangedMessage = 105;

    // Made on first use.
    static GmtDialogStates& Instance();
    // At the module's end.
    static void DeleteInstance();

    int32_t GetExportActionListWithoutPassword() const;
    int32_t GetExportProfileWithoutPassword() const;
    int32_t GetRemoveNonEmptyRestrictionTabs() const;
    void SetExportActionListWithoutPassword(int32_t state);
    void SetExportProfileWithoutPassword(int32_t state);
    void SetRemoveNonEmptyRestrictionTabs(int32_t state);
    // Not a question: whether the variables overview shows every variable.
    bool GetShowAllVariables() const;
    void SetShowAllVariables(bool showAll);

private:
    GmtDialogStates() = default;

    static int32_t Read(const GBuffer& key);
    static void Write(const GBuffer& key, const char* text);
};
