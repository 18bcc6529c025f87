/*
 * Joins the engine-neutral profile interface to a Little CMS handle: the constructor passes the
 * opened handle to one base, and the overrides of the other answer from it.
 */
#pragma once

#include "graphics/colour/cmm/ZCMEngineProfile.h"
#include "graphics/colour/cmm/ZCMLittleCMSHandle.h"

#include <cstdint>
#include <string>

// A profile opened by the Little CMS engine.
class ZCMLittleCMSProfile : public ZCMEngineProfile, public ZCMLittleCMSHandle {
public:
    explicit ZCMLittleCMSProfile(void* handle) : ZCMLittleCMSHandle(handle) {}
    ~ZCMLittleCMSProfile() override;

    int32_t GetRenderingIntent() const override { return GetHeaderIntent(); }
    int32_t GetColorSpace() const override;
    std::string GetColorantName(int32_t index) const override;
};
