// Builds a landed action pane (bare and titled) over a visitor whose settings come from the
// input: each key of the pane gets a value of a type the input chooses, right or wrong, and
// values no popup item stands for. The factory must answer with the pane or with its text pane,
// never crash, and building must write nothing into the visitor: only the user's edits may.
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "fuzz/UiFuzzSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/paneframework/GMOvPaneFactory.h"

#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct PaneKeys {
    int32_t id;
    const char* keys[5];
};

// The panes that exist and the keys each reads.
const PaneKeys kPanes[] = {
    {1008, {"LineCap"}},
    {1009, {"LineJoin"}},
    {1010, {"NewVisualLineWidth"}},
    {1011, {"MiterLimit"}},
    {1012, {"DashArray", "DashPhase"}},
    {1057, {"Flatness"}},
    {1145, {"NumOfSpotColors", "IgnoreSuffixes"}},
    {1163, {"CompareOperator", "NumOfPages"}},
    {4743, {"CompareOperator", "CompareValue"}},
    {4843, {"CompareOperator", "CompareValue"}},
    {4851, {"Operator", "RefNum", "Fill", "Stroke"}},
    {4908, {"CompareOperator", "CompareValue"}},
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    int32_t Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        return static_cast<int32_t>(v);
    }
    double Real() {
        const int32_t v = Int();
        return (Byte() & 1) ? v / 1000.0 : static_cast<double>(v);
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

GSharedObject<GValueImp> MakeValue(Reader& in) {
    switch (in.Byte() % 8) {
    case 0:
        return Value(static_cast<bool>(in.Byte() & 1));
    case 1:
        return Value(in.Int());
    case 2:
        return Value(in.Real());
    case 3:
        return Value(GString("text"));
    case 4:
        return Value(GBuffer("bytes"));
    case 5: {
        GTable<double> array;
        const int n = in.Byte() % 12;
        for (int i = 0; i < n; ++i)
            array.Append(in.Real());
        return Value(array);
    }
    case 6:
        return Value(static_cast<GComparatorBase::Operator>(in.Byte() % 9));
    default:
        return Value(std::pair<bool, bool>(true, false));
    }
}

void Start() {
    StartOffscreenApplication("PaneSettings");
    if (!GMOvModuleInit())
        std::abort();
    // The visitor library's prototypes go with its end, not with the process.
    std::atexit(GMOvModuleTerm);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (Start(), true);
    (void)started;
    if (size == 0 || size > 4096)
        return 0;
    Reader in(data, size);
    const PaneKeys& pane = kPanes[in.Byte() % (sizeof(kPanes) / sizeof(kPanes[0]))];
    panetest::PaneTestVisitor visitor(pane.id);
    for (const char* key : pane.keys) {
        if (key && !(in.Byte() & 0x80))
            visitor.DeclareSetting(GBuffer(key), MakeValue(in));
    }
    QWidget parent;
    const GMOvPaneFactory& factory = GMOvPaneFactory::Instance();
    if (!factory.CreateVisitorPane(&visitor, &parent))
        std::abort();
    if (!factory.CreateDecoratedVisitorPane(&parent, &visitor, factory.PrependTitleDecoration()))
        std::abort();
    // Building a pane must not write.
    if (visitor.mWriteCount != 0)
        std::abort();
    return 0;
}
