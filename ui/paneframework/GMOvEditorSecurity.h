#pragma once

#include "core/containers/GSubjectT.h"

#include <QMetaObject>

#include <cstdint>
#include <memory>
#include <unordered_map>

class GBuffer;
class GMOvEditorSecurityClient;
class QWidget;

// How strongly each editor window is locked, who can unlock it and the password it was unlocked
// with. A widget's answer is that of the nearest of itself and its ancestors that has an entry,
// so every widget of a window follows the window. Observers are told of every change of a level
// and of every stored or removed token. GUI thread only.
class GMOvEditorSecurity : public GSubjectT<> {
public:
    static GMOvEditorSecurity& Instance();

    GMOvEditorSecurity();
    ~GMOvEditorSecurity() override;

    // Takes ownership of the client.
    void RegisterClient(QWidget* widget, GMOvEditorSecurityClient* client);
    // A non-zero level re-locks: the widget's own token goes.
    void SetLockLevel(QWidget* widget, int32_t level);
    int32_t GetLockLevel(const QWidget* widget) const;
    bool MayEdit(const QWidget* widget) const;
    GMOvEditorSecurityClient* FindClient(const QWidget* widget) const;
    const GBuffer* FindUnlockToken(const QWidget* widget) const;
    // Stored at the nearest widget with a client; takes ownership of the token either way.
    void SetUnlockToken(QWidget* widget, GBuffer* token);
    // Drops the widget's client, level and token without telling the observers.
    void UnregisterWidget(const QWidget* widget);

private:
    // Wipes the password before the memory goes back to the heap.
    struct TokenDeleter {
        void operator()(GBuffer* token) const;
    };
    using Token = std::unique_ptr<GBuffer, TokenDeleter>;

    // Entries are keyed by address: a widget that dies without unregistering must not hand its
    // entries (above all its password) to a later widget at the same address.
    void Watch(QWidget* widget);
    void ForgetIfUnused(const QWidget* widget);

    std::unordered_map<const QWidget*, std::unique_ptr<GMOvEditorSecurityClient>> mClients;
    std::unordered_map<const QWidget*, int32_t> mLevels;
    std::unordered_map<const QWidget*, Token> mTokens;
    std::unordered_map<const QWidget*, QMetaObject::Connection> mWatched;
};
