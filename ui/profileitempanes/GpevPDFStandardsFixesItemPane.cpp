/*
 * Builds the small forms in which the fixes of a PDF standard are set, one pane class per fix. A
 * constructor asks the base for the fix part's column, fills it with labels, popups, boxes or
 * fields, closes it with a stretch and binds the inputs to numbered settings of the item. From
 * then on the binding carries the values, so most panes are nothing but a constructor, and a few
 * hold text alone. The default colour space pane differs: its ICC profiles are not bound, and its
 * Apply compares each chooser with the stored profile and writes the difference.
 */
#include "ui/profileitempanes/GpevPDFStandardsFixesItemPane.h"

#include "graphics/colour/GCICCProfile.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A label of a message text; wrapping its words when asked.
QLabel* GpevPDFStandardsFixesItemPaneLabel(int32_t id, bool wrap = false) {
    // Created without a parent; the layout it is added to gives it one, and with it an owner.
    auto* label = new QLabel(GetLocalizedQString(id));
    label->setWordWrap(wrap);
    return label;
}

// Sets the text only. The box is tied to a setting when the caller passes it to AddCheckBox.
GvvCheckBoxWithVariable* GpevPDFStandardsFixesItemPaneBox(int32_t id) {
    return new GvvCheckBoxWithVariable(GetLocalizedQString(id));
}

// A row of the label, then the popup, then a stretch.
void GpevPDFStandardsFixesItemPaneAddRow(QVBoxLayout* column, QWidget* first, QWidget* second) {
    // The row has no parent until addLayout hands it to the column, which then owns it.
    auto* row = new QHBoxLayout();
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    column->addLayout(row);
}

// Gives -1 for an item that is not a GpetPDFStandardsFixesItem, a value that matches none of the
// codes the caller tests for.
int32_t GpevPDFStandardsFixesItemPaneVersion(const GpetProfileItem& item) {
    const auto* fix = dynamic_cast<const GpetPDFStandardsFixesItem*>(&item);
    return fix ? fix->GetVersionCode() : -1;
}

} // namespace

GpevPDFStandardsFixesItemPane::GpevPDFStandardsFixesItemPane(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {}

GpevPDFStandardsFixesItemPane::~GpevPDFStandardsFixesItemPane() = default;

// Creates the column on the fix part, which can take one layout, so a pane calls this once. The
// column's own margins are zeroed so that the indent comes from the part alone and is not added
// twice.
QVBoxLayout* GpevPDFStandardsFixesItemPane::MakeFixColumn(int top) {
    auto* column = new QVBoxLayout(GetFixPart());
    column->setContentsMargins(0, 0, 0, 0);
    GetFixPart()->setContentsMargins(15, top, 0, 0);
    return column;
}

// The message numbers must run without a gap and in row order: 202281 with a count of 5 gives rows
// 0 to 4 from 202281 to 202285. Popups whose texts are numbered otherwise are filled by hand.
// Being static, it can also serve in a member initializer.
QComboBox* GpevPDFStandardsFixesItemPane::MakePopup(int32_t firstID, int32_t count,
                                                    const char* name) {
    auto* popup = new QComboBox();
    popup->setObjectName(name);
    for (int32_t i = 0; i < count; ++i)
        popup->addItem(GetLocalizedQString(firstID + i));
    return popup;
}

// Image compression.

GpevFixImageCompression::GpevFixImageCompression(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent), mMethod(new QComboBox()),
      mQualityLabel(GpevPDFStandardsFixesItemPaneLabel(204294)),
      mQuality(MakePopup(202281, 5, kSecondPopupName)) {
    mMethod->setObjectName(kFirstPopupName);
    // This text has to stay in row 0, the row UpdateEnabling takes for JPEG. The row number is
    // also the value kept in setting 30011, so swapping the two texts would change the meaning of
    // stored items.
    mMethod->addItem(GetLocalizedQString(202271));
    mMethod->addItem(GetLocalizedQString(202246));
    mQualityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mQualityLabel->setObjectName(kFirstLabelName);
    auto* column = MakeFixColumn();
    auto* grid = new QGridLayout();
    grid->addWidget(GpevPDFStandardsFixesItemPaneLabel(204293), 0, 0);
    grid->addWidget(mMethod, 0, 1);
    grid->addWidget(mQualityLabel, 1, 0);
    grid->addWidget(mQuality, 1, 1);
    // The empty third column takes the spare width and keeps labels and popups together at the
    // left.
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch();
    AddPopup(mMethod, 30011, 0, nullptr, kEnableFix);
    AddPopup(mQuality, 30012, 0, nullptr, kEnableFix);
    // Runs after both popups are bound, so the first state follows the method the binding has set;
    // the connection below covers later changes.
    UpdateEnabling();
    connect(mMethod, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateEnabling()));
}

void GpevFixImageCompression::UpdateEnabling() {
    // Row 1 and an empty selection (-1) both disable the quality row. Its value is not cleared, so
    // it is there again when the user returns to JPEG.
    const bool jpeg = mMethod->currentIndex() == 0;
    mQualityLabel->setEnabled(jpeg);
    mQuality->setEnabled(jpeg);
}

GpevFix1BitImageCompression::GpevFix1BitImageCompression(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* popup = new QComboBox();
    popup->setObjectName(kFirstPopupName);
    // The text 202246 is row 0 here but row 1 in the image pane above, so the same wording is
    // stored as 0 in setting 30013 and as 1 in setting 30011.
    popup->addItem(GetLocalizedQString(202246));
    popup->addItem(GetLocalizedQString(202249));
    auto* column = MakeFixColumn();
    GpevPDFStandardsFixesItemPaneAddRow(column, GpevPDFStandardsFixesItemPaneLabel(204301), popup);
    column->addStretch();
    AddPopup(popup, 30013, 0, nullptr, kEnableFix);
}

// Default colour spaces.

GpevFixDefaultColorSpace::GpevFixDefaultColorSpace(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent), mChoosers() {
    // Four parallel tables indexed by family: 0 gray, 1 RGB, 2 CMYK. For RGB that is text 202948,
    // switch 30009, profile 30037 and the name rgbChooser.
    static constexpr int32_t kTexts[] = {202947, 202948, 202949};
    static constexpr int32_t kSwitches[] = {30008, 30009, 30010};
    static constexpr int32_t kProfiles[] = {30036, 30037, 30038};
    static constexpr const char* kNames[] = {"grayChooser", "rgbChooser", "cmykChooser"};
    auto* column = MakeFixColumn(2);
    auto* grid = new QGridLayout();
    // The explanation spans the three grid columns in row 0, so the row of a family is its index
    // plus one.
    grid->addWidget(GpevPDFStandardsFixesItemPaneLabel(204303, true), 0, 0, 1, 3);
    for (int32_t family = 0; family < 3; ++family) {
        auto* box = GpevPDFStandardsFixesItemPaneBox(kTexts[family]);
        // The chooser is given the family shifted by two: gray 2, RGB 3, CMYK 4.
        auto* chooser = new GovSelectICCProfilePane(family + 2, GetFixPart());
        chooser->setObjectName(kNames[family]);
        // Kept because Apply and GetChooser reach the choosers by family later on.
        mChoosers[family] = chooser;
        grid->addWidget(box, family + 1, 0);
        grid->addWidget(chooser, family + 1, 1);
        GpetProfileItem::ProfileHandle stored;
        // Without a stored profile the chooser stays as it was constructed.
        if (item.GetICCProfileObject(kProfiles[family], stored))
            chooser->SetProfile(stored, true);
        // Binds the switch alone. The profile beside it reaches the item through Apply, so a
        // change in the chooser is not in the settings before that.
        AddCheckBox(box, kSwitches[family], nullptr, kEnableFix);
        EnableByButton(chooser, box, kEnableFix);
    }
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch();
}

void GpevFixDefaultColorSpace::Apply() {
    // CMYK first, then gray and RGB. A setting changes only when the chooser shows another
    // profile than the stored one or "None"; a chooser keeping a missing stored profile keeps it.
    static constexpr int32_t kOrder[] = {2, 0, 1};
    // Has to match the table of the same name in the constructor; otherwise a chooser would be
    // loaded from one setting and written to another. With kOrder the keys are visited as 30038,
    // 30036, 30037.
    static constexpr int32_t kProfiles[] = {30036, 30037, 30038};
    for (int32_t family : kOrder) {
        GovSelectICCProfilePane* chooser = mChoosers[family];
        const int32_t key = kProfiles[family];
        GpetProfileItem::ProfileHandle stored;
        // The result is not tested, because the comparisons below work on the handle itself, null
        // included.
        GetItem().GetICCProfileObject(key, stored);
        switch (chooser->GetSelectionMode()) {
        case GovSelectICCProfilePane::kModeProfile: {
            GpetProfileItem::ProfileHandle chosen = chooser->GetSelectedProfile();
            // A missing profile, or one without a colour kind, raises the alert and leaves this
            // family's setting alone. The break ends the switch and not the loop, so the remaining
            // families are still applied and may raise alerts of their own.
            if (chosen.IsNull() || !chosen->HasColorKind()) {
                ShowNoICCProfileAlert();
                break;
            }
            // An unchanged choice writes nothing, so accepting the window untouched does not set
            // the profile again.
            if (!(chosen == stored))
                GetItem().SetICCProfileSetting(key, chosen, chosen->GetName());
            break;
        }
        case GovSelectICCProfilePane::kModeNone:
            // Choosing none clears the setting with a null handle and an empty name, but just when
            // something was stored; otherwise there is nothing to clear.
            if (!stored.IsNull())
                GetItem().SetICCProfileSetting(key, GpetProfileItem::ProfileHandle(), GString());
            break;
        // Other selection modes leave the stored profile as it is.
        default:
            break;
        }
    }
}

// Panes of one label or one popup row.

GpevFixPDFVersion::GpevFixPDFVersion(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    // Text alone: this fix has no setting to bind here.
    auto* column = MakeFixColumn();
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(204260));
    column->addStretch();
}

GpevFixPageScaling::GpevFixPageScaling(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    QComboBox* popup = MakePopup(204223, 2, kFirstPopupName);
    auto* column = MakeFixColumn();
    // The popup stands before its label here, the reverse of the other rows made with this helper.
    GpevPDFStandardsFixesItemPaneAddRow(column, popup, GpevPDFStandardsFixesItemPaneLabel(204225));
    column->addStretch();
    AddPopup(popup, 30024, 0, nullptr, kEnableFix);
}

GpevFixTransferCurves::GpevFixTransferCurves(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* popup = new QComboBox();
    popup->setObjectName(kFirstPopupName);
    // The higher message number comes first, so MakePopup, which counts upwards, cannot build this
    // list. Row 0 is 201677 and is stored as 0.
    popup->addItem(GetLocalizedQString(201677));
    popup->addItem(GetLocalizedQString(201675));
    auto* column = MakeFixColumn();
    GpevPDFStandardsFixesItemPaneAddRow(column, GpevPDFStandardsFixesItemPaneLabel(204302), popup);
    column->addStretch();
    AddPopup(popup, 30031, 0, nullptr, kEnableFix);
}

GpevFixDocumentTitle::GpevFixDocumentTitle(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* field = new GvvLineEditWithVariable();
    field->setObjectName(kTitleFieldName);
    field->setFixedWidth(250);
    auto* column = MakeFixColumn();
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(204282));
    GpevPDFStandardsFixesItemPaneAddRow(column, GpevPDFStandardsFixesItemPaneLabel(204268), field);
    column->addStretch();
    AddLineEdit(field, 30015, nullptr, kEnableFix);
}

GpevFixConvertColor::GpevFixConvertColor(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* column = MakeFixColumn();
    // Text and key advance together: the last box, i = 4, has text 204265 and key 30030. The next
    // key, 30031, belongs to the transfer curves popup, so a sixth box cannot simply extend the
    // loop.
    for (int32_t i = 0; i < 5; ++i) {
        auto* box = GpevPDFStandardsFixesItemPaneBox(204261 + i);
        column->addWidget(box);
        AddCheckBox(box, 30026 + i, nullptr, kEnableFix);
    }
    column->addStretch();
}

GpevFixRemoveTransparency::GpevFixRemoveTransparency(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* column = MakeFixColumn();
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(201931));
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(201932, true));
    column->addStretch();
}

GpevFixSetTrimBox::GpevFixSetTrimBox(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    // Read once while the pane is built; the heading does not follow a later change of the
    // version.
    const int32_t version = GpevPDFStandardsFixesItemPaneVersion(item);
    QLabel* heading =
        GpevPDFStandardsFixesItemPaneLabel(version == 8 || version == 9 ? 204307 : 204308);
    heading->setObjectName(kFirstLabelName);
    auto* column = MakeFixColumn();
    column->addWidget(heading);
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(204276, true));
    // Left and top in row 0, right and bottom in row 1.
    struct Cell {
        // One distance field: the message of its label, the setting it is bound to, and the grid
        // cell of the label. The field itself goes one column to the right.
        int32_t mText;
        int32_t mKey;
        int mRow;
        int mColumn;
    };
    // The keys do not follow the reading order: left is 30032 and right 30033, while top is 30034
    // and bottom 30035. Sorting the entries is harmless, but a key must stay with its text.
    static constexpr Cell kCells[] = {
        {204277, 30032, 0, 0}, {204279, 30034, 0, 2}, {204278, 30033, 1, 0}, {204280, 30035, 1, 2}};
    auto* grid = new QGridLayout();
    for (const Cell& cell : kCells) {
        auto* field = new GvvUnitSpinBoxWithVariable();
        // The key makes the name unique, for example trimField30034 for the top distance.
        field->setObjectName(QString("trimField%1").arg(cell.mKey));
        field->setMinimumWidth(100);
        grid->addWidget(GpevPDFStandardsFixesItemPaneLabel(cell.mText), cell.mRow, cell.mColumn);
        grid->addWidget(field, cell.mRow, cell.mColumn + 1);
        AddDoubleSpinBox(field, cell.mKey, nullptr, kEnableFix);
    }
    // Columns 0 to 3 hold two pairs of label and field; column 4 is empty and takes the spare
    // width.
    grid->setColumnStretch(4, 1);
    column->addLayout(grid);
    column->addStretch();
}

GpevFixTrappedFlag::GpevFixTrappedFlag(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    QComboBox* popup = MakePopup(200288, 2, kFirstPopupName);
    auto* column = MakeFixColumn();
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(204283, true));
    GpevPDFStandardsFixesItemPaneAddRow(column, GpevPDFStandardsFixesItemPaneLabel(200286), popup);
    column->addStretch();
    // The third argument is the value of row 0. With 1 here, rows 0 and 1 are stored as 1 and 2,
    // whereas the other popups pass 0 and store the row itself.
    AddPopup(popup, 30014, 1, nullptr, kEnableFix);
}

GpevFixViewerPreferences::GpevFixViewerPreferences(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* column = MakeFixColumn();
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(493030));
    auto* grid = new QGridLayout();
    // The four switches use keys 30016 to 30019 and their popups 30020 to 30023. Both ranges are
    // full: a fifth switch would land on the first popup's key, and a fifth popup on 30024, the
    // page scaling setting.
    for (int32_t row = 0; row < 4; ++row) {
        auto* box = GpevPDFStandardsFixesItemPaneBox(493031 + row);
        // The same three texts serve in the four rows, so the name is left empty here and set per
        // row just below.
        QComboBox* popup = MakePopup(493037, 3, "");
        popup->setObjectName(QString("preferencePopup%1").arg(row));
        grid->addWidget(box, row, 0);
        grid->addWidget(popup, row, 1);
        AddCheckBox(box, 30016 + row, nullptr, kEnableFix);
        // Passes the row's own box along with the popup, where the popups of the other panes pass
        // null.
        AddPopup(popup, 30020 + row, 0, box, kEnableFix);
    }
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch();
}

GpevFixXMPFileIdentifier::GpevFixXMPFileIdentifier(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* column = MakeFixColumn();
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(433305));
    column->addStretch();
}

GpevFixRemoveObjectMetadata::GpevFixRemoveObjectMetadata(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    auto* box = GpevPDFStandardsFixesItemPaneBox(474151);
    auto* column = MakeFixColumn();
    column->addWidget(GpevPDFStandardsFixesItemPaneLabel(474150));
    column->addWidget(box);
    column->addStretch();
    // The one setting of this pane; the label above the box is plain text.
    AddCheckBox(box, 30061, nullptr, kEnableFix);
}

GpevFixPDF1Version::GpevFixPDF1Version(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent) {
    // PDF 1.2 to 1.7 only: the message after them names PDF 2.0.
    QComboBox* popup = MakePopup(11020300, 6, kFirstPopupName);
    auto* column = MakeFixColumn();
    GpevPDFStandardsFixesItemPaneAddRow(column, GpevPDFStandardsFixesItemPaneLabel(205203), popup);
    column->addStretch();
    // Stores the row: 0 for PDF 1.2 up to 5 for PDF 1.7.
    AddPopup(popup, 30063, 0, nullptr, kEnableFix);
}
