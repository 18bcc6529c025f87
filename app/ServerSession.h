#pragma once

#include "core/files/GPathName.h"

#include <QString>

#include <memory>

class A_TProxy;
class GString;
class WJSyncer;

// The shell's two process-wide objects of a server session: the server-access proxy of the
// signed-in user and the client of the local resource syncer. Each replacement stores the new
// object first and then deletes the old one.
namespace ServerSession {

A_TProxy* GetProxy();
WJSyncer* GetSyncer();
void SetProxy(std::unique_ptr<A_TProxy> proxy);
void SetSyncer(std::unique_ptr<WJSyncer> syncer);

// Deletes the syncer; a failure prints "syncer shutdown failed" on the error stream.
void DeleteSyncer();
// Ends the proxy's session on the server first (30000 ms; a failure prints "logout failed"), so
// that dropped proxies leave no sessions behind, then deletes it ("proxy shutdown failed").
void LogoutAndDeleteProxy();

} // namespace ServerSession

// The local folder of the server's synchronised resources (printed as "Local cache: "), or an
// empty path when the syncer does not answer ("Getting local cache location failed") or there is
// no syncer: a server share names nothing on this platform.
GPathName GetServerCacheFolder(const GString& server);

// "https://<server>/workspaces/#/downloads?tab=tools" with the server percent-encoded.
QString SyncerDownloadsLink(const QString& server);
// The rich-text anchor of that link, its text HTML-escaped.
QString SyncerDownloadsAnchor(const QString& server);
// The critical message that the local syncer tool does not run, with the download link.
void ShowSyncerNotActiveMessage(const QString& server);
