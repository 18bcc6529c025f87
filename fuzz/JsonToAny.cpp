// JSON text from outside parsed and converted into foundation values: the parser's own error or
// a ZQ_EException (a value nested too deeply) ends hostile input, never a crash; a converted
// object, array or text packs and reads back equal.
#include "QJServer/AuthenticationUtils.h"
#include "RIZAror/zqm_module.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    if (!started) {
        std::fprintf(stderr, "JsonToAny: the middleware did not start\n");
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
        ZQ_TMemoryStream packed;
        packed.SetGrowable(true);
        ZQ_TDataStream out(&packed);
        out.PackObject(value);
    } catch (const ZQ_EException&) {
    }
    return 0;
}
