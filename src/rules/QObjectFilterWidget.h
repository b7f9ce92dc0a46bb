// Editor of an object size filter: size, area and ratio parts, drawn as
// rectangles over live video (pixel and calibrated pixel measure) or typed
// as metric values. The widget holds the form and the filter record; the
// shapes over the video are KapFilterShapes'.
#pragma once

#include <QList>
#include <QWidget>

#include "KapFilterShapes.h"
#include "QShapeOperator.h"
#include "RuleRecords.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDrawWidget;
class QLabel;
class QPushButton;
class QRadioButton;
class QShapeDRectangular;
class QShapeRatio;
class QTabWidget;

class QObjectFilterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QObjectFilterWidget(QWidget* parent = nullptr);
    ~QObjectFilterWidget() override;

    void SetViewStyle(QString stylePath, QString styleSheet);
    // Builds the form from stylePath only when the widget is first shown or
    // its filter checked. Until then the video view and its play/pause box
    // exist alone, the measure modes, look and a ShowObjectFilter wait for
    // the form, and GetObjectFilter gives back the filter set, untouched.
    void SetViewStyleWhenNeeded(QString stylePath, QString styleSheet);
    bool IsFormBuilt() const { return m_pForm != nullptr; }
    bool InitUI(QString stylePath);
    // The form is built and whole, or will be built when needed.
    bool IsValid() const;
    void InitWidgets();

    QDrawWidget* GetVideoWidget() const { return m_videoWidget_ObjFilter; }
    QShapeOperator* GetShapeOperator() { return &m_shapeOperator; }
    QCheckBox* GetPlayPauseCheckBox() const { return m_ckPlayPauseObjFilter; }

    // Rule look ("Rule Detail", global or custom filter) or global look
    // ("Measure Mode").
    void SetRuleDetail(bool ruleDetail);
    bool IsRuleDetail() const { return m_bRuleDetail; }
    // Offers the measure modes the scene supports; with complexFilter the
    // area and ratio parts get tabs of their own.
    void InitMeasureMode(bool complexFilter, const tagSceneCaps* caps);

    void SetObjectFilter(tagObjectFilterInfo filter);
    void ShowObjectFilter();
    bool CheckObjectFilter();
    void GetObjectFilter(tagObjectFilterInfo* filter);

    // Shapes of the three parts, owned by the widget.
    QList<QShapeDRectangular*> GetSizeShapes() const { return m_shapes.Rects(KapFilterShapes::SizePart); }
    QList<QShapeDRectangular*> GetAreaShapes() const { return m_shapes.Rects(KapFilterShapes::AreaPart); }
    QShapeRatio* GetRatioShape() const { return m_shapes.Ratio(); }

    // Ratio shape from / to device space; the view converts the points.
    static QShapeRatio* CreateRatioShape(QDrawWidget* view, const tagDevicePoint* centre,
                                         const tagFilterSize* minSize, const tagFilterSize* maxSize);
    static void ReadRatioShape(QDrawWidget* view, QShapeRatio* shape, tagDevicePoint* centre,
                               tagFilterSize* minSize, tagFilterSize* maxSize);

signals:
    // The user leaves the rule look: true after a passed check (title
    // clicked), false after choosing the global filter.
    void BackControlClicked(bool accepted);
    // The form of SetViewStyleWhenNeeded is built and shows the filter set.
    void FormBuilt();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void on_m_rdGlobal_clicked();
    void on_m_tabFilterWidget_currentChanged(int index);
    void on_m_cmbMeasureMode_currentIndexChanged(int index);
    void on_m_btnDrawSize_clicked();
    void on_m_btnClearSize_clicked();
    void on_m_btnDrawArea_clicked();
    void on_m_btnClearArea_clicked();
    void on_m_btnDrawRatio_clicked();
    void on_m_btnClearRatio_clicked();
    void on_m_ckSizeEnable_stateChanged(int state);
    void on_m_ckAreaEnable_stateChanged(int state);
    void on_m_ckRatioEnable_stateChanged(int state);

private:
    bool IsFormValid() const;
    bool EnsureForm();
    int CurrentMeasureMode() const;
    void UpdateMeasureWidgets(int mode);
    KapFilterShapes::Part PartOf(const QWidget* page) const;
    void DrawPart(KapFilterShapes::Part part);
    void ClearPart(KapFilterShapes::Part part, const QCheckBox* enable);
    void PartEnabled(KapFilterShapes::Part part, int state);
    void ReadRatioPart(tagObjectFilterInfo& filter) const;
    bool IsTitleHit(const QPoint& pos) const;

    QWidget* m_pForm = nullptr;
    QDrawWidget* m_videoWidget_ObjFilter = nullptr;
    QCheckBox* m_ckPlayPauseObjFilter = nullptr;
    QLabel* m_labObjTitle = nullptr;
    QWidget* m_widObjRadioBG = nullptr;
    QRadioButton* m_rdGlobal = nullptr;
    QRadioButton* m_rdCustom = nullptr;
    QComboBox* m_cmbMeasureMode = nullptr;
    QTabWidget* m_tabFilterWidget = nullptr;
    QWidget* m_sizeFilterWidget = nullptr;
    QWidget* m_areaFilterWidget = nullptr;
    QWidget* m_ratioFilterWidget = nullptr;
    QCheckBox* m_ckSizeEnable = nullptr;
    QRadioButton* m_rdLength = nullptr;
    QRadioButton* m_rdWidthHeight = nullptr;
    QRadioButton* m_rdArea = nullptr;
    QWidget* m_widMetricSize = nullptr;
    QDoubleSpinBox* m_dspMinHeight = nullptr;
    QDoubleSpinBox* m_dspMinWidth = nullptr;
    QDoubleSpinBox* m_dspMaxHeight = nullptr;
    QDoubleSpinBox* m_dspMaxWidth = nullptr;
    QPushButton* m_btnDrawSize = nullptr;
    QPushButton* m_btnClearSize = nullptr;
    QCheckBox* m_ckAreaEnable = nullptr;
    QWidget* m_widMetricArea = nullptr;
    QDoubleSpinBox* m_dspMinArea = nullptr;
    QDoubleSpinBox* m_dspMaxArea = nullptr;
    QPushButton* m_btnDrawArea = nullptr;
    QPushButton* m_btnClearArea = nullptr;
    QCheckBox* m_ckRatioEnable = nullptr;
    QWidget* m_pLastTabPage = nullptr;
    bool m_bRuleDetail = false;
    bool m_bTitlePressed = false;
    bool m_bComplexFilter = true;
    tagObjectFilterInfo m_stuObjectFilter;
    QShapeOperator m_shapeOperator;
    KapFilterShapes m_shapes{&m_shapeOperator};   // declared after the editor, so destroyed before it
    bool m_bTabReady = true;
    // A form built when needed: where from, and the measure modes to offer.
    QString m_strFormPath;
    QString m_strFormSheet;
    const tagSceneCaps* m_pMeasureCaps = nullptr;
    bool m_bMeasureModeSet = false;
    bool m_bShowPending = false;
};
