#pragma once

// Why a sign-in failed, as the workers report it to the sign-in dialog across threads.

#include <QMetaType>
#include <QObject>

namespace WJAuthQt {
Q_NAMESPACE

enum SignInError : qint32 {
    LoginNotAllowed = 0,
    LoginFailed = 1,
    MaxSessionsReached = 2,
    NeedToBeMemberOf = 3,
    FatalError = 4,
};
Q_ENUM_NS(SignInError)

} // namespace WJAuthQt
