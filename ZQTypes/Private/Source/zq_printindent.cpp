// The printing depth of nested printed forms, kept per thread.

#include "ZQTypes/zq_iinterface.h"

#include "ZQTypes/zq_memalloc.h"

#include <cstring>

namespace {

thread_local ZQ_TUInt32 zqPrintIndentDepth = 0;
const char kZQPrintIndentSpaces[] = "                                        ";
constexpr ZQ_TUInt32 kZQPrintIndentStatic = sizeof(kZQPrintIndentSpaces) - 1;

} // namespace

ZQ_TUInt32 ZQ_IPrintable::GetIndentation() {
    return zqPrintIndentDepth;
}

void ZQ_IPrintable::Indent() {
    zqPrintIndentDepth += 2;
}

void ZQ_IPrintable::Unindent() {
    zqPrintIndentDepth = zqPrintIndentDepth < 3 ? 0 : zqPrintIndentDepth - 2;
}

const char* ZQ_IPrintable::GetIndentText() {
    const ZQ_TUInt32 depth = zqPrintIndentDepth;
    if (depth <= kZQPrintIndentStatic) {
        return kZQPrintIndentSpaces + (kZQPrintIndentStatic - depth);
    }
    auto* text = static_cast<char*>(ZQ_TempAlloc(depth + 1ULL));
    std::memset(text, ' ', depth);
    text[depth] = 0;
    return text;
}
