// The people-counter page: head detection on one channel. Tab 0 the detect
// rectangle of module 0, tab 1 the head size filter (the module's object
// filter "HumanHead"), tab 2 the counting rule ("NumberStat": name, counter
// region with its move direction, record interval, schedule); and the
// camera's angle in the global configuration, each declared once in the
// order it is read and written. Rules of other
// types, further counting rules and the module's other object filters are
// written back as they were read.
#pragma once

#include "AnalyseCapsRecords.h"
#include "GlobalRecords.h"
#include "KapPageFrame.h"
#include "QIShapeBase.h"
#include "QShapeOperator.h"

#include <memory>

class QCheckBox;
class QConfigDialog;
class QDrawWidget;
class QLineEdit;
class QShapeDRectangular;
class QShapeRectangular;
class QSpinBox;
class QTabWidget;

class QKapPeopleCounterConfigWidget : public KapPageFrame
{
    Q_OBJECT
public:
    explicit QKapPeopleCounterConfigWidget(QWidget* parent = nullptr);
    ~QKapPeopleCounterConfigWidget() override;

    void SetTimeConfigDialog(QConfigDialog* dialog) { m_pTimeDialog = dialog; }

    KAP_PAGE_VIEW_OPERATIONS;
    bool LoadDeviceCapability() override;

    // For the tests.
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* FilterShapes() { return &m_opFilter; }
    QShapeOperator* RuleShapes() { return &m_opRule; }
    QShapeRectangular* DetectRect() const { return m_pDetect; }
    QShapeDRectangular* SizeShape() const { return m_pSize; }
    KapRuleItem* CountRule() const { return m_pRule.get(); }

protected:
    void FindWidgets() override;
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, int subType, const tagRuleRecord* body) override;

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnAddSize_clicked();
    void on_m_btnRedrawSize_clicked();
    void on_m_btnDeleteSize_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void on_m_btnTimeSetting_clicked();

private slots:
    void RuleShapeDrawn(eDrawState now, eDrawState before);

private:
    void ShowModule();
    void PackModule();
    void ShowRule();
    void PackRule();
    int MaxRegionPoints() const;
    bool SizeIsCurrent() const;
    static bool Unfinished(QShapeOperator& shapes);
    bool Refuse(const char* message);

    QDrawWidget* m_videoWidget_Detect = nullptr;
    QDrawWidget* m_videoWidget_ObjFilter = nullptr;
    QCheckBox* m_ckPlayPauseObjFilter = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QLineEdit* m_edtRuleName = nullptr;
    QSpinBox* m_spRecordInterval = nullptr;
    QSpinBox* m_spCameraAngle = nullptr;
    QConfigDialog* m_pTimeDialog = nullptr;

    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    QShapeOperator m_opFilter;
    QShapeOperator m_opRule;
};
