#include "ui/fix-action-panes/GMOvChangeReorderPages.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVChangeReorderPages.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kReorderHeadingText = 5204500;
constexpr int32_t kReorderUsageText = 5204501;
constexpr int32_t kReorderPreviewText = 5204510;
constexpr int32_t kReorderPageCountText = 5204511;
constexpr int32_t kReorderMoveLabelsText = 5204512;
// "Reverse pages" ... "Custom...".
constexpr int32_t kReorderPresetItems = 5204520;
constexpr int kReorderPreviewMaxPages = 1000;

// The expressions of the preset items, in item order; the item after them is "Custom...".
const char* const kReorderPresets[] = {"R1...", "R1, 2..., 1", "(2, 1)...", "2..., 1"};
constexpr int kReorderPresetCount = int(sizeof(kReorderPresets) / sizeof(kReorderPresets[0]));

} // namespace

GMOvChangeReorderPages::GMOvChangeReorderPages(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* heading = new QLabel(GetLocalizedQString(kReorderHeadingText), this);
    mPresets = new QComboBox(this);
    mPresets->setObjectName(QStringLiteral("Presets"));
    mPresets->addItems(GetLocalizedQStringList(kReorderPresetItems));
    mOrdering = new GvvLineEditWithVariable(this);
    auto* usage = new QLabel(GetLocalizedQString(kReorderUsageText), this);
    auto* moveLabels =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kReorderMoveLabelsText), this);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* pageCount = new GvvLineEditWithVariable(this);
    pageCount->setFixedWidth(50);
    pageCount->setValidator(new QIntValidator(1, kReorderPreviewMaxPages, pageCount));

    mPreview = new QLabel(this);
    mPreview->setObjectName(QStringLiteral("Preview"));
    mPreview->setWordWrap(true);
    auto* previewArea = new QScrollArea(this);
    previewArea->setObjectName(QStringLiteral("PreviewArea"));
    previewArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    previewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    previewArea->setWidgetResizable(true);
    previewArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* previewHolder = new QWidget(previewArea);
    auto* previewColumn = new QVBoxLayout(previewHolder);
    previewColumn->addWidget(mPreview);
    previewColumn->addSpacing(5);
    previewColumn->addStretch(1);
    previewArea->setWidget(previewHolder);

    AddHandler(new GalvDataEntryHandler(GBuffer("NumPreviewPages"), pageCount));
    AddHandler(new GalvDataEntryHandler(GBuffer("NewPageOrdering"), mOrdering));
    AddHandler(new GalvCheckBoxHandler(GBuffer("MovePageLabels"), moveLabels));

    auto* presetRow = new QHBoxLayout;
    presetRow->setContentsMargins(0, 0, 0, 0);
    presetRow->addWidget(mPresets);
    presetRow->addStretch(1);
    auto* countRow = new QHBoxLayout;
    countRow->setContentsMargins(0, 0, 0, 0);
    countRow->addWidget(new QLabel(GetLocalizedQString(kReorderPageCountText), this));
    countRow->addWidget(pageCount);
    countRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading);
    column->addLayout(presetRow);
    column->addWidget(mOrdering);
    column->addWidget(usage);
    column->addWidget(moveLabels);
    column->addWidget(line);
    column->addWidget(new QLabel(GetLocalizedQString(kReorderPreviewText), this));
    column->addLayout(countRow);
    column->addWidget(previewArea, 1);

    // After the handlers' own connections, so that each edit reaches the action first.
    connect(mPresets, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { ApplyPreset(index); });
    connect(pageCount, &QLineEdit::textChanged, this, [this] { RefreshPreview(); });
    connect(mOrdering, &QLineEdit::textChanged, this, [this] { MatchPresetAndRefresh(); });
    MatchPresetAndRefresh();
}

GMOvChangeReorderPages::~GMOvChangeReorderPages() = default;

void GMOvChangeReorderPages::ApplyPreset(int index) {
    if (index >= 0 && index < kReorderPresetCount)
        mOrdering->setText(QString::fromUtf8(kReorderPresets[index]));
}

void GMOvChangeReorderPages::MatchPresetAndRefresh() {
    const QByteArray typed = mOrdering->text().toUtf8();
    int index = kReorderPresetCount;
    for (int preset = 0; preset < kReorderPresetCount; ++preset) {
        if (typed == QByteArray(kReorderPresets[preset]))
            index = preset;
    }
    const bool blocked = mPresets->blockSignals(true);
    mPresets->setCurrentIndex(index);
    mPresets->blockSignals(blocked);
    RefreshPreview();
}

void GMOvChangeReorderPages::RefreshPreview() {
    std::vector<int32_t> order;
    if (const auto* reorder = dynamic_cast<const GOVChangeReorderPages*>(GetVisitor())) {
        // A stored count beyond what the count field accepts is shown at most up to its limit,
        // so that a record from elsewhere cannot ask for an order of billions of pages.
        const int32_t pages =
            std::min<int32_t>(reorder->GetPreviewPageCount(), kReorderPreviewMaxPages);
        reorder->ComputeOrder(pages, order);
    }
    QStringList shown;
    shown.reserve(int(order.size()));
    for (const int32_t page : order)
        shown << QString::number(qint64(page) + 1);
    mPreview->setText(shown.join(QStringLiteral(", ")));
}
