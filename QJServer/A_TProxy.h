#pragma once

// The client of the workflow server's access service "QJServer": signs a user in with a password
// or by single sign-on, keeps the session id, fetches the user record, keeps the session alive
// and signs out. In tunnel mode the version, the methods, the sign-ins and the logout go over
// the HTTPS authentication requests as well.

#include "QJServer/A_TUser.h"
#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdict.h"

#include <functional>

class A_TProxy : public ZQM_TClient {
public:
    // Single sign-on waits this long at most for the server to report the session.
    static constexpr ZQ_TInt64 kSignOnLimitMilliseconds = 180000;

    using CancelCheck = std::function<bool()>;

    A_TProxy() = default;
    ~A_TProxy() override = default;

    ZQ_TDict GetServerVersionEx(ZQ_TInt32 timeout);
    ZQ_TArray ListAuthMethods(ZQ_TInt32 timeout);
    // "session.id" and "user". "EXC-ALREADYLOGGEDIN" while signed in.
    ZQ_TDict Login(const ZQ_TString& userName, const ZQ_TString& password);
    // Waits for the server to report the session of the single sign-on started with the key;
    // an empty dictionary when the check cancels, "status" and "err" when the server refuses.
    ZQ_TDict LoginIdp(const ZQ_TString& key, const ZQ_TString& methodName,
                      const CancelCheck& cancel);
    A_TUser GetUser(const ZQ_TString& sessionId);
    // "EXC-NOSESSION" without a session.
    void Touch();
    // False without a session. The session id is emptied even when the logout fails.
    bool Logout(ZQ_TInt32 timeout);

    const ZQ_TString& GetSessionId() const { return m_sessionId; }

    // Test seams of the single sign-on loop: its waits and its clock (100-ns ticks).
    void SetWaitFunction(SleepFunction wait);
    void SetSignOnClock(ClockFunction clock);

private:
    ZQ_TDict FinishSignOn(const ZQ_TString& session, A_TUser& user);
    void Wait(ZQ_TInt32 milliseconds) const;
    ZQ_TInt64 Now() const;

    ZQ_TString m_sessionId;
    SleepFunction m_wait;
    ClockFunction m_signOnClock;
};
