#pragma once

#include "graphics/colour/cmm/ZCMBaseEngine.h"

#include <cstdint>
#include <vector>

// The colour-management engine on Little CMS 2 (engine type 2), always with the library's
// default context. An intent that is no ICC intent reaches Little CMS as 20, which it refuses,
// so such links fail with "Error creating Link"; black-point compensation is the library's
// flag, on transforms and rendering dictionaries but never on colour-space arrays.
class ZCMLittleCMS : public ZCMBaseEngine {
public:
    // The process-wide instance, made on first request.
    static ZCMLittleCMS& Instance();

    // The Little CMS pixel format of a colour-space code; 0 where Little CMS has none. Throws
    // ZCMException "bitsPerSample not 8 or 16" for other bits.
    static uint32_t LittleCMSFormatOf(int32_t colorSpace, int32_t bitsPerSample);

    ~ZCMLittleCMS() override;

    void ReleaseInstance() override;
    int32_t GetEngineType() const override { return mEngineType; }
    void OpenProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size) override;
    void OpenDeviceLinkProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size) override;
    void CreateLinkFromDeviceLink(ZCMLinkRef& out, const ZCMProfileRef& deviceLink, int32_t intent,
                                  int32_t bitsPerSample, bool blackPointCompensation,
                                  bool fullPrecision = false) override;
    void CreateMultiProfileLink(ZCMLinkRef& out, const std::vector<ZCMProfileRef>& profiles,
                                int32_t intent, int32_t bitsPerSample,
                                bool blackPointCompensation) override;
    void CreateLink(ZCMLinkRef& out, const ZCMProfileRef& source, const ZCMProfileRef& destination,
                    int32_t intent, int32_t bitsPerSample, bool blackPointCompensation,
                    bool fullPrecision = false) override;
    bool CreatePostScriptCRD(const ZCMProfileRef& profile, int32_t intent, ZCMPostScriptSink sink,
                             void* sinkData, bool blackPointCompensation) override;
    bool CreatePostScriptCSA(const ZCMProfileRef& profile, int32_t intent, ZCMPostScriptSink sink,
                             void* sinkData) override;
    // Little CMS has one module only.
    int32_t SelectCMM(int32_t choice) override;

private:
    ZCMLittleCMS();
};
