#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Shifts the brightness and scales the contrast of every image that is not a stencil mask
// (images inside soft masks keep their tones). Both are held as fractions of -1 to 1 and
// published as percentages.
class GOVChangeImageBrightnessContrast : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4790;
    enum : int32_t { kBrightnessTag = 1, kContrastTag = 2 };
    enum Record : int32_t {
        kBrightnessUp,
        kBrightnessDown,
        kContrastUp,
        kContrastDown,
        kRecordCount
    };

    GOVChangeImageBrightnessContrast(double brightness, double contrast);
    // The settings copied; the records not.
    GOVChangeImageBrightnessContrast(const GOVChangeImageBrightnessContrast& other);
    ~GOVChangeImageBrightnessContrast() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    void ConfigurationCreated() override;

    double GetBrightness() const { return mBrightness; }
    double GetContrast() const { return mContrast; }
    GrRecordConfiguration* GetConfiguration(int32_t record) const;

private:
    void Report(int32_t upRecord, const char* key, double value);

    GrRecordConfiguration* mRecords[kRecordCount];
    double mBrightness;
    double mContrast;
};

void CreateChangeImageBrightnessContrast(GOVisitorRegistration& registration);
