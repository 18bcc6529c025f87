#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <utility>
#include <vector>

class GOColorSpec;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// "Check number of separations (total page check)": gathers the inks that paths, text, images
// and shadings put down, leaves out "None" and the names the user excludes (All, process inks,
// special names given literally or as whole-name expressions), and reports when the number of
// distinct names left does not stand in the required relation to a reference number, per
// document or per page.
class GOVCheckNumSeparations : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3159;
    // The relations of Compare: counted number against the reference.
    enum Compare : int32_t {
        kLess = 0,
        kLessOrEqual = 1,
        kEqual = 2,
        kNotEqual = 3,
        kGreater = 4,
        kGreaterOrEqual = 5,
    };

    GOVCheckNumSeparations(int32_t compare, int32_t numOfSpotColors, bool excludeC, bool excludeM,
                           bool excludeY, bool excludeK, bool excludeZero, bool excludeAll,
                           bool excludeSpecial, const GTable<GBuffer>& specialSpot,
                           bool regularExpression);
    // The copy has no record configurations.
    GOVCheckNumSeparations(const GOVCheckNumSeparations& other);
    ~GOVCheckNumSeparations() override;

    int32_t GetCompare() const { return mCompare; }
    int32_t GetNumOfSpotColors() const { return mNumOfSpotColors; }
    bool GetExcludeZero() const { return mExcludeZero; }
    bool GetExcludeAll() const { return mExcludeAll; }
    bool GetExcludeSpecial() const { return mExcludeSpecial; }
    const GTable<GBuffer>& GetSpecialSpot() const { return mSpecialSpot; }
    bool GetRegularExpression() const { return mRegularExpression; }
    // Cyan, Magenta, Yellow, Black.
    bool GetExcludeProcess(int32_t index) const { return mExcludeProcess[index]; }
    bool GetLogEachPage() const { return mLogEachPage; }
    void SetLogEachPage(bool on) { mLogEachPage = on; }
    const GTable<GBuffer>& GetGatheredNames() const { return mGathered; }
    GrRecordConfiguration* GetNamesConfiguration() const { return mNames; }
    GrRecordConfiguration* GetCountConfiguration() const { return mCount; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void PrepareRun() override;
    void BeginPage(GOPage* page) override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;
    void LeavePage(GOPage* page) override;
    void EndOfDocument(GODocument* document) override;

    // The relation holds for the counted number and the reference; an unknown relation never.
    static bool Holds(int32_t compare, int32_t counted, int32_t reference);

private:
    void Publish(bool declare);
    void GatherColor(const GOColorSpec& color);
    bool IsExcluded(const GBuffer& name) const;
    void EvaluateSeparations();

    int32_t mCompare;
    int32_t mNumOfSpotColors;
    bool mExcludeZero;
    bool mExcludeAll;
    bool mExcludeSpecial;
    GTable<GBuffer> mSpecialSpot;
    bool mRegularExpression;
    bool mExcludeProcess[4];
    bool mLogEachPage = false;
    // Name or pattern, and whether it is a regular expression.
    std::vector<std::pair<GBuffer, bool>> mExclusions;
    GTable<GBuffer> mGathered;
    GrRecordConfiguration* mNames = nullptr;
    GrRecordConfiguration* mCount = nullptr;
};

void CreateCheckNumSeparations(GOVisitorRegistration&);
