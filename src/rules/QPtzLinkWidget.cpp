/*
 * Edits one channel's entry: SetLink puts the entry's type and value into the combo box and spin
 * box, and GetLink writes them back together with the channel. The number shown counts from 1,
 * while the entry's channel counts from 0.
 */
#include "QPtzLinkWidget.h"

#include "KapComboPopup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

QPtzLinkWidget::QPtzLinkWidget(QWidget* pParent)
    : QWidget(pParent)
    , m_labChannel(new QLabel(this))
    , m_cmbLinkType(new QComboBox(this))
    , m_spLinkValue(new QSpinBox(this))
{
    // QPtzLinkView reads this size from its first row to work out the grid.
    resize(175, 38);
    auto* layout = new QHBoxLayout(this);
    m_labChannel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_labChannel->setFixedWidth(15);
    m_cmbLinkType->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spLinkValue->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_spLinkValue->setMinimumWidth(20);
    m_spLinkValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    layout->addWidget(m_labChannel, 0);
    layout->addWidget(m_cmbLinkType, 0);
    layout->addWidget(m_spLinkValue, 0);

    SetPlainListViewWhenOpened(m_cmbLinkType);
    // The type code travels as item data, which SetLink and GetLink use instead of the item's
    // position.
    m_cmbLinkType->addItem(tr("LinkNone"), int(KapPtzLinkNone));
    m_cmbLinkType->addItem(tr("LinkPreset"), int(KapPtzLinkPreset));
    m_cmbLinkType->addItem(tr("LinkTour"), int(KapPtzLinkTour));
    m_cmbLinkType->addItem(tr("LinkPattern"), int(KapPtzLinkPattern));
    m_cmbLinkType->setCurrentIndex(0);
    m_spLinkValue->setRange(0, 255);
    m_spLinkValue->setValue(0);
}

QPtzLinkWidget::~QPtzLinkWidget() = default;

void QPtzLinkWidget::SetLinkChannel(int n)
{
    m_nLinkChannel = n;
    m_labChannel->setText(QString("%1").arg(n));
}

void QPtzLinkWidget::SetLink(const tagPtzLink* p)
{
    if (!p)
        return;
    // A type without an item gives index -1 and an empty combo box; GetLink then writes type 0.
    m_cmbLinkType->setCurrentIndex(m_cmbLinkType->findData(int(p->type)));
    // A value above 255 is shown, and later saved, as 255.
    m_spLinkValue->setValue(p->value);
}

void QPtzLinkWidget::GetLink(tagPtzLink* p) const
{
    if (!p)
        return;
    const int index = m_cmbLinkType->currentIndex();
    p->type = index >= 0 ? m_cmbLinkType->itemData(index).toInt() : 0;
    p->value = m_spLinkValue->value();
    p->channel = m_nLinkChannel - 1;
}
