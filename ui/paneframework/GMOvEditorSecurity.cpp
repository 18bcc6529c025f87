/*
 * Keeps clients, lock levels and unlock tokens in maps keyed by widget address and answers
 * questions by walking from a widget up through its parents. A token overrides the level stored at
 * the same widget. Every entry is paired with a watch on the widget's destroyed signal, which
 * clears the maps before the address can be reused. Changes of levels and tokens are written first
 * and notified afterwards, so observers that ask back see the new state.
 */
#include "ui/paneframework/GMOvEditorSecurity.h"

#include "core/text/GBuffer.h"
#include "ui/paneframework/GMOvEditorSecurityClient.h"

#include <QObject>
#include <QWidget>

#include <openssl/crypto.h>

// Runs wherever a Token is dropped: on erase, on replacement and when the maps are destroyed.
void GMOvEditorSecurity::TokenDeleter::operator()(GBuffer* token) const {
    if (!token)
        return;
    // OPENSSL_cleanse is used because a plain memset just before a delete may be optimised away.
    // An empty buffer has nothing to wipe.
    if (token->Length() > 0)
        OPENSSL_cleanse(token->WritableCStr(), static_cast<size_t>(token->Length()));
    token->SetLength(0);
    delete token;
}

GMOvEditorSecurity& GMOvEditorSecurity::Instance() {
    static GMOvEditorSecurity instance;
    return instance;
}

GMOvEditorSecurity::GMOvEditorSecurity() = default;

// The connected lambdas hold a pointer to this object, so a widget that outlives it must no longer
// call them.
GMOvEditorSecurity::~GMOvEditorSecurity() {
    for (auto& watched : mWatched)
        QObject::disconnect(watched.second);
}

void GMOvEditorSecurity::Watch(QWidget* widget) {
    // One connection per widget is enough for all three maps; a second one would overwrite the
    // stored handle and could not be disconnected any more.
    if (mWatched.count(widget) != 0)
        return;
    mWatched[widget] =
        QObject::connect(widget, &QObject::destroyed, [this, widget] { UnregisterWidget(widget); });
}

// Ends the watch only when none of the three maps holds the widget, since any remaining entry
// still needs clearing when the widget dies.
void GMOvEditorSecurity::ForgetIfUnused(const QWidget* widget) {
    if (mClients.count(widget) != 0 || mLevels.count(widget) != 0 || mTokens.count(widget) != 0)
        return;
    const auto watched = mWatched.find(widget);
    if (watched == mWatched.end())
        return;
    QObject::disconnect(watched->second);
    mWatched.erase(watched);
}

void GMOvEditorSecurity::RegisterClient(QWidget* widget, GMOvEditorSecurityClient* client) {
    // Ownership is taken before the null check, so the client is deleted even when there is no
    // widget to store it under.
    std::unique_ptr<GMOvEditorSecurityClient> owned(client);
    if (!widget)
        return;
    Watch(widget);
    // A client registered earlier for the same widget is deleted here.
    mClients[widget] = std::move(owned);
}

void GMOvEditorSecurity::SetLockLevel(QWidget* widget, int32_t level) {
    if (!widget)
        return;
    Watch(widget);
    mLevels[widget] = level;
    // Only the token at this very widget is dropped; one stored at an ancestor stays and is still
    // found by FindUnlockToken.
    if (level != 0)
        mTokens.erase(widget);
    Notify();
}

// The nearest level decides, even when it is 0 and an ancestor has a higher one. With level 2 at a
// window, a field inside it gets 2, or 0 once the window holds a token. Without an entry up to the
// top the answer is 0, unlocked.
int32_t GMOvEditorSecurity::GetLockLevel(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        const auto level = mLevels.find(widget);
        if (level != mLevels.end())
            return mTokens.count(widget) != 0 ? 0 : level->second;
    }
    return 0;
}

// The second test covers a token stored at another widget than the level: a level at an inner
// widget and a token at its window still permit editing.
bool GMOvEditorSecurity::MayEdit(const QWidget* widget) const {
    return GetLockLevel(widget) == 0 || FindUnlockToken(widget) != nullptr;
}

GMOvEditorSecurityClient* GMOvEditorSecurity::FindClient(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        const auto client = mClients.find(widget);
        if (client != mClients.end())
            return client->second.get();
    }
    return nullptr;
}

// The token stays owned by the map; the pointer is valid until the token is replaced, removed or
// its widget destroyed.
const GBuffer* GMOvEditorSecurity::FindUnlockToken(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        const auto token = mTokens.find(widget);
        if (token != mTokens.end())
            return token->second.get();
    }
    return nullptr;
}

// Climbs to the nearest widget with a client, so a token given for a field unlocks its whole
// window. A null token removes the stored one.
void GMOvEditorSecurity::SetUnlockToken(QWidget* widget, GBuffer* token) {
    // Owned from here on, so that a token nobody stores is still wiped.
    Token owned(token);
    QWidget* window = widget;
    while (window && mClients.count(window) == 0)
        window = window->parentWidget();
    if (!window)
        return;
    // The old token is erased, and so wiped, before the new one is stored; the result also tells
    // whether there was one.
    const bool removed = mTokens.erase(window) != 0;
    const bool stored = owned != nullptr;
    if (stored) {
        Watch(window);
        mTokens[window] = std::move(owned);
    } else {
        ForgetIfUnused(window);
    }
    // Removing a token where none was stored changes nothing and stays silent.
    if (removed || stored)
        Notify();
}

// Also called from the destroyed signal, when the widget is already being torn down, so the
// pointer serves as a key and is not dereferenced.
void GMOvEditorSecurity::UnregisterWidget(const QWidget* widget) {
    mClients.erase(widget);
    mLevels.erase(widget);
    mTokens.erase(widget);
    ForgetIfUnused(widget);
}
