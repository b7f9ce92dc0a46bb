#include "QRadioItemWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

QRadioItemWidget::QRadioItemWidget(QWidget* pParent)
    : QWidget(pParent)
{
    InitUi();
}

QRadioItemWidget::~QRadioItemWidget() = default;

void QRadioItemWidget::InitUi()
{
    m_rbItem = new QRadioButton(this);
    m_rbItem->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_labText = new QLabel(this);
    m_labText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setObjectName(QStringLiteral("m_hLayout"));
    pLayout->setContentsMargins(3, 0, 3, 0);
    pLayout->addWidget(m_rbItem);
    pLayout->addWidget(m_labText);
}

void QRadioItemWidget::SetText(const QString& strText)
{
    m_labText->setText(strText);
}

void QRadioItemWidget::SetChecked(bool bChecked)
{
    m_rbItem->setChecked(bChecked);
}

void QRadioItemWidget::SetData(const QVariant& data)
{
    m_data = data;
}

QVariant QRadioItemWidget::GetData() const
{
    return m_data;
}

QRadioButton* QRadioItemWidget::GetRadioButton() const
{
    return m_rbItem;
}
