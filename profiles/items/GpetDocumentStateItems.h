#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The items that look at a document as a whole: compressed object streams, compression that is
// not optimal, the security settings for content accessibility and for copying content, and
// damage.

// "Compressed objects".
class GpetCompressedObjects : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 11;
    enum : int32_t { kFixKey = 3019 };

    GpetCompressedObjects();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    int32_t ImportLegacy(GmProfile& legacy) override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
};

// "Compression not optimal". The fix keeps or adds ASCII encodings as the fix of the first
// encoding item of the document category wants them.
class GpetCompressionOptimal : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 10;
    enum : int32_t {
        kIgnoreUncompressedKey = 3018,
        kFixKey = 3011,
    };
    // The category whose encoding item the fix follows.
    static constexpr int32_t kEncodingCategory = 101;

    GpetCompressionOptimal();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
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

// The security items: one long setting, 0 reporting documents whose security allows the
// operation, 1 those whose security does not. No fix. Each class builds its own check.
class GpetSecurityPermissionItem : public GpetProfileItem {
public:
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetModeKey() const { return mModeKey; }

protected:
    GpetSecurityPermissionItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                               int32_t modeKey, int32_t checkTextID);

private:
    int32_t mModeKey;
    int32_t mCheckTextID;
};

// "Security: Content accessibility".
class GpetContentAccessibility : public GpetSecurityPermissionItem {
public:
    static constexpr int32_t kTypeID = 22;
    enum : int32_t { kModeKey = 3051 };

    GpetContentAccessibility();

    // Always one permission check: any value but 1 reports documents that allow the operation.
    int32_t ImportLegacy(GmProfile& legacy) override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
};

// "Security: Copying or extracting content".
class GpetCopyExtractContent : public GpetSecurityPermissionItem {
public:
    static constexpr int32_t kTypeID = 21;
    enum : int32_t { kModeKey = 3050 };

    GpetCopyExtractContent();

    // A permission check for the values 0 and 1 only.
    int32_t ImportLegacy(GmProfile& legacy) override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
};

// "Damaged": no fix, no settings of its own.
class GpetDamaged : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 13;

    GpetDamaged();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    int32_t ImportLegacy(GmProfile& legacy) override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
};
