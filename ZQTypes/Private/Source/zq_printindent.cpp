// The printing depth of nested printed forms, kept as a property of the current thread.

#include "ZQTypes/zq_iinterface.h"

#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tthread.h"

#include <cstring>

namespace {

const char kZQPrintIndentSpaces[] = "                                        ";
// Length without the terminating zero.
constexpr ZQ_TUInt32 kZQPrintIndentStatic = sizeof(kZQPrintIndentSpaces) - 1;
const ZQ_TUniChar kZQPrintIndentKey[] = u"ZQ_IPrintable_Indentation";

ZQ_TAny& ZQPrintIndentValue() {
    return ZQ_TThread::Current()->GetProperty(kZQPrintIndentKey);
}

ZQ_TUInt32 ZQPrintIndentDepth(const ZQ_TAny& value) {
    // A missing property or one of another type counts as depth 0, where ToUInt32 could raise.
    return value.GetTag() == ZQ_TAny::kUInt32 ? value.ToUInt32() : 0;
}

} // namespace

ZQ_TUInt32 ZQ_IPrintable::GetIndentation() {
    return ZQPrintIndentDepth(ZQPrintIndentValue());
}

void ZQ_IPrintable::Indent() {
    ZQ_TAny& value = ZQPrintIndentValue();
    // Storing a ZQ_TUInt32 sets the tag kUInt32, the one tag ZQPrintIndentDepth accepts.
    value = static_cast<ZQ_TUInt32>(ZQPrintIndentDepth(value) + 2);
}

void ZQ_IPrintable::Unindent() {
    ZQ_TAny& value = ZQPrintIndentValue();
    const ZQ_TUInt32 depth = ZQPrintIndentDepth(value);
    // Stops at zero instead of wrapping: 4 becomes 2, while 2, 1 and 0 become 0.
    value = static_cast<ZQ_TUInt32>(depth < 3 ? 0 : depth - 2);
}

const char* ZQ_IPrintable::GetIndentText() {
    const ZQ_TUInt32 depth = GetIndentation();
    if (depth <= kZQPrintIndentStatic) {
        // Points into the tail of the constant: depth 4 starts four characters before its end.
        return kZQPrintIndentSpaces + (kZQPrintIndentStatic - depth);
    }
    // Deeper text lives in the temporary ring, so callers must use it soon and not free it.
    auto* text = static_cast<char*>(ZQ_TempAlloc(depth + 1ULL));
    std::memset(text, ' ', depth);
    text[depth] = 0;
    return text;
}
