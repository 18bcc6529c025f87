#pragma once

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "model/GOObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>
#include <utility>

class GAArray;
class GAStream;
class GBuffer;
class GOAnnotationAppearance;
class GOColorSpec;
class GOPage;
class GQuad;
class GString;

// The message of signal 711: someone replaced or rewrote the annotation dictionary of the
// document, so that appearance objects read from it are stale.
using GOAnnotationDictMessage = std::pair<GADoc, GADict>;

// The model object of one annotation dictionary of a page. It keeps no copy of its properties:
// every reader reads the dictionary, and every writer changes it between a will-change (312)
// and a did-change (313) message naming the dictionary, the page index and the key. Only the
// appearance objects are kept, from the first processing until a 711 message for the
// annotation's own dictionary drops them.
class GOAnnotation : public GOObject, public GReceiver<GOAnnotationDictMessage> {
public:
    // Annotation kind codes: single bits, so that settings combine them into masks.
    enum AnnotationKind : int32_t {
        kText = 0x1,
        kLink = 0x2,
        kMovie = 0x4,
        kSound = 0x8,
        kFreeText = 0x10,
        kStamp = 0x20,
        kLine = 0x40,
        kSquare = 0x80,
        kCircle = 0x100,
        kStrikeOut = 0x200,
        kHighlight = 0x400,
        kUnderline = 0x800,
        kInk = 0x1000,
        kFileAttachment = 0x2000,
        kPopup = 0x4000,
        kTrapNet = 0x8000,
        kSquiggly = 0x10000,
        kPrinterMark = 0x20000,
        kWidget = 0x40000,
        kPolygon = 0x80000,
        kPolyLine = 0x100000,
        kCaret = 0x200000,
        kScreen = 0x400000,
        kWatermark = 0x800000,
        k3D = 0x1000000,
        kRedact = 0x2000000,
        kProjection = 0x4000000,
        kRichMedia = 0x8000000,
        kCustom = 0x40000000,
    };
    // Annotation flags of /F used here.
    enum AnnotationFlag : int32_t {
        kHiddenFlag = 2,
        kNoRotateFlag = 8,
        kNoZoomFlag = 16,
    };
    // Signals: will change and did change (GOAnnotChangeMessage), dictionary rewritten
    // (GOAnnotationDictMessage).
    static constexpr int32_t kWillChangeSignal = 312;
    static constexpr int32_t kDidChangeSignal = 313;
    static constexpr int32_t kDictRewrittenSignal = 711;
    // The kinds every annotation reports.
    static constexpr int32_t kObjectKind = 1;
    static constexpr int32_t kAnnotationKind = 50;
    // The display name of a subtype outside the table.
    static constexpr int32_t kCustomDisplayNameId = 1130019;

    // Wraps an existing annotation dictionary (one reference held). Writes nothing.
    explicit GOAnnotation(const GADict& dictionary);
    // A new indirect dictionary in the document with /Type /Annot, the subtype and /Rect. No
    // change messages are sent.
    GOAnnotation(const GBuffer& subtype, const GRectBase<double>& rect, const GADoc& document);
    GOAnnotation(const GOAnnotation&) = delete;
    GOAnnotation& operator=(const GOAnnotation&) = delete;
    ~GOAnnotation() override;

    const GADict& GetDict() const { return mDict; }
    // The page the annotation is on; null before SetPage.
    virtual GOPage* GetPage() const { return mPage; }
    // Keeps the page; a new annotation whose dictionary has no /P gets the page's dictionary
    // as /P. Annotations read from a file keep their /P as it is.
    void SetPage(GOPage* page);
    bool IsNew() const { return mIsNew; }

    // Kinds 1 and 50.
    const GOObjectKindSet& GetKindSet() const override;
    // An annotation of the class for its subtype over a clone of the dictionary in the
    // strategy's target document; no page.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Inside the annotation context: the appearances (read once), each processed, then the
    // visitor's VisitAnnotation, whose GException goes to the visitor's exception handler.
    void Process(GOVisitor& visitor) override;

    // ---- Readers: each reads the dictionary.
    // A missing or non-name /Subtype raises GAExWrongObjectType.
    void GetSubtypeName(GBuffer& subtype) const;
    // The kind code of the subtype; kCustom for a name outside the table.
    int32_t ReadSubtype() const;
    // The subtype's kind code; kCustom for a name outside the table.
    static int32_t KindOfSubtype(const GBuffer& subtype);
    // The localized display name of the subtype ("Custom" for a name outside the table); the
    // English names are among the model's messages that the start-up registers.
    static void GetTypeDisplayName(GString& name, const GBuffer& subtype);
    // /Rect normalised so that left <= right and bottom <= top.
    virtual void GetRect(GRectBase<double>& rect);
    // Appends one valid quad per 8 numbers; false (nothing appended) when /QuadPoints is no
    // array or its count is no multiple of 8.
    bool GetQuadPoints(GTable<GQuad>& quads) const;
    // The annotation's own flags: those a view mode saved while it shows alternate flags.
    int32_t GetFlags() const;
    // /CA when it is a number, else 1.
    double GetOpacity() const;
    // /ca when it is a number, else the opacity.
    double GetFillOpacity() const;
    // /C of 1, 3 or 4 numbers in the page's default or the device space; false otherwise.
    bool GetColor(GOColorSpec& color) const;
    bool GetAppearanceState(GBuffer& state) const;
    bool GetAppearanceDict(GADict& appearances) const;
    bool GetAction(GADict& action) const;
    // which: 'N', 'R' or 'D' (anything else is 'N').
    void GetAppearanceStates(GTable<GBuffer>& states, char which) const;
    bool GetAppearanceStream(GAStream& stream, const GBuffer& state, char which) const;
    // The "TOLK:ViewModeSupport" dictionary, or an empty handle.
    GADict GetViewModeSupport() const;

    // ---- Writers: permission 8, then the change messages of their key around the change.
    void SetRect(const GRectBase<double>& rect);
    // An empty table removes /QuadPoints.
    void SetQuadPoints(const GTable<GQuad>& quads);
    // An annotation shown with alternate flags stays shown so; the flags become its own.
    void SetFlags(int32_t flags);
    void SetOpacity(double opacity);
    void SetFillOpacity(double opacity);
    // /CA is removed near 1, /ca near the stroke opacity.
    void SetOpacities(double stroke, double fill);
    // An empty handle removes /AP.
    void SetAppearanceDict(const GADict& appearances);
    // An empty state puts the stream under which; otherwise under the state name in the
    // (direct) dictionary under which. A missing /AP becomes a new indirect dictionary.
    void SetAppearanceStream(const GAStream& stream, const GBuffer& state, char which);
    // False (no messages) without /StructParent.
    bool RemoveStructParent();
    // Writes changed appearance contents back and stores the new streams.
    void CommitAppearances();

    // ---- View mode: toggles that leave the document's modified state as it was.
    // Ends the alternate-flags mode; true when it was on.
    bool RestoreOriginalFlags();
    // Shows the annotation hidden, keeping its own flags in the view-mode dictionary.
    void UseAlternateFlags();

    // Drops the loaded appearances when the message names this annotation's dictionary.
    void Receive(int32_t id, const GOAnnotationDictMessage& message) override;

    // Reads the appearance streams into appearance objects, once.
    void LoadAppearances();
    int32_t GetAppearanceCount() const { return mAppearances.GetCount(); }
    GOAnnotationAppearance* GetAppearance(int32_t index) const { return mAppearances[index]; }

protected:
    // Colours from an array of 1, 3 or 4 numbers; false (the colour spec unchanged) otherwise.
    bool ColorFromArray(const GAArray& array, GOColorSpec& color) const;
    // Sends 312 and 313 around the change; 313 also when the change throws.
    template <class Change>
    void ChangeEntry(const char* key, Change&& change);
    void NotifyWillChange(const char* key);
    void NotifyDidChange(const char* key);
    // Permission 8 of the dictionary's document.
    void RequireAnnotationPermission() const;
    // The view-mode dictionary, made (indirect) when the entry is no dictionary.
    GADict GetOrCreateViewModeSupport();
    // A widget merged with its field takes the field's dictionary as its own.
    void ReplaceDict(const GADict& dictionary);

private:
    void DeleteAppearances();

    GADict mDict;
    GOPage* mPage = nullptr;
    bool mIsNew = false;
    GTable<GOAnnotationAppearance*> mAppearances;
    bool mAppearancesLoaded = false;
};

template <class Change>
void GOAnnotation::ChangeEntry(const char* key, Change&& change) {
    NotifyWillChange(key);
    try {
        change();
    } catch (...) {
        NotifyDidChange(key);
        throw;
    }
    NotifyDidChange(key);
}
