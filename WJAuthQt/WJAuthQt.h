#pragma once

// The sign-in library's public face: the server-access proxy for a host, and the sign-in that
// shows the sign-in dialog modally and answers the session id it obtained.

#include "WJAuthQt/SignInError.h"

#include <memory>
#include <optional>
#include <string>

class A_TProxy;

extern "C" __attribute__((visibility("default"))) bool __ZQ_INITIALIZATION_FUNCTION_WJAuthQt__();

namespace WJAuthQt {

class AuthInterface;

// Modes: 0 chooses (direct for a host of a private network, else the tunnel), 1 direct, 2 tunnel
// over HTTPS. An empty host becomes "ZQ_SERVER" when that is set. The caller owns the proxy.
A_TProxy* CreateProxy(const std::string& host, int mode);

class WJAuthQt {
public:
    // Signals name the code "WJAuthQt::SignInError" (its registered name); where this class is
    // in view that spelling finds it here.
    using SignInError = ::WJAuthQt::SignInError;

    WJAuthQt(A_TProxy* proxy, const std::string& serverName);
    WJAuthQt(const WJAuthQt&) = delete;
    WJAuthQt& operator=(const WJAuthQt&) = delete;
    virtual ~WJAuthQt();

    // Shows the sign-in dialog modally; the session id it obtained, or none when the user gave
    // up. The arguments make the application object when the process has none; an empty
    // language takes the system's.
    std::optional<std::string> SignIn(int argc, char** argv, const std::string& language);

    AuthInterface& GetInterface() const { return *m_interface; }

private:
    std::unique_ptr<AuthInterface> m_interface;
};

} // namespace WJAuthQt
