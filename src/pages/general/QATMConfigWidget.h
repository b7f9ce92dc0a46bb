// Sub-page of the general analytics pages for the "ATM" scene: the detect
// region over the machine with its screen, keyboard and card regions, and the
// scene's two fixed rules (a cross region rule and a paste detection rule),
// each on a tab of its own over live video. It edits the owning page's
// records in place; the owning page loads and writes them.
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
class QShapeImitater;
class QShapeRegion;
class QTabWidget;

class QATMConfigWidget : public KapLateFormPage
{
    Q_OBJECT
public:
    explicit QATMConfigWidget(QWidget* parent = nullptr);
    ~QATMConfigWidget() override;

    // Built by the UI loader: loads "QATMConfigWidget.ui" from stylePath.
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
    void SetTabGuard(bool on) { m_bTabGuard = on; }
    void PackSceneName(char* sceneName) const;
    void ApplyCapsToDialog();
    bool CheckConfig();
    void PackModule(AnalyseModuleRecord* module);
    void PackRules(AnalyseRuleRecord* rules);
    void ClearPage();
    void RefreshPage();

    // The services of the page's regions and rules.
    bool CheckDetectConfig();
    bool CheckRuleConfig();
    void PackAtmRegions(tagAtmRegion* entries, int32_t* count);
    void ExportDetectRegion(tagDevicePoint* points, int32_t* count);
    QString NextRuleName() const;
    void DefaultObjectType(int capsIndex, int32_t* flag, char* name) const;
    void DefaultAction(int capsIndex, int32_t* count, uint8_t* action) const;
    static void SetRegionDirectionMark(QIShapeBase* shape, int direction);
    static bool ListContains(uint8_t value, const uint8_t* list, int count);

    // For the owning page and tests.
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* CrossShapes() { return &m_opCross; }
    QShapeOperator* PasteShapes() { return &m_opPaste; }
    QShapeRegion* DetectRegion() const { return m_pDetect; }
    QShapeRegion* ScreenRegion() const { return m_pScreen; }
    QShapeRegion* KeyboardRegion() const { return m_pKeyboard; }
    QShapeRegion* CardRegion() const { return m_pCard; }
    KapRuleItem* CrossRule() const { return m_pCross.get(); }
    KapRuleItem* PasteRule() const { return m_pPaste.get(); }

signals:
    void KapConfigResult(KapSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddScreen_clicked();
    void on_m_btnAddKeyboard_clicked();
    void on_m_btnAddCard_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnRedrawCross_clicked();
    void on_m_btnClearCross_clicked();
    void on_m_btnCrossConfig_clicked();
    void on_m_btnPasteConfig_clicked();
    void CrossRuleParamChanged(const QString& key = QString(), int value = 0);

private:
    bool IsFormValid() const override;
    enum Region { Detect, Screen, Keyboard, Card };
    QShapeRegion*& RegionMember(Region region);
    QShapeRegion* CreateRegion(Region region, const tagDevicePoint* points, int count);
    void AddRegion(Region region);
    void ClearDetectShapes();
    void ClearRules();
    void ClearForm();
    void PointPasteAtDetect();
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex);
    void ShowRule(KapRuleItem* item, QCheckBox* enable, QLineEdit* name, QShapeOperator* shapes);
    void RunRuleDialog(KapRuleItem* item);
    int MaxRegionPoints() const;

    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QDrawWidget* m_videoWidget_Cross = nullptr;
    QCheckBox* m_ckCrossEnable = nullptr;
    QLineEdit* m_edtCrossName = nullptr;
    QDrawWidget* m_videoWidget_Paste = nullptr;
    QCheckBox* m_ckPasteEnable = nullptr;
    QLineEdit* m_edtPasteName = nullptr;
    QRuleConfigDialog* m_pRuleDialog = nullptr;
    QShapeOperator m_opDetect;
    QShapeOperator m_opCross;
    QShapeOperator m_opPaste;
    QKapVideoOperator* m_pVideo = nullptr;
    bool m_bTabGuard = false;
    tagVideoAnalyseCaps* m_pCaps = nullptr;
    IntelliCapsRecord* m_pLinkage = nullptr;
    tagSceneCaps* m_pScene = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    AnalyseModuleRecord* m_pModule = nullptr;
    AnalyseRuleRecord* m_pRules = nullptr;
    QShapeRegion* m_pDetect = nullptr;
    QShapeRegion* m_pScreen = nullptr;
    QShapeRegion* m_pKeyboard = nullptr;
    QShapeRegion* m_pCard = nullptr;
    std::unique_ptr<KapRuleItem> m_pCross;
    std::unique_ptr<KapRuleItem> m_pPaste;
    QList<QByteArray> m_lstOtherRules;           // entries the page does not show, written back as read
    tagTourSplitCaps m_splitCaps{};
};
