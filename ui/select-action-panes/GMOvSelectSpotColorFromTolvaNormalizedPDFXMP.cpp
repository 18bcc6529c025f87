/*
 * Builds three optional filters for an ink, by book, by method and by attribute, each a check box
 * with a popup below it. Two static tables supply the texts and codes for book and method, and
 * InkFilterChooser turns a table into a popup and a matching dictionary in one pass. A connector
 * links each check box to its popup, and six handlers tie the check boxes and popups to separate
 * visitor settings.
 */
#include "ui/select-action-panes/GMOvSelectSpotColorFromTolvaNormalizedPDFXMP.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvPopupWithCustomHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/ink/GOVInkAttributeValue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {

using InkAttribute = GOVSelectSpotColorFromTolvaNormalizedPDFXMP::tInkAttribute;

constexpr int32_t kInkFilterTitle = 5204150;
constexpr int32_t kInkFilterBook = 5204151;
constexpr int32_t kInkFilterMethod = 5204152;
constexpr int32_t kInkFilterAttribute = 5204153;
// The attribute texts have consecutive ids starting here, so item 3 shows text 5204133.
constexpr int32_t kInkFilterFirstAttribute = 5204130;

// Code and text id stand in one entry, so moving an entry keeps the two together.
struct InkFilterCode {
    const char* code;
    int32_t text;
};

// The codes an ink's book and method are compared with, in item order, with their texts.
const InkFilterCode kInkFilterBooks[] = {
    {"process", 5204134}, {"pms1000m", 5204135}, {"goec", 5204136},     {"goeu", 5204137},
    {"ppasc", 5204138},   {"ppasu", 5204139},    {"pms1000c", 5204140}, {"pms1000u", 5204141},
    {"pmetc", 5204142},   {"pegc", 5204143},     {"HKS", 5204144},      {"ClassicColors", 5204145},
    {"none", 5204146}};
const InkFilterCode kInkFilterMethods[] = {
    {"offset", 5204120}, {"gravure", 5204121}, {"flexo", 5204122}, {"letterpress", 5204123},
    {"screen", 5204124}, {"inkjet", 5204125},  {"toner", 5204126}, {"thermaltransfer", 5204127},
    {"other", 5204128},  {"unknown", 5204129}};

// The array's length is deduced from the argument, so a new table entry needs no count changed
// elsewhere. The caller's dictionary is filled as a second result and has to reach the handler of
// the same popup.
template <size_t N>
GMOvMutatorComboBoxWithCustomValue* InkFilterChooser(const InkFilterCode (&codes)[N],
                                                     GDict<int32_t, GBuffer>& values,
                                                     QWidget* parent) {
    GTable<GString> texts;
    for (size_t i = 0; i < N; ++i) {
        // Text and code get the same position: in the method table, index 2 shows text 5204122 and
        // stands for "flexo".
        texts.Append(GStringFromQString(GetLocalizedQString(codes[i].text), false));
        values.Set(int32_t(i), GBuffer(codes[i].code));
    }
    return new GMOvMutatorComboBoxWithCustomValue(texts, parent);
}

// Each call makes a new spacer, because the grid takes ownership of the item it is given and one
// item cannot fill several cells.
QSpacerItem* InkFilterIndent() {
    return new QSpacerItem(16, 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

} // namespace

GMOvSelectSpotColorFromTolvaNormalizedPDFXMP::GMOvSelectSpotColorFromTolvaNormalizedPDFXMP(
    GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* byBook = new GvvCheckBoxWithVariable(GetLocalizedQString(kInkFilterBook), this);
    auto* byMethod = new GvvCheckBoxWithVariable(GetLocalizedQString(kInkFilterMethod), this);
    auto* byAttribute = new GvvCheckBoxWithVariable(GetLocalizedQString(kInkFilterAttribute), this);
    GDict<int32_t, GBuffer> books;
    GDict<int32_t, GBuffer> methods;
    auto* book = InkFilterChooser(kInkFilterBooks, books, this);
    auto* method = InkFilterChooser(kInkFilterMethods, methods, this);
    auto* attribute = new QComboBox(this);
    // The count of four has to agree with the map given to the attribute handler at the end.
    for (int32_t i = 0; i < 4; ++i)
        attribute->addItem(GetLocalizedQString(kInkFilterFirstAttribute + i));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kInkFilterTitle), this), 0, 0, 1, 3);
    // Columns 0 and 1 serve as indents of 16 pixels. A check box starts in column 1 and spans two
    // columns, its popup sits in column 2, one step further in.
    grid->addItem(InkFilterIndent(), 1, 0);
    grid->addWidget(byBook, 1, 1, 1, 2);
    grid->addItem(InkFilterIndent(), 2, 1);
    grid->addWidget(book, 2, 2);
    grid->addItem(InkFilterIndent(), 3, 0);
    grid->addWidget(byMethod, 3, 1, 1, 2);
    grid->addItem(InkFilterIndent(), 4, 1);
    grid->addWidget(method, 4, 2);
    grid->addItem(InkFilterIndent(), 5, 0);
    grid->addWidget(byAttribute, 5, 1, 1, 2);
    grid->addItem(InkFilterIndent(), 6, 1);
    // In a row with a stretch behind it, the attribute popup keeps its natural width instead of
    // filling the column.
    auto* attributeRow = new QHBoxLayout;
    attributeRow->setContentsMargins(0, 0, 0, 0);
    attributeRow->addWidget(attribute);
    attributeRow->addStretch();
    grid->addLayout(attributeRow, 6, 2);
    grid->setColumnStretch(2, 1);
    // Row 7 holds nothing and takes the spare height, which keeps the filters at the top.
    grid->setRowStretch(7, 1);

    (new GalvCheckPaneConnector(this, byBook))->AddPane(book);
    (new GalvCheckPaneConnector(this, byMethod))->AddPane(method);
    (new GalvCheckPaneConnector(this, byAttribute))->AddPane(attribute);

    AddHandler(new GalvCheckBoxHandler(GBuffer("FilterByBook"), byBook));
    AddHandler(new GalvCheckBoxHandler(GBuffer("FilterByMethod"), byMethod));
    AddHandler(new GalvCheckBoxHandler(GBuffer("FilterByAttribute"), byAttribute));
    // The dictionaries give these handlers codes instead of item numbers: item 0 of the book popup
    // stands for "process". The attribute handler below maps to numbers instead.
    AddHandler(new GalvPopupWithCustomHandler(GBuffer("BookFilterValue"), book, books));
    AddHandler(new GalvPopupWithCustomHandler(GBuffer("MethodFilterValue"), method, methods));
    // Item i stands for attribute i.
    AddHandler(new GalvPopupHandler<InkAttribute>(GBuffer("AttributeFilterValue"), attribute,
                                                  MakeIndexValueMap<InkAttribute>(4, 0)));
}

GMOvSelectSpotColorFromTolvaNormalizedPDFXMP::~GMOvSelectSpotColorFromTolvaNormalizedPDFXMP() =
    default;
