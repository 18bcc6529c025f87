#pragma once

#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Sets the point size of texts, or increases it, by a size in points on the page; a size is
// never set below 0.01 pt on the page, and a text that would fall below it is reported apart.
class GOVChangePointSize : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1013;
    enum : int32_t { kModeTag = 1, kPointSizeTag = 2 };
    enum : int32_t { kSetSize = 1, kIncreaseSize = 2 };
    // The least size on the page, in points.
    static constexpr double kMinimumSize = 0.01;

    GOVChangePointSize(int32_t mode, double size);
    ~GOVChangePointSize() override;

    int32_t GetMode() const { return mMode; }
    double GetPointSize() const { return mPointSize; }
    // The records of the run, made by ConfigurationCreated: changed sizes, and sizes raised to
    // the minimum.
    GrRecordConfiguration* GetSizeRecord() const { return mSizeRecord; }
    GrRecordConfiguration* GetMinimumRecord() const { return mMinimumRecord; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeTextBase(GOTextBase* text) override;

private:
    int32_t mMode;
    double mPointSize;
    GOVComparator mComparator;
    // Made per run; not copied.
    GrRecordConfiguration* mMinimumRecord = nullptr;
    GrRecordConfiguration* mSizeRecord = nullptr;
};

// Registers the prototype: set to 10 pt.
void CreateChangePointSize(GOVisitorRegistration&);
