#pragma once

// The HTTPS side of signing in: the authentication service's version, its methods, a password
// sign-in, a single-sign-on session start and a logout, each one request on a TLS connection of
// its own to port 443 of the server host. JSON replies become foundation values.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tstring.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

// The failure of a session start: the reply's status and its reason phrase (or the standard
// phrase of the status when the reply gave none).
class HttpException : public std::runtime_error {
public:
    HttpException(int status, const std::string& reason)
        : std::runtime_error(reason), m_status(status) {}
    int GetStatus() const { return m_status; }

private:
    int m_status;
};

namespace AuthenticationUtils {

// A negative time-out sets no deadline. The deadline covers connecting, the TLS handshake,
// writing and reading together.
ZQ_TDict GetVersion(ZQ_TInt32 timeout, const ZQ_TString& host);
ZQ_TArray GetAuthMethods(ZQ_TInt32 timeout, const ZQ_TString& host);
// The session id; empty when the server's JSON answer names neither a session nor an error.
ZQ_TString Login(ZQ_TInt32 timeout, const ZQ_TString& host, const ZQ_TString& userName,
                 const ZQ_TString& password);
void Logout(ZQ_TInt32 timeout, const ZQ_TString& host, const ZQ_TString& sessionId);
// The reply body; a status outside 2xx throws HttpException.
ZQ_TString StartSession(ZQ_TInt32 timeout, const ZQ_TString& userAgent, const ZQ_TString& host,
                        const ZQ_TString& methodName, const ZQ_TString& key);

// What the login reply says: with the Content-Type exactly "application/json" the object's
// "Error" (thrown) or "QJ-Session", otherwise the whole body.
ZQ_TString ReadLoginReply(const std::string& contentType, const std::string& body);
// "user=%s&pw=%s", both values through the foundation's URL encoder.
std::string LoginBody(const ZQ_TString& userName, const ZQ_TString& password);
// The session start's target: "/wj/auth/startsession.idp?state=" and the encoded method name,
// the key and "tnl" joined by commas.
std::string StartSessionTarget(const ZQ_TString& methodName, const ZQ_TString& key);

} // namespace AuthenticationUtils

// Values nested deeper than this are refused: the conversion recurses.
constexpr int kJsonToAnyMaximumDepth = 256;

// Objects become dictionaries, arrays arrays, strings texts; integers are cut to their low 32
// bits (signed when negative), other numbers become 32-bit floats; null the empty value.
ZQ_TAny JsonToAny(const nlohmann::json& value);

// Percent-encoding of a query value: letters, digits and "-._~:@" stay, every other byte becomes
// "%" and two upper-case hexadecimal digits.
std::string UrlEncodeComponent(const std::string& text);
