#include "QRuleItemWidget.h"

#include "ui_QRuleItemWidget.h"

#include <QLayout>

QRuleItemWidget::QRuleItemWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::RuleItemForm)
{
    // setupUi names the item "RuleItemForm" unless it already has a name and
    // connects the two slots by object name.
    m_ui->setupUi(this);
    // The children are laid out when the row is first shown: a table of many
    // rules on a hidden tab does not size every row's widgets.
    layout()->setEnabled(false);
}

void QRuleItemWidget::showEvent(QShowEvent* event)
{
    if (!layout()->isEnabled()) {
        layout()->setEnabled(true);
        layout()->activate();
    }
    QWidget::showEvent(event);
}

QRuleItemWidget::~QRuleItemWidget()
{
    delete m_ui;
}

void QRuleItemWidget::SetIndex(int index)
{
    m_nIndex = index;
}

int QRuleItemWidget::GetIndex() const
{
    return m_nIndex;
}

void QRuleItemWidget::SetRuleName(const QString& name)
{
    // The tool tip shows names that the column cuts short.
    m_ui->m_labRuleName->setText(name);
    m_ui->m_labRuleName->setToolTip(name);
}

QString QRuleItemWidget::GetRuleName() const
{
    return m_ui->m_labRuleName->text();
}

void QRuleItemWidget::SetRuleCheckState(Qt::CheckState state)
{
    m_ui->m_ckRuleEnable->setCheckState(state);
}

Qt::CheckState QRuleItemWidget::GetRuleCheckState() const
{
    return m_ui->m_ckRuleEnable->checkState();
}

void QRuleItemWidget::SetRuleData(const QVariant& data)
{
    m_varRuleData = data;
}

QVariant QRuleItemWidget::GetRuleData() const
{
    return m_varRuleData;
}

void QRuleItemWidget::on_m_ckRuleEnable_clicked()
{
    emit RuleEnableEdited(m_nIndex);
}

void QRuleItemWidget::on_m_btnDelRule_clicked()
{
    emit DelRuleItem(m_nIndex);
}
