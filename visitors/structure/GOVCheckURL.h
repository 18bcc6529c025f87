#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;

// Tries to reach the URL of every URI link, one request without a body each, optionally through
// a proxy, and reports the links whose URL cannot be reached. Any answer of a server counts as
// reachable. URLs come from documents: only http and https are requested (and followed by no
// redirect of another scheme), and a URL with control bytes is unreachable without a request.
// The proxy password is kept for the settings record only; it is never reported or logged.
class GOVCheckURL : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4762;
    enum : int32_t {
        kUseProxyTag = 1,
        kProxyServerTag = 2,
        kProxyPortTag = 3,
        kProxyUserTag = 4,
        kProxyPasswordTag = 5,
    };
    static constexpr int32_t kDefaultConnectTimeout = 10;
    static constexpr int32_t kDefaultTotalTimeout = 30;

    GOVCheckURL(bool useProxy, const GString& proxyServer, int32_t proxyPort,
                const GString& proxyUser, const GString& proxyPassword);
    GOVCheckURL(const GOVCheckURL& other);
    ~GOVCheckURL() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckAnnotation(GOAnnotation* annotation) override;

    // Whether the URL was reached: false without a request for a URL that may not be asked.
    bool TestURL(const GBuffer& url);
    // An http or https URL (scheme in any case) without control bytes.
    static bool IsRequestableURL(const GBuffer& url);

    // Seconds a request may take to connect, and in all; not part of the settings.
    void SetTimeouts(int32_t connectSeconds, int32_t totalSeconds);
    int32_t GetConnectTimeout() const { return mConnectTimeout; }
    int32_t GetTotalTimeout() const { return mTotalTimeout; }

    bool GetUseProxy() const { return mUseProxy; }
    const GString& GetProxyServer() const { return mProxyServer; }
    int32_t GetProxyPort() const { return mProxyPort; }
    const GString& GetProxyUser() const { return mProxyUser; }
    const GString& GetProxyPassword() const { return mProxyPassword; }

protected:
    // The one request for a URL that passed the screening; true when the transfer succeeded.
    virtual bool Transfer(const GBuffer& url);

private:
    bool mUseProxy;
    GString mProxyServer;
    int32_t mProxyPort;
    GString mProxyUser;
    GString mProxyPassword;
    int32_t mConnectTimeout;
    int32_t mTotalTimeout;
};

void CreateCheckURL(GOVisitorRegistration& registration);
