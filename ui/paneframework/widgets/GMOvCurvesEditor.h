#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/functions/GColorCurve.h"

#include <QWidget>

#include <memory>

class GBin2TextStream;
class GMOvCurveEditor;
class GMOvCurveHistogram;
class GQUIIntSpinBox;
class GText2BinStream;
class QComboBox;
class QLabel;
class QStackedLayout;
class QTimer;
class QToolButton;

// Where the curves editor finds the histogram of a list of channel names (the empty list for a
// combined channel). The pane asks once per channel and keeps the answer.
class GMOvCurveHistogramSource {
public:
    virtual ~GMOvCurveHistogramSource();
    virtual std::shared_ptr<GMOvCurveHistogram> GetHistogram(const GTable<GBuffer>& names) = 0;
};

// Edits one shared tone curve per colour channel: a popup chooses the channel, one curve editor
// shows and edits its curve, two whole-number fields show or set the selected anchor. Edits are
// committed 100 ms after the last change, each commit announced by EditingFinished(). The curves
// can be written to and read from a curves exchange file ("occ").
class GMOvCurvesEditor : public QWidget, public GObserverT<> {
    Q_OBJECT

public:
    using CurveRef = GSmartPtr<GColorCurve>;
    using CurveDict = GDict<GBuffer, CurveRef>;
    // Above these an imported file is taken as damaged.
    static constexpr int32_t kMaxImportChannels = 4096;
    static constexpr int32_t kMaxImportEntryBytes = 1024 * 1024;

    GMOvCurvesEditor(QWidget* parent, GMOvCurveHistogramSource* histogramSource);
    ~GMOvCurvesEditor() override;

    void SetCurves(const CurveDict& curves);
    void GetCurves(CurveDict& curves) const;
    void SetChannels(const GTable<GBuffer>& names, const GBuffer& select);
    void AddChannels(const GTable<GBuffer>& names);
    int CurrentChannelIndex() const;
    const GTable<GBuffer>& GetChannelNames() const { return mNames; }
    CurveRef GetChannelCurve(int index) const { return mCurves[index]; }
    GMOvCurveEditor* GetGraph() const { return mGraph; }
    void UpdateHistogram(int index);

    static bool ChannelOrderLess(const GBuffer& a, const GBuffer& b);
    static bool IsSpotChannel(const GBuffer& name);
    // Kind of a channel name (0 gray ... 13 other) and its popup text.
    static int ChannelKind(const GBuffer& name);
    static QString ChannelText(const GBuffer& name);

    // One table of the exchange file.
    static void WriteTable(GText2BinStream& writer, const GTable<GBuffer>& names);
    // False when an entry was cut off by the end of the data (the entries before it are kept).
    // An entry longer than kMaxImportEntryBytes or more than kMaxImportChannels entries throw.
    static bool ReadTable(GBin2TextStream& reader, GTable<GBuffer>& out);
    // Both tables into the names and curve texts; throws on a damaged file.
    static void ReadExchangeFile(GBin2TextStream& reader, GTable<GBuffer>& names,
                                 GTable<GBuffer>& texts);

    void Changed(GSubjectT<>* subject) override;

signals:
    void EditingFinished();

public slots:
    void ChannelChanged();
    void InputChanged();
    void OutputChanged();
    void InputOutputChanged(double inInput, double inOutput);
    void AnchorPointSelected(bool inSelected, const GPointBase<double>& inSelectedPoint);
    void AnchorPointMoved(double inInput, double inOutput);
    void UpdateFunction();
    void ExportCurves();
    void ImportCurves();
    void RemoveChannel();
    void AddChannel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int DisplayNumber(double value) const;
    double FieldValue(int number) const;
    QString LabelText(double value) const;
    void FieldFromValue(GQUIIntSpinBox* field, bool input);
    void EditField(bool input);
    void RebuildTopRow();

    QComboBox* mPopup = nullptr;
    QToolButton* mRemoveButton = nullptr;
    QToolButton* mAddButton = nullptr;
    double mFactor = 1;
    QStackedLayout* mOutputStack = nullptr;
    GQUIIntSpinBox* mOutputField = nullptr;
    QLabel* mOutputLabel = nullptr;
    QStackedLayout* mInputStack = nullptr;
    GQUIIntSpinBox* mInputField = nullptr;
    QLabel* mInputLabel = nullptr;
    GMOvCurveEditor* mGraph = nullptr;
    QLabel* mChannelCaption = nullptr;
    QLabel* mOutputCaption = nullptr;
    QLabel* mInputCaption = nullptr;
    bool mPercent = false;
    bool mFirstResize = true;
    bool mSpotChannelsAllowed = false;
    QWidget* mTopRow = nullptr;
    GTable<GBuffer> mNames;
    GTable<CurveRef> mCurves;
    GTable<GPointBase<double>> mAnchors;
    GTable<std::shared_ptr<GMOvCurveHistogram>> mHistograms;
    GMOvCurveHistogramSource* mHistogramSource;
    QTimer* mCommitTimer = nullptr;
};
