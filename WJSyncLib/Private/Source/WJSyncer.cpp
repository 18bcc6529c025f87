#include "WJSyncLib/WJSyncer.h"

#include "QJServer/AuthenticationUtils.h"
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_tclient.h"
#include "RIZAror/zqm_tsessionauthenticator.h"
#include "WJSyncLib/HttpClient.h"
#include "ZQTypes/LumSys/PackageRegistry.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_initialization.h"

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char* kWJSourceSyncerImpl = "WJSyncLib/Private/Source/WJSyncerImpl";
constexpr ZQ_TUInt32 kWJCacheMapStatusLine = 201;
constexpr ZQ_TUInt32 kWJSyncResourceStatusLine = 371;
constexpr int kWJCacheMapTimeout = 120000;

bool wjModuleInitialized = false;

std::string WJUtf8(const ZQ_TString& text) {
    const char* bytes = text.GetUTF8();
    return bytes == nullptr ? std::string() : std::string(bytes);
}

void WJCheckStatus(const HttpClient::HttpResponse& response, ZQ_TUInt32 line) {
    const unsigned status = response.result_int();
    if (status >= 200 && status <= 299) {
        return;
    }
    const std::string message =
        "Unexpected status code: " + std::to_string(status) + "\n" + response.body();
    ZQ_EException failure(ZQ_TString(message.data(), static_cast<ZQ_TInt64>(message.size())));
    failure.SetOrigin(line, kWJSourceSyncerImpl).Throw();
}

int WJHexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// A hexadecimal field of a /proc/net line; -1 when it is none.
long WJHexField(const std::string& text) {
    if (text.empty() || text.size() > 8) {
        return -1;
    }
    long value = 0;
    for (const char c : text) {
        const int digit = WJHexValue(c);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

std::string WJReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

class WJSyncerImpl {
public:
    WJSyncerImpl(const ZQ_TString& publicHost, const ZQ_TString& sessionId)
        : m_publicHost(publicHost),
          m_authenticator(ZQ_TString(ZQM_TSessionAuthenticator::kHeaderName), sessionId),
          m_client("localhost", -1) {}

    HttpClient::HttpResponse Send(const std::string& target, int timeoutMs) {
        // Whatever listens on the port gets the session: it must run as this user.
        const int port = m_client.GetPort();
        const unsigned uid = static_cast<unsigned>(getuid());
        if (!WJSyncer::ListenerOwnedBy(WJReadFile("/proc/net/tcp"), port, uid) &&
            !WJSyncer::ListenerOwnedBy(WJReadFile("/proc/net/tcp6"), port, uid)) {
            throw boost::system::system_error(boost::asio::error::connection_refused, "on_connect");
        }
        HttpClient::HttpRequest request(boost::beast::http::verb::get, target, 11);
        request.set(boost::beast::http::field::host, "localhost");
        request.set(boost::beast::http::field::user_agent, WJUtf8(ZQM_TClient::GetUserAgent()));
        const std::pair<ZQ_TString, ZQ_TString> header = m_authenticator.GetHeader();
        const std::string session = WJUtf8(header.second);
        for (const char c : session) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                ZQ_EException failure(ZQ_TString("Illegal session id"));
                failure.SetOrigin(__LINE__, kWJSourceSyncerImpl).Throw();
            }
        }
        request.set(WJUtf8(header.first), session);
        return m_client.Request(request, timeoutMs);
    }

    ZQ_TDict& GetCacheMap(ZQ_TDict& map) {
        const HttpClient::HttpResponse response =
            Send(WJSyncer::CacheMapTarget(m_publicHost), kWJCacheMapTimeout);
        WJCheckStatus(response, kWJCacheMapStatusLine);
        const ZQ_TAny value = JsonToAny(nlohmann::json::parse(response.body()));
        map = *static_cast<const ZQ_TDict*>(ZQ_IInterface::CastChecked(&value, "ZQ_TDict"));
        return map;
    }

    ZQ_TString SyncResource(WJSyncer::ResourceType type, const std::string& path) {
        const HttpClient::HttpResponse response = Send(
            WJSyncer::SyncResourceTarget(type, path, m_publicHost, WJSyncer::ApplicationName()),
            -1);
        WJCheckStatus(response, kWJSyncResourceStatusLine);
        return ZQ_TString(response.body().data(), static_cast<ZQ_TInt64>(response.body().size()));
    }

private:
    ZQ_TString m_publicHost;
    ZQM_TSessionAuthenticator m_authenticator;
    HttpClient m_client;
};

WJSyncer::WJSyncer(const ZQ_TString& publicHost, const ZQ_TString& sessionId)
    : m_impl(std::make_unique<WJSyncerImpl>(publicHost, sessionId)) {}

WJSyncer::~WJSyncer() = default;

ZQ_TDict& WJSyncer::GetCacheMap(ZQ_TDict& map) {
    return m_impl->GetCacheMap(map);
}

ZQ_TString WJSyncer::SyncResource(ResourceType type, const std::string& path) {
    return m_impl->SyncResource(type, path);
}

std::string WJSyncer::TypeText(ZQ_TInt32 type) {
    static const char* const kNames[] = {"DGC",     "FONTS",  "MARKS",  "CMS",
                                         "SCREENS", "CUSTOM", "VARLUNE"};
    if (type < 0 || type > VARLUNE) {
        return std::string();
    }
    std::string text = kNames[type];
    for (char& c : text) {
        c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string WJSyncer::DirectionText(ZQ_TInt32 direction) {
    switch (direction) {
    case UPLOAD:
        return "UPLOAD";
    case DOWNLOAD:
        return "DOWNLOAD";
    default:
        return "BOTH";
    }
}

std::string WJSyncer::CacheMapTarget(const ZQ_TString& publicHost) {
    return "/syncer/getCacheMap?publicWJHost=" + UrlEncodeComponent(WJUtf8(publicHost));
}

std::string WJSyncer::SyncResourceTarget(ResourceType type, const std::string& path,
                                         const ZQ_TString& publicHost, const std::string& appName) {
    const bool download = type == DGC || type == CMS || type == SCREENS;
    return "/syncer/syncResource?resourceType=" + TypeText(type) +
           "&resourcePath=" + UrlEncodeComponent(path) +
           "&publicWJHost=" + UrlEncodeComponent(WJUtf8(publicHost)) +
           "&direction=" + DirectionText(download ? DOWNLOAD : BOTH) +
           "&appName=" + UrlEncodeComponent(appName);
}

std::string WJSyncer::ApplicationName() {
    std::u16string path;
    if (!LumSys::Packages::GetExecutablePath(path)) {
        return std::string();
    }
    std::string name = WJUtf8(ZQ_TString(reinterpret_cast<const ZQ_TUniChar*>(path.c_str()),
                                         static_cast<ZQ_TInt64>(path.size())));
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

bool WJSyncer::ListenerOwnedBy(const std::string& procNetText, int port, unsigned uid) {
    std::istringstream lines(procNetText);
    std::string line;
    std::getline(lines, line); // the column titles
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, owner;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >>
              owner)) {
            continue;
        }
        const std::size_t colon = local.rfind(':');
        if (colon == std::string::npos || state != "0A") {
            continue;
        }
        if (WJHexField(local.substr(colon + 1)) != port) {
            continue;
        }
        for (const char c : owner) {
            if (c < '0' || c > '9') {
                return false;
            }
        }
        return !owner.empty() && owner.size() < 11 && std::stoul(owner) == uid;
    }
    return false;
}

extern "C" __attribute__((visibility("default"))) bool __ZQ_INITIALIZATION_FUNCTION_wjsynclib__() {
    if (wjModuleInitialized) {
        return true;
    }
    if (!__ZQ_INITIALIZATION_FUNCTION_zqtypes__() || !__ZQ_INITIALIZATION_FUNCTION_RIZAror__()) {
        return false;
    }
    wjModuleInitialized = true;
    return true;
}
