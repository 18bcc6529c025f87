#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GPositionSupport.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVDefaultAdd.h"
#include "visitors/marks/GOVSeparationNames.h"

#include <cstdint>

class GrRecordConfiguration;
class GOVisitorRegistration;
class GString;

// Puts a colour bar next to a page box of every page it runs on: one square patch per ink that
// the page's selected objects use and per tint value, edge to edge in press order, along an edge
// of the box at a distance, optionally repeated until the bar is as long as that edge. The inks
// are collected while the page's content is visited and the bar is drawn as the page is left.
class GOVAddColorBar : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4820;
    enum : int32_t {
        kSizeTag = 0,
        kReferenceBoxTag = 1,
        kEdgeTag = 2,
        kDistanceTag = 3,
        kExcludeProcessTag = 4,
        kExcludeZeroTag = 5,
        kTintValuesTag = 6,
        kRepeatTag = 7,
    };

    GOVAddColorBar();
    // The settings; no record configuration, no names.
    GOVAddColorBar(const GOVAddColorBar& other);
    ~GOVAddColorBar() override;

    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitPath(GOPath* path) override;
    void LeavePage(GOPage* page) override;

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

    int32_t AddOnLeavePage(GOPage* page, AddedObjects& added) override;

    GrRecordConfiguration* GetAddedRecord() const { return mAdded; }
    const GOVSeparationNameList& GetNames() const { return mNames; }

    // The settings, public as the panes and tests read them.
    double mSize = 12.0;
    GOPage::PageBoxType mReferenceBox = GOPage::kTrimBox;
    GPositionSupport::Alignment mEdge = GPositionSupport::kTop;
    double mDistance = 10.0;
    bool mRepeat = true;
    bool mExcludeProcess = false;
    bool mExcludeZero = true;
    GTable<double> mTints;

private:
    GrRecordConfiguration* mAdded = nullptr;
    GOVSeparationNameList mNames;
};

// Appends to the names, without repeats, the inks a selected object uses: those of its fill
// colour when it fills and of its stroke colour when it strokes, of an image's samples, of a
// shading's colour space; with includeZero also the inks it uses only at zero strength.
void CollectSelectedColorantNames(GOPath& path, bool includeZero, GOVSeparationNameList& names);
void CollectSelectedColorantNames(GOText& text, bool includeZero, GOVSeparationNameList& names);
void CollectSelectedColorantNames(GOImage& image, bool includeZero, GOVSeparationNameList& names);
void CollectSelectedColorantNames(GOInlineImage& image, bool includeZero,
                                  GOVSeparationNameList& names);
void CollectSelectedColorantNames(GOShading& shading, bool includeZero,
                                  GOVSeparationNameList& names);
// The run sequence of the ink-mark actions: select all, clear the last-added mark, remove top,
// the action, select what it added, embed its fonts, remove top.
void ExpandInkMarksAction(const GOVisitorBase& action, GTable<GOVisitorBase*>& runList);

void CreateAddColorBar(GOVisitorRegistration& registration);
