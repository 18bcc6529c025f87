#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Sets how a viewer first shows the document: navigation panel, page layout, the page and
// magnification it opens at, the window options of the viewer preferences and full-screen mode.
// Each option set to 0 leaves the document alone; otherwise the wanted state is written when it
// differs and the change reported.
class GOVChangeInitialView : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4815;
    enum : int32_t {
        kNavigationTabTag = 1,
        kPageLayoutTag = 2,
        kMagnificationTag = 3,
        kOpenPageTag = 4,
        kFitWindowTag = 5,
        kCenterWindowTag = 6,
        kFullScreenTag = 7,
        kFileNameTag = 8,
        kMenubarTag = 9,
        kToolbarTag = 10,
        kWindowControlTag = 11,
        kCustomMagnificationTag = 12
    };
    // The long settings, in tag order (tags 1 to 3 and 5 to 11).
    enum Option : int32_t {
        kNavigationTab,
        kPageLayout,
        kMagnification,
        kFitWindow,
        kCenterWindow,
        kFullScreen,
        kFileName,
        kMenubar,
        kToolbar,
        kWindowControl,
        kOptionCount
    };
    enum : int32_t { kRecordCount = 11 };

    GOVChangeInitialView();
    GOVChangeInitialView(const GOVChangeInitialView& other);
    ~GOVChangeInitialView() override;

    // "CustomMagnification" as a report text: printed with six decimals, trailing zeros and a
    // trailing point removed, then "%" (125.5 gives "125.5%").
    static GString MagnificationText(double percent);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    // Record 0 is the own one; records 1 to 10 follow in option order.
    void ConfigurationCreated() override;

    int32_t GetOption(Option option) const { return mOptions[option]; }
    void SetOption(Option option, int32_t value) { mOptions[option] = value; }
    const GString& GetOpenPage() const { return mOpenPage; }
    void SetOpenPage(const GString& page) { mOpenPage = page; }
    double GetCustomMagnification() const { return mCustomMagnification; }
    void SetCustomMagnification(double percent) { mCustomMagnification = percent; }
    GrRecordConfiguration* GetRecord(int32_t index) const;

private:
    int32_t mOptions[kOptionCount];
    GString mOpenPage;
    double mCustomMagnification;
    // Records 1 to 10, owned by the report database.
    GrRecordConfiguration* mRecords[kRecordCount];
};

void CreateChangeInitialView(GOVisitorRegistration& registration);
