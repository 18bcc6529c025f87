#pragma once

#include "core/geometry/GMatrix.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOContent;
class GOVisitorRegistration;
class GString;

// Gives every stroked path and text the line width that shows as the required visual width on
// the page, whatever matrices of its own and of the forms around it scale it by. Each change is
// reported with the visual width before and after, in the coordinates of the content that holds
// the object.
class GOVChangeLineWidth : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1010;
    enum : int32_t { kNewVisualLineWidthTag = 1 };

    explicit GOVChangeLineWidth(double required);
    // Starts without the cached width: the copy may be run over other contents.
    GOVChangeLineWidth(const GOVChangeLineWidth& other);
    ~GOVChangeLineWidth() override;

    double GetRequiredWidth() const { return mRequired; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PrepareRun() override;
    void ResetRunState() override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;

    // The required width in the coordinates of the current content: the required visual width
    // through the inverse of the content matrix (a singular matrix counts as the identity).
    double RequiredWidthInContent();

private:
    // Answers 3 when the width was changed, 0 when it was left alone.
    template <class Element, class Get, class Set>
    int32_t ChangeStroke(Element& element, bool stroked, Get visualWidth, Set setVisualWidth);

    double mRequired;
    GOVComparator mComparator;
    // The width for the content it was computed in, and the matrix that content had then:
    // contents are walked one after the other, so most objects reuse it.
    bool mCacheValid;
    const GOContent* mCachedContent;
    GMatrix mCachedMatrix;
    double mCachedWidth;
};

// Registers the prototype: 10 pt.
void CreateChangeLineWidth(GOVisitorRegistration&);
