// The general analytics page: reads the channel's analytics capabilities and
// its scene, module and rule configurations, lets the user choose the scene,
// shows the sub-page of the scene over live video and writes the three
// configurations back, all or nothing.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapRuleBuffer.h"
#include "QIKapBaseConfigWidget.h"

#include <memory>

class QATMConfigWidget;
class QComboBox;
class QFaceConfigWidget;
class KapSubPageRecords;
class QKapVideoOperator;
class QNormalConfigWidget;
class QRuleConfigDialog;
class QStackedWidget;

class QKapConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapConfigWidget(QWidget* parent = nullptr);
    ~QKapConfigWidget() override;

    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    KAP_PAGE_OPERATIONS;

    QNormalConfigWidget* NormalPage() const { return m_wNormalConfigPage; }
    QATMConfigWidget* AtmPage() const { return m_wATMConfigPage; }
    QFaceConfigWidget* FacePage() const { return m_wFaceConfigPage; }
    QComboBox* SceneCombo() const { return m_cmbSceneType; }
    QStackedWidget* SubPages() const { return m_stackedConfigWidget; }
    const tagSceneCaps* CurrentScene() const { return m_pScene; }
    const AnalyseRuleRecord& RuleRecord() const { return m_rules.View(); }
    QKapVideoOperator* VideoOperator() const { return m_lstVideo.value(0); }

public slots:
    void on_m_cmbSceneType_currentIndexChanged(int index);
    void on_m_btnRedrawBG_clicked();
    void on_m_btnExportConfiguration_clicked();
    void on_m_btnImportConfiguration_clicked();

public:
    // The configuration file of the channel: the export reads what the device
    // stores (not the page's edits); the import only fills the page.
    bool ExportAnalyseConfig(const QString& path);
    bool ImportAnalyseConfig(const QString& path);
    // What the buttons do once the file is chosen: the transfer and its message.
    void ExportToFile(const QString& path);
    void ImportFromFile(const QString& path);

protected:
    // What the ATM analytics page, built on this one, changes.
    // The capabilities of a scene key; null when the device has none (or
    // the page does not take that scene).
    virtual tagSceneCaps* FindSceneCaps(const QByteArray& key) const;
    // True for a scene key that ends the scenes offered in the scene combo
    // (that scene and every one after it are left out).
    virtual bool EndsSceneList(const QByteArray& key) const { Q_UNUSED(key); return false; }

private:
    enum SubPage { NormalSubPage, AtmSubPage, FaceSubPage };
    bool SelectSceneCaps(const QByteArray& key);
    SubPage CurrentSubPage() const;
    void ShowSubPage();
    void ShowSubPageVideo();
    void FreeRuleBuffer();
    void FillSceneTypeCombo();
    // The three sub-pages, as the holders of the page's records.
    QList<KapSubPageRecords*> SubPageRecords() const;

protected:
    QComboBox* m_cmbSceneType = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QNormalConfigWidget* m_wNormalConfigPage = nullptr;
    QATMConfigWidget* m_wATMConfigPage = nullptr;
    QFaceConfigWidget* m_wFaceConfigPage = nullptr;
    QRuleConfigDialog* m_pRuleDialog = nullptr;
    bool m_bSceneComboReady = true;

    // The device's records (allocated once with the page).
    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    BasicEventHandlerCapsRecord m_eventCaps{};
    IntelliCapsRecord m_linkage{};
    tagTourSplitCaps m_splitCaps{};              // the linkage's tour split modes, for the rule dialog
    tagSceneCaps* m_pScene = nullptr;            // entry of m_pCaps of the current scene
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    std::unique_ptr<AnalyseModuleRecord> m_pModule;
    KapRuleBuffer m_rules;                       // the channel's rules, owned here only
    QString m_strCapsText;
    QString m_strEventCapsText;
    QString m_strSplitCapsText;
};
