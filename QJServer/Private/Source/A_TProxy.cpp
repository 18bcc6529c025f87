/*
 * Signs a user in over one of two routes, the HTTPS requests of AuthenticationUtils or the
 * inherited Call, and holds the resulting session id in m_sessionId. Login and LoginIdp both check
 * the id for control characters before they store it; Touch and Logout work from the stored id,
 * and an id already there makes Login refuse. The user record comes with the sign-in answer or is
 * fetched through GetUser. Failures leave as exceptions, except that LoginIdp retries most of them
 * until its time limit and returns a final refusal as a dictionary.
 */
#include "QJServer/A_TProxy.h"

#include "QJServer/AuthenticationUtils.h"
#include "RIZAror/zqm_tsessionauthenticator.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace {

constexpr const char* kQJSourceTProxy = "QJServer/Private/Source/A_TProxy";
constexpr const char* kQJSourceTProxyHeader = "QJServer/A_TProxy";
constexpr ZQ_TUInt32 kQJAlreadyLoggedInLine = 54;
constexpr ZQ_TUInt32 kQJLoginFailedLine = 79;
constexpr ZQ_TUInt32 kQJSignOnTimeOutLine = 114;
constexpr ZQ_TUInt32 kQJNoSessionLine = 165;
constexpr ZQ_TUInt32 kQJLoginIdpFailedLine = 183;
constexpr ZQ_TUInt32 kQJIllegalSessionLine = 200;
constexpr ZQ_TInt32 kQJLoginTimeout = 70000;
constexpr ZQ_TInt32 kQJUserTimeout = 30000;
constexpr ZQ_TInt32 kQJStartSessionTimeout = 30000;
constexpr ZQ_TInt32 kQJStartSessionCallTimeout = 40000;
constexpr ZQ_TInt32 kQJLoginIdpTimeout = 120000;
constexpr ZQ_TInt32 kQJTouchTimeout = 30000;

// Throw must not return: the statement behind it tells the compiler that this point is never
// reached, and getting there would be undefined behaviour.
template <class E = ZQ_EException>
[[noreturn]] void QJProxyRaise(const char* message, ZQ_TUInt32 line,
                               const char* source = kQJSourceTProxy,
                               const ZQ_TAny& detail = ZQ_TAny()) {
    E exception(ZQ_TString(message), detail);
    exception.SetOrigin(line, source).Throw();
    __builtin_unreachable();
}

// The class name and the type in the static_cast must be changed together, as the static_cast
// itself checks nothing. The result refers into the value, so copy it while the value lives.
const ZQ_TString& QJTakeText(const ZQ_TAny& value) {
    return *static_cast<const ZQ_TString*>(ZQ_IInterface::CastChecked(&value, "ZQ_TString"));
}

const ZQ_TDict& QJTakeDict(const ZQ_TAny& value) {
    return *static_cast<const ZQ_TDict*>(ZQ_IInterface::CastChecked(&value, "ZQ_TDict"));
}

bool QJHoldsNoValue(const ZQ_TAny& value) {
    return value.GetTag() == ZQ_TAny::GetIllegal().GetTag() ||
           value.GetTag() == ZQ_TAny::GetNull().GetTag();
}

// A session becomes a header line of every later request: one that could end that line is
// refused (and never shown).
void QJCheckSession(const ZQ_TString& session) {
    const char* bytes = session.GetUTF8();
    // A null pointer and an empty text both pass.
    for (const char* c = bytes; c != nullptr && *c != '\0'; ++c) {
        // Plain char may be signed: the UTF-8 byte 0xC3 would then be -61 and fail the test below,
        // whereas unsigned it is 195 and passes. A carriage return, 13, is refused.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F) {
            QJProxyRaise("Illegal session id", kQJIllegalSessionLine);
        }
    }
}

// The answer for a refused sign-on. It has no "session.id", which is how a caller tells it from a
// success.
ZQ_TDict QJStatus(ZQ_TInt32 status, const ZQ_TString& error) {
    ZQ_TDict result;
    result.Set("status", ZQ_TAny(status));
    result.Set("err", ZQ_TAny(error));
    return result;
}

} // namespace

void A_TProxy::SetWaitFunction(SleepFunction wait) {
    m_wait = std::move(wait);
}

void A_TProxy::SetSignOnClock(ClockFunction clock) {
    m_signOnClock = std::move(clock);
}

void A_TProxy::Wait(ZQ_TInt32 milliseconds) const {
    if (m_wait) {
        m_wait(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

ZQ_TInt64 A_TProxy::Now() const {
    if (m_signOnClock) {
        return m_signOnClock();
    }
    // The steady clock does not jump when the system time is set. Microseconds times 10 give
    // 100-ns ticks: 1.5 s is 1,500,000 microseconds or 15,000,000 ticks. Only differences between
    // two readings mean anything.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

ZQ_TDict A_TProxy::GetServerVersionEx(ZQ_TInt32 timeout) {
    if (UsesTunnel()) {
        return AuthenticationUtils::GetVersion(timeout, GetHost());
    }
    // The reply is a temporary that lives until the end of this statement, so the dictionary is
    // copied out in time.
    return QJTakeDict(Call(timeout, ZQ_TString("GetServerVersionEx")));
}

ZQ_TArray A_TProxy::ListAuthMethods(ZQ_TInt32 timeout) {
    if (UsesTunnel()) {
        return AuthenticationUtils::GetAuthMethods(timeout, GetHost());
    }
    const ZQ_TAny reply = Call(timeout, ZQ_TString("qj.listAuthMeths"));
    return *static_cast<const ZQ_TArray*>(ZQ_IInterface::CastChecked(&reply, "ZQ_TArray"));
}

ZQ_TDict A_TProxy::Login(const ZQ_TString& userName, const ZQ_TString& password) {
    if (!m_sessionId.IsEmpty()) {
        QJProxyRaise("EXC-ALREADYLOGGEDIN", kQJAlreadyLoggedInLine);
    }
    ZQ_TDict result;
    if (UsesTunnel()) {
        const ZQ_TString session =
            AuthenticationUtils::Login(kQJLoginTimeout, GetHost(), userName, password);
        QJCheckSession(session);
        // Must come before GetUser, whose request already has to carry the new session.
        SetAuthenticator(MakeSessionAuthenticator(session));
        const A_TUser user = GetUser(session);
        result.Set("session.id", ZQ_TAny(session));
        result.Set("user", ZQ_TAny(user));
    } else {
        ZQ_TDict request;
        request.Set("M", ZQ_TAny(ZQ_TString("qj.login")));
        request.Set("P1", ZQ_TAny(userName));
        request.Set("P2", ZQ_TAny(password));
        const ZQ_TAny reply = Call(kQJLoginTimeout, request);
        // A reply without a value is a refusal; the exception carries the user name, never the
        // password.
        if (QJHoldsNoValue(reply)) {
            QJProxyRaise("EXC-LOGINFAILED", kQJLoginFailedLine, kQJSourceTProxy, ZQ_TAny(userName));
        }
        result = QJTakeDict(reply);
    }
    const ZQ_TString session = QJTakeText(result.Get("session.id"));
    QJCheckSession(session);
    // Stored last, so a failure in any step above leaves m_sessionId empty and Login can be called
    // again.
    m_sessionId = session;
    return result;
}

ZQ_TDict A_TProxy::LoginIdp(const ZQ_TString& key, const ZQ_TString& methodName,
                            const CancelCheck& cancel) {
    if (!cancel) {
        QJProxyRaise("LoginIdp needs a cancel check", __LINE__);
    }
    // Taken before the first wait, so that second counts towards the limit.
    const ZQ_TInt64 start = Now();
    const bool tunnel = UsesTunnel();
    bool httpsFirst = true;
    Wait(1000);
    ZQM_TClient starter;
    starter.SetServer(GetHost(), ZQ_TString("TunnelServer"), 0, 0);
    ZQ_TString session;
    A_TUser user;
    while (session.IsEmpty()) {
        // The limit is converted to ticks: 180000 ms times 10000 is 1,800,000,000. The test stands
        // outside the try block, so the handlers below cannot turn the time-out into another
        // round.
        if (Now() - start > kSignOnLimitMilliseconds * 10000) {
            QJProxyRaise<ZQ_ESocketTimeOutException>("Single sign-on timed out",
                                                     kQJSignOnTimeOutLine);
        }
        if (cancel()) {
            return ZQ_TDict();
        }
        try {
            // Outside tunnel mode HTTPS is used until an attempt fails with something other than
            // an HttpException; from then on the starter client asks instead. In tunnel mode it
            // stays with HTTPS.
            if (httpsFirst || tunnel) {
                session = AuthenticationUtils::StartSession(kQJStartSessionTimeout, GetUserAgent(),
                                                            GetHost(), methodName, key);
                // Goes back to the loop condition: a non-empty body ends the loop with the user
                // still blank, an empty one starts another round.
                continue;
            }
            ZQ_TDict request;
            request.Set("M", ZQ_TAny(ZQ_TString("startSession")));
            request.Set("P1", ZQ_TAny(methodName));
            request.Set("P2", ZQ_TAny(key));
            const ZQ_TAny reply = starter.Call(kQJStartSessionCallTimeout, request);
            const auto* code = static_cast<const ZQ_TString*>(reply.CastValue("ZQ_TString"));
            // A reply that is not a text means no code yet, so ask again.
            if (code == nullptr) {
                continue;
            }
            if (code->IsEmpty()) {
                return QJStatus(410, ZQ_TString("CODE_ALREADY_CONSUMED"));
            }
            ZQ_TDict login;
            login.Set("M", ZQ_TAny(ZQ_TString("qj.loginidp")));
            login.Set("P1", ZQ_TAny(*code));
            login.Set("P2", ZQ_TAny(ZQ_TString("tnl")));
            login.Set("P4", ZQ_TAny(methodName));
            // The code is exchanged for a session through this proxy, not through the starter.
            const ZQ_TAny answer = Call(kQJLoginIdpTimeout, login);
            const auto* dict = static_cast<const ZQ_TDict*>(answer.CastValue("ZQ_TDict"));
            if (dict == nullptr) {
                // Caught by the ZQ_EException handler below, so it is logged and followed by
                // another round instead of leaving the call.
                QJProxyRaise("EXC-LOGINFAILED", kQJLoginIdpFailedLine);
            }
            session = QJTakeText(dict->Get("session.id"));
            if (const ZQ_TAny* found = dict->Find("user")) {
                user = *static_cast<const A_TUser*>(ZQ_IInterface::CastChecked(found, "A_TUser"));
            }
        } catch (const HttpException& failure) {
            const std::string text = failure.what();
            const ZQ_TString message(text.empty() ? "Unknown exception" : text.c_str());
            std::cout << failure.GetStatus() << " : " << message.GetUTF8() << std::endl;
            // These two statuses are final and go to the caller; others are only logged and the
            // loop continues.
            if (failure.GetStatus() == 401 || failure.GetStatus() == 410) {
                return QJStatus(failure.GetStatus(), message);
            }
        } catch (const ZQ_EException& failure) {
            failure.Print(std::cout) << std::endl;
            httpsFirst = false;
            Wait(2000);
        } catch (const std::exception& failure) {
            std::cout << failure.what() << std::endl;
            httpsFirst = false;
            Wait(2000);
        }
    }
    return FinishSignOn(session, user);
}

ZQ_TDict A_TProxy::FinishSignOn(const ZQ_TString& session, A_TUser& user) {
    QJCheckSession(session);
    m_sessionId = session;
    SetAuthenticator(MakeSessionAuthenticator(session));
    // A blank id means the sign-on answer brought no user record. The fetch relies on the
    // authenticator set just above.
    if (user.GetID().IsEmpty()) {
        user = GetUser(session);
    }
    ZQ_TDict result;
    result.Set("session.id", ZQ_TAny(session));
    result.Set("user", ZQ_TAny(user));
    return result;
}

// Takes the session as an argument because Login calls it before m_sessionId is set.
A_TUser A_TProxy::GetUser(const ZQ_TString& sessionId) {
    const ZQ_TAny reply = Call(kQJUserTimeout, ZQ_TString("qj.getuser"), ZQ_TAny(sessionId));
    return *static_cast<const A_TUser*>(ZQ_IInterface::CastChecked(&reply, "A_TUser"));
}

void A_TProxy::Touch() {
    if (m_sessionId.IsEmpty()) {
        QJProxyRaise("EXC-NOSESSION", kQJNoSessionLine, kQJSourceTProxyHeader);
    }
    Call(kQJTouchTimeout, ZQ_TString("qj.touch"), ZQ_TAny(m_sessionId));
}

bool A_TProxy::Logout(ZQ_TInt32 timeout) {
    if (m_sessionId.IsEmpty()) {
        return false;
    }
    // The copy is needed because the member is emptied before the requests that still name the
    // session; if one throws, the proxy is signed out locally all the same.
    const ZQ_TString session = m_sessionId;
    m_sessionId = ZQ_TString();
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(ZQ_TString("qj.logout")));
    request.Set("P1", ZQ_TAny(session));
    request.Set("P2", ZQ_TAny(static_cast<ZQ_TBool>(true)));
    Call(timeout, request);
    // Reached only when the call above did not throw.
    if (UsesTunnel()) {
        AuthenticationUtils::Logout(timeout, GetHost(), session);
    }
    return true;
}
