#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects objects by the number of colour plates (separations) they ink, compared with a
// reference number. Paths and texts count the plates of their fill and of their stroke (each
// when asked for and painted), shadings and images those of their samples, only when the fill is
// counted. "None" inks no plate; the registration colour "All" alone gives no count, and such
// objects are never selected.
class GOVSelectNumOfColorPlates : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1226;
    enum : int32_t { kOperatorTag = 1, kRefNumTag = 2, kFillTag = 3, kStrokeTag = 4 };

    // comparison: an operator code of GComparatorBase (any other code selects nothing).
    GOVSelectNumOfColorPlates(int32_t comparison, int32_t reference, bool fill, bool stroke);
    GOVSelectNumOfColorPlates(const GOVSelectNumOfColorPlates& other);
    ~GOVSelectNumOfColorPlates() override;

    int32_t GetOperator() const { return mOperator; }
    int32_t GetReference() const { return mReference; }
    bool GetFill() const { return mFill; }
    bool GetStroke() const { return mStroke; }

    // The plates of the colorant names: "None" counts nothing, "All" is not counted; -1 when
    // nothing counted and "All" was among them.
    static int32_t CountPlates(const GTable<GBuffer>& names);
    // The plates of one object as the selection counts them: a path's or a text's painted fill
    // and stroke, each when asked for; the samples of a shading or an image.
    static int32_t CountPathPlates(GOPath& path, bool fill, bool stroke);
    static int32_t CountTextPlates(GOText& text, bool fill, bool stroke);
    static int32_t CountShadingPlates(GOShading& shading);
    static int32_t CountImagePlates(GOImageInterface& image);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;

private:
    bool Decide(int32_t count) const;

    int32_t mOperator;
    int32_t mReference;
    bool mFill;
    bool mStroke;
};

// Registers the prototype: more than 2 plates, fill and stroke counted.
void CreateSelectNumOfColorPlates(GOVisitorRegistration&);
