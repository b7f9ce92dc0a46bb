// One row of a page's rule table: enable check box, rule name, delete button.
#pragma once

#include <QVariant>
#include <QWidget>

namespace Ui {
class RuleItemForm;
}

class QRuleItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QRuleItemWidget(QWidget* parent = nullptr);
    ~QRuleItemWidget() override;

    // Both signals carry this number, so it must be set again when the rows are renumbered.
    void SetIndex(int index);
    int GetIndex() const;

    void SetRuleName(const QString& name);
    QString GetRuleName() const;

    void SetRuleCheckState(Qt::CheckState state);
    Qt::CheckState GetRuleCheckState() const;

    void SetRuleData(const QVariant& data);
    QVariant GetRuleData() const;

signals:
    // Follows the check box's clicked signal, so SetRuleCheckState does not cause it.
    void RuleEnableEdited(int index);
    // Only reports the click; the row does not remove itself.
    void DelRuleItem(int index);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_m_ckRuleEnable_clicked();
    void on_m_btnDelRule_clicked();

private:
    Ui::RuleItemForm* m_ui; // compiled-in form, owned
    // Stays -1 until SetIndex is called.
    int m_nIndex = -1;
    QVariant m_varRuleData;
};
