#pragma once

#include <cstdint>

// The processing-steps groups of optional-content layers, in popup order, and the predefined
// types of the groups that have them; the other groups take free text only.
constexpr int32_t kProcStepsGroupCount = 7;
inline constexpr const char* kProcStepsGroupNames[kProcStepsGroupCount] = {
    "Structural", "Dimensions", "Braille", "Legend", "Positions", "White", "Varnish"};

constexpr int32_t kStructuralTypeCount = 23;
inline constexpr const char* kStructuralTypes[kStructuralTypeCount] = {
    "Cutting",
    "PartialCutting",
    "ReversePartialCutting",
    "Creasing",
    "ReverseCreasing",
    "CuttingCreasing",
    "ReverseCuttingCreasing",
    "PartialCuttingCreasing",
    "ReversePartialCuttingCreasing",
    "Drilling",
    "Gluing",
    "FoilStamping",
    "ColdFoilStamping",
    "Embossing",
    "Debossing",
    "Perforating",
    "Bleed",
    "VarnishFree",
    "InkFree",
    "InkVarnishFree",
    "Folding",
    "Punching",
    "Stapling"};

constexpr int32_t kPositionTypeCount = 5;
inline constexpr const char* kPositionTypes[kPositionTypeCount] = {
    "Hologram", "Barcode", "ContentArea", "CodingMarking", "Imprinting"};

// The type chooser's pages: one per group, in group order, then the page of free text for any
// other group.
constexpr int32_t kStructuralPage = 0;
constexpr int32_t kPositionsPage = 4;
constexpr int32_t kOtherGroupPage = 7;
constexpr int32_t kProcStepsPageCount = 8;
