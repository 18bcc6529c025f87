#pragma once

#include <exception>
#include <string>
#include <utility>

// The failure of a colour-management engine, its profiles or its links: one message text. It is
// kept apart from GException on purpose; the module front turns it into a colour-engine
// exception with an id of its own.
class ZCMException : public std::exception {
public:
    explicit ZCMException(std::string message) : mMessage(std::move(message)) {}
    ~ZCMException() override;

    const std::string& GetMessage() const { return mMessage; }
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMessage;
};
