// Small modal dialog in which a page edits one thing outside itself: the
// schedule of a rule (mode 0) or the parameters of one lane (mode 1).
#pragma once

#include "KapFormDialog.h"

#include <QList>

class QLaneParamConfigWidget;
class QStackedWidget;
class QTimeSettingWidget;
struct tagRuleInfo;

class QConfigDialog : public KapFormDialog
{
    Q_OBJECT

public:
    explicit QConfigDialog(QWidget* parent = nullptr);
    ~QConfigDialog() override;

    void SetViewStyle(QString stylePath, const QString& styleSheet);
    bool LoadUI(const QString& stylePath);
    bool IsValid() const;

    void SetConfigMode(int mode);
    int GetConfigMode() const { return m_nConfigMode; }
    // 0 the schedule editor, 1 the lane editor, otherwise null.
    QWidget* GetConfigWidget(int index) const;

    void SetTimeSectionNum(int count);
    void SetTimeSections(void* sections, int days, int sectionsPerDay);
    // The rules whose schedules the schedule editor may paste into; pastes
    // reach them only when OK is accepted.
    void SetPasteRules(QList<tagRuleInfo*> rules);

public slots:
    void ShowConfig();
    bool CheckConfig();

protected:
    // Pastes into other rules' schedules go with a reject.
    void DiscardEdits() override;

private slots:
    void on_m_btnOK_clicked();

private:
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QTimeSettingWidget* m_widTimeSetting = nullptr;
    QLaneParamConfigWidget* m_widLaneParamConfig = nullptr;
    int m_nConfigMode = 0;
};
