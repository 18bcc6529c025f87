#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>
#include <memory>
#include <vector>

class GAreaSelectionHook;
class GOColorSpaceResource;
class GotColorManagementDatabase;
class GOColorSpec;
class GOVLibraryColor;
class GPageBoxHook;

// The process-wide slots through which a host could give the configuration panes extra widgets
// and pickers. Nothing in this system installs one: every getter answers null, every callback
// check false and every call 0, and the panes hide or disable what depends on them. A host that
// embeds the editor installs its objects with the Install functions (borrowed: the host keeps
// them alive until it installs null).

// Makes a widget object for the panes that handle spot colours.
class GOVSpotColorWidgetHook {
public:
    virtual ~GOVSpotColorWidgetHook();
    virtual void* MakeSpotColorWidget() = 0;
};

// Makes an object for the select-area widget (grabbing offsets and areas from page boxes).
class GOVAreaGrabHook {
public:
    virtual ~GOVAreaGrabHook();
    virtual void* MakeAreaGrab() = 0;
};

// A source of text variables for the panes' variable picker: the variable texts it offers, how a
// text splits into a name and options and back, and its present value. The text form of a
// variable is the source's own.
class GOVTextVariableSource {
public:
    using Options = GDict<GString, GString>;

    virtual ~GOVTextVariableSource();

    // Appends the texts to offer; an empty text stands for a separator.
    virtual void ListVariables(GTable<GString>& variables) = 0;
    // Replaces the variable text by its present value; may throw GException.
    virtual void Evaluate(GString& text) = 0;
    virtual void ParseVariable(const GString& text, GString& name, Options& options) = 0;
    virtual void ComposeVariable(const GString& name, const Options& options, GString& text) = 0;
};

// The colours of a host's current selection, for the panes' grab buttons. Observers are told
// when they change.
class GCurrentColorProvider : public GSubjectT<> {
public:
    ~GCurrentColorProvider() override;
    // 1 when the colour is available.
    virtual int32_t GetFillState() const = 0;
    virtual int32_t GetStrokeState() const = 0;
    // Borrowed; the colour may have no colour space.
    virtual const GOColorSpec* GetFillColor() const = 0;
    virtual const GOColorSpec* GetStrokeColor() const = 0;
    // The colour spaces in use in the scope: 0 document, 1 page, 2 selection.
    virtual void GetUsedColorSpaces(int32_t scope,
                                    GTable<GSharedObject<GOColorSpaceResource>>& out) const = 0;
};

// Makes current-colour providers; owned tells the caller whether it deletes the provider.
class GCurrentColorHook {
public:
    virtual ~GCurrentColorHook();
    virtual GCurrentColorProvider* CreateProvider(bool& owned) = 0;
};

// The slot objects; null, as nothing in this system installs them.
GCurrentColorHook* GetCurrentColorHook();
// Where a host that embeds the panes installs its hook (borrowed; null removes it). Panes ask
// for a provider when they are built, so a hook changed later reaches only later panes.
void SetCurrentColorHook(GCurrentColorHook* hook);
GOVSpotColorWidgetHook* GetSpotColorWidgetHook();
GOVAreaGrabHook* GetAreaGrabHook();
GOVTextVariableSource* GetPickButtonHook();
// The grab widgets' providers of a selected area and of page boxes.
GAreaSelectionHook* GetAreaSelectionHook();
GPageBoxHook* GetPageBoxHook();

// Each returns the object it replaces.
GOVTextVariableSource* InstallTextVariableSource(GOVTextVariableSource* source);
GAreaSelectionHook* InstallAreaSelectionHook(GAreaSelectionHook* hook);
GPageBoxHook* InstallPageBoxHook(GPageBoxHook* hook);

// The library-colour pickers: (mode, out colour) and (out colours), answering 2 when colours
// were picked.
using GOVColorLookupCallback = int32_t (*)(int32_t mode, std::unique_ptr<GOVLibraryColor>& out);
bool HasColorLookupCallback();
int32_t CallColorLookupCallback(int32_t mode, std::unique_ptr<GOVLibraryColor>& out);
// Returns the callback it replaces; null removes it.
GOVColorLookupCallback InstallColorLookupCallback(GOVColorLookupCallback callback);
using GOVAltSpaceLookupCallback = int32_t (*)(std::vector<std::unique_ptr<GOVLibraryColor>>& out);
bool HasAltSpaceLookupCallback();
int32_t CallAltSpaceLookupCallback(std::vector<std::unique_ptr<GOVLibraryColor>>& out);
// Returns the callback it replaces; null removes it.
GOVAltSpaceLookupCallback InstallAltSpaceLookupCallback(GOVAltSpaceLookupCallback callback);

// Puts a colour-management preset the user picks into the colour-management settings.
class GOVCMMPresetImporter {
public:
    virtual ~GOVCMMPresetImporter();
    // True when the settings took the contents of a chosen preset; false (settings untouched)
    // when the user chose none.
    virtual bool ImportPreset(GotColorManagementDatabase& settings) = 0;
};

// An importer handed over together with whether the receiver deletes it.
struct GOVCMMPresetImporterHandle {
    bool owned = false;
    GOVCMMPresetImporter* importer = nullptr;
};

// A host's store of colour-management presets.
class GOVCMMPresetService {
public:
    virtual ~GOVCMMPresetService();
    virtual void CreatePresetImporter(GOVCMMPresetImporterHandle& out) = 0;
};

// Null unless a host installed one (borrowed); returns the service it replaces.
GOVCMMPresetService* GetCMMPresetService();
GOVCMMPresetService* InstallCMMPresetService(GOVCMMPresetService* service);

// The widget library's rectangle (left, top, right, bottom, with the bottom-left and top-right
// corners of a widget rectangle) as a rectangle of doubles (left, top, right, bottom).
GRectBase<double> WidgetRectToRect(const GRectBase<int32_t>& widgetRect);
