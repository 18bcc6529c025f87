#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <map>

class GMatrix;
class GOPage;
class GOVisitorRegistration;
class GrRecordConfiguration;
struct GOBarcodeScanResult;
template <typename T>
class GTable;

// Reads the barcodes printed where a page holds selected objects: the area of those objects,
// grown by two pixels, rendered in grey at a resolution and scanned for codes of the enabled
// formats. Reports each code found (format, text, area on the page) or that no code (with the
// expected text) was found.
class GOVCheckScanBarcode : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4884;
    enum LogType : int32_t { kLogFound = 0, kLogNotFound = 1 };
    enum : int32_t {
        kResolutionTag = 1,
        kMultipleTag = 2,
        kRotatedTag = 3,
        kTryHarderTag = 4,
        kCheckValueTag = 5,
        kValueTag = 6,
        kLogTypeTag = 7,
        kFormatCountTag = 9,
        // Entry i: its code at 11 + 2i, its flag at 12 + 2i.
        kFirstFormatTag = 11,
    };

    GOVCheckScanBarcode();
    GOVCheckScanBarcode(const GOVCheckScanBarcode& other);
    ~GOVCheckScanBarcode() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;

    void CheckPage(GOPage* page) override;

    // The flag of a format; a code without an entry raises std::out_of_range.
    bool IsBarcodeTypeEnabled(int32_t code) const;
    void SetBarcodeTypeEnabled(int32_t code, bool enabled);
    // The names of the formats by code.
    static const std::map<int32_t, GString>& GetBarcodeTypeNames();
    // The name of the one enabled named format; empty when none or several are enabled.
    GString SingleSelectedTypeName() const;
    void ClearFoundArea();

    int32_t GetResolution() const { return mResolution; }
    bool GetMultiple() const { return mMultiple; }
    bool GetRotated() const { return mRotated; }
    bool GetTryHarder() const { return mTryHarder; }
    bool GetCheckValue() const { return mCheckValue; }
    const GString& GetValue() const { return mValue; }
    int32_t GetLogType() const { return mLogType; }
    const std::map<int32_t, bool>& GetFormatMap() const { return mFormats; }
    GrRecordConfiguration* GetFoundRecord() const { return mFoundRecord; }
    GrRecordConfiguration* GetNotFoundRecord() const { return mNotFoundRecord; }

private:
    void ResetForReading();
    // The resolution the page is rendered at: a stored one below 1 counts as 1.
    int32_t RenderResolution() const;
    // The entries of the format map the reader is given: those of named formats.
    std::map<int32_t, bool> ReaderFormats() const;
    void Report(const GTable<GOBarcodeScanResult>& results, const GMatrix& toPage);

    int32_t mResolution;
    bool mMultiple;
    bool mRotated;
    bool mTryHarder;
    std::map<int32_t, bool> mFormats;
    bool mCheckValue;
    GString mValue;
    int32_t mLogType;
    // Both borrowed from the report database.
    GrRecordConfiguration* mFoundRecord = nullptr;
    GrRecordConfiguration* mNotFoundRecord = nullptr;
    GRectBase<double> mFoundArea;
    int32_t mFoundSerial = 0;
};

QZV_VALUE_TYPE_CODE(1060, GOVCheckScanBarcode::LogType);

void CreateCheckScanBarcode(GOVisitorRegistration& registration);
