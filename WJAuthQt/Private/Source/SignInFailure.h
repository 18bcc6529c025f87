#pragma once

// Turns the failure of a sign-in attempt into the code the sign-in dialog shows.

#include "WJAuthQt/SignInError.h"

#include <exception>

namespace WJAuthQt {

// The code for the exception: a server's refusal by the code in its message (the membership
// refusal only in single sign-on), anything else FatalError with a critical log line of the
// text given and the exception's printed form or text.
SignInError MapSignInFailure(const std::exception_ptr& failure, bool singleSignOn,
                             const char* foundationText, const char* standardText);

} // namespace WJAuthQt
