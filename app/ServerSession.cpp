/*
 * Holds the proxy and the syncer of the current session and builds the cache path and the messages
 * that depend on them. The setters replace an object, and passing null removes it.
 * GetServerCacheFolder asks whichever syncer is set at that moment, so its result changes with
 * SetSyncer and DeleteSyncer.
 */
#include "app/ServerSession.h"

#include "QJServer/A_TProxy.h"
#include "WJSyncLib/WJSyncer.h"
#include "ZQTypes/zq_eexception.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QUrl>

#include <exception>
#include <iostream>

namespace {

// These two own their objects. GetProxy and GetSyncer hand out plain pointers that stay valid only
// until the next replacement, so callers should not keep them across one.
std::unique_ptr<A_TProxy> gProxy;
std::unique_ptr<WJSyncer> gSyncer;

constexpr int kLogoutMilliseconds = 30000;

} // namespace

namespace ServerSession {

A_TProxy* GetProxy() {
    return gProxy.get();
}

WJSyncer* GetSyncer() {
    return gSyncer.get();
}

void SetProxy(std::unique_ptr<A_TProxy> proxy) {
    // The old object is moved aside first, so that while it is being destroyed GetProxy already
    // returns the new one.
    std::unique_ptr<A_TProxy> old = std::move(gProxy);
    gProxy = std::move(proxy);
    try {
        old.reset();
    } catch (...) {
        std::cerr << "proxy shutdown failed" << std::endl;
    }
}

void SetSyncer(std::unique_ptr<WJSyncer> syncer) {
    std::unique_ptr<WJSyncer> old = std::move(gSyncer);
    gSyncer = std::move(syncer);
    try {
        old.reset();
    } catch (...) {
        std::cerr << "syncer shutdown failed" << std::endl;
    }
}

void DeleteSyncer() {
    SetSyncer(nullptr);
}

void LogoutAndDeleteProxy() {
    // Without a proxy there is no session to end, so a repeated call does nothing.
    if (!gProxy)
        return;
    try {
        // Has to come before the deletion, as the logout goes through the proxy itself. An
        // exception is only reported, so the proxy is deleted in either case.
        gProxy->Logout(kLogoutMilliseconds);
    } catch (...) {
        std::cerr << "logout failed" << std::endl;
    }
    SetProxy(nullptr);
}

} // namespace ServerSession

// The server argument does not influence the result; the answer comes from the current syncer
// alone.
GPathName GetServerCacheFolder(const GString& server) {
    (void)server;
    WJSyncer* syncer = ServerSession::GetSyncer();
    if (!syncer)
        return GPathName();
    try {
        const ZQ_TString local = syncer->SyncResource(WJSyncer::VARLUNE, ".");
        std::cerr << "Local cache: " << local.GetUTF8() << std::endl;
        return GPathNameFromQString(QString::fromUtf8(local.GetUTF8()), false);
    } catch (const ZQ_EException&) {
    } catch (const std::exception&) {
    }
    // Reached only through one of the two handlers above, since the try block returns on success.
    // Exceptions of other types go on to the caller.
    std::cerr << "Getting local cache location failed" << std::endl;
    return GPathName();
}

// Letters, digits and the listed characters stay, so a port or an IPv6 address such as
// "[::1]:8080" passes unchanged, while "a/b'c" becomes "a%2Fb%27c".
QString SyncerDownloadsLink(const QString& server) {
    // The host stays a host: no character of it may end the authority or the attribute.
    const QByteArray host = QUrl::toPercentEncoding(server, QByteArray("-._~[]:"));
    return QStringLiteral("https://") + QString::fromLatin1(host) +
           QStringLiteral("/workspaces/#/downloads?tab=tools");
}

QString SyncerDownloadsAnchor(const QString& server) {
    const QString link = SyncerDownloadsLink(server);
    // The visible text shows the server as given, so it needs HTML escaping instead of
    // percent-encoding: "a&b" appears here as "a&amp;b" but in the link as "a%26b".
    const QString shown =
        (QStringLiteral("https://") + server + QStringLiteral("/workspaces/#/downloads?tab=tools"))
            .toHtmlEscaped();
    // The attribute is delimited by single quotes, which the link cannot contain because a quote
    // in the server was encoded as %27.
    return QStringLiteral("<a href='") + link + QStringLiteral("'>") + shown +
           QStringLiteral("</a>");
}

void ShowSyncerNotActiveMessage(const QString& server) {
    // The anchor is inserted after the translation, so translators only have to keep %1. There is
    // a single arg call, so percent sequences in the link are not taken for further placeholders.
    const QString text =
        QCoreApplication::translate(
            nullptr, "Please verify that the Quarrand Hub Syncer tool is installed and configured "
                     "correctly.<br />If it is not yet installed, please download and install the "
                     "Quarrand Hub Editor Connection Tools from %1.")
            .arg(SyncerDownloadsAnchor(server));
    QMessageBox::critical(
        nullptr, QCoreApplication::translate(nullptr, "The Quarrand Hub Syncer tool is not active"),
        text, QMessageBox::Ok);
}
