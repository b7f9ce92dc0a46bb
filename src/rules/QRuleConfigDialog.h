// Modal dialog in which the operator edits one rule: parameters, weekly
// schedule and alarm linkage, each on a tab. The editors work on copies of
// the page's records; only an OK that all checks pass writes them back.
#pragma once

#include "KapFormDialog.h"

#include <QList>

#include "AlarmRecords.h"

class QAlarmMessageWidget;
class QRuleParamConfigWidget;
class QTabWidget;
class QTimeSettingWidget;
struct tagSceneCaps;

class QRuleConfigDialog : public KapFormDialog
{
    Q_OBJECT

public:
    explicit QRuleConfigDialog(QWidget* parent = nullptr);
    ~QRuleConfigDialog() override;

    // Set-up by the exported widget and the page factory.
    void SetViewStyle(QString stylePath, QString styleSheet);
    bool InitUI(QString stylePath);
    bool IsValid() const;
    void SetKapConfigType(int type);

    // Per page.
    void SetAnalyseCaps(tagSceneCaps* caps);
    void SetTimeSectionNum(int count);
    void SetAlarmOutAndChannelNum(int alarmOutNum, int channelNum);
    void SetLinkCaps(const int* deviceCaps, void* tourSplitCaps);
    void SetLinkCapsRecord(const int* record, void* tourSplitCaps, void* voiceFiles);

    // Per rule, in this order, then exec().
    void SetRuleParamInfo(int capsIndex, qulonglong ruleType, qint64 ruleRecord);
    void SetTimeSections(void* sections, int days, int sectionsPerDay);
    void SetAlarmMessage(void* record);
    // The page's rules (tagRuleInfo*), whose schedules may receive a paste;
    // pastes reach them only when OK is accepted.
    void SetPasteRules(QList<void*> rules);
    void InitRuleConfig();

    void UpdateLinkTabs();

    const tagLinkCaps* GetLinkCaps() const { return m_pLinkCaps; }

protected:
    // Pastes into other rules' schedules go with a reject.
    void DiscardEdits() override;

private slots:
    void on_m_btnOK_clicked();

private:
    void ClearForm();

    QTabWidget* m_tabRuleConfigWidget = nullptr;
    QWidget* m_wParamConfig = nullptr;
    QWidget* m_wTimeSetting = nullptr;
    QWidget* m_wAlarmMessage = nullptr;
    QRuleParamConfigWidget* m_widRuleParamConfig = nullptr;
    QTimeSettingWidget* m_widTimeSetting = nullptr;
    QAlarmMessageWidget* m_widAlarmMessage = nullptr;
    tagLinkCaps* m_pLinkCaps = nullptr;
    tagLinkCaps m_stuLinkCaps;
};
