#pragma once

#include <exception>
#include <string>

namespace GraphicsTools {

// The one error of the function, shading and scan-conversion code. The text is read through
// Message: the std::exception part carries none, so what() is the library's generic text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    Exception(const Exception& other);
    ~Exception() override;
    virtual const std::string& Message() const;

private:
    std::string mMessage;
};

} // namespace GraphicsTools
