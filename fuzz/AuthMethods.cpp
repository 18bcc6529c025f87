// The server's list of authentication methods as the sign-in reads it: JSON text parsed,
// converted into foundation values and flattened into one map per method. The parser's own
// error or a ZQ_EException (a value nested too deeply, an element that is not a dictionary)
// ends hostile input, never a crash; every map keeps only texts.
#include "QJServer/AuthenticationUtils.h"
#include "RIZAror/zqm_module.h"
#include "WJAuthQt/RetrieveAuthenticationMethodsWorker.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tarray.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    if (!started) {
        std::fprintf(stderr, "AuthMethods: the middleware did not start\n");
        std::abort();
    }
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    try {
        const ZQ_TAny value = JsonToAny(parsed);
        const auto* methods = static_cast<const ZQ_TArray*>(value.CastValue("ZQ_TArray"));
        if (methods == nullptr) {
            return 0;
        }
        const WJAuthQt::AuthMethodList flat =
            WJAuthQt::RetrieveAuthenticationMethodsWorker::FlattenMethods(*methods);
        if (flat.size() != methods->GetCount()) {
            std::fprintf(stderr, "AuthMethods: %d maps for %d methods\n", flat.size(),
                         methods->GetCount());
            std::abort();
        }
    } catch (const ZQ_EException&) {
    }
    return 0;
}
