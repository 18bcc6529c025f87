#pragma once

#include "core/memory/GRefCount.h"
#include "core/text/GString.h"

#include <cstdint>
#include <vector>

class GException;
class GOResource;

// One object a rendering left out because it could not be painted: what kind of object it was
// ("path", "text", "image", "inline image", "shading", "form", "content"), the number of its PDF
// object when it is a resource (0 otherwise), and the failure: its error id and message.
struct GprOmission {
    GString mObject;
    uint32_t mObjectNumber = 0;
    int32_t mErrorId = 0;
    GString mCause;
};

// An installed font that drew the text of a font the file does not embed and the machine does
// not have under its name: the font's name (BaseFont without subset tag), the number of its
// PDF object and the substitute's PostScript name.
struct GprFontSubstitution {
    GString mFont;
    uint32_t mObjectNumber = 0;
    GString mSubstitute;
};

// The objects left out of one rendering, shared by the blenders of all its bands and their
// nested blenders. An object that fails in every band it reaches is recorded once: one record
// per kind, object number and error id. Every new record is also sent, as "kind: message", to
// the model's exception reporter when one is installed.
class GprOmissionLog : public GRefCount {
public:
    GprOmissionLog();
    ~GprOmissionLog() override;

    void Record(const char* kind, const GOResource* resource, const GException& cause);
    const std::vector<GprOmission>& GetOmissions() const { return mOmissions; }
    // Records once per font object which installed font stood in for it; a new record is also
    // sent, as "font: <substitute> stands in for <font>", to the model's exception reporter.
    void RecordSubstitute(const GOResource* font, const GString& fontName,
                          const GString& substitute);
    const std::vector<GprFontSubstitution>& GetSubstitutions() const { return mSubstitutions; }
    bool IsEmpty() const { return mOmissions.empty(); }

    // Whether a failure ends the rendering of the page instead of only its object: running out
    // of memory or time, a cancel, the page's own limits (too complex, no ink gatherer) and a
    // glyph without outline when missing glyphs are not tolerated.
    static bool EndsThePage(const GException& cause);
    // Whether a failure to read a content is damage in its syntax (an unterminated array, a
    // bad inline image, a wrong operand count, a missing resource): the objects read before it
    // are good and can still be painted.
    static bool IsContentDamage(const GException& cause);

private:
    std::vector<GprOmission> mOmissions;
    std::vector<GprFontSubstitution> mSubstitutions;
};
