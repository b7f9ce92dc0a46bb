// Calibration areas of a scene with their staffs of known real length (three
// vertical, one horizontal per area), listed in a tree beside the video view,
// and the test of the stored calibration with a test staff measured by the
// device. Tree items and shapes follow each other both ways; the tree finds
// and connects its own widgets in a page's form.
#pragma once

#include "GlobalRecords.h"
#include "KapCalibrationTest.h"
#include "KapShapeEditor.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "QIShapeBase.h"

#include <QDoubleSpinBox>

class QDrawWidget;
class QShapeLine;
class QShapeOperator;
class QShapeRegion;
class QTreeWidget;
class QTreeWidgetItem;

class KapCalibrationTree : public KapShapeEditor
{
    Q_OBJECT
public:
    enum { VerticalStaffs = 3, HorizontalStaffs = 1 };
    // The translation context of the texts shown (the page's class name) and
    // the one text the pages word differently.
    struct Texts {
        const char* context = "QNormalConfigWidget";
        const char* saveFirst = QT_TRANSLATE_NOOP("QNormalConfigWidget", "Please save configuration first!");
    };

    explicit KapCalibrationTree(QObject* parent = nullptr);
    ~KapCalibrationTree() override;

    void SetWidgets(QTreeWidget* tree, QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent);
    // The same from the loaded form: the tree "m_trCalibDetail", the view
    // "m_videoWidget_Calib" and the real lengths "m_dspVerRealLength" and
    // "m_dspHorRealLength" found by object name, and the tree's current item,
    // the buttons "m_btnAddCalib", "m_btnAddVerStaff", "m_btnAddHorStaff",
    // "m_btnRedrawCalib", "m_btnDeleteCalib", "m_btnTestVerCalib",
    // "m_btnTestHorCalib" and the editor's current shape connected to this
    // tree's handlers (once per form).
    void SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent);
    // The names of the widgets above that the last form lacked.
    QStringList MissingFormWidgets() const { return m_missing; }
    bool IsValid() const { return m_tree && m_view && m_verLength && m_horLength; }
    // While not ready (a page filling itself) the tree's selection is not followed.
    void SetReady(bool ready) { m_bReady = ready; }
    void SetMaxAreas(int maxAreas);
    void SetTexts(const Texts& texts);
    // The real-length boxes follow the current area: they show its lengths
    // (1.0 for a new area, no current item: 1.0) and each is enabled only
    // while the area has no staff of its kind. Off: they keep what the user set.
    void SetLengthsFollowArea(bool follow) { m_bLengthsFollow = follow; }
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

    void CurrentItemChanged(QTreeWidgetItem* current);
    void CurrentShapeChanged(QIShapeBase* current);

private slots:
    // The form's staff buttons: the new staff takes its spin box's length.
    void AddVerticalStaff();
    void AddHorizontalStaff();
    void TestVertical() { Test(KapStaffVertical); }
    void TestHorizontal() { Test(KapStaffHorizontal); }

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
        double lengths[2] = {1.0, 1.0};   // horizontal, vertical: of the last staff of the kind
        QShapeLine* testStaffs[2] = {nullptr, nullptr};   // horizontal, vertical
    };

    Area* NewArea(const tagDevicePoint* points, int count);
    QShapeLine* NewStaffLine(const tagDevicePoint* points, int count, const QString& name);
    void NewTestStaffs(Area& area);
    void DeleteArea(int index);
    int AreaOfItem(QTreeWidgetItem* item, int* staff) const;
    // The area (its index, and the staff) of the current item when it may be
    // edited now, ending a running test; null otherwise.
    Area* EditTarget(int* staff, int* index = nullptr);
    int StaffCount(const Area& area, int kind) const;
    void RenumberAreas();
    void RenumberStaffs(Area& area);
    void EndTest();
    void ShowLengths();
    QString Text(const char* text) const;
    QString StaffName(int kind, int number) const;

    Texts m_texts;
    QTreeWidget* m_tree = nullptr;
    QPointer<QDoubleSpinBox> m_verLength;    // may go with the form before the tree
    QPointer<QDoubleSpinBox> m_horLength;
    QShapeOperator* m_pFollowed = nullptr;    // the editor whose current shape is followed
    QStringList m_missing;
    bool m_bReady = true;
    int m_nMaxAreas = 0;
    QList<Area*> m_areas;
    KapCalibrationTest m_test;
    QShapeLine* m_pTesting = nullptr;
    bool m_bModified = false;
    bool m_bEcho = false;
    bool m_bLengthsFollow = false;
};
