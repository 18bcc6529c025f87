#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOContentObject;
class GOElement;

// Chooses one run of a sandwich page: the first object that may go into an image and every
// later such object of the same content (and of the forms inside it) that overlaps no object
// kept live since the first. Text, objects clipped by text, line art on request, the images the
// fix made and objects whose blend mode or isolated group needs what lies beneath them stay
// live. Never registered: the sandwich fix makes one for every run.
class GOVSelectForSandwich : public GOVDefaultSelect {
public:
    struct Level {
        bool isolated = false;
        GRectBase<double> area = GRectBase<double>(0, 0, 0, 0);
        // 0 keep everything inside, 1 test each object, 2 select everything inside.
        int32_t mode = 1;
    };
    enum : int32_t { kKeepAll = 0, kTest = 1, kSelectAll = 2 };

    explicit GOVSelectForSandwich(bool keepLineArt);
    GOVSelectForSandwich(const GOVSelectForSandwich& other);
    ~GOVSelectForSandwich() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectInlineImage(GOInlineImage* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    bool SelectImage(GOImage* image) override;
    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;
    bool SelectOnLeavePage(GOPage* page) override;
    bool SelectOnLeaveForm(GOForm* form) override;
    bool SelectOnLeaveContent(GOContent* content) override;

    // The first object of the run (or the first form rendered whole), null when none.
    GOContentObject* GetFirstObject() const { return mFirstObject; }
    // From the page's rendering space to the content of the first object.
    const GMatrix& GetPlacementMatrix() const { return mPlacement; }

    // The object's box cut by its clip and by the area; all zero when the clip leaves nothing.
    static GRectBase<double> ClippedBox(GOElement& object, const GRectBase<double>& area);

private:
    bool SelectDrawn(GOElement& object, bool isText, bool isPath);
    bool OverlapsAny(GOElement& object, const GTable<GRectBase<double>>& boxes) const;
    void RecordFirst(GOContentObject* object);
    Level MakeLevel(GOForm& form, int32_t mode, const Level& parent) const;
    bool IsFormRenderable(GOForm& form);
    bool Keep(GOElement& object);
    bool End();

    bool mKeepLineArt;
    bool mStarted;
    bool mStopped;
    GOContentObject* mFirstObject;
    GMatrix mPlacement;
    bool mAllSelected;
    GTable<GRectBase<double>> mKeptBoxes;
    GTable<GRectBase<double>> mKeptAfterBoxes;
    GTable<Level> mLevels;
};
