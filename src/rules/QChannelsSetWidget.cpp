/*
 * Lays out numbered check boxes and ties box i to bit i % 32 of word i / 32 in a mask owned by the
 * caller. SetChannelNum() builds the boxes, SetChannelMask() stores the pointer, ShowChannelMask()
 * copies bits to boxes, and the two click handlers copy clicks back. Boxes must be built before
 * the mask is shown, and the mask must outlive its use here.
 */
#include "QChannelsSetWidget.h"
#include "ui_QChannelsSetWidget.h"

#include <QCheckBox>

QChannelsSetWidget::QChannelsSetWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ChannelsSetForm)
{
    ui->setupUi(this);
    m_btgChannels.setExclusive(false);
    connect(&m_btgChannels, &QButtonGroup::idClicked, this,
            &QChannelsSetWidget::ChannelCheckBoxClicked);
}

QChannelsSetWidget::~QChannelsSetWidget()
{
    delete ui;
    const QList<QAbstractButton*> boxes = m_btgChannels.buttons();
    for (QAbstractButton* box : boxes)
        m_btgChannels.removeButton(box);
    // The boxes are also children of this widget; deleting them here detaches them, so the base
    // destructor does not meet them again.
    qDeleteAll(boxes);
}

QCheckBox* QChannelsSetWidget::ChannelBox(int index) const
{
    return qobject_cast<QCheckBox*>(m_btgChannels.button(index));
}

void QChannelsSetWidget::SetChannelNum(int count)
{
    m_nChannelBoxNum = qMax(0, count);
    CreateChannelBoxes();
}

int QChannelsSetWidget::CreateChannelBoxes()
{
    const QList<QAbstractButton*> boxes = m_btgChannels.buttons();
    for (QAbstractButton* box : boxes)
        m_btgChannels.removeButton(box);
    qDeleteAll(boxes);

    // The columns follow the width at the time of the call. A width of 340 gives 6 per row, so box
    // index 7 lands in column 1 of row 1, at x 70 and y 70. The minimum of 1 prevents a division
    // by zero in a narrow widget.
    const int perRow = qMax(1, (width() - 40) / 50);
    for (int i = 0; i < m_nChannelBoxNum; ++i) {
        auto* box = new QCheckBox(QString::number(i + 1), this);
        box->setGeometry(20 + (i % perRow) * 50, 40 + (i / perRow) * 30, 41, 16);
        // A child added to a parent that is already visible stays hidden until it is shown.
        box->show();
        m_btgChannels.addButton(box, i);
    }
    m_nHeight = m_nChannelBoxNum > 0 ? 70 + 30 * (m_nChannelBoxNum / perRow) : 40;
    return m_nHeight;
}

void QChannelsSetWidget::SetChannelMask(quint32* mask, int words)
{
    m_pChannelMask = mask;
    m_nMaskWords = mask ? qMax(0, words) : 0;
}

bool QChannelsSetWidget::AllBoxesChecked() const
{
    for (int i = 0; i < m_nChannelBoxNum; ++i)
        if (!m_btgChannels.button(i)->isChecked())
            return false;
    return true;
}

// A mask passed in is only displayed; clicks still edit the stored one.
void QChannelsSetWidget::ShowChannelMask(quint32* mask, int words)
{
    if (!mask) {
        mask = m_pChannelMask;
        words = m_nMaskWords;
    }
    if (!mask) {
        for (int i = 0; i < m_nChannelBoxNum; ++i)
            m_btgChannels.button(i)->setChecked(false);
        ui->m_ckSelectAll->setChecked(false);
        return;
    }
    for (int i = 0; i < m_nChannelBoxNum; ++i) {
        // The word test comes first so that channels beyond the mask show as unchecked without
        // being read.
        const bool set = i / 32 < words && (mask[i / 32] & (1u << (i % 32))) != 0;
        m_btgChannels.button(i)->setChecked(set);
    }
    ui->m_ckSelectAll->setChecked(AllBoxesChecked());
}

void QChannelsSetWidget::on_m_ckSelectAll_clicked()
{
    if (!m_pChannelMask)
        return;
    const bool checked = ui->m_ckSelectAll->isChecked();
    for (int i = 0; i < m_nChannelBoxNum; ++i) {
        // setChecked() below does not trigger ChannelCheckBoxClicked(), so the bits are written
        // here. Bits of channels without a box keep their value.
        if (i / 32 < m_nMaskWords) {
            if (checked)
                m_pChannelMask[i / 32] |= 1u << (i % 32);
            else
                m_pChannelMask[i / 32] &= ~(1u << (i % 32));
        }
        m_btgChannels.button(i)->setChecked(checked);
    }
}

void QChannelsSetWidget::ChannelCheckBoxClicked(int id)
{
    if (!m_pChannelMask || id < 0 || id / 32 >= m_nMaskWords)
        return;
    if (m_btgChannels.button(id)->isChecked()) {
        m_pChannelMask[id / 32] |= 1u << (id % 32);
        ui->m_ckSelectAll->setChecked(AllBoxesChecked());
    } else {
        m_pChannelMask[id / 32] &= ~(1u << (id % 32));
        ui->m_ckSelectAll->setChecked(false);
    }
}
