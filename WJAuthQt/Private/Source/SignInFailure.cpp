#include "WJAuthQt/Private/Source/SignInFailure.h"

#include "ZQTypes/zq_eexception.h"

#include <QDebug>
#include <QString>

#include <sstream>
#include <string>

namespace WJAuthQt {

namespace {

bool Holds(const std::string& message, const char* code) {
    return message.find(code) != std::string::npos;
}

} // namespace

SignInError MapSignInFailure(const std::exception_ptr& failure, bool singleSignOn,
                             const char* foundationText, const char* standardText) {
    try {
        std::rethrow_exception(failure);
    } catch (const ZQ_EException& exception) {
        const char* utf8 = exception.GetMessage().GetUTF8();
        const std::string message = utf8 == nullptr ? std::string() : std::string(utf8);
        if (Holds(message, "EXC-LOGINFAILED")) {
            return LoginFailed;
        }
        if (Holds(message, "EXC-LOGINNOTALLOWED")) {
            return LoginNotAllowed;
        }
        if (Holds(message, "EXC-MAXSESSIONSREACHED")) {
            return MaxSessionsReached;
        }
        if (singleSignOn && Holds(message, "EXC-NEEDTOBEMEMBEROF")) {
            return NeedToBeMemberOf;
        }
        std::ostringstream printed;
        exception.Print(printed);
        qCritical().noquote() << QString::fromUtf8(foundationText).trimmed()
                              << QString::fromStdString(printed.str());
    } catch (const std::exception& exception) {
        qCritical().noquote() << QString::fromUtf8(standardText).trimmed()
                              << QString::fromUtf8(exception.what());
    } catch (...) {
    }
    return FatalError;
}

} // namespace WJAuthQt
