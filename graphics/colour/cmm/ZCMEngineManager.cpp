/*
 * Keeps the process-wide engine manager: the first Instance call makes it, and the ZCMModuleTerm
 * that brings the module count to zero deletes it. Profile and link calls pass unchanged to the
 * engine taken at construction.
 */
#include "graphics/colour/cmm/ZCMEngineManager.h"

#include "graphics/colour/cmm/ZCMLittleCMS.h"

namespace {

ZCMEngineManager* sManager = nullptr;
int32_t sModuleCount = 0;

} // namespace

// The engine is borrowed from its own process-wide instance, so the destructor does not delete it.
ZCMEngineManager::ZCMEngineManager() : mEngine(&ZCMLittleCMS::Instance()) {}

ZCMEngineManager::~ZCMEngineManager() = default;

ZCMEngineManager& ZCMEngineManager::Instance() {
    if (!sManager)
        sManager = new ZCMEngineManager;
    return *sManager;
}

bool ZCMEngineManager::HasInstance() {
    return sManager != nullptr;
}

void ZCMEngineManager::DestroyInstance() {
    if (!sManager)
        return;
    // The engine is released while the manager still points to it. Clearing sManager afterwards
    // lets a later Instance call start afresh.
    sManager->mEngine->ReleaseInstance();
    delete sManager;
    sManager = nullptr;
}

// Every code falls to Little CMS, the one engine there is.
void ZCMEngineManager::SelectEngine(int32_t) {}

void ZCMEngineManager::OpenProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size) {
    mEngine->OpenProfile(out, bytes, size);
}

void ZCMEngineManager::OpenDeviceLinkProfile(ZCMProfileRef& out, const uint8_t* bytes,
                                             uint32_t size) {
    mEngine->OpenDeviceLinkProfile(out, bytes, size);
}

void ZCMEngineManager::CreateLink(ZCMLinkRef& out, const ZCMProfileRef& source,
                                  const ZCMProfileRef& destination, int32_t intent,
                                  int32_t bitsPerSample, bool blackPointCompensation,
                                  bool fullPrecision) {
    mEngine->CreateLink(out, source, destination, intent, bitsPerSample, blackPointCompensation,
                        fullPrecision);
}

void ZCMEngineManager::CreateLinkFromDeviceLink(ZCMLinkRef& out, const ZCMProfileRef& deviceLink,
                                                int32_t intent, int32_t bitsPerSample,
                                                bool blackPointCompensation, bool fullPrecision) {
    mEngine->CreateLinkFromDeviceLink(out, deviceLink, intent, bitsPerSample,
                                      blackPointCompensation, fullPrecision);
}

bool ZCMModuleInit() {
    ++sModuleCount;
    return true;
}

void ZCMModuleTerm() {
    // A surplus end stops here. Otherwise the count would fall to -1, and the next start would
    // bring it only to 0.
    if (sModuleCount <= 0)
        return;
    if (--sModuleCount == 0)
        ZCMEngineManager::DestroyInstance();
}
