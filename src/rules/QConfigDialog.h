// Small modal dialog in which a page edits one thing outside itself: the
// schedule of a rule (mode 0) or the parameters of one lane (mode 1).
#pragma once

#include "KapTitleBarDrag.h"
#include <QDialog>
#include <QList>
#include <QPoint>


class QLabel;
class QLaneParamConfigWidget;
class QStackedWidget;
class QTimeSettingWidget;
struct tagRuleInfo;

class QConfigDialog : public QDialog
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
    // Cancel, Close and Escape: nothing reaches the page's records.
    void reject() override;

    void ShowConfig();
    bool CheckConfig();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_m_btnOK_clicked();
    void on_m_btnCancel_clicked();
    void on_m_btnClose_clicked();

private:
    QWidget* m_pUiWidget = nullptr;
    QLabel* m_labTitleBar = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QTimeSettingWidget* m_widTimeSetting = nullptr;
    QLaneParamConfigWidget* m_widLaneParamConfig = nullptr;
    KapTitleBarDrag m_titleDrag;
    int m_nConfigMode = 0;
};
