#pragma once

#include <cstdint>

class GOObject;

// One step of a page walk as a page signature records it: the operation code, its operand
// (-1 for the codes that carry none) and the model object the step was made for, which is null
// once the signature has been stored and read back.
struct GOPageSignatureToken {
    // The codes of the walk. 4 and 5 belong to signatures of an older format and are not
    // written any more; they still carry an operand when read.
    enum Code : int32_t {
        kClippingGroup = 0,
        kLeaveClippingGroup = 1,
        kTextClippingGroup = 2,
        kLeaveTextClippingGroup = 3,
        kOldFormatGroup = 4,
        kOldFormatLeaveGroup = 5,
        kClipPath = 6,
        kClipText = 7,
        kXObject = 8,
        kForm = 9,
        kLeaveForm = 10,
        kFormContent = 11,
        kLeaveFormContent = 12,
        kPage = 13,
        kLeavePage = 14,
        kPageContent = 15,
        kLeavePageContent = 16,
        kPath = 17,
        kPSXObject = 18,
        kSubPath = 19,
        kClipSubPath = 20,
        kText = 21,
        kImage = 22,
        kInlineImage = 23,
        kMarkPoint = 24,
        // A marked-content level opens with 25 then 27 and closes with 28 then 26.
        kLevelOpen = 25,
        kLevelClosed = 26,
        kLevelOpened = 27,
        kLevelClose = 28,
        kCompatibilityOpen = 29,
        kCompatibilityClose = 30,
        kShading = 31,
        kUnknownObject = 32,
        kNoClip = 33,
        kClipReference = 34,
        kInlinePS = 35,
    };

    // Whether the code is stored with its operand: 0, 2, 4, 6, 7, 13, 17, 21 and 34.
    static constexpr bool CarriesOperand(int32_t code) {
        return code == kClippingGroup || code == kTextClippingGroup || code == kOldFormatGroup ||
               code == kClipPath || code == kClipText || code == kPage || code == kPath ||
               code == kText || code == kClipReference;
    }

    int32_t code = 0;
    int32_t operand = -1;
    GOObject* object = nullptr;
};
