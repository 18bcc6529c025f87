#pragma once

#include "graphics/colour/cmm/ZCMEngineDLProfile.h"
#include "graphics/colour/cmm/ZCMLittleCMSHandle.h"

#include <cstdint>
#include <string>

// A device link opened by the Little CMS engine; its connection-space field names the output.
class ZCMLittleCMSDLProfile : public ZCMEngineDLProfile, public ZCMLittleCMSHandle {
public:
    explicit ZCMLittleCMSDLProfile(void* handle) : ZCMLittleCMSHandle(handle) {}
    ~ZCMLittleCMSDLProfile() override;

    int32_t GetRenderingIntent() const override { return GetHeaderIntent(); }
    int32_t GetInputColorSpace() const override;
    int32_t GetOutputColorSpace() const override;
    std::string GetInputColorantName(int32_t index) const override;
    std::string GetOutputColorantName(int32_t index) const override;
};
