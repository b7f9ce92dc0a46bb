/*
 * Turns fixed key tables into translated check lists and moves ticks between those lists and the
 * fixed-size name arrays of a rule record. A fill must come first: it gives each item its key or
 * code as Qt::UserRole data. A load then ticks items by that data and a save reads it back, so the
 * visible text plays no part in matching. The names a load returns as unmatched have to be handed
 * to the save of the same record, or they drop out of it. Nothing is remembered here between
 * calls.
 */
#include "KapRuleParamLists.h"

#include "QRuleParamConfigWidget.h"

#include <QComboBox>

namespace KapRuleParamLists {

namespace {

// Keys the lists know; an action or detect type's code is its index here.
const char* const kObjectKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Unknown"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Human"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Vehicle"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Fire"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Smoke"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Plate"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HumanFace"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Animal"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "TrafficLight"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "PastePaper"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HumanHead"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Entity"),
};
// The position is the stored value: FillCodeList gives "Cross" the code 3. A new key therefore
// goes at the end, and moving one would change the meaning of codes already in records.
const char* const kActionKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Appear"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Disappear"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Inside"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Cross"),
};
// Speed and abnormal types share the record's detectTypes array: code 1 is AbruptSpeedup here but
// Cover in the next table, and the rule type's field decides which applies.
const char* const kSpeedTypeKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "FastMove"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbruptSpeedup"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbruptSlowdown"),
};
const char* const kAbnormalTypeKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Loss"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Cover"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Frozen"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Light"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Dark"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "SceneChange"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Striation"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Noise"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Unbalance"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Blur"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Contrast"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Motion"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Filckering"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Color"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "UnFocus"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "OverExposure"),
};
// Faces are kept in the record by name, not by index, so here the exact spelling matters and the
// position carries no code.
const char* const kFaceKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Normal"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideEye"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideNose"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideMouth"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AdjacentFace"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbnormalFace"),
};

// N is deduced from the table, so a key added to a table needs no separate count.
template <std::size_t N>
QStringList KeyList(const char* const (&keys)[N])
{
    QStringList lst;
    for (const char* p : keys)
        lst.append(QString::fromLatin1(p));
    return lst;
}

}  // namespace

QStringList ObjectKeys() { return KeyList(kObjectKeys); }
QStringList ActionKeys() { return KeyList(kActionKeys); }
QStringList SpeedTypeKeys() { return KeyList(kSpeedTypeKeys); }
QStringList AbnormalTypeKeys() { return KeyList(kAbnormalTypeKeys); }
QStringList FaceKeys() { return KeyList(kFaceKeys); }

QString NameText(const char* pName)
{
    // A name that fills its whole field has no terminating zero, so strnlen stops the read at the
    // field's end.
    return QString::fromUtf8(pName, static_cast<qsizetype>(strnlen(pName, KAP_RULE_NAME_LEN)));
}

void StoreName(const QString& strText, char* pName)
{
    const QByteArray bytes = strText.toUtf8();
    qsizetype n = bytes.size();
    // One byte stays free for the terminating zero. With 126 ASCII bytes followed by a three-byte
    // character, n starts at 127, where byte 127 is a continuation byte (10xxxxxx); one step back
    // reaches the lead byte at 126, and the whole character is left out.
    if (n > KAP_RULE_NAME_LEN - 1) {
        n = KAP_RULE_NAME_LEN - 1;
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    // Clearing the whole field first supplies the terminator and wipes the tail of a longer
    // earlier name.
    std::memset(pName, 0, KAP_RULE_NAME_LEN);
    std::memcpy(pName, bytes.constData(), static_cast<size_t>(n));
}

QListWidgetItem* NewCheckItem(const QString& strText, const QVariant& data)
{
    auto* pItem = new QListWidgetItem(strText);
    // Without Qt::ItemIsSelectable the item can be ticked but not selected. It has no list yet;
    // the caller's addItem or insertItem takes ownership.
    pItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    pItem->setCheckState(Qt::Unchecked);
    pItem->setData(Qt::UserRole, data);
    return pItem;
}

void AddComboItems(QComboBox* pCombo, const QList<QPair<QString, int>>& lstItems)
{
    pCombo->clear();
    // The number becomes the entry's user data, so code should find an entry by its data and not
    // by its position.
    for (const auto& item : lstItems)
        pCombo->addItem(item.first, item.second);
}

void FillNameList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity,
                  const QStringList& lstKeys, bool bUnknownFirst)
{
    pList->clear();
    for (int i = 0; i < Bounded(nCount, nCapacity); ++i) {
        const QString strKey = NameText(names[i]);
        const int nKey = lstKeys.indexOf(strKey);
        const QString strText =
            nKey >= 0 ? QRuleParamConfigWidget::tr(lstKeys.at(nKey).toLatin1().constData()) : QString();
        // The raw key is kept even when it has no translation, so LoadNames can still match such
        // an item and SaveNames can write it back.
        QListWidgetItem* pItem = NewCheckItem(strText, strKey);
        if (bUnknownFirst && strKey == QLatin1String("Unknown"))
            pList->insertItem(0, pItem);
        else
            pList->addItem(pItem);
    }
}

void FillCodeList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity,
                  const QStringList& lstKeys)
{
    pList->clear();
    for (int i = 0; i < Bounded(nCount, nCapacity); ++i) {
        // The lookup is exact and case-sensitive. Code 0 is a real code, and an invalid QVariant
        // also converts to 0, so LoadCodes and SaveCodes test isValid() before they use an item's
        // data.
        const int nCode = lstKeys.indexOf(NameText(names[i]));
        // A name the module does not know has no code: it never stands for
        // another code when the rule is loaded or written back.
        if (nCode >= 0)
            pList->addItem(NewCheckItem(QRuleParamConfigWidget::tr(lstKeys.at(nCode).toLatin1().constData()),
                                        nCode));
        else
            pList->addItem(NewCheckItem(QString(), QVariant()));
    }
}

QStringList LoadNames(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity)
{
    QStringList lstUnknown;
    const int n = Bounded(nCount, nCapacity);
    // Returning here leaves the ticks untouched, so a list used for an earlier record must be
    // filled again before this call.
    if (n == 0)
        return lstUnknown;
    QStringList lstNames;
    for (int i = 0; i < n; ++i)
        lstNames.append(NameText(names[i]));
    QStringList lstMatched;
    for (int i = 0; i < pList->count(); ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const QString strKey = pItem->data(Qt::UserRole).toString();
        const bool bChecked = lstNames.contains(strKey);
        pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
        if (bChecked)
            lstMatched.append(strKey);
    }
    // Names the capability list does not offer go back to the device unchanged.
    for (const QString& strName : std::as_const(lstNames))
        if (!lstMatched.contains(strName))
            lstUnknown.append(strName);
    return lstUnknown;
}

void SaveNames(QListWidget* pList, char (*names)[KAP_RULE_NAME_LEN], int32_t& nCount, int nCapacity,
               const QStringList& lstUnknown)
{
    // Only a pointer arrives, so nCapacity must be the array's true length and not negative;
    // nothing here can check it.
    std::memset(names, 0, static_cast<size_t>(nCapacity) * KAP_RULE_NAME_LEN);
    int n = 0;
    for (int i = 0; i < pList->count() && n < nCapacity; ++i) {
        QListWidgetItem* pItem = pList->item(i);
        if (pItem->checkState() == Qt::Checked)
            StoreName(pItem->data(Qt::UserRole).toString(), names[n++]);
    }
    // Ticked items go first, so loaded names give way when room runs out: with a capacity of 4,
    // three ticks and two unmatched names, only the first unmatched name is stored and the count
    // becomes 4.
    for (int i = 0; i < lstUnknown.size() && n < nCapacity; ++i)
        StoreName(lstUnknown.at(i), names[n++]);
    nCount = n;
}

}  // namespace KapRuleParamLists
