#pragma once

#include <cstdint>

class GpetCMMDataProfile;
class GpetProfileEditorTool;

// Between a profile's colour-management item (its numbered settings) and the structured data the
// colour-management pane edits: one bridge per open profile editor, filled from the item when
// the editor registers, written back when the pane applies, and asked on confirmation whether
// the profile needs colour management switched on. Main thread only.
class GpetProfileCMMBridge {
public:
    // Asked on confirmation when colour management is needed but off.
    static constexpr int32_t kMustBeEnabledTitle = 200020;
    static constexpr int32_t kMustBeEnabledText = 200021;

    // Creates the tool's bridge and loads it from the item; a tool registered already keeps its
    // bridge.
    static void Register(GpetProfileEditorTool& tool);
    static void Unregister(GpetProfileEditorTool& tool);
    // Null for a tool without a bridge.
    static GpetCMMDataProfile* GetData(GpetProfileEditorTool& tool);
    static void StoreToItem(GpetProfileEditorTool& tool);
    static bool IsColorManagementOn(GpetProfileEditorTool& tool, bool text);
    static bool IsColorManagementNeeded(GpetProfileEditorTool& tool, bool text);
    // Switches the category on with the editor's default colour management; false when a
    // default profile is missing or the item could not be written.
    static bool EnableColorManagement(GpetProfileEditorTool& tool, bool text);
};
