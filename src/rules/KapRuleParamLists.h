// The choice lists of the rule parameter editor: the keys each list knows
// (an action or detect type's code is its index among them), and the fill,
// load and save of a check list against a record's name or code array. A
// name or code no item stands for is kept and written back unchanged.
#pragma once

#include "RuleRecords.h"

#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstring>

class QComboBox;

namespace KapRuleParamLists {

// The keys of the object, action, speed type, abnormal type and face lists.
QStringList ObjectKeys();
QStringList ActionKeys();
QStringList SpeedTypeKeys();
QStringList AbnormalTypeKeys();
QStringList FaceKeys();

// A name field of a record as text (at most KAP_RULE_NAME_LEN bytes read).
QString NameText(const char* pName);
// Stores text as UTF-8 in a name field: at most 127 bytes, cut at a character
// boundary, zero-filled.
void StoreName(const QString& strText, char* pName);
inline int Bounded(int nCount, int nCapacity)
{
    return qBound(0, nCount, nCapacity);
}
QListWidgetItem* NewCheckItem(const QString& strText, const QVariant& data);
void AddComboItems(QComboBox* pCombo, const QList<QPair<QString, int>>& lstItems);

// Fills a list with one item per capability name, in the capability's order;
// the data is the key. A key the module does not know gets an empty text.
void FillNameList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity,
                  const QStringList& lstKeys, bool bUnknownFirst);
// Fills a list with one item per capability name; the data is the key's code
// (its index in lstKeys).
void FillCodeList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity,
                  const QStringList& lstKeys);
// Checks the items whose key is one of the record's names, unchecks the
// others (with no names the list stays as filled), and returns the record's
// names that no item stands for.
QStringList LoadNames(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity);
// Clears the name array over its capacity and stores the checked keys in
// list order, then the loaded names no item stands for; the count takes the
// number stored.
void SaveNames(QListWidget* pList, char (*names)[KAP_RULE_NAME_LEN], int32_t& nCount, int nCapacity,
               const QStringList& lstUnknown);

// Checks the items whose code the record holds (low byte compared) and
// returns the record's codes that no item stands for.
template <class T>
QList<int> LoadCodes(QListWidget* pList, const T* pCodes, int nCount, int nCapacity)
{
    QList<int> lstUnknown;
    const int n = Bounded(nCount, nCapacity);
    if (n == 0)
        return lstUnknown;
    QList<int> lstCodes;
    for (int i = 0; i < n; ++i)
        lstCodes.append(static_cast<int>(pCodes[i]) & 0xFF);
    QList<int> lstMatched;
    for (int i = 0; i < pList->count(); ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const QVariant data = pItem->data(Qt::UserRole);
        const bool bChecked = data.isValid() && lstCodes.contains(data.toInt());
        pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
        if (bChecked)
            lstMatched.append(data.toInt());
    }
    // Codes the module has no item for go back to the device unchanged.
    for (int i = 0; i < n; ++i)
        if (!lstMatched.contains(lstCodes.at(i)))
            lstUnknown.append(static_cast<int>(pCodes[i]));
    return lstUnknown;
}

// Clears the code array and stores the checked items' codes in list order,
// then the loaded codes no item stands for, at most nCapacity in all.
template <class T, std::size_t N>
void SaveCodes(QListWidget* pList, T (&codes)[N], int32_t& nCount, int nCapacity, const QList<int>& lstUnknown)
{
    std::memset(codes, 0, sizeof(codes));
    nCapacity = qBound(0, nCapacity, int(N));
    int n = 0;
    for (int i = 0; i < pList->count() && n < nCapacity; ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const QVariant data = pItem->data(Qt::UserRole);
        if (pItem->checkState() == Qt::Checked && data.isValid())
            codes[n++] = static_cast<T>(data.toInt());
    }
    for (int i = 0; i < lstUnknown.size() && n < nCapacity; ++i)
        codes[n++] = static_cast<T>(lstUnknown.at(i));
    nCount = n;
}

}  // namespace KapRuleParamLists
