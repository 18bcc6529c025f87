#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/library/GOVSelectObjects.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GOBleedDecisions;
class GOClipPath;
class GOClippingObject;
class GOContentObject;
class GOPathSegments;

// A moved rectangle of the add-bleed run, before and after, in display space.
using GOVBleedAreaChange = std::pair<GRectBase<double>, GRectBase<double>>;

// Stretches what the page's decisions mark for extension on the sides where bleed is wanted and
// extending is the side's decision: rectangles, rectangular clips and form boxes move out to the
// bleed edge, and the shapes of the paths marked for shape extension are continued by the
// contour service (left as they are while it is not available). When the page is left the
// changed objects are clipped so that nothing reaches past the bleed box (nor, without corners,
// into the corner squares). One instance serves one page.
class GOVChangeExtendObjectsIntoBleed : public GOVDefault {
public:
    // Everything is borrowed.
    GOVChangeExtendObjectsIntoBleed(GOBleedDecisions& decisions,
                                    GTable<GOVBleedAreaChange>* changedAreas,
                                    GTable<GOContentObject*>* addedObjects);
    ~GOVChangeExtendObjectsIntoBleed() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitElement(GOElement* element) override;
    void EnterForm(GOForm* form) override;
    void VisitPath(GOPath* path) override;
    void LeavePage(GOPage* page) override;

    // Moves the rectangle's edge on the side out to the bleed edge when that lies further out,
    // noting the change.
    void ExtendRect(GRectBase<double>& rect, int32_t side);
    // The clip with its rectangular clip paths extended on the side; the clip itself when
    // nothing changed (and none for none).
    GSharedObject<GOClippingObject> ExtendClip(GOClippingObject* clip, int32_t side);
    // A copy of the clip path whose rectangle is extended on the side; null when the clip is no
    // axis-parallel rectangle on the page or does not move.
    GSharedObject<GOClipPath> ExtendClipPath(GOClipPath& clip, int32_t side);
    void ExtendShapeOfPath(GOPath& path);

    // The bleed area without its four corner squares: a closed twelve-point outline from the
    // trim box and the outer rectangle.
    static GOPathSegments BleedAreaWithoutCorners(const GRectBase<double>& trim,
                                                  const GRectBase<double>& outer);
    static GOPathSegments RectangleOutline(const GRectBase<double>& rect);

private:
    bool Qualifies(const GOObject& element, int32_t side) const;
    void ExtendShape(GOPath& path);
    bool Outside(double u, double v, int32_t side) const;
    // Selects the set's objects, clips them with the outline and drops the selection again.
    void ClipPass(GOPage& page, const GOVSelectObjects::ObjectSetHandle& objects,
                  const GOPathSegments& outline);

    GOBleedDecisions* mDecisions;
    GTable<GOVBleedAreaChange>* mChangedAreas;
    GTable<GOContentObject*>* mAddedObjects;
    GOVComparator mLess;
    GOVSelectObjects::ObjectSetHandle mClipToBleed;
    GOVSelectObjects::ObjectSetHandle mClipToRing;
    GOVSelectObjects::ObjectSetHandle mClipToInner;
    // Paths replaced by their extended shape, kept until the visitor ends so that the sets above
    // never name an address that a new object could take.
    std::vector<std::unique_ptr<GOContentObject>> mReplaced;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
