#pragma once

#include "visitors/output/GOOutputIntentLevel.h"

#include <cstdint>
#include <vector>

class GBuffer;
class GODocument;
class GOFormContent;
class GOOutputIntent;
class GOPage;
class GOPageContent;
class GOTransparencyGroup;

// Which output intent and which default device spaces are in force while a document is walked:
// the document's PDF/X (or PDF/A) output intent, in mode 2 a page's own output intent, and in modes
// 0 and 2 the colour space of each transparency group entered. The visitors that judge device
// colours against the output intent in force keep one and drive it from their visit hooks; each
// enter is paired with its leave, so the stack returns to its single initial level after a
// document.
class GOOutputIntentStack {
public:
    enum Mode : int32_t {
        // The document's output intent and transparency groups.
        kDocumentAndGroups = 0,
        // The document's output intent only.
        kDocumentOnly = 1,
        // The effective output intent: document, each page's own intent, transparency groups.
        kEffective = 2,
    };

    // The output intents the stack takes: those of a lookup kind (GOOutputIntentKind: the
    // PDF/X kinds take GTS_PDFX intents, the PDF/A kinds 6 and 7 the GTS_PDFA1 ones), or, with
    // kPDFXThenPDFA, the GTS_PDFX intent and without one the PDF/A intent.
    static constexpr int32_t kPDFXThenPDFA = -1;

    // One level without intent, with the shared device spaces as defaults; GTS_PDFX intents.
    explicit GOOutputIntentStack(int32_t mode);

    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }
    int32_t GetIntentKind() const { return mIntentKind; }
    void SetIntentKind(int32_t kind) { mIntentKind = kind; }
    // Levels on the stack, the initial one included.
    int32_t GetDepth() const { return int32_t(mLevels.size()); }

    void EnterDocument(GODocument* document);
    // Mode 2 only.
    void EnterPage(GOPage* page);
    // Modes 0 and 2.
    void EnterPageContent(GOPageContent* pageContent);
    void EnterFormContent(GOFormContent* formContent);
    void LeaveContent();
    // Mode 2 only.
    void LeavePage();
    void LeaveDocument();

    // The top level's default for 1 component (gray), 3 (RGB), any other count (CMYK).
    GOColorSpaceResource* GetDefaultSpace(int32_t components) const;
    // For 1, 3 or 4 components: the profile ID and the MD5 of the data of the top level's
    // default space when it is ICC based, the level's stored intent identity when it is a device
    // space and the intent is of that colour kind (or a profile reference), nothing otherwise. True
    // when either result is not empty.
    bool GetProfileIdentity(int32_t components, GBuffer& profileID, GBuffer& checksum) const;

    const GOOutputIntentLevel& Top() const { return mLevels.back(); }

private:
    bool FollowsGroups() const { return mMode == kDocumentAndGroups || mMode == kEffective; }
    // A copy of the top with the intent the lookup found (status 1: none at all, the copy kept).
    void PushIntentLevel(GOOutputIntent* intent, int32_t status);
    // The intent of the stack's kind among the document's (page null) or the page's intents.
    GOOutputIntent* FindIntent(GODocument* document, GOPage* page, int32_t& status) const;
    void PushGroupLevel(GOTransparencyGroup* group);
    // Never below the initial level.
    void Pop();

    std::vector<GOOutputIntentLevel> mLevels;
    int32_t mMode;
    int32_t mIntentKind;
};
