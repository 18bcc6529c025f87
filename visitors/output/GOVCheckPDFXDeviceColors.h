#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/output/GOOutputIntentStack.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Reports every object that paints in a device colour (gray, RGB or CMYK, directly or through
// an Indexed or pattern space, or the process colorants of a Separation or DeviceN space) that
// the colour state in force does not characterise: for PDF/X-4 the document's output intent,
// for PDF/X-6 also a page's own intent and calibrated blending spaces. One finding per object;
// each marks the shared PDF/X state violated.
class GOVCheckPDFXDeviceColors : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4971;
    // The PDF/A code (6 or 7) is written only for a check of a PDF/A version.
    enum : int32_t { kModeTag = 1, kPDFAVersionTag = 2 };

    // The mode of the version: 1 for PDF/X-4 and PDF/X-4p, 2 for PDF/X-6 and PDF/X-6p, 0 for
    // any other code. The PDF/A versions judge by the GTS_PDFA1 output intent, the others by
    // the GTS_PDFX one.
    explicit GOVCheckPDFXDeviceColors(int32_t version);
    // Shares the PDF/X state; copies the stack.
    GOVCheckPDFXDeviceColors(const GOVCheckPDFXDeviceColors& other);
    ~GOVCheckPDFXDeviceColors() override;

    static int32_t ModeOfVersion(int32_t version);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void VisitDocument(GODocument* document) override;
    void VisitPage(GOPage* page) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveDocument(GODocument* document) override;

    void CheckPage(GOPage* page) override;
    void CheckForm(GOForm* form) override;
    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckPath(GOPath* path) override;
    void CheckText(GOText* text) override;

    // Whether painting in the space breaks the rule under the colour state in force.
    bool IsViolating(GOColorSpaceResource* space) const;

    int32_t GetMode() const { return mStack.GetMode(); }
    // The PDF/A code whose output intent counts; 0 for the PDF/X versions.
    int32_t GetPDFAVersion() const;

private:
    // Mode and intent kind of the version.
    void SetVersion(int32_t version);
    // The code published: the PDF/A code, else PDF/X-4 in mode 1 and PDF/X-6 otherwise.
    int32_t PublishedVersion() const;
    bool HasCMYKCharacterization() const;
    bool DefaultIsDevice(int32_t components) const;
    // Reports the object at the first violating space of the list (nulls skipped).
    void ReportFirstViolation(GOColorSpaceResource* first, GOColorSpaceResource* second);

    GOOutputIntentStack mStack;
};

// Registers the prototype: PDF/X-4 (mode 1).
void CreateCheckPDFXDeviceColors(GOVisitorRegistration& registration);
