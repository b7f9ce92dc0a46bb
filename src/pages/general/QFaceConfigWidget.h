// Sub-page of the general analytics pages for the "FaceDetection" scene: the
// detect region with contour assisted tracking, and the scene's one face
// detection rule, whose shape mirrors the detect region. It edits the owning
// page's records in place; the owning page loads and writes them.
#pragma once

#include "KapLateForm.h"

#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "GlobalRecords.h"
#include "KapGeneralRules.h"
#include "KapSettingTypes.h"
#include "QShapeOperator.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QDrawWidget;
class QKapVideoOperator;
class QLineEdit;
class QRuleConfigDialog;
class QShapeRegion;
class QTabWidget;

class QFaceConfigWidget : public KapLateFormPage
{
    Q_OBJECT
public:
    explicit QFaceConfigWidget(QWidget* parent = nullptr);
    ~QFaceConfigWidget() override;

    // Built by the UI loader: loads "QFaceConfigWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet);
    bool LoadSubPageUi(const QString& uiFile, const QString& styleSheet) override;
    // Builds the form only when it is first needed (the sub-page shown or
    // refreshed, a check or a pack); until then only its video views exist.
    void SetViewStyleWhenNeeded(QString stylePath, const QString& styleSheet);

    void SetRuleConfigDialog(QRuleConfigDialog* dialog) { m_pRuleDialog = dialog; }
    void SetCapsRecords(tagVideoAnalyseCaps* caps, IntelliCapsRecord* linkage, tagSceneCaps* scene);
    void SetGlobalRecord(AnalyseGlobalRecord* global) { m_pGlobal = global; }
    void SetModuleRecord(AnalyseModuleRecord* module) { m_pModule = module; }
    void SetRuleRecord(AnalyseRuleRecord* rules) { m_pRules = rules; }
    void SetVideoOperator(QKapVideoOperator* video);
    void OpenDetectVideo();
    void ResetTab();
    void PackSceneName(char* sceneName) const;
    // The scene values of the global record that only this scene writes.
    static void PackSceneValues(AnalyseGlobalRecord* global);
    void ApplyCapsToDialog();
    bool CheckConfig();
    void PackModule(AnalyseModuleRecord* module);
    void PackRules(AnalyseRuleRecord* rules);
    void ClearPage();
    void RefreshPage();

    // For the owning page and tests.
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* FaceShapes() { return &m_opFace; }
    QShapeRegion* DetectRegion() const { return m_pDetect; }
    KapRuleItem* FaceRule() const { return m_pFace.get(); }

signals:
    void KapConfigResult(KapSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnFaceConfig_clicked();

private:
    bool IsFormValid() const override;
    void ClearForm();
    void PointFaceAtDetect();
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex);
    int MaxRegionPoints() const;

    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QCheckBox* m_ckContourATrack = nullptr;
    QDrawWidget* m_videoWidget_Face = nullptr;
    QCheckBox* m_ckFaceEnable = nullptr;
    QLineEdit* m_edtFaceName = nullptr;
    QRuleConfigDialog* m_pRuleDialog = nullptr;
    QShapeOperator m_opDetect;
    QShapeOperator m_opFace;
    QKapVideoOperator* m_pVideo = nullptr;
    bool m_bTabGuard = false;
    tagVideoAnalyseCaps* m_pCaps = nullptr;
    IntelliCapsRecord* m_pLinkage = nullptr;
    tagSceneCaps* m_pScene = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    AnalyseModuleRecord* m_pModule = nullptr;
    AnalyseRuleRecord* m_pRules = nullptr;
    QShapeRegion* m_pDetect = nullptr;
    std::unique_ptr<KapRuleItem> m_pFace;
    QList<QByteArray> m_lstOtherRules;           // entries the page does not show, written back as read
    tagTourSplitCaps m_splitCaps{};
};
