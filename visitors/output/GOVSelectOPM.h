#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects the objects that overprint and whose overprint mode equals (or, inverted, differs
// from) a chosen mode. Paths and text are judged by the overprint of the paints chosen; images
// and shadings by their fill overprint. The overprint-mode check builds one, inverted, as the
// finder of what it reports.
class GOVSelectOPM : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3241;
    enum : int32_t {
        kOPMStateTag = 1,
        kSelectIfNotEqualTag = 2,
        kSelectFillTag = 3,
        kSelectStrokeTag = 4,
    };

    GOVSelectOPM(bool selectFill, bool selectStroke, int32_t overprintMode, bool selectIfNotEqual);
    GOVSelectOPM(const GOVSelectOPM& other);
    ~GOVSelectOPM() override;

    bool GetSelectFill() const { return mSelectFill; }
    bool GetSelectStroke() const { return mSelectStroke; }
    int32_t GetOverprintMode() const { return mOverprintMode; }
    bool GetSelectIfNotEqual() const { return mSelectIfNotEqual; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;
    bool SelectImageInterface(GOImageInterface* image) override;

private:
    bool MatchesMode(const GOElement& element) const;
    bool SelectPainted(const GOElement& element) const;

    bool mSelectFill;
    bool mSelectStroke;
    int32_t mOverprintMode;
    bool mSelectIfNotEqual;
};

// Registers the prototype: fill and stroke, mode 0, not inverted.
void CreateSelectOPM(GOVisitorRegistration&);
