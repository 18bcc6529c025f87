#pragma once

#include "visitors/framework/GotXMPTypeCheck_Text.h"

// An XMP date: a year, then optionally month, day, hours and minutes, seconds with a fraction,
// and a zone, as ISO 8601 writes them. The fields' ranges are not judged.
class GotXMPTypeCheck_Date : public GotXMPTypeCheck_Text {
public:
    GotXMPTypeCheck_Date() = default;
    ~GotXMPTypeCheck_Date() override;

    bool TestText(const GString& text) const override;
};
