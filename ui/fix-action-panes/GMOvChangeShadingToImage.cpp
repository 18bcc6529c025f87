/*
 * Builds a pane with a resolution field set inside a localized sentence and a compression widget
 * below it. The resolution goes through a handler, whereas the compression bypasses handlers: the
 * constructor reads its two settings and shows them, and WriteCompression stores both whenever the
 * widget signals a change. The widget is filled before that signal is connected, so opening the
 * pane does not write the settings back.
 */
#include "ui/fix-action-panes/GMOvChangeShadingToImage.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QHBoxLayout>
#include <QList>
#include <QVBoxLayout>

namespace {

constexpr int32_t kShadingToImageSentence = 474691;
// Without a compression type the pane shows no compression and quality 0.
constexpr int32_t kShadingDefaultMethod = 2;

} // namespace

GMOvChangeShadingToImage::GMOvChangeShadingToImage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mCompression(new GMOvCompressionOptionsWidget(this)) {
    auto* resolution = new GvvLineEditWithVariable(this);
    resolution->setFixedWidth(80);
    // The lower bound 1 keeps out zero and negative resolutions; the upper bound is the largest
    // 32-bit signed integer.
    resolution->setValidator(new GQUIIntValidator(1, 2147483647, resolution));
    auto* sentence = new QHBoxLayout;
    QList<QWidget*> pieces;
    // The sentence is cut into widgets with the field placed among them, so a translation can put
    // the field wherever its grammar needs it.
    BuildSentenceWidgets(GetLocalizedQString(kShadingToImageSentence), {resolution}, pieces);
    for (QWidget* piece : pieces) {
        // Pieces that come without a parent are given to the pane, which then deletes them with
        // itself. The resolution field already belongs to the pane and is left as it is.
        if (!piece->parent())
            piece->setParent(this);
        sentence->addWidget(piece);
    }
    sentence->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(sentence);
    column->addWidget(mCompression);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("RenderResolutionPPI"), resolution));
    // The default survives if no value of the expected type is found. With neither setting present
    // the widget is given method 2 and quality 0; with only a quality of 75 stored it is given 2
    // and 75.
    int32_t method = kShadingDefaultMethod;
    const GSharedObject<GValueImp> type = visitor->GetSetting(GBuffer("CompressionType"));
    if (const auto* held = GetValueAs<GOVImageCompressionType>(type.Get()))
        method = int32_t(*held);
    int32_t quality = 0;
    const GSharedObject<GValueImp> stored = visitor->GetSetting(GBuffer("CompressionQuality"));
    if (const int32_t* held = GetValueAs<int32_t>(stored.Get()))
        quality = *held;
    // This must stay ahead of the connect, or a signal raised while filling the widget could run
    // WriteCompression and commit.
    mCompression->SetCompression(method, quality);
    connect(mCompression, &GMOvCompressionOptionsWidget::DoWriteVisitor, this,
            &GMOvChangeShadingToImage::WriteCompression);
}

GMOvChangeShadingToImage::~GMOvChangeShadingToImage() = default;

void GMOvChangeShadingToImage::WriteCompression() {
    GOVisitorBase* visitor = GetVisitor();
    // The type is stored as the enum, not as a plain integer, because the constructor looks it up
    // as GOVImageCompressionType.
    visitor->SetSetting(GBuffer("CompressionType"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GOVImageCompressionType>(
                            GOVImageCompressionType(mCompression->GetMethod()))));
    visitor->SetSetting(
        GBuffer("CompressionQuality"),
        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCompression->GetQuality())));
    // One commit follows both settings, so that method and quality are committed together.
    CommitVisitorSettings();
}
