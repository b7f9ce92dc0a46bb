#include "QCheckComboBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidgetItem>

QCheckComboBox::QCheckComboBox(QWidget* pParent)
    : QComboBox(pParent)
{
    m_grpItems.setExclusive(false);
    connect(&m_grpItems, &QButtonGroup::idClicked, this, &QCheckComboBox::ItemCheckBtnClicked);
    m_lstView.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setModel(m_lstView.model());
    setView(&m_lstView);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    connect(this, &QComboBox::editTextChanged, this, &QCheckComboBox::CheckedListTextChanged);
}

QCheckComboBox::~QCheckComboBox() = default;

void QCheckComboBox::SetHasAllItem(bool b)
{
    m_bHasAllItem = b;
}

void QCheckComboBox::AddItem(const QString& strText, bool bChecked, const QVariant& value)
{
    auto* pBox = new QCheckBox();
    pBox->setText(strText);
    pBox->setChecked(bChecked);
    auto* pItem = new QListWidgetItem();
    pItem->setData(Qt::UserRole, value);
    m_lstView.addItem(pItem);
    m_lstView.setItemWidget(pItem, pBox);
    m_grpItems.addButton(pBox, count() - 1);
    m_strText = ComposeText();
    setEditText(m_strText);
}

void QCheckComboBox::SetItemChecked(int nIndex, bool bChecked)
{
    if (!m_bHasAllItem) {
        if (QCheckBox* pBox = ItemBox(nIndex))
            pBox->setChecked(bChecked);
    } else if (nIndex == 0) {
        for (int i = 0; i < count(); ++i)
            if (QCheckBox* pBox = ItemBox(i))
                pBox->setChecked(bChecked);
    }
    m_strText = ComposeText();
    setEditText(m_strText);
}

void QCheckComboBox::Clear()
{
    const QList<QAbstractButton*> buttons = m_grpItems.buttons();
    for (QAbstractButton* p : buttons)
        m_grpItems.removeButton(p);
    QComboBox::clear();
}

QList<QVariant> QCheckComboBox::GetCheckedItemData()
{
    QList<QVariant> lstData;
    if (count() == 0)
        return lstData;
    QCheckBox* pAll = m_bHasAllItem ? ItemBox(0) : nullptr;
    if (pAll && pAll->isChecked()) {
        lstData.append(itemData(0, Qt::UserRole));
        return lstData;
    }
    for (int i = m_bHasAllItem ? 1 : 0; i < count(); ++i) {
        QCheckBox* pBox = ItemBox(i);
        if (pBox && pBox->isChecked())
            lstData.append(itemData(i, Qt::UserRole));
    }
    return lstData;
}

QString QCheckComboBox::ComposeText()
{
    QCheckBox* pAll = m_bHasAllItem ? ItemBox(0) : nullptr;
    if (pAll && pAll->isChecked())
        return pAll->text();
    QStringList lstTexts;
    for (int i = m_bHasAllItem ? 1 : 0; i < count(); ++i) {
        QCheckBox* pBox = ItemBox(i);
        if (pBox && pBox->isChecked())
            lstTexts.append(pBox->text());
    }
    return lstTexts.join(QLatin1Char(','));
}

void QCheckComboBox::ItemCheckBtnClicked(int nIndex)
{
    if (m_bHasAllItem) {
        QCheckBox* pAll = ItemBox(0);
        QCheckBox* pClicked = ItemBox(nIndex);
        if (nIndex == 0 && pAll) {
            for (int i = 1; i < count(); ++i)
                if (QCheckBox* pBox = ItemBox(i))
                    pBox->setChecked(pAll->isChecked());
        } else if (pClicked && pAll) {
            if (!pClicked->isChecked()) {
                pAll->setChecked(false);
            } else {
                bool bAll = true;
                for (int i = 1; i < count() && bAll; ++i) {
                    QCheckBox* pBox = ItemBox(i);
                    bAll = pBox && pBox->isChecked();
                }
                pAll->setChecked(bAll);
            }
        }
    }
    m_strText = ComposeText();
    setEditText(m_strText);
}

void QCheckComboBox::CheckedListTextChanged(const QString& strText)
{
    // Choosing a row clears the edit text (the rows have no text of their own).
    if (strText.isEmpty())
        setEditText(m_strText);
}

QCheckBox* QCheckComboBox::ItemBox(int nIndex) const
{
    return qobject_cast<QCheckBox*>(m_grpItems.button(nIndex));
}
