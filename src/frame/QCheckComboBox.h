// Combo box whose drop-down is a list of check boxes; the edit field shows the
// checked items joined by commas (or the select-all row's text).
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QVariant>

class QCheckBox;

class QCheckComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QCheckComboBox(QWidget* pParent = nullptr);
    ~QCheckComboBox() override;

    // Row 0 stands for all other rows; set before the items are added.
    void SetHasAllItem(bool b);
    void AddItem(const QString& strText, bool bChecked, const QVariant& value);
    // With a select-all row only index 0 is honoured (it sets every box).
    void SetItemChecked(int nIndex, bool bChecked);
    void Clear();
    QList<QVariant> GetCheckedItemData();
    QString ComposeText();

public slots:
    void ItemCheckBtnClicked(int nIndex);
    void CheckedListTextChanged(const QString& strText);

private:
    QCheckBox* ItemBox(int nIndex) const;

    bool m_bHasAllItem = false;
    QListWidget m_lstView;
    QButtonGroup m_grpItems;
    QString m_strText;
};
