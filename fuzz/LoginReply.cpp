// A login reply from outside: the first line is the Content-Type, the rest the body. It gives a
// session id or ends with a clean exception (the server's refusal, the JSON reader's parse
// error, an illegal cast), never a crash.
#include "QJServer/AuthenticationUtils.h"
#include "RIZAror/zqm_module.h"
#include "ZQTypes/zq_eexception.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    if (!started) {
        std::fprintf(stderr, "LoginReply: the middleware did not start\n");
        std::abort();
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string contentType = end == std::string::npos ? input : input.substr(0, end);
    const std::string body = end == std::string::npos ? std::string() : input.substr(end + 1);
    try {
        const ZQ_TString session = AuthenticationUtils::ReadLoginReply(contentType, body);
        (void)session.GetLength();
    } catch (const ZQ_EException&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
