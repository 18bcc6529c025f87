#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The line-art items on paths: their flatness tolerance (with a fix that sets it), invisible
// line art (with a fix that removes it) and paths with too many nodes.

// "Flatness": may stand several times in a restriction, one item per direction.
class GpetLineArtFlatness : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 103;
    enum : int32_t {
        // 0 reports flatness above the value, any other value flatness below it.
        kDirectionKey = 23004,
        kValueKey = 23005,
        kFixKey = 23007,
    };

    GpetLineArtFlatness();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    int32_t ImportLegacy(GmProfile& legacy) override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "Invisible Line Art".
class GpetLineArtInvisible : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 101;
    enum : int32_t { kFixKey = 23008 };

    GpetLineArtInvisible();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    int32_t ImportLegacy(GmProfile& legacy) override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
};

// "Nodes": paths with more nodes than the count.
class GpetLineArtNodes : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 102;
    enum : int32_t { kCountKey = 23003 };

    GpetLineArtNodes();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    int32_t ImportLegacy(GmProfile& legacy) override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
