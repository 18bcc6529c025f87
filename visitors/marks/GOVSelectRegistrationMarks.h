#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/marks/GOCenterRegistrationMarksSupport.h"
#include "visitors/marks/GOIllustratorRegistrationMarksSupport.h"
#include "visitors/marks/GOTomboRegistrationMarksSupport.h"

#include <cstdint>
#include <vector>

class GOVisitorRegistration;

// "Select registration marks": the paths and sub-paths inside the crosses of every complete set
// of registration marks found on a page, in the Center, Illustrator and Tombo styles (Tombo
// drawn filled and drawn stroked), and for Illustrator sets inside the rectangles each corner's
// two crosses span. Texts, images and the page are never selected.
class GOVSelectRegistrationMarks : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4704;
    enum : int32_t {
        kDetectCMYK400Tag = 1,
        kDetectSeparationAllTag = 2,
        kDetectExtraColorTag = 3,
        kDetect100PercentBlackTag = 4,
    };

    GOVSelectRegistrationMarks();
    GOVSelectRegistrationMarks(const GOVSelectRegistrationMarks& other);
    ~GOVSelectRegistrationMarks() override;

    const GOCenterRegistrationMarksSupport& GetCenter() const { return mCenter; }
    const GOIllustratorRegistrationMarksSupport& GetIllustrator() const { return mIllustrator; }
    const GOTomboRegistrationMarksSupport& GetTombo() const { return mTombo; }
    // The page's rectangles, grown by 0.001.
    const std::vector<GRectBase<double>>& GetRectangles() const { return mRects; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectPath(GOPath* path) override;
    bool SelectSubPath(GOSubPath* subPath) override;

private:
    void PutSettings(bool publish);
    template <class Apply>
    void ForEachSupport(Apply apply);
    void SetExtraColorEverywhere(bool on, const GOColorSpec& color);
    template <class Support>
    void SearchStyle(Support& support, const GRectBase<double>& trim,
                     const GRectBase<double>& media, bool illustrator);
    bool InRectangles(const GRectBase<double>& box) const;

    GOCenterRegistrationMarksSupport mCenter;
    GOIllustratorRegistrationMarksSupport mIllustrator;
    GOTomboRegistrationMarksSupport mTombo;
    GTable<GOVCollectedPath> mPaths;
    std::vector<GRectBase<double>> mRects;
};

void CreateSelectRegistrationMarks(GOVisitorRegistration&);
