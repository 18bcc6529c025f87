#include "core/platform/GPlatformStart.h"

#include "core/encodings/GPlatformEncoding.h"
#include "core/files/GFileTypeImp.h"
#include "core/files/GFileTypeTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/platform/GProcessInfo.h"
#include "core/platform/GSystemInfo.h"
#include "core/platform/posix/GIcuPlatformEncodingFactory.h"
#include "core/platform/posix/PPosixFileTypeImp.h"
#include "core/platform/posix/PPosixProcessInfo.h"
#include "core/platform/posix/PPosixSystemInfo.h"
#include "core/text/GBufferUtilities.h"

#include <cstdint>

namespace {

int32_t gPPosixPlatformStartStartCount = 0;

} // namespace

namespace {

void RemovePlatformObjects() {
    SetSystemInfo(GAutoPtr<GSystemInfo>());
    SetProcessInfo(GAutoPtr<GProcessInfo>());
    SetPlatformEncodingFactory(nullptr);
    SetFileTypeImp(GAutoPtr<GFileTypeImp>());
}

} // namespace

bool StartPlatform() {
    if (gPPosixPlatformStartStartCount++ != 0)
        return true;
    // A start that fails half-way leaves nothing behind and does not count, so that the next
    // start tries again instead of taking the platform for started.
    try {
        SetPlatformEncodingFactory(new GIcuPlatformEncodingFactory());
        SetFileTypeImp(GAutoPtr<GFileTypeImp>(new PPosixFileTypeImp()));
        SetProcessInfo(GAutoPtr<GProcessInfo>(new PPosixProcessInfo()));
        SetSystemInfo(GAutoPtr<GSystemInfo>(new PPosixSystemInfo()));
    } catch (...) {
        RemovePlatformObjects();
        gPPosixPlatformStartStartCount = 0;
        throw;
    }
    // Text written with the platform's line ends follows this system's convention. There is no
    // component system to start here.
    SetLineEndStyle(false, true);
    return true;
}

void StopPlatform() {
    if (gPPosixPlatformStartStartCount-- == 1)
        RemovePlatformObjects();
    if (gPPosixPlatformStartStartCount < 0)
        gPPosixPlatformStartStartCount = 0;
}
