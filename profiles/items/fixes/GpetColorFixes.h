#pragma once

#include "profiles/items/fixes/GpetTableFixItem.h"

#include <cstdint>
#include <memory>

// The fixes that bring colours and rendering parameters into line with a standard: conversion
// to CMYK, default colour spaces from ICC profiles, transfer curves and transparency.

// "Convert to CMYK" (kind 8).
class GpetFixConvertColor : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 8;
    enum : int32_t {
        kDeviceRGBKey = 30026,
        kCalibratedKey = 30027,
        kLabKey = 30028,
        kICCBasedKey = 30029,
        kSpotAlternatesKey = 30030,
    };

    GpetFixConvertColor(int32_t versionCode, bool pdfx);

    // Nothing is asked for while every switch is off.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Set default color space" (kind 2).
class GpetFixDefaultColorSpace : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 2;
    enum : int32_t {
        kGrayKey = 30008,
        kRGBKey = 30009,
        kCMYKKey = 30010,
        // ICC profile settings.
        kGrayProfileKey = 30036,
        kRGBProfileKey = 30037,
        kCMYKProfileKey = 30038,
    };

    GpetFixDefaultColorSpace(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // The switches, then the colour engine's default gray, RGB and CMYK profiles where none is
    // stored.
    void SetDefaults() override;
    // The switches, then the profiles: CMYK, gray, RGB.
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Transfer curves" (kind 6).
class GpetFixTransferCurves : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 6;
    enum : int32_t {
        // 0 remove the transfer functions; 1 apply them, then remove them; else nothing.
        kModeKey = 30031,
    };

    GpetFixTransferCurves(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Transparency" (kind 9): removes every kind of transparency. No settings.
class GpetFixRemoveTransparency : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 9;

    GpetFixRemoveTransparency(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};
