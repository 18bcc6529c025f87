/*
 * Declares a selecting visitor that prepares a list of marks for each page and answers for the
 * elements from it. SelectPage has mSupport detect the marks and stores them in mMarks; the path
 * and sub-path calls depend on that list, so the page has to be visited first.
 */
#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/marks/GOCropMarksSettings.h"
#include "visitors/marks/GOCropMarksSupport.h"

#include <cstdint>
#include <vector>

class GOVisitorRegistration;

// "Select trim marks": the paths and sub-paths of the crop marks found on each page, the trim
// marks (the single box, or the inner one) and the bleed marks (the outer box) as chosen.
class GOVSelectCropMarks : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4509;

    GOVSelectCropMarks();
    GOVSelectCropMarks(const GOVSelectCropMarks& other);
    ~GOVSelectCropMarks() override;

    // Changes made through this reference reach the published settings only when PublishValues
    // runs.
    GOCropMarksSupport& GetSupport() { return mSupport; }
    const GOCropMarksSupport& GetSupport() const { return mSupport; }
    bool GetSelectTrimMarks() const { return mSelectTrimMarks; }
    bool GetSelectBleedMarks() const { return mSelectBleedMarks; }
    const std::vector<GOCropMark>& GetMarks() const { return mMarks; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectPath(GOPath* path) override;
    bool SelectSubPath(GOSubPath* subPath) override;

private:
    bool MatchesBox(const GRectBase<double>& box) const;
    void AppendMarks(const GOCropMarkBox& box);

    bool mSelectTrimMarks;
    bool mSelectBleedMarks;
    GOCropMarksSupport mSupport;
    // Handed to the detection by SelectPage; the element calls do not read it.
    GTable<GOVCollectedPath> mPaths;
    // The marks of the current page: none, 8 for one wanted box or 16 for both. SelectPage starts
    // it afresh.
    std::vector<GOCropMark> mMarks;
};

void CreateSelectCropMarks(GOVisitorRegistration&);
