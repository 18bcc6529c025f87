#pragma once

#include "core/containers/GDict.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOClippingObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOContentObject;
class GOVisitorRegistration;
class GString;

// Makes the topmost selected path of each page, or its topmost run of selected texts, the
// clip of the other selected objects of that page; the objects that formed the mask are
// deleted at the end of the page once something was clipped. Contents are walked from the top
// object down. The mask is kept in page space and expressed in each content's own space when
// first needed there.
class GOVChangeMakeClip : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1117;

    GOVChangeMakeClip();
    // The mask and the levels' copies are shared, the map and lists copied.
    GOVChangeMakeClip(const GOVChangeMakeClip& other);
    ~GOVChangeMakeClip() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void ResetRunState() override;

    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeElement(GOElement* element) override;

    // Maps a clipping object by the matrix, after its own: groups member by member.
    static void TransformClip(GOClippingObject& clip, const GMatrix& matrix);

private:
    struct Level {
        bool applies = false;
        GSharedObject<GOClippingObject> copy;
    };
    struct ClipKey {
        const GOClippingObject* clip = nullptr;
        uint32_t Hash() const;
        bool operator==(const ClipKey& other) const { return clip == other.clip; }
    };

    GOClippingObject* MaskForLevel();
    bool ApplyMask(GOElement& element);
    // Takes the text as a clip text mapped into page space, with the last-added marker.
    GSharedObject<GOClippingObject> MakeClipText(GOText& text) const;
    void ResetPage();

    GSharedObject<GOClippingObject> mMask;
    std::vector<Level> mLevels;
    bool mCollecting;
    bool mApplied;
    GDict<ClipKey, GSharedObject<GOClippingObject>> mClipMap;
    std::vector<GOContentObject*> mSources;
};

// Registers the prototype.
void CreateChangeMakeClip(GOVisitorRegistration&);
