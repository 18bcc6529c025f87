#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

class GAFilter;

// The twin items that report images by the compression their data uses and can recompress
// them: 1-bit images, and colour and grayscale images. Each ticks the compression kinds to
// report and writes the lowest record version that holds its chosen fix method.
class GpetImageCompressionItem : public GpetProfileItem {
public:
    // A compression kind: its setting and its summary piece.
    struct Kind {
        int32_t mKey;
        int32_t mTextID;
    };

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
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

    // Whether any compression kind is ticked.
    bool ReportsAnyKind() const;

protected:
    GpetImageCompressionItem(int32_t typeID, int32_t nameID, const Kind (&kinds)[6], int32_t fixKey,
                             int32_t methodKey, int32_t firstTextID);

    int32_t GetFixKey() const { return mFixKey; }
    int32_t GetMethodKey() const { return mMethodKey; }

private:
    // Every own setting in the order of the defaults.
    virtual void GetSettingOrder(const int32_t*& keys, int32_t& count) const = 0;
    // The version of the record that holds the chosen fix method.
    virtual int32_t GetVersionForMethod(int32_t method) const = 0;
    // The pieces that name the fix method, after the fix heading.
    virtual void AppendMethodPieces(GpetItemSummary& summary) const = 0;
    // The selection of the images of the item's kind, which its checks take.
    virtual void AppendImageTypeSelect(GOVisitorList& out) const = 0;
    // The selection of the images to recompress and the recompression, with the ASCII encoding
    // the profile's encoding fix asks for (an empty handle for none).
    virtual void AppendRecompression(const GAFilter& ascii, bool report,
                                     GOVisitorList& out) const = 0;

    // Whether the setting is one of the compression kinds.
    bool IsKindKey(int32_t key) const;

    // In the order of the comparison and of the summary.
    Kind mKinds[6];
    int32_t mFixKey;
    int32_t mMethodKey;
    int32_t mFirstTextID;
};

// "Compression: 1-bit": JBIG2, CCITT, ZIP, LZW, RunLength or no compression; the fix
// recompresses with ZIP, CCITT or LZW.
class GpetImagesBlackWhiteCmpr : public GpetImageCompressionItem {
public:
    static constexpr int32_t kTypeID = 112;
    enum : int32_t {
        kJBIG2Key = 26007,
        kCCITTKey = 26008,
        kZIPKey = 26009,
        kLZWKey = 26010,
        kRunLengthKey = 26011,
        kUncompressedKey = 26012,
        kFixKey = 26016,
        kMethodKey = 26017,
    };
    enum : int32_t { kMethodZIP = 0, kMethodCCITT = 1, kMethodLZW = 2 };

    GpetImagesBlackWhiteCmpr();

    int32_t ImportLegacy(GmProfile& legacy) override;
    int32_t GetVersion() const override { return 2; }

private:
    void GetSettingOrder(const int32_t*& keys, int32_t& count) const override;
    int32_t GetVersionForMethod(int32_t method) const override;
    void AppendMethodPieces(GpetItemSummary& summary) const override;
    void AppendImageTypeSelect(GOVisitorList& out) const override;
    void AppendRecompression(const GAFilter& ascii, bool report, GOVisitorList& out) const override;
};

// "Compression: Color/grayscale": JPEG, ZIP, LZW, RunLength, JPEG2000 or no compression; the
// fix recompresses with JPEG or JPEG2000 at a chosen quality, ZIP or LZW.
class GpetImagesColorGrayCmpr : public GpetImageCompressionItem {
public:
    static constexpr int32_t kTypeID = 111;
    enum : int32_t {
        kJPEGKey = 26001,
        kLZWKey = 26002,
        kZIPKey = 26003,
        kRunLengthKey = 26004,
        kJPEG2000Key = 26005,
        kUncompressedKey = 26006,
        kFixKey = 26013,
        kMethodKey = 26014,
        kQualityKey = 26015,
    };
    enum : int32_t { kMethodJPEG = 0, kMethodZIP = 1, kMethodJPEG2000 = 2, kMethodLZW = 3 };

    GpetImagesColorGrayCmpr();

    int32_t ImportLegacy(GmProfile& legacy) override;
    int32_t GetVersion() const override { return 3; }

private:
    void GetSettingOrder(const int32_t*& keys, int32_t& count) const override;
    int32_t GetVersionForMethod(int32_t method) const override;
    void AppendMethodPieces(GpetItemSummary& summary) const override;
    void AppendImageTypeSelect(GOVisitorList& out) const override;
    void AppendRecompression(const GAFilter& ascii, bool report, GOVisitorList& out) const override;
};
