#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOClippingObject;

// Selects the elements (and sub-paths, clip texts and, when asked, annotations) that a target
// rectangle in display space hits by one of five rules, their boxes narrowed by their clips when
// asked; optionally only the first one hit. Built by other actions; never registered.
class GOVSelectHitElement : public GOVDefaultSelect {
public:
    enum HitType : int32_t { kInside = 0, kHit = 1, kNotHit = 2, kNotInside = 3, kEncloses = 4 };
    enum : int32_t { kIgnoreClip = 0, kClipWhenMeeting = 1, kAlwaysClip = 2 };

    GOVSelectHitElement();
    GOVSelectHitElement(const GRectBase<double>& target, bool stopAfterFirstHit, bool insideOnly,
                        bool includeAnnotations);
    // The hit flag starts cleared.
    GOVSelectHitElement(const GOVSelectHitElement& other);
    ~GOVSelectHitElement() override;

    // A finite target of zero height grows by 0.5 up and down, then one of zero width by 0.5 left
    // and right.
    void SetTarget(const GRectBase<double>& target);
    const GRectBase<double>& GetTarget() const { return mTarget; }
    void SetHitType(int32_t type);
    int32_t GetHitType() const { return mEncloses ? kEncloses : mRule; }
    void SetClipMode(int32_t mode) { mClipMode = mode; }
    // Passed to a sub-path's exact test.
    void SetPrecise(bool precise) { mPrecise = precise; }
    bool HasHit() const { return mHit; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectAnnotation(GOAnnotation* annotation) override;
    bool SelectSubPath(GOSubPath* subPath) override;
    bool SelectElement(GOElement* element) override;
    bool SelectClipText(GOClipText* clipText) override;

private:
    struct Box;
    template <class Precise>
    bool Rule(const Box& element, const Box& target, int32_t rule, bool encloses,
              Precise precise) const;
    Box Prepare(const GRectBase<double>& box) const;
    void ClipBox(Box& box, const GOClippingObject* clip) const;
    bool Answer(bool hit);
    bool Blocked() const;

    GRectBase<double> mTarget;
    bool mStopAfterFirstHit;
    bool mHit;
    bool mIncludeAnnotations;
    int32_t mClipMode;
    bool mPrecise;
    int32_t mRule;
    bool mEncloses;
};
