#include "model/native/GOExceptionContextGOFontResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionContextPush.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/resources/GOFontDictBuilders.h"
#include "pdf/objects/GADict.h"

namespace {

constexpr int32_t kMissingFontName = 1114020;

// Restores the counter however the name's making ends.
class CounterGuard {
public:
    explicit CounterGuard(int32_t& counter) : mCounter(counter) { --mCounter; }
    ~CounterGuard() { ++mCounter; }
    CounterGuard(const CounterGuard&) = delete;
    CounterGuard& operator=(const CounterGuard&) = delete;

private:
    int32_t& mCounter;
};

} // namespace

GOExceptionContextGOFontResource::~GOExceptionContextGOFontResource() = default;

GLocalizedMessage GOExceptionContextGOFontResource::GetMessage() const {
    const CounterGuard guard(mCounter);
    // The counter starts at 1: it drops below 0 only for a request made while the first one
    // is still producing the name.
    if (mCounter < 0)
        return GLocalizedMessage(kMissingFontName);
    try {
        GBuffer raw;
        GetRawFontName(GADict(mFont->GetPDFObject()), raw, true);
        GString name;
        DecodeFontName(raw, name);
        return GLocalizedMessage(name);
    } catch (const GException&) {
        return GLocalizedMessage(kMissingFontName);
    }
}

void PushExceptionContextFontResource(const GOFontResource& font) {
    PushExceptionContextEntry(new GOExceptionContextGOFontResource(font));
}
