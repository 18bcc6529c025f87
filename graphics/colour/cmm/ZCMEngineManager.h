#pragma once

#include "core/memory/GNonCopyable.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"
#include "graphics/colour/cmm/ZCMProfileRef.h"

#include <cstdint>

class ZCMBaseEngine;

// The module's front to its engines: one process-wide object, made on first use, that forwards
// to the current engine. Little CMS is the only engine on this platform, so every engine code
// selects it.
class ZCMEngineManager : private GNonCopyable {
public:
    // Engine codes as the converter factory names them: 2 Little CMS; 3 and 4 the system
    // engine's two modules, which this platform has not and serves with Little CMS too.
    enum : int32_t {
        kCodeLittleCMS = 2,
        kCodeSystemDefault = 3,
        kCodeSystemAlternate = 4,
    };

    static ZCMEngineManager& Instance();
    static bool HasInstance();
    // Deletes the manager when there is one, releasing its engine first.
    static void DestroyInstance();

    void SelectEngine(int32_t code);
    ZCMBaseEngine& GetCurrentEngine() const { return *mEngine; }

    void OpenProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size);
    void OpenDeviceLinkProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size);
    void CreateLink(ZCMLinkRef& out, const ZCMProfileRef& source, const ZCMProfileRef& destination,
                    int32_t intent, int32_t bitsPerSample, bool blackPointCompensation,
                    bool fullPrecision = false);
    void CreateLinkFromDeviceLink(ZCMLinkRef& out, const ZCMProfileRef& deviceLink, int32_t intent,
                                  int32_t bitsPerSample, bool blackPointCompensation,
                                  bool fullPrecision = false);

private:
    ZCMEngineManager();
    ~ZCMEngineManager();

    ZCMBaseEngine* mEngine;
};

// The counted start and end of the colour-management module. The start only counts (the manager
// is made on first use); the last end releases the engines and deletes the manager.
bool ZCMModuleInit();
void ZCMModuleTerm();
