#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectHalftoneOrigin;
class GOVisitorRegistration;
class GString;

// Reports the elements of the page and form contents by their halftone origin: those that have
// one, those that have none, or those whose origin is (or is not) at a reference point in page
// space or in the space of the form that holds them. The halftone-origin select finds them; the
// check keeps it built from its own settings.
class GOVCheckHalftoneOrigin : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4952;
    enum : int32_t {
        kLogMethodTag = 1,
        kPredicateTag = 2,
        kCoordinateSystemTag = 3,
        kOriginTag = 4,
    };
    // LogMethod.
    enum : int32_t { kHasOrigin = 0, kHasNoOrigin = 1, kComparesOrigin = 2 };
    // Raised by LoadSettings for a missing value or one of another type.
    static constexpr int32_t kBadSettings = 2450;

    explicit GOVCheckHalftoneOrigin(int32_t logMethod);
    GOVCheckHalftoneOrigin(const GOVCheckHalftoneOrigin& other);
    ~GOVCheckHalftoneOrigin() override;

    int32_t GetLogMethod() const { return mLogMethod; }
    int32_t GetPredicate() const { return mPredicate; }
    double GetX() const { return mX; }
    double GetY() const { return mY; }
    int32_t GetCoordinateSystem() const { return mCoordinateSystem; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // In the select's form mode a second duplicate of the top goes first: that mode consumes one.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes every value or throws kBadSettings at the first one missing or of another type,
    // keeping what it took before; a complete read rebuilds the select.
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

private:
    void InstallSelectVisitor();
    const GOVSelectHalftoneOrigin* Select() const;

    int32_t mLogMethod;
    int32_t mPredicate;
    double mX;
    double mY;
    int32_t mCoordinateSystem;
};

// Registers the prototype: every setting 0.
void CreateCheckHalftoneOrigin(GOVisitorRegistration&);
