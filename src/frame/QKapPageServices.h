// Stateless services shared by the configuration pages and the rule editors:
// combo box, table and button group helpers, the default schedule and alarm
// handling of a new rule, link capabilities, the mapping between an analysis
// module and its object filter, and the converters between rule shapes (view
// pixels) and the device's point lists (device space 0..8191).
#pragma once

#include "KapMessage.h"

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "RuleRecords.h"
#include "TimeRecords.h"

class QButtonGroup;
class QDrawWidget;
class QIShapeBase;
class QShapeDot;
class QShapeDRectangular;
class QShapeLane;
class QShapeRegion;
class QShapeLine;
class QShapeRectangular;
class QComboBox;
class QTableWidget;

// Combo boxes: item data of role Qt::UserRole is the stored value.
// The current item's data as int; 0 without a current item.
void GetComboCurrentData(QComboBox* pCombo, int* pValue);
// Selects the first item whose data equals nValue; none: no current item.
void SetComboCurrentData(QComboBox* pCombo, int nValue);
// Copies the current text as UTF-8 into pText: at most nCapacity - 1 bytes,
// cut at a character boundary, always terminated.
void GetComboCurrentText(QComboBox* pCombo, char* pText, int nCapacity);
// Selects the first item with exactly this (UTF-8) text; none: no current item.
void SetComboCurrentText(QComboBox* pCombo, const char* pText);

// Removes every row of the table, deleting the rows' cell widgets first.
void ClearTableWidget(QTableWidget* pTable);
// Removes every button from the group; the buttons stay.
void ClearButtonGroup(QButtonGroup* pGroup);
// A one-column list table: one row selected at a time, a header that neither
// sorts nor resizes (fixed, or stretched over the table); not editable unless
// asked (a name table).
void SetUpListTable(QTableWidget* pTable, bool editable = false, bool stretch = false);

// Default schedule: for each day the first nSectionsPerDay sections (rows are
// KAP_SECTIONS_PER_DAY apart) become 00:00:00-23:59:59, only the day's first
// one enabled. Sections past nSectionsPerDay are left as they are.
void InitTimeSections(tagTimeSection* pSections, int nDays, int nSectionsPerDay);
// Default alarm handling: all zero, record and alarm-output latch 10 s,
// de-jitter 5 s, and the first tour split mode when the device offers one.
void InitAlarmMessageInfo(tagAlarmMessageInfo* pInfo, const tagTourSplitCaps* pSplitCaps);
// Widens the device's event handler capabilities into the rule's link
// capabilities (words 0..9, and the message word from the alarm-output word).
void ConvertLinkCaps(const BasicEventHandlerCapsRecord* pSource, tagLinkCaps* pDest);
// The tour split modes of the device's linkage record, as the rule editors
// take them (at most KAP_MAX_TOUR_SPLITS; none without a record).
tagTourSplitCaps TourSplitCaps(const IntelliCapsRecord* pLinkage);
// The entry of the analytics capabilities for the scene with this key
// ("Traffic"), or null when the device lists no such scene.
tagSceneCaps* SceneCapsOf(tagVideoAnalyseCaps* pCaps, const char* key);

// Object filter fields of a module <-> an object filter record (exact inverses;
// no other field of either record is touched).
tagObjectFilterInfo* ModuleToObjectFilter(tagObjectFilterInfo* pDest, const tagModuleInfo* pModule);
void ObjectFilterToModule(tagModuleInfo* pModule, const tagObjectFilterInfo* pSource);
// Copies nCount points from B to A (bAToB false) or from A to B (true).
void CopyPoints(tagDevicePoint* pA, tagDevicePoint* pB, int nCount, bool bAToB);

// Shapes <-> device geometry. The view converts between device space and its
// pixels. A created shape is new, belongs to the caller and stays empty when
// an input is missing. The readers write at most nCapacity points into the
// caller's array and set the count to the number written.
// A closed outline: the first point is appended again at the end.
QShapeRegion* CreateRegionShape(QDrawWidget* pView, const tagDevicePoint* pPoints, int nCount);
QShapeLine* CreateLineShape(QDrawWidget* pView, const tagDevicePoint* pPoints, int nCount);
QShapeDot* CreateDotShape(QDrawWidget* pView, const tagShortDevicePoint* pPoint);
// Four corners of an axis-parallel rectangle (in either winding) or two
// opposite corners; anything else leaves the rectangle empty.
QShapeRectangular* CreateRectShape(QDrawWidget* pView, const tagDevicePoint* pPoints, int nCount);
// A rectangle of pSize (width, height, truncated) centred at pCenter.
QShapeRectangular* CreateCenterRectShape(QDrawWidget* pView, const tagDevicePoint* pCenter,
                                         const tagFilterSize* pSize);
QShapeLane* CreateLaneShape(QDrawWidget* pView, const tagDevicePoint* pLeft, int nLeftCount,
                            const tagDevicePoint* pRight, int nRightCount);
// Outer and inner rectangle of the given sizes (truncated) around pCenter.
QShapeDRectangular* CreateDRectShape(QDrawWidget* pView, const tagDevicePoint* pCenter,
                                     const tagFilterSize* pOuter, const tagFilterSize* pInner);
void ReadShapePoints(QDrawWidget* pView, QIShapeBase* pShape, tagDevicePoint* pPoints, int* pCount,
                     int nCapacity);
// As ReadShapePoints, without the closing point of a closed outline.
void ReadRegionPoints(QDrawWidget* pView, QIShapeBase* pShape, tagDevicePoint* pPoints, int* pCount,
                      int nCapacity);
void ReadLaneShape(QDrawWidget* pView, QShapeLane* pLane, tagDevicePoint* pLeft, int* pLeftCount,
                   int nLeftCapacity, tagDevicePoint* pRight, int* pRightCount, int nRightCapacity);
void ReadDotShape(QDrawWidget* pView, QShapeDot* pDot, tagShortDevicePoint* pPoint);
// Centre and size of the rectangle in device space.
void ReadRectShape(QDrawWidget* pView, QShapeRectangular* pRect, tagDevicePoint* pCenter, tagFilterSize* pSize);
// Centre and the sizes of the outer and the inner rectangle in device space.
void ReadDRectShape(QDrawWidget* pView, QShapeDRectangular* pRect, tagDevicePoint* pCenter,
                    tagFilterSize* pOuter, tagFilterSize* pInner);

// The same services under the names the configuration pages use for them.
// The copies into caller arrays take the array's capacity here too.
inline void ConvertEventHandlerCaps(const BasicEventHandlerCapsRecord* pSource, tagLinkCaps* pDest)
{
    ConvertLinkCaps(pSource, pDest);
}
inline void FillTimeSections(tagTimeSection* pSections, int nDays, int nSectionsPerDay)
{
    InitTimeSections(pSections, nDays, nSectionsPerDay);
}
inline void InitEventHandler(tagAlarmMessageInfo* pInfo, const tagTourSplitCaps* pSplitCaps)
{
    InitAlarmMessageInfo(pInfo, pSplitCaps);
}
inline void SelectComboText(QComboBox* pCombo, const char* pText)
{
    SetComboCurrentText(pCombo, pText);
}
inline void CopyComboText(QComboBox* pCombo, char* pText, int nCapacity)
{
    GetComboCurrentText(pCombo, pText, nCapacity);
}
inline void GetComboData(QComboBox* pCombo, int* pValue)
{
    GetComboCurrentData(pCombo, pValue);
}
inline void ClearTableRows(QTableWidget* pTable)
{
    ClearTableWidget(pTable);
}
inline void ShapeToRecordPoints(QDrawWidget* pView, QIShapeBase* pShape, tagDevicePoint* pPoints, int* pCount,
                                int nCapacity)
{
    ReadShapePoints(pView, pShape, pPoints, pCount, nCapacity);
}
