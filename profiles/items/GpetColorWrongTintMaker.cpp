/*
 * Turns the settings of a wrong-tint item into the visitors that check or fix a document's
 * colours. Both entry points run the same steps: they append the selection, create a colour-set
 * visitor, give it its settings by name, then append it behind the selection it works on. The two
 * paths differ in the visitor they create and in how the image colour is chosen. Nothing is kept
 * between calls, so the result depends on the item and the arguments alone.
 */
#include "profiles/items/GpetColorWrongTintMaker.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/GOObjectKindSet.h"
#include "profiles/items/GOVisitorList.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVCheckColorSet.h"
#include "visitors/framework/GOVColorSpaceSetting.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

namespace {

// The kinds of the image objects.
constexpr int32_t kWrongTintMakerImageKinds = 52;

void WrongTintMakerImageSelection(const GpetColorWrongTint& item, GOVisitorList& out) {
    if (item.GetBoolSetting(GpetColorWrongTint::kImagesCheckedKey)) {
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        return;
    }
    // The image kinds are selected first and the operator then inverts that selection, so the two
    // must stay in this order.
    out.Add(new GOVSelectType(GOObjectKindSet(kWrongTintMakerImageKinds)));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kNot));
}

GTable<XASnapColor> WrongTintMakerColors(const GpetColorWrongTint& item) {
    GTable<XASnapColor> set;
    // Keeps the order of the item's list, because an image colour of 0 or more is an index counted
    // along the named colours of that list.
    for (const std::unique_ptr<GOVColorSpaceSetting>& color : item.GetColors()) {
        XASnapColor entry(color->mCyan, color->mMagenta, color->mYellow, color->mBlack);
        // An unnamed colour stays a plain CMYK entry with no spot name.
        if (color->IsNamed())
            entry.SetSpotName(GString(color->GetName(), GUtf8EncodingGet(), true));
        set.Append(entry);
    }
    return set;
}

void WrongTintMakerConfigure(GOVisitorBase& visitor, bool allowBlack, int32_t images,
                             const GTable<XASnapColor>& set) {
    visitor.SetSetting(GBuffer("AllowBlack"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(allowBlack)));
    visitor.SetSetting(GBuffer("Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(images)));
    visitor.SetSetting(GBuffer("Colors"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<XASnapColor>>(set)));
    // Comes last, once all three settings are in place for the visitor to load.
    visitor.LoadSettings();
}

} // namespace

GpetColorWrongTintMaker::~GpetColorWrongTintMaker() = default;

void GpetColorWrongTintMaker::CreateCheckVisitors(const GpetColorWrongTint& item, const GmProfile&,
                                                  GOVisitorList& out) const {
    WrongTintMakerImageSelection(item, out);
    auto* check = new GOVCheckColorSet();
    // The check takes the stored image colour as it is. With images unchecked, the selection has
    // already left them out.
    WrongTintMakerConfigure(*check, item.GetBoolSetting(GpetColorWrongTint::kAllowBlackKey),
                            item.GetLongSetting(GpetColorWrongTint::kImageColorKey),
                            WrongTintMakerColors(item));
    item.AddCheckVisitor(check, out);
}

void GpetColorWrongTintMaker::CreateFixVisitors(const GpetColorWrongTint& item, const GmProfile&,
                                                bool report, GOVisitorList& out) const {
    WrongTintMakerImageSelection(item, out);
    auto* fix = new GOVChangeColorSet();
    // Unlike the check, the fix asks the item for the image colour, which falls back to black (-1)
    // when images are unchecked and the target list is empty.
    WrongTintMakerConfigure(*fix, item.GetBoolSetting(GpetColorWrongTint::kAllowBlackKey),
                            item.GetFixImageColor(), WrongTintMakerColors(item));
    GpetProfileItem::AddFixVisitor(fix, report, out);
}
