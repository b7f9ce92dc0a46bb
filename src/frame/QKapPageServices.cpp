/*
 * Moves settings between plain device records and the Qt widgets and shapes that edit them. Small
 * helpers fill and read combo boxes, tables and capability records, and one field list drives the
 * object filter copy in both directions. The Create functions turn device points into shapes in
 * view pixels, through ConvertPoints with mode 0; the Read functions go back with mode 1. A Create
 * function returns a new shape even for unusable input, then without points set, and keeps no
 * pointer to it, so the caller takes it over.
 */
#include "QKapPageServices.h"

#include "KapRuleNames.h"
#include "QDrawWidget.h"
#include "QShapeDRectangular.h"
#include "QShapeDot.h"
#include "QShapeLane.h"
#include "QShapeLine.h"
#include "QShapeRectangular.h"
#include "QShapeRegion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <cstring>

namespace {

// Copies UTF-8 bytes into a caller's array of nCapacity bytes: at most
// nCapacity - 1 of them, cut before a character's lead byte, terminated.
void CopyUtf8(const QByteArray& bytes, char* pText, int nCapacity)
{
    qsizetype n = bytes.size();
    if (n > nCapacity - 1) {
        n = nCapacity - 1;
        // bytes[n] is the first byte left out. While it is a continuation byte, the cut would
        // split a character, so it moves back to the lead byte. Take "a" and a euro sign, 61 E2 82
        // AC, with capacity 3: n starts at 2, where 82 is a continuation byte, and stops at 1 on
        // E2, leaving "a".
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(pText, bytes.constData(), static_cast<size_t>(n));
    pText[n] = '\0';
}

}  // namespace

// Without a selection the value is 0, which a caller cannot tell from an item whose data is 0.
// Null arguments leave *pValue unchanged.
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
    // findData returns -1 for an unknown value, which clears the selection; GetComboCurrentData
    // then reads 0. Among duplicates the first item wins.
    pCombo->setCurrentIndex(pCombo->findData(nValue, Qt::UserRole, Qt::MatchCaseSensitive));
}

void GetComboCurrentText(QComboBox* pCombo, char* pText, int nCapacity)
{
    if (!pCombo || !pText || nCapacity <= 0)
        return;
    // nCapacity counts the terminator, so a capacity of 1 yields an empty string.
    CopyUtf8(pCombo->currentText().toUtf8(), pText, nCapacity);
}

void SetComboCurrentText(QComboBox* pCombo, const char* pText)
{
    if (!pCombo || !pText)
        return;
    // The match is exact and case-sensitive; a text not in the list clears the selection.
    pCombo->setCurrentIndex(pCombo->findText(QString::fromUtf8(pText), Qt::MatchCaseSensitive));
}

// pTable must not be null. With editable set, the edit triggers are left as they are, so a table
// made read-only earlier does not become editable again.
void SetUpListTable(QTableWidget* pTable, bool editable, bool stretch)
{
    pTable->setColumnCount(1);
    pTable->horizontalHeader()->setSectionsClickable(false);
    pTable->horizontalHeader()->setSectionResizeMode(stretch ? QHeaderView::Stretch : QHeaderView::Fixed);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!editable)
        pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ClearTableWidget(QTableWidget* pTable)
{
    if (!pTable)
        return;
    // Row 0 is removed until none is left, as the rows below move up after each removal. The
    // column count stays.
    while (pTable->rowCount() > 0) {
        for (int nCol = 0; nCol < pTable->columnCount(); ++nCol) {
            QWidget* pCell = pTable->cellWidget(0, nCol);
            if (!pCell)
                continue;
            // The widget is fetched before it is detached, since the table no longer returns it
            // afterwards. The delete takes effect at once, so this function must not be called
            // from a signal of one of these cell widgets.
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
    // The loop runs over its own list, so removing buttons from the group does not disturb it. The
    // buttons themselves are not deleted.
    const QList<QAbstractButton*> lstButtons = pGroup->buttons();
    for (QAbstractButton* pButton : lstButtons)
        pGroup->removeButton(pButton);
}

void InitTimeSections(tagTimeSection* pSections, int nDays, int nSectionsPerDay)
{
    if (!pSections || nDays <= 0 || nSectionsPerDay <= 0)
        return;
    // Limits how many sections are filled, not the distance between days: day 2 starts at index 2
    // * KAP_SECTIONS_PER_DAY even if nSectionsPerDay is 1. The array must therefore hold nDays *
    // KAP_SECTIONS_PER_DAY entries; those past nSections in a day keep their old content.
    const int nSections = qMin(nSectionsPerDay, KAP_SECTIONS_PER_DAY);
    for (int d = 0; d < nDays; ++d) {
        tagTimeSection* pDay = pSections + d * KAP_SECTIONS_PER_DAY;
        for (int s = 0; s < nSections; ++s)
            pDay[s] = tagTimeSection{0, 0, 0, 0, 23, 59, 59};
        // Every filled section starts with the same values; the first of the day is then enabled.
        pDay[0].enable = 1;
    }
}

tagTourSplitCaps TourSplitCaps(const IntelliCapsRecord* pLinkage)
{
    tagTourSplitCaps split{};
    if (!pLinkage)
        return split;
    // The clamp keeps a negative count from becoming a huge memcpy size and a large one from
    // overrunning split.codes. Codes past the count stay 0.
    split.count = std::clamp(int(pLinkage->countA), 0, KAP_MAX_TOUR_SPLITS);
    std::memcpy(split.codes, pLinkage->valuesA, sizeof(int32_t) * size_t(split.count));
    return split;
}

// The result points into *pCaps and lives no longer than it does. Null caps, or a key that no
// scene has, give null; with duplicates the first scene is returned.
tagSceneCaps* SceneCapsOf(tagVideoAnalyseCaps* pCaps, const char* key)
{
    const int count = pCaps ? std::clamp(int(pCaps->sceneCapsNum), 0, KAP_MAX_ANALYSE_SCENES) : 0;
    for (int i = 0; i < count; ++i)
        if (KeyOf(pCaps->sceneCaps[i].sceneName) == key)
            return &pCaps->sceneCaps[i];
    return nullptr;
}

void InitAlarmMessageInfo(tagAlarmMessageInfo* pInfo, const tagTourSplitCaps* pSplitCaps)
{
    if (!pInfo)
        return;
    // Clears the whole record first, so the fields not set below are 0. That includes tourSplit
    // when there are no split codes.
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
    // Destination fields without an assignment below end up as 0.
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
    // M and F are deduced and either may be const, so this one list serves both directions. A new
    // filter field needs one line here to be carried both ways.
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
    // Both parameters share T, so a pair with different types or array lengths does not compile.
    // memcpy also handles the array fields, which cannot be assigned; T has to be trivially
    // copyable.
    std::memcpy(static_cast<void*>(&dest), static_cast<const void*>(&source), sizeof(T));
}

}  // namespace

tagObjectFilterInfo* ModuleToObjectFilter(tagObjectFilterInfo* pDest, const tagModuleInfo* pModule)
{
    if (!pDest || !pModule)
        return pDest;
    // The module is the source here, hence const. The return value is pDest itself, untouched if
    // either pointer was null.
    ForEachFilterField(*pModule, *pDest, [](const auto& m, auto& f) { CopyField(f, m); });
    return pDest;
}

void ObjectFilterToModule(tagModuleInfo* pModule, const tagObjectFilterInfo* pSource)
{
    if (!pModule || !pSource)
        return;
    // Module fields outside the list keep their values, so the filter can be written into a module
    // that is already filled.
    ForEachFilterField(*pModule, *pSource, [](auto& m, const auto& f) { CopyField(m, f); });
}

void CopyPoints(tagDevicePoint* pA, tagDevicePoint* pB, int nCount, bool bAToB)
{
    if (!pA || !pB || nCount <= 0)
        return;
    // memmove allows the two arrays to overlap.
    if (bAToB)
        std::memmove(pB, pA, sizeof(tagDevicePoint) * static_cast<size_t>(nCount));
    else
        std::memmove(pA, pB, sizeof(tagDevicePoint) * static_cast<size_t>(nCount));
}

namespace {

QList<QPoint> ToQPoints(const tagDevicePoint* pPoints, int nCount)
{
    QList<QPoint> lst;
    for (int i = 0; i < nCount; ++i)
        lst.append(QPoint(pPoints[i].x, pPoints[i].y));
    return lst;
}

// Converts view points to device space and writes at most nCapacity of them.
void WriteDevicePoints(QDrawWidget* pView, QList<QPoint> lst, tagDevicePoint* pPoints, int* pCount,
                       int nCapacity)
{
    // lst is a copy, so the conversion in place does not touch the caller's points.
    pView->ConvertPoints(&lst, 1);
    // Seven points with capacity 5 write five and set *pCount to 5; a negative capacity writes
    // none and sets it to 0.
    const int n = qMin(static_cast<int>(lst.size()), qMax(nCapacity, 0));
    for (int i = 0; i < n; ++i)
        pPoints[i] = tagDevicePoint{lst.at(i).x(), lst.at(i).y()};
    *pCount = n;
}

// Sets the normalised rectangle of two corners given in view pixels.
void SetNormalisedRect(QShapeRectangular* pRect, const QPoint& a, const QPoint& b)
{
    // Corners (90, 20) and (10, 80) become (10, 20) and (90, 80).
    pRect->SetRectPoints(qMin(a.x(), b.x()), qMin(a.y(), b.y()), qMax(a.x(), b.x()), qMax(a.y(), b.y()));
}

}  // namespace

QShapeRegion* CreateRegionShape(QDrawWidget* pView, const tagDevicePoint* pPoints, int nCount)
{
    auto* pShape = new QShapeRegion();
    if (!pView || !pPoints || nCount <= 0)
        return pShape;
    QList<QPoint> lst = ToQPoints(pPoints, nCount);
    pView->ConvertPoints(&lst, 0);
    // Closes the outline by repeating the first point, so four device points make five shape
    // points. ReadRegionPoints takes the extra one off again.
    lst.append(lst.first());
    pShape->SetPoints(lst);
    return pShape;
}

QShapeLane* CreateLaneShape(QDrawWidget* pView, const tagDevicePoint* pLeft, int nLeftCount,
                            const tagDevicePoint* pRight, int nRightCount)
{
    auto* pShape = new QShapeLane();
    // A lane needs at least one point on both sides; otherwise neither line is set.
    if (!pView || !pLeft || !pRight || nLeftCount <= 0 || nRightCount <= 0)
        return pShape;
    QList<QPoint> lstLeft = ToQPoints(pLeft, nLeftCount);
    QList<QPoint> lstRight = ToQPoints(pRight, nRightCount);
    pView->ConvertPoints(&lstLeft, 0);
    pView->ConvertPoints(&lstRight, 0);
    pShape->SetLaneLines(lstLeft, lstRight);
    return pShape;
}

QShapeDRectangular* CreateDRectShape(QDrawWidget* pView, const tagDevicePoint* pCenter,
                                     const tagFilterSize* pOuter, const tagFilterSize* pInner)
{
    auto* pShape = new QShapeDRectangular();
    if (!pView || !pCenter || !pOuter || !pInner)
        return pShape;
    // The rectangles are first built in device units, which leaves the corner arithmetic to the
    // shape. Their corners are then read back, converted and set again in view pixels. The casts
    // drop fractions, so a width of 12.9 counts as 12.
    pShape->SetDoubleCenterRect(pCenter->x, pCenter->y, static_cast<int>(pOuter->width),
                                static_cast<int>(pOuter->height), static_cast<int>(pInner->width),
                                static_cast<int>(pInner->height));
    // Entries 0 and 1 are the outer corners, 2 and 3 the inner ones; the indexes below rely on
    // this order.
    QList<QPoint> lst = pShape->GetRectPoints() + pShape->GetInnerRect()->GetRectPoints();
    if (lst.size() < 4)
        return pShape;
    pView->ConvertPoints(&lst, 0);
    pShape->SetDoubleRect(lst.at(0).x(), lst.at(0).y(), lst.at(1).x(), lst.at(1).y(), lst.at(2).x(),
                          lst.at(2).y(), lst.at(3).x(), lst.at(3).y());
    return pShape;
}

QShapeLine* CreateLineShape(QDrawWidget* pView, const tagDevicePoint* pPoints, int nCount)
{
    auto* pShape = new QShapeLine();
    if (!pView || !pPoints || nCount <= 0)
        return pShape;
    QList<QPoint> lst = ToQPoints(pPoints, nCount);
    pView->ConvertPoints(&lst, 0);
    // Unlike a region, the line stays open: no closing point is added.
    pShape->SetPoints(lst);
    return pShape;
}

QShapeDot* CreateDotShape(QDrawWidget* pView, const tagShortDevicePoint* pPoint)
{
    auto* pShape = new QShapeDot();
    if (!pView || !pPoint)
        return pShape;
    QList<QPoint> lst = {QPoint(pPoint->x, pPoint->y)};
    pView->ConvertPoints(&lst, 0);
    pShape->SetDot(lst.at(0).x(), lst.at(0).y());
    return pShape;
}

QShapeRectangular* CreateRectShape(QDrawWidget* pView, const tagDevicePoint* pPoints, int nCount)
{
    auto* pShape = new QShapeRectangular();
    if (!pView || !pPoints || (nCount != 4 && nCount != 2))
        return pShape;
    if (nCount == 4) {
        const tagDevicePoint* p = pPoints;
        // Four points must form an upright rectangle, given in order around it. bFirst accepts a
        // horizontal first side, such as (0, 0), (10, 0), (10, 5), (0, 5); bSecond accepts a
        // vertical one. Other outlines yield a shape without a rectangle.
        const bool bFirst = p[0].x == p[3].x && p[0].y == p[1].y && p[2].x == p[1].x && p[2].y == p[3].y;
        const bool bSecond = p[0].y == p[3].y && p[0].x == p[1].x && p[2].y == p[1].y && p[2].x == p[3].x;
        if (!bFirst && !bSecond)
            return pShape;
    }
    // Two opposite corners are enough: points 0 and 2 of four, or both points of two.
    QList<QPoint> lst = {QPoint(pPoints[0].x, pPoints[0].y),
                         QPoint(pPoints[nCount == 4 ? 2 : 1].x, pPoints[nCount == 4 ? 2 : 1].y)};
    pView->ConvertPoints(&lst, 0);
    SetNormalisedRect(pShape, lst.at(0), lst.at(1));
    return pShape;
}

QShapeRectangular* CreateCenterRectShape(QDrawWidget* pView, const tagDevicePoint* pCenter,
                                         const tagFilterSize* pSize)
{
    auto* pShape = new QShapeRectangular();
    if (!pView || !pCenter || !pSize)
        return pShape;
    // Works in two steps like CreateDRectShape: the rectangle is set in device units, then its
    // corners are converted and set again in view pixels.
    pShape->SetCenterRect(pCenter->x, pCenter->y, static_cast<int>(pSize->width),
                          static_cast<int>(pSize->height));
    QList<QPoint> lst = pShape->GetRectPoints();
    pView->ConvertPoints(&lst, 0);
    pShape->SetRectPoints(lst.at(0).x(), lst.at(0).y(), lst.at(1).x(), lst.at(1).y());
    return pShape;
}

void ReadShapePoints(QDrawWidget* pView, QIShapeBase* pShape, tagDevicePoint* pPoints, int* pCount,
                     int nCapacity)
{
    // A null argument leaves the output untouched, including *pCount, so the caller's old count
    // stands.
    if (!pView || !pShape || !pPoints || !pCount)
        return;
    WriteDevicePoints(pView, pShape->GetPoints(), pPoints, pCount, nCapacity);
}

void ReadRegionPoints(QDrawWidget* pView, QIShapeBase* pShape, tagDevicePoint* pPoints, int* pCount,
                      int nCapacity)
{
    if (!pView || !pShape || !pPoints || !pCount)
        return;
    // The closing point is dropped before the capacity applies, so it cannot take the place of a
    // real one. A list of one point is kept whole.
    QList<QPoint> lst = pShape->GetPoints();
    // Only a closed outline repeats its first point; an open one keeps all.
    if (lst.size() > 1 && lst.first() == lst.last())
        lst.removeLast();
    WriteDevicePoints(pView, lst, pPoints, pCount, nCapacity);
}

void ReadLaneShape(QDrawWidget* pView, QShapeLane* pLane, tagDevicePoint* pLeft, int* pLeftCount,
                   int nLeftCapacity, tagDevicePoint* pRight, int* pRightCount, int nRightCapacity)
{
    if (!pView || !pLane || !pLeft || !pLeftCount || !pRight || !pRightCount)
        return;
    // Both sides are cut to their own capacity, so the two counts may differ.
    WriteDevicePoints(pView, pLane->GetLeftLine(), pLeft, pLeftCount, nLeftCapacity);
    WriteDevicePoints(pView, pLane->GetRightLine(), pRight, pRightCount, nRightCapacity);
}

void ReadDotShape(QDrawWidget* pView, QShapeDot* pDot, tagShortDevicePoint* pPoint)
{
    if (!pView || !pDot || !pPoint)
        return;
    QList<QPoint> lst = pDot->GetPoints();
    // A shape without a dot leaves *pPoint as it was.
    if (lst.isEmpty())
        return;
    lst = {lst.at(0)};
    pView->ConvertPoints(&lst, 1);
    // Device coordinates have to fit into 16 bits here, unlike in the other Read functions.
    pPoint->x = static_cast<int16_t>(lst.at(0).x());
    pPoint->y = static_cast<int16_t>(lst.at(0).y());
}

void ReadRectShape(QDrawWidget* pView, QShapeRectangular* pRect, tagDevicePoint* pCenter, tagFilterSize* pSize)
{
    if (!pView || !pRect || !pCenter || !pSize)
        return;
    QList<QPoint> lst = pRect->GetRectPoints();
    if (lst.size() < 2)
        return;
    // Converted before measuring, so that centre and size come out in device units.
    pView->ConvertPoints(&lst, 1);
    const QPoint a = lst.at(0);
    const QPoint b = lst.at(1);
    // Integer division drops the half: corners at x = 10 and 21 give centre 15 and width 11. qAbs
    // makes the size independent of the order of the corners.
    pCenter->x = (a.x() + b.x()) / 2;
    pCenter->y = (a.y() + b.y()) / 2;
    pSize->width = static_cast<float>(qAbs(b.x() - a.x()));
    pSize->height = static_cast<float>(qAbs(b.y() - a.y()));
}

void ReadDRectShape(QDrawWidget* pView, QShapeDRectangular* pRect, tagDevicePoint* pCenter,
                    tagFilterSize* pOuter, tagFilterSize* pInner)
{
    if (!pView || !pRect || !pCenter || !pOuter || !pInner)
        return;
    QList<QPoint> lst = pRect->GetRectPoints() + pRect->GetInnerRect()->GetRectPoints();
    if (lst.size() < 4)
        return;
    pView->ConvertPoints(&lst, 1);
    // The centre comes from the outer rectangle alone; the inner one contributes just its size,
    // matching CreateDRectShape, which takes one centre for both.
    pCenter->x = (lst.at(0).x() + lst.at(1).x()) / 2;
    pCenter->y = (lst.at(0).y() + lst.at(1).y()) / 2;
    pOuter->width = static_cast<float>(qAbs(lst.at(1).x() - lst.at(0).x()));
    pOuter->height = static_cast<float>(qAbs(lst.at(1).y() - lst.at(0).y()));
    pInner->width = static_cast<float>(qAbs(lst.at(3).x() - lst.at(2).x()));
    pInner->height = static_cast<float>(qAbs(lst.at(3).y() - lst.at(2).y()));
}
