#include "QKapPageServices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QTableWidget>

#include <cstring>

namespace {

// Copies UTF-8 bytes into a caller's array of nCapacity bytes: at most
// nCapacity - 1 of them, cut before a character's lead byte, terminated.
void CopyUtf8(const QByteArray& bytes, char* pText, int nCapacity)
{
    qsizetype n = bytes.size();
    if (n > nCapacity - 1) {
        n = nCapacity - 1;
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(pText, bytes.constData(), static_cast<size_t>(n));
    pText[n] = '\0';
}

}  // namespace

void GetComboCurrentData(QComboBox* pCombo, int* pValue)
{
    if (!pCombo || !pValue)
        return;
    *pValue = pCombo->currentIndex() < 0 ? 0 : pCombo->currentData(Qt::UserRole).toInt();
}

void SetComboCurrentData(QComboBox* pCombo, int nValue)
{
    if (!pCombo)
        return;
    pCombo->setCurrentIndex(pCombo->findData(nValue, Qt::UserRole, Qt::MatchCaseSensitive));
}

void GetComboCurrentText(QComboBox* pCombo, char* pText, int nCapacity)
{
    if (!pCombo || !pText || nCapacity <= 0)
        return;
    CopyUtf8(pCombo->currentText().toUtf8(), pText, nCapacity);
}

void SetComboCurrentText(QComboBox* pCombo, const char* pText)
{
    if (!pCombo || !pText)
        return;
    pCombo->setCurrentIndex(pCombo->findText(QString::fromUtf8(pText), Qt::MatchCaseSensitive));
}

void ClearTableWidget(QTableWidget* pTable)
{
    if (!pTable)
        return;
    while (pTable->rowCount() > 0) {
        for (int nCol = 0; nCol < pTable->columnCount(); ++nCol) {
            QWidget* pCell = pTable->cellWidget(0, nCol);
            if (!pCell)
                continue;
            pTable->removeCellWidget(0, nCol);
            delete pCell;
        }
        pTable->removeRow(0);
    }
}

void ClearButtonGroup(QButtonGroup* pGroup)
{
    if (!pGroup)
        return;
    const QList<QAbstractButton*> lstButtons = pGroup->buttons();
    for (QAbstractButton* pButton : lstButtons)
        pGroup->removeButton(pButton);
}

void InitTimeSections(tagTimeSection* pSections, int nDays, int nSectionsPerDay)
{
    if (!pSections || nDays <= 0 || nSectionsPerDay <= 0)
        return;
    const int nSections = qMin(nSectionsPerDay, KAP_SECTIONS_PER_DAY);
    for (int d = 0; d < nDays; ++d) {
        tagTimeSection* pDay = pSections + d * KAP_SECTIONS_PER_DAY;
        for (int s = 0; s < nSections; ++s)
            pDay[s] = tagTimeSection{0, 0, 0, 0, 23, 59, 59};
        pDay[0].enable = 1;
    }
}

void InitAlarmMessageInfo(tagAlarmMessageInfo* pInfo, const tagTourSplitCaps* pSplitCaps)
{
    if (!pInfo)
        return;
    std::memset(static_cast<void*>(pInfo), 0, sizeof(*pInfo));
    pInfo->recordLatch = 10;
    pInfo->alarmOutLatch = 10;
    pInfo->dejitterTime = 5;
    if (pSplitCaps && pSplitCaps->count > 0)
        pInfo->tourSplit = pSplitCaps->codes[0];
}

void ConvertLinkCaps(const BasicEventHandlerCapsRecord* pSource, tagLinkCaps* pDest)
{
    if (!pSource || !pDest)
        return;
    std::memset(static_cast<void*>(pDest), 0, sizeof(*pDest));
    pDest->timeSection = pSource->timeSection;
    pDest->record = pSource->record;
    pDest->alarmOut = pSource->alarmOut;
    pDest->ptzLink = pSource->ptzLink;
    pDest->snapshot = pSource->snapshot;
    pDest->mail = pSource->mail;
    pDest->beep = pSource->beep;
    pDest->dejitter = pSource->dejitter;
    pDest->tip = pSource->tip;
    pDest->tour = pSource->tour;
    pDest->message = pSource->alarmOut;
}

namespace {

// Visits the object filter fields of a module paired with the filter's own.
template <class M, class F, class Fn>
void ForEachFilterField(M& m, F& f, Fn&& fn)
{
    fn(m.sizeCalibrateNum, f.sizeBoxNum);
    fn(m.sizeCalibrates, f.sizeBoxes);
    fn(m.measureModeValid, f.measureModeValid);
    fn(m.measureMode, f.measureMode);
    fn(m.filterTypeValid, f.filterTypeValid);
    fn(m.filterType, f.filterType);
    fn(m.minSizeValid, f.minSizeValid);
    fn(m.maxSizeValid, f.maxSizeValid);
    fn(m.minSize, f.minSize);
    fn(m.maxSize, f.maxSize);
    fn(m.areaFilterValid, f.areaValid);
    fn(m.minAreaValid, f.minAreaValid);
    fn(m.maxAreaValid, f.maxAreaValid);
    fn(m.minAreaSizeValid, f.minAreaSizeValid);
    fn(m.maxAreaSizeValid, f.maxAreaSizeValid);
    fn(m.byArea, f.byArea);
    fn(m.minArea, f.minArea);
    fn(m.maxArea, f.maxArea);
    fn(m.minAreaSize, f.minAreaSize);
    fn(m.maxAreaSize, f.maxAreaSize);
    fn(m.ratioFilterValid, f.ratioValid);
    fn(m.minRatioValid, f.minRatioValid);
    fn(m.maxRatioValid, f.maxRatioValid);
    fn(m.minRatioSizeValid, f.minRatioSizeValid);
    fn(m.maxRatioSizeValid, f.maxRatioSizeValid);
    fn(m.byRatio, f.byRatio);
    fn(m.minRatio, f.minRatio);
    fn(m.maxRatio, f.maxRatio);
    fn(m.minRatioSize, f.minRatioSize);
    fn(m.maxRatioSize, f.maxRatioSize);
    fn(m.areaCalibrateNum, f.areaBoxNum);
    fn(m.areaCalibrates, f.areaBoxes);
    fn(m.ratioCalibrateNum, f.ratioBoxNum);
    fn(m.ratioCalibrates, f.ratioBoxes);
    fn(m.sizeFilterValid, f.sizeValid);
    fn(m.bySize, f.bySize);
}

template <class T>
void CopyField(T& dest, const T& source)
{
    std::memcpy(static_cast<void*>(&dest), static_cast<const void*>(&source), sizeof(T));
}

}  // namespace

tagObjectFilterInfo* ModuleToObjectFilter(tagObjectFilterInfo* pDest, const tagModuleInfo* pModule)
{
    if (!pDest || !pModule)
        return pDest;
    ForEachFilterField(*pModule, *pDest, [](const auto& m, auto& f) { CopyField(f, m); });
    return pDest;
}

void ObjectFilterToModule(tagModuleInfo* pModule, const tagObjectFilterInfo* pSource)
{
    if (!pModule || !pSource)
        return;
    ForEachFilterField(*pModule, *pSource, [](auto& m, const auto& f) { CopyField(m, f); });
}

void CopyPoints(tagDevicePoint* pA, tagDevicePoint* pB, int nCount, bool bAToB)
{
    if (!pA || !pB || nCount <= 0)
        return;
    if (bAToB)
        std::memmove(pB, pA, sizeof(tagDevicePoint) * static_cast<size_t>(nCount));
    else
        std::memmove(pA, pB, sizeof(tagDevicePoint) * static_cast<size_t>(nCount));
}
