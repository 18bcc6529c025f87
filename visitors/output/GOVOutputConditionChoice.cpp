/*
 * Turns a stored identifier and registry name into a row number and writes a row back as five
 * texts, so a record keeps readable texts and not a table position. A row outside the table stands
 * for custom texts. The profile's colour takes a separate path, through the object repository of
 * the record's file, and the writer and reader here must agree on the first tag used there.
 */
#include "visitors/output/GOVOutputConditionChoice.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCOutputConditions.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

namespace outputconditionchoice {

// With a customIndex of 40, an identifier and registry name found in row 12 give 12, a pair found
// in no row gives 40, and an empty identifier gives -1 whatever the registry name is.
int32_t ChoiceIndex(const GString& identifier, const GString& registryName, int32_t customIndex) {
    if (identifier.IsEmpty())
        return -1;
    const int32_t row = FindOutputCondition(identifier, registryName);
    // Row 0 is a valid hit, hence the test for >= 0 and not for > 0.
    return row >= 0 ? row : customIndex;
}

// The same row is used for all five texts, so they describe one condition. For a table row the
// texts come from the table and the arguments are not what is stored; for -1 or the custom index
// the arguments are.
void WriteChoiceTexts(const GOTaggedRecord& record, int32_t row, const GString& identifier,
                      const GString& condition, const GString& info, const GString& registryName,
                      const GString& colorSpace) {
    record.WriteText(kIdentifierTag,
                     IndexedMessageText(row, identifier, kGCOutputConditionIdentifierBase));
    // The condition text uses the base named Info and the info text below uses the base named
    // Description, so go by the tag and not by the name of the base when changing a column.
    record.WriteText(kConditionTag, IndexedMessageText(row, condition, kGCOutputConditionInfoBase));
    record.WriteText(kInfoTag, IndexedMessageText(row, info, kGCOutputConditionDescriptionBase));
    record.WriteText(kRegistryNameTag,
                     IndexedMessageText(row, registryName, kGCOutputConditionRegistryNameBase));
    record.WriteText(kColorSpaceTag,
                     IndexedMessageText(row, colorSpace, kGCOutputConditionColorSpaceBase));
}

void WriteICCColor(const GOTaggedRecord& record, int32_t visitorID, const GOColorSpec& color) {
    // ReadICCColor starts from the same tag; changing it in one place alone would make stored
    // colours unreadable.
    int32_t tag = GOVisitorIdentity::kMaxID;
    // The colour goes in as the fill half of the pair with its flag on; the stroke half is an
    // empty colour with its flag off.
    record.WriteColorPairSetting(record.GetRepository(), tag, GBuffer(int(visitorID)),
                                 color, true, GOColorSpec(), false);
}

bool ReadICCColor(const GOTaggedRecord& record, GOColorSpec& color) {
    // This return comes before the colour is touched, so the caller's value survives when there is
    // no repository.
    if (record.GetRepository() == nullptr)
        return false;
    int32_t tag = GOVisitorIdentity::kMaxID;
    GOColorSpec fill;
    GOColorSpec stroke;
    bool fillFound = false;
    bool strokeFound = false;
    record.ReadColorPairSetting(record.GetRepository(), tag, fill, fillFound, stroke, strokeFound);
    // The fill is copied even if none was found, which replaces the caller's colour with an empty
    // one. The answer then rests on the colour having a space and not on the found flags, and the
    // stroke half is dropped.
    color = fill;
    return color.HasColorSpace();
}

} // namespace outputconditionchoice
