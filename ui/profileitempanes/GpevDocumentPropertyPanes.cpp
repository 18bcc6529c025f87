/*
 * Builds the panes for properties of the document as a whole. Small helpers supply the margin-free
 * columns, the row of label and popup, the tool tips and the plain label pane; the constructors
 * combine them and register the inputs under their item keys. In the binding and encoding panes
 * the popup also drives the wording of the fix, through a slot that runs once during construction
 * and again at each change of index. The damage and Fast Web View panes offer no fix at all.
 */
#include "ui/profileitempanes/GpevDocumentPropertyPanes.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The constructor of the layout installs it on part, so this may be called once for a part that
// has no layout yet.
QVBoxLayout* DocumentPropertyColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// A row of a label, a popup of the list from firstEntry on and a stretch.
QHBoxLayout* DocumentPropertyRow(int32_t label, QComboBox* popup, int32_t firstEntry) {
    // The popup is empty until here and its index is -1; adding the first entries makes it 0. The
    // row therefore has to be built before anything reads the index.
    popup->addItems(GetLocalizedQStringList(firstEntry));
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(label)));
    row->addWidget(popup);
    row->addStretch();
    return row;
}

void DocumentPropertyTips(GpevProfileItemPane& pane, int32_t checkTip, int32_t fixTip) {
    pane.GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(checkTip));
    // A fixTip of 0 means there is no fix tip, and the tool tip of the fix part is left as it is.
    if (fixTip)
        pane.GetFixPart()->setToolTip(GetLocalizedQStringWrapped(fixTip));
}

// A label over a stretch, and at most one fix check box.
void BuildLabelPane(GpevProfileItemPane& pane, int32_t label, bool wrap, int32_t fixText,
                    int32_t fixKey) {
    QVBoxLayout* column = DocumentPropertyColumn(pane.GetCheckPart());
    auto* text = new QLabel(GetLocalizedQString(label));
    text->setWordWrap(wrap);
    column->addWidget(text);
    column->addStretch();
    pane.GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    // A fixText of 0 stands for a pane without a fix: the fix part gets neither layout nor box,
    // and fixKey is not used.
    if (!fixText)
        return;
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(fixText));
    DocumentPropertyColumn(pane.GetFixPart())->addWidget(fix);
    pane.AddCheckBox(fix, fixKey, nullptr, GpevProfileItemPane::kEnableFix);
}

} // namespace

GpevBinding::GpevBinding(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    mPopup = new QComboBox();
    GetCheckPart()->setLayout(DocumentPropertyRow(200252, mPopup, 200253));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    // This text is provisional; UpdateBinding replaces it below once the popup is registered.
    mFixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(200283));
    DocumentPropertyColumn(GetFixPart())->addWidget(mFixBox);
    AddPopup(mPopup, 3007, 0);
    AddCheckBox(mFixBox, 3015, nullptr, kEnableFix);
    DocumentPropertyTips(*this, 203425, 203424);
    // Called by hand because the connection is made afterwards and would not report the index the
    // popup already has.
    UpdateBinding();
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateBinding()));
}

GpevBinding::~GpevBinding() = default;

void GpevBinding::UpdateBinding() {
    // Index 0 gives text 200284, any other index 200283, the empty popup's -1 included.
    mFixBox->setText(GetLocalizedQString(mPopup->currentIndex() == 0 ? 200284 : 200283));
}

GpevDocumentEncoding::GpevDocumentEncoding(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    mPopup = new QComboBox();
    DocumentPropertyColumn(GetCheckPart())->addLayout(DocumentPropertyRow(204603, mPopup, 200247));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    // The box text and the tips set here are those of index 0; UpdateEncoding at the end of the
    // constructor swaps them if the popup stands on another entry.
    mFixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(200282));
    DocumentPropertyColumn(GetFixPart())->addWidget(mFixBox);
    AddPopup(mPopup, 3006, 0);
    AddCheckBox(mFixBox, 3014, nullptr, kEnableFix);
    DocumentPropertyTips(*this, 203412, 203422);
    UpdateEncoding();
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateEncoding()));
}

GpevDocumentEncoding::~GpevDocumentEncoding() = default;

void GpevDocumentEncoding::UpdateEncoding() {
    // Text and tips are changed together so they cannot describe different encodings. With index
    // 1, for example, the box gets 200281 and the parts get tips 203413 and 203423.
    if (mPopup->currentIndex() == 0) {
        mFixBox->setText(GetLocalizedQString(200282));
        DocumentPropertyTips(*this, 203412, 203422);
    } else {
        mFixBox->setText(GetLocalizedQString(200281));
        DocumentPropertyTips(*this, 203413, 203423);
    }
}

GpevCompressedObjects::GpevCompressedObjects(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildLabelPane(*this, 203310, false, 203311, 3019);
    DocumentPropertyTips(*this, 203900, 203901);
}

GpevCompressedObjects::~GpevCompressedObjects() = default;

GpevCompressionOptimal::GpevCompressionOptimal(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QVBoxLayout* column = DocumentPropertyColumn(GetCheckPart());
    column->addWidget(new QLabel(GetLocalizedQString(200245)));
    // This box belongs to the check, not to the fix: it sits in the check part and is registered
    // below without kEnableFix.
    auto* ignore = new GvvCheckBoxWithVariable(GetLocalizedQString(200293));
    column->addWidget(ignore);
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(200280));
    QVBoxLayout* fixColumn = DocumentPropertyColumn(GetFixPart());
    fixColumn->addWidget(fix);
    fixColumn->addStretch();
    AddCheckBox(ignore, 3018);
    AddCheckBox(fix, 3011, nullptr, kEnableFix);
    EnableByButton(fix, nullptr, kEnableFix);
    DocumentPropertyTips(*this, 203411, 203421);
}

GpevCompressionOptimal::~GpevCompressionOptimal() = default;

GpevDamaged::GpevDamaged(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // The label wraps, so a long text does not force the pane to be wide. The two zeros leave out
    // the fix.
    BuildLabelPane(*this, 200251, true, 0, 0);
    DocumentPropertyTips(*this, 203415, 0);
}

GpevDamaged::~GpevDamaged() = default;

GpevFastWebView::GpevFastWebView(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // Has no fix either, and its label stays on one line.
    BuildLabelPane(*this, 200250, false, 0, 0);
    DocumentPropertyTips(*this, 203414, 0);
}

GpevFastWebView::~GpevFastWebView() = default;
