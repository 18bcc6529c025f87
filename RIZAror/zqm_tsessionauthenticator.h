#pragma once

// The authenticator installed after sign-in: it carries the signed-in session in the header
// "QuarrandHub-Session". The value is a secret: it goes only into that header, never into a
// message or a log line.

#include "RIZAror/zqm_tauthenticator.h"

#include <memory>

class ZQM_TSessionAuthenticator : public ZQM_TAuthenticator {
public:
    static constexpr const char* kHeaderName = "QuarrandHub-Session";

    ZQM_TSessionAuthenticator(const ZQ_TString& name, const ZQ_TString& value);
    ~ZQM_TSessionAuthenticator() override;

    // Copies of both.
    std::pair<ZQ_TString, ZQ_TString> GetHeader() const override;

private:
    ZQ_TString m_name;
    ZQ_TString m_value;
};

// A new session authenticator for the session id under the header "QuarrandHub-Session".
std::shared_ptr<ZQM_TAuthenticator> MakeSessionAuthenticator(const ZQ_TString& sessionId);
