// The slave channel's part of the master-slave traffic page: the detect
// region of plate recognition over the slave dome's live video and the
// plate province hint. It has no device access: the page lends it the
// "VideoAnalyseGlobal" and "VideoAnalyseModule" records, and it shows,
// checks and packs them in place (the hint and module 0's detect region
// only; every other field stays as read).
#pragma once

#include "AnalyseCapsRecords.h"
#include "GlobalRecords.h"
#include "KapLateForm.h"
#include "QShapeOperator.h"
#include "RuleRecords.h"

#include <QWidget>

class QComboBox;
class QDrawWidget;
class QKapVideoOperator;
class QShapeRegion;

class QSlavePlateWidget : public KapLateFormPage
{
    Q_OBJECT
public:
    explicit QSlavePlateWidget(QWidget* parent = nullptr);
    ~QSlavePlateWidget() override;

    bool LoadSubPageUi(const QString& uiFile, const QString& styleSheet) override;
    // The form is built and whole, or will be built when needed.
    bool CheckUiValid() const { return IsUiValid(); }

    // The page's records (not owned).
    void SetCapabilities(const tagVideoAnalyseCaps* caps) { m_pCaps = caps; }
    void SetGlobalRecord(AnalyseGlobalRecord* global) { m_pGlobal = global; }
    void SetModuleRecord(AnalyseModuleRecord* module) { m_pModule = module; }
    void SetVideoOperator(QKapVideoOperator* video);

    // The page's steps.
    void StartVideos();
    void ClearConfigShow();
    void ShowConfig();
    bool CheckConfig();
    void PackPlateHint(AnalyseGlobalRecord* global);
    void PackModuleRecord(AnalyseModuleRecord* module);

    // For tests.
    QShapeRegion* DetectShape() const { return m_pDetect; }
    QShapeOperator* DetectShapes() { return &m_opDetect; }

public slots:
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

private:
    const char* FormFileName() const override { return "QSlavePlateWidget.ui"; }
    void MakeEarlyViews() override;
    bool IsFormValid() const override { return m_pForm && m_videoWidget_Detect && m_cmbPlateHints; }
    void AddDetectRegion(const tagDevicePoint* points, int count);
    QWidget* MessageParent();

    QDrawWidget* m_videoWidget_Detect = nullptr;
    QComboBox* m_cmbPlateHints = nullptr;
    QShapeOperator m_opDetect;
    QShapeRegion* m_pDetect = nullptr;          // held by m_opDetect while it lives
    QKapVideoOperator* m_pVideo = nullptr;      // the page's
    const tagVideoAnalyseCaps* m_pCaps = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    AnalyseModuleRecord* m_pModule = nullptr;
};
