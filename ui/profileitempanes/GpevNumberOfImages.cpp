/*
 * Builds a check-only pane whose label and number field come from one localized sentence, then
 * binds the field as a whole number.
 */
#include "ui/profileitempanes/GpevNumberOfImages.h"

#include "ui/GQUIStringConversion.h"
#include "ui/profileitempanes/SentenceLayoutBuilder.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kSentence = 206201;
constexpr int32_t kGpevNumberOfImagesCheckTip = 206202;

} // namespace

GpevNumberOfImages::GpevNumberOfImages(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    // MakeRow fills mLead and mField, which are null before it. The width, validator and binding
    // below use mField and so have to follow this call.
    checkColumn->addLayout(
        SentenceLayoutBuilder<SentenceLead::kLabel, GvvLineEditWithVariable>::MakeRow(
            kSentence, mLead, mField));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    mField->setFixedWidth(80);
    SetIntValidator(mField);
    AddLineEdit(mField, kMaximumKey);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(kGpevNumberOfImagesCheckTip));
}

GpevNumberOfImages::~GpevNumberOfImages() = default;
