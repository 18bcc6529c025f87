#pragma once

// The client of the local syncer tool, which mirrors the workflow server's resources on this
// computer: its cache map, and one resource synchronised with its local path. Every request
// carries the user's session; it goes only to a syncer that runs as the same user.

#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tstring.h"

#include <memory>
#include <string>

class WJSyncerImpl;

class WJSyncer {
public:
    enum ResourceType : ZQ_TInt32 {
        DGC = 0,
        FONTS = 1,
        MARKS = 2,
        CMS = 3,
        SCREENS = 4,
        CUSTOM = 5,
        VARLUNE = 6,
    };
    enum Direction : ZQ_TInt32 { UPLOAD = 0, DOWNLOAD = 1, BOTH = 2 };

    WJSyncer(const ZQ_TString& publicHost, const ZQ_TString& sessionId);
    WJSyncer(const WJSyncer&) = delete;
    WJSyncer& operator=(const WJSyncer&) = delete;
    ~WJSyncer();

    // Fills the dictionary with the cache map and answers it. A reply that is no JSON object
    // raises ZQ_EIllegalCast, a status outside 2xx ZQ_EException.
    ZQ_TDict& GetCacheMap(ZQ_TDict& map);
    // The local path of the synchronised resource.
    ZQ_TString SyncResource(ResourceType type, const std::string& path);

    // The text sent for a type (empty outside the list) and for a direction.
    static std::string TypeText(ZQ_TInt32 type);
    static std::string DirectionText(ZQ_TInt32 direction);
    // The targets of the two requests; every query value is percent-encoded.
    static std::string CacheMapTarget(const ZQ_TString& publicHost);
    static std::string SyncResourceTarget(ResourceType type, const std::string& path,
                                          const ZQ_TString& publicHost, const std::string& appName);
    // The running program's file name without its extension ("" when unknown).
    static std::string ApplicationName();
    // Whether /proc/net/tcp or tcp6 text lists a listening socket on the port owned by uid.
    static bool ListenerOwnedBy(const std::string& procNetText, int port, unsigned uid);

private:
    std::unique_ptr<WJSyncerImpl> m_impl;
};

extern "C" bool __ZQ_INITIALIZATION_FUNCTION_wjsynclib__();
