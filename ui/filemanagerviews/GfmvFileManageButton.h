#pragma once

#include "core/containers/GObserverT.h"

#include <QToolButton>

#include <cstdint>
#include <memory>

class GfmFileManagerSet;
class GfmvFileDatabaseToolClient;
class QIcon;
class QMenu;

// The "Manage..." button of a manager window: its menu lists every file command of the flags
// word and greys out those the selection does not allow.
class GfmvFileManageButton : public QToolButton, public GObserverT<> {
    Q_OBJECT

public:
    static constexpr int kWidth = 28;
    static constexpr int kHeight = 22;

    GfmvFileManageButton(const QIcon& icon, GfmFileManagerSet* set, int32_t flags, QWidget* parent);
    ~GfmvFileManageButton() override;

    void UpdateCommandStates();
    // The owning window is shown or hidden: a hidden manager does not follow the selection.
    void Attach();
    void Detach();
    void SelectionChanged(GSubjectT<>* subject);
    void Update(GSubjectT<>* subject, int32_t hint) override;

    QMenu* GetMenu() const { return mMenu; }
    // Null when the command is not in the flags word.
    QAction* GetCommandAction(int32_t command) const;

private slots:
    void ContextCommand();

private:
    void BuildMenu();
    void AddCommand(QMenu& menu, int32_t command);
    void AddGroup(std::initializer_list<int32_t> commands, int32_t titleId);

    static constexpr int kCommandCount = 19;

    QMenu* mMenu;
    QAction* mActions[kCommandCount] = {};
    GfmFileManagerSet* mSet;
    int32_t mFlags;
    std::unique_ptr<GfmvFileDatabaseToolClient> mExecutor;
    bool mAttached;
};
