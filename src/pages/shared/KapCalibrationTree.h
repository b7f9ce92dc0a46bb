// Calibration areas of a scene with their staffs of known real length (three
// vertical, one horizontal per area), listed in a tree beside the video view,
// and the test of the stored calibration with a test staff measured by the
// device. Tree items and shapes follow each other both ways.
#pragma once

#include "GlobalRecords.h"
#include "KapCalibrationTest.h"

#include <QList>
#include <QObject>

#include "QIShapeBase.h"

class QDrawWidget;
class QShapeLine;
class QShapeOperator;
class QShapeRegion;
class QTreeWidget;
class QTreeWidgetItem;

class KapCalibrationTree : public QObject
{
    Q_OBJECT
public:
    enum { VerticalStaffs = 3, HorizontalStaffs = 1 };

    explicit KapCalibrationTree(QObject* parent = nullptr);
    ~KapCalibrationTree() override;

    void SetWidgets(QTreeWidget* tree, QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent);
    void SetMaxAreas(int maxAreas);
    // The device test of a staff: the page gives it its endpoint and wait.
    KapCalibrationTest& Tester() { return m_test; }

    void AddArea();
    // Real length of the new staff in metres.
    void AddStaff(int kind, double length);
    void RedrawCurrent();
    void DeleteCurrent();
    void Test(int kind);
    void Clear();

    void Show(const AnalyseGlobalRecord& global);
    void Pack(AnalyseGlobalRecord* global) const;
    // The check before a save; silent: no message.
    bool Check(bool silent = false) const;

    int AreaCount() const { return m_areas.size(); }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

    // Handlers of the page's slots.
    void CurrentItemChanged(QTreeWidgetItem* current);
    void CurrentShapeChanged(QIShapeBase* current);

private slots:
    void ShapeDrawStateChanged(eDrawState now, eDrawState before);
    void TestStaffDrawStateChanged(eDrawState now, eDrawState before);

private:
    struct Staff {
        QShapeLine* line = nullptr;
        QTreeWidgetItem* item = nullptr;
        int kind = KapStaffVertical;
        double length = 0.0;
        int storedKind = 0;     // the kind as loaded; 0 for a new staff
    };
    struct Area {
        QShapeRegion* region = nullptr;
        QTreeWidgetItem* item = nullptr;
        QList<Staff> staffs;
        QShapeLine* testStaffs[2] = {nullptr, nullptr};   // horizontal, vertical
    };

    Area* NewArea(const tagDevicePoint* points, int count);
    QShapeLine* NewStaffLine(const tagDevicePoint* points, int count, const QString& name);
    void NewTestStaffs(Area& area);
    void DeleteArea(int index);
    int AreaOfItem(QTreeWidgetItem* item, int* staff) const;
    // The area (and staff) of the current item when it may be edited now,
    // ending a running test; -1 otherwise.
    int EditTarget(int* staff);
    int StaffCount(const Area& area, int kind) const;
    void RenumberAreas();
    void RenumberStaffs(Area& area);
    void EndTest();
    void Warn(const QString& text) const;

    QTreeWidget* m_tree = nullptr;
    QDrawWidget* m_view = nullptr;
    QShapeOperator* m_shapes = nullptr;
    QWidget* m_messageParent = nullptr;
    int m_nMaxAreas = 0;
    QList<Area*> m_areas;
    KapCalibrationTest m_test;
    QShapeLine* m_pTesting = nullptr;
    bool m_bModified = false;
    bool m_bEcho = false;
};
