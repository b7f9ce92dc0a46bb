/*
 * Edits several calibration areas, each with its staffs, as a two-level tree beside the shapes in
 * the editor. Show builds items and shapes from the record, and Pack writes them back by position.
 * The current item and the current shape follow each other, with m_bEcho stopping one change from
 * coming back as another. Test hides the real shapes and draws a test staff instead; EndTest
 * restores them and runs before an edit or a new selection. Finished drawings and deletions set
 * m_bModified, which blocks Test until it is reset.
 */
#include "KapCalibrationTree.h"

#include "KapFormButtons.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "QShapeRegion.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QTreeWidget>
#include <algorithm>

// Goes through SetTexts so that the device test has its messages even if the page sets none.
KapCalibrationTree::KapCalibrationTree(QObject* parent) : KapShapeEditor(parent)
{
    SetTexts(Texts());
}

// The test's messages are translated here, once, so a new context reaches them only through this
// call.
void KapCalibrationTree::SetTexts(const Texts& texts)
{
    m_texts = texts;
    m_test.SetTexts({Text("Test Calibrate Failed!"), Text("Test Calibrate Failed! Please modify staff!")});
}

QString KapCalibrationTree::Text(const char* text) const
{
    return QCoreApplication::translate(m_texts.context, text);
}

QString KapCalibrationTree::StaffName(int kind, int number) const
{
    return (kind == KapStaffVertical ? Text("Vertical Staff%1") : Text("Horizontal Staff%1")).arg(number);
}

KapCalibrationTree::~KapCalibrationTree()
{
    Clear();
}

void KapCalibrationTree::SetWidgets(QTreeWidget* tree, QDrawWidget* view, QShapeOperator* shapes,
                                    QWidget* messageParent)
{
    m_tree = tree;
    SetEditorWidgets(view, shapes, messageParent);
    m_test.SetMessageParent(messageParent);
}

// Limits only what AddArea accepts; with 0 no area can be added.
void KapCalibrationTree::SetMaxAreas(int maxAreas)
{
    m_nMaxAreas = std::clamp(maxAreas, 0, KAP_MAX_CALIBRATE_AREAS);
}

// Makes a staff line but leaves adding it to the editor to the caller. A staff still to be drawn
// comes with null and 0; a stored one brings its record points, which Pack returns unless the line
// no longer has them.
QShapeLine* KapCalibrationTree::NewStaffLine(const tagDevicePoint* points, int count, const QString& name)
{
    const int n = std::clamp(count, 0, 2);
    QShapeLine* line = CreateLineShape(m_view, points, n);
    line->SetSourcePoints(points, n);
    line->SetMaxPointNum(2);
    line->SetName(name);
    connect(line, &QIShapeBase::DrawStateChanged, this, &KapCalibrationTree::ShapeDrawStateChanged);
    return line;
}

// Gives the area two fresh hidden lines, slot 0 for the horizontal test and slot 1 for the
// vertical one. They have their own handler, so drawing them never marks the calibration as
// modified.
void KapCalibrationTree::NewTestStaffs(Area& area)
{
    for (int i = 0; i < 2; ++i) {
        if (area.testStaffs[i]) {
            m_shapes->RemoveShape(area.testStaffs[i]);
            area.testStaffs[i] = nullptr;
        }
        auto* line = new QShapeLine();
        line->SetMaxPointNum(2);
        line->SetVisible(false);
        connect(line, &QIShapeBase::DrawStateChanged, this, &KapCalibrationTree::TestStaffDrawStateChanged);
        m_shapes->AddShape(line);
        area.testStaffs[i] = line;
    }
}

KapCalibrationTree::Area* KapCalibrationTree::NewArea(const tagDevicePoint* points, int count)
{
    auto* area = new Area;
    const int n = std::clamp(count, 0, KAP_MAX_SHAPE_POINTS);
    // Taken before the area joins the list: with two areas present the new one is number 3.
    const QString name = Text("Region%1").arg(m_areas.size() + 1);
    area->region = CreateRegionShape(m_view, points, n);
    area->region->SetSourcePoints(points, n);
    area->region->SetName(name);
    area->region->SetMaxPointNum(KAP_MAX_SHAPE_POINTS);
    connect(area->region, &QIShapeBase::DrawStateChanged, this, &KapCalibrationTree::ShapeDrawStateChanged);
    m_shapes->AddShape(area->region);
    area->item = new QTreeWidgetItem(m_tree, QStringList(name));
    NewTestStaffs(*area);
    m_areas << area;
    return area;
}

void KapCalibrationTree::AddArea()
{
    if (!m_tree || !m_shapes || m_shapes->IsCurShapeDrawing())
        return;
    if (m_areas.size() >= m_nMaxAreas) {
        Warn(Text("Outrun max calib number!"));
        return;
    }
    // Must come before NewArea, because a running test has hidden the other shapes and EndTest
    // shows them again.
    EndTest();
    Area* area = NewArea(nullptr, 0);
    // Without the guard, selecting the item would run CurrentItemChanged; the lengths are
    // refreshed by hand instead.
    m_bEcho = true;
    m_tree->setCurrentItem(area->item);
    m_bEcho = false;
    ShowLengths();
    m_shapes->StartDrawShape(area->region);
}

int KapCalibrationTree::StaffCount(const Area& area, int kind) const
{
    return int(std::count_if(area.staffs.begin(), area.staffs.end(), [kind](const Staff& s) { return s.kind == kind; }));
}

// Finds the area an item belongs to, whether it is the area's own item or one of its staffs. The
// second staff of the first area gives 0 with *staff set to 1; the area's own item leaves *staff
// at -1. A null or unknown item gives -1.
int KapCalibrationTree::AreaOfItem(QTreeWidgetItem* item, int* staff) const
{
    if (staff)
        *staff = -1;
    for (int i = 0; i < m_areas.size(); ++i) {
        if (m_areas[i]->item == item)
            return i;
        for (int s = 0; s < m_areas[i]->staffs.size(); ++s)
            if (m_areas[i]->staffs[s].item == item) {
                if (staff)
                    *staff = s;
                return i;
            }
    }
    return -1;
}

void KapCalibrationTree::AddStaff(int kind, double length)
{
    if (!m_tree || !m_shapes || m_shapes->IsCurShapeDrawing())
        return;
    // A selected staff stands for its area, so several staffs can be added one after another
    // without going back to the area's item.
    const int index = AreaOfItem(m_tree->currentItem(), nullptr);
    if (index < 0)
        return;
    Area& area = *m_areas[index];
    const int limit = kind == KapStaffVertical ? VerticalStaffs : HorizontalStaffs;
    const int number = StaffCount(area, kind) + 1;
    if (number > limit)
        return;
    EndTest();
    Staff staff;
    staff.kind = kind;
    staff.length = length;
    staff.line = NewStaffLine(nullptr, 0, StaffName(kind, number));
    m_shapes->AddShape(staff.line);
    staff.item = new QTreeWidgetItem(area.item, QStringList(staff.line->GetName()));
    area.staffs << staff;
    // Slot 0 is the horizontal length and slot 1 the vertical one, the order ShowLengths reads.
    area.lengths[kind == KapStaffVertical ? 1 : 0] = length;
    area.item->setExpanded(true);
    m_bEcho = true;
    m_tree->setCurrentItem(staff.item);
    m_bEcho = false;
    ShowLengths();
    m_shapes->StartDrawShape(staff.line);
}

// The common start of redraw and delete: finds the selected area or staff and ends a running test.
// Null means there is nothing to edit or a drawing is in progress, and then the test is left
// alone.
KapCalibrationTree::Area* KapCalibrationTree::EditTarget(int* staff, int* index)
{
    *staff = -1;
    if (!m_tree || !m_shapes || m_shapes->IsCurShapeDrawing())
        return nullptr;
    const int found = AreaOfItem(m_tree->currentItem(), staff);
    if (found < 0)
        return nullptr;
    EndTest();
    if (index)
        *index = found;
    return m_areas[found];
}

void KapCalibrationTree::RedrawCurrent()
{
    int staff = -1;
    Area* target = EditTarget(&staff);
    if (!target)
        return;
    Area& area = *target;
    if (staff >= 0) {
        m_shapes->StartDrawShape(area.staffs[staff].line);
        return;
    }
    // A new outline drops the area's staffs, so Check refuses the area until they are drawn again.
    for (Staff& s : area.staffs) {
        m_shapes->RemoveShape(s.line);
        delete s.item;
    }
    area.staffs.clear();
    NewTestStaffs(area);
    // With no staffs left, both length boxes open for editing again; they still show the area's
    // last lengths.
    ShowLengths();
    m_shapes->StartDrawShape(area.region);
}

void KapCalibrationTree::DeleteCurrent()
{
    int staff = -1;
    int index = -1;
    Area* area = EditTarget(&staff, &index);
    if (!area)
        return;
    if (staff >= 0) {
        // Taken out of the list first, so that handlers run by the removal no longer find this
        // staff.
        Staff s = area->staffs.takeAt(staff);
        m_shapes->RemoveShape(s.line);
        delete s.item;
        RenumberStaffs(*area);
    } else {
        DeleteArea(index);
        RenumberAreas();
    }
    // A deletion is no finished drawing, so ShapeDrawStateChanged would not report it.
    m_bModified = true;
    ShowLengths();
}

void KapCalibrationTree::DeleteArea(int index)
{
    // The area leaves the list before its shapes and items go, so selection handlers called
    // meanwhile cannot reach it.
    Area* area = m_areas.takeAt(index);
    if (m_shapes) {
        for (Staff& s : area->staffs)
            m_shapes->RemoveShape(s.line);
        for (QShapeLine* test : area->testStaffs)
            if (test)
                m_shapes->RemoveShape(test);
        m_shapes->RemoveShape(area->region);
    }
    // Deleting a tree item deletes its children, so the staff items go with it.
    delete area->item;
    delete area;
}

// Names follow list positions: after the second of three areas is deleted, the former Region3
// becomes Region2, the place Pack will give it.
void KapCalibrationTree::RenumberAreas()
{
    for (int i = 0; i < m_areas.size(); ++i) {
        const QString name = Text("Region%1").arg(i + 1);
        m_areas[i]->region->SetName(name);
        m_areas[i]->item->setText(0, name);
    }
}

// Each kind is counted on its own. If the first vertical staff is deleted from vertical 1,
// horizontal 1, vertical 2, the rest become horizontal 1 and vertical 1.
void KapCalibrationTree::RenumberStaffs(Area& area)
{
    int numbers[3] = {0, 0, 0};
    for (Staff& s : area.staffs) {
        const QString name = StaffName(s.kind, ++numbers[s.kind == KapStaffVertical ? 2 : 1]);
        s.line->SetName(name);
        s.item->setText(0, name);
    }
}

void KapCalibrationTree::Clear()
{
    // The test line is about to go with its area, so the pointer is dropped first.
    m_pTesting = nullptr;
    while (!m_areas.isEmpty())
        DeleteArea(int(m_areas.size()) - 1);
    ShowLengths();
}

void KapCalibrationTree::Show(const AnalyseGlobalRecord& global)
{
    Clear();
    if (!m_tree || !m_shapes)
        return;
    // Bounded by the record's array and not by m_nMaxAreas, so a record with more areas than may
    // be added is still shown whole.
    const int count = std::clamp(int(global.calibrateAreaNum), 0, KAP_MAX_CALIBRATE_AREAS);
    for (int i = 0; i < count; ++i) {
        const tagCalibrateArea& stored = global.calibrateAreas[i];
        Area* area = NewArea(stored.region, stored.regionPointNum);
        const int staffs = std::clamp(int(stored.staffNum), 0, KAP_MAX_CALIBRATE_STAFFS);
        for (int s = 0; s < staffs; ++s) {
            const tagCalibrateStaff& st = stored.staffs[s];
            const tagDevicePoint points[2] = {st.start, st.end};
            Staff staff;
            // A kind other than horizontal is handled as vertical; storedKind keeps the original
            // value for Pack.
            staff.kind = st.kind == KapStaffHorizontal ? KapStaffHorizontal : KapStaffVertical;
            staff.length = st.length;
            staff.line = NewStaffLine(points, 2, StaffName(staff.kind, StaffCount(*area, staff.kind) + 1));
            staff.storedKind = st.kind;
            m_shapes->AddShape(staff.line);
            staff.item = new QTreeWidgetItem(area->item, QStringList(staff.line->GetName()));
            area->staffs << staff;
            // The last staff of each kind sets the length shown for the area, while every staff
            // keeps its own for Pack.
            area->lengths[staff.kind == KapStaffVertical ? 1 : 0] = staff.length;
        }
    }
    if (!m_areas.isEmpty()) {
        // Both selections are set here, so neither handler needs to answer the other.
        m_bEcho = true;
        m_tree->setCurrentItem(m_areas.first()->item);
        m_shapes->SetCurShape(m_areas.first()->region);
        m_bEcho = false;
        m_tree->expandAll();
    }
    ShowLengths();
    // Last, since building the shapes may have set it.
    m_bModified = false;
}

void KapCalibrationTree::Pack(AnalyseGlobalRecord* global) const
{
    if (!global)
        return;
    const int count = std::min<int>(m_areas.size(), KAP_MAX_CALIBRATE_AREAS);
    for (int i = 0; i < count; ++i) {
        const Area& area = *m_areas[i];
        tagCalibrateArea& out = global->calibrateAreas[i];
        int n = 0;
        // Source points go back exactly as stored; only a shape without them is converted from
        // view coordinates.
        if (!area.region->GetSourcePoints(out.region, &n, KAP_MAX_SHAPE_POINTS))
            ReadRegionPoints(m_view, area.region, out.region, &n, KAP_MAX_SHAPE_POINTS);
        out.regionPointNum = n;
        const int staffs = std::min<int>(area.staffs.size(), KAP_MAX_CALIBRATE_STAFFS);
        for (int s = 0; s < staffs; ++s) {
            const Staff& staff = area.staffs[s];
            tagDevicePoint points[2] = {};
            int k = 0;
            if (!staff.line->GetSourcePoints(points, &k, 2))
                ReadShapePoints(m_view, staff.line, points, &k, 2);
            tagCalibrateStaff& st = out.staffs[s];
            st.start = points[0];
            st.end = points[1];
            st.length = float(staff.length);
            // A loaded kind is written back as it came (also one the page does not know).
            st.kind = staff.storedKind ? staff.storedKind : staff.kind;
        }
        // Slots past the last staff are emptied, so a deleted staff does not linger in the record.
        for (int s = staffs; s < KAP_MAX_CALIBRATE_STAFFS; ++s)
            out.staffs[s] = tagCalibrateStaff{};
        out.staffNum = staffs;
        out.valid = 1;
    }
    // Likewise for deleted areas: with two left, entries from index 2 on are cleared.
    for (int i = count; i < KAP_MAX_CALIBRATE_AREAS; ++i)
        global->calibrateAreas[i] = tagCalibrateArea{};
    global->calibrateAreaNum = count;
}

// No area at all passes, since the loop then has nothing to refuse. The staff counts must match
// exactly, so a loaded area with too many staffs is refused as well as one with too few.
bool KapCalibrationTree::Check(bool silent) const
{
    // Takes the untranslated text: the markers below only register it for translation, and Text
    // looks it up when the warning is shown.
    auto fail = [&](const char* text) {
        if (!silent)
            Warn(Text(text));
        return false;
    };
    if (m_shapes && (m_shapes->IsCurShapeDrawing() || m_shapes->HasDrawingShape()))
        return fail(QT_TRANSLATE_NOOP("QNormalConfigWidget", "Please complete calibration drawing!"));
    for (const Area* area : m_areas) {
        const bool ver = StaffCount(*area, KapStaffVertical) == VerticalStaffs;
        const bool hor = StaffCount(*area, KapStaffHorizontal) == HorizontalStaffs;
        if (!ver && !hor)
            return fail(QT_TRANSLATE_NOOP("QNormalConfigWidget", "Please Draw 3 Vertical Staff And 1 Horizontal Staff!"));
        if (!ver)
            return fail(QT_TRANSLATE_NOOP("QNormalConfigWidget", "Please Draw 3 Vertical Staff!"));
        if (!hor)
            return fail(QT_TRANSLATE_NOOP("QNormalConfigWidget", "Please Draw 1 Horizontal Staff!"));
    }
    return true;
}

void KapCalibrationTree::Test(int kind)
{
    // The silent check means an incomplete calibration makes the button do nothing, without a
    // message.
    if (!m_tree || !m_shapes || m_shapes->IsCurShapeDrawing() || !Check(true))
        return;
    if (m_bModified) {
        Warn(Text(m_texts.saveFirst));
        return;
    }
    const int index = AreaOfItem(m_tree->currentItem(), nullptr);
    if (index < 0)
        return;
    EndTest();
    Area& area = *m_areas[index];
    // Every area is hidden, not just the tested one, leaving the test staff alone on the view
    // until EndTest.
    for (Area* a : m_areas) {
        a->region->SetVisible(false);
        for (Staff& s : a->staffs)
            s.line->SetVisible(false);
    }
    QShapeLine* test = area.testStaffs[kind == KapStaffVertical ? 1 : 0];
    // Read back by TestStaffDrawStateChanged, which serves both kinds with one handler.
    test->setProperty("kapStaffKind", kind);
    test->SetName(QString());
    test->SetVisible(true);
    // Set before drawing starts, because the handler ignores a line that is not the one under
    // test.
    m_pTesting = test;
    m_shapes->StartDrawShape(test);
}

void KapCalibrationTree::EndTest()
{
    if (!m_pTesting)
        return;
    for (Area* a : m_areas) {
        a->region->SetVisible(true);
        for (Staff& s : a->staffs)
            s.line->SetVisible(true);
        for (QShapeLine* t : a->testStaffs) {
            t->SetVisible(false);
            // Points are cleared before the state is reset. If that change counted as the end of a
            // drawing, a line that still had two points would be measured again.
            t->ClearPoints();
            t->SetDrawState(eDrawNone);
        }
    }
    m_pTesting = nullptr;
}

void KapCalibrationTree::ShapeDrawStateChanged(eDrawState now, eDrawState before)
{
    if (QIShapeBase::DrawingEnded(now, before))
        m_bModified = true;
}

// All test lines share this slot, so sender() tells which one changed. Only the line under test is
// measured, and only once it has both ends.
void KapCalibrationTree::TestStaffDrawStateChanged(eDrawState now, eDrawState before)
{
    auto* line = qobject_cast<QShapeLine*>(sender());
    if (!line || line != m_pTesting || !QIShapeBase::DrawingEnded(now, before) || line->GetPoints().size() < 2)
        return;
    m_test.Run(m_view, line, line->property("kapStaffKind").toInt());
}

void KapCalibrationTree::SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent)
{
    // The searches below append the names they cannot find, so a second call has to start from an
    // empty list.
    m_missing.clear();
    auto* tree = KapFormButtons::Find<QTreeWidget>(form, "m_trCalibDetail", &m_missing);
    SetWidgets(tree, KapFormButtons::Find<QDrawWidget>(form, "m_videoWidget_Calib", &m_missing), shapes,
               messageParent);
    m_verLength = KapFormButtons::Find<QDoubleSpinBox>(form, "m_dspVerRealLength", &m_missing);
    m_horLength = KapFormButtons::Find<QDoubleSpinBox>(form, "m_dspHorRealLength", &m_missing);
    // Real lengths in metres: staffs up to 10 m high, 100 m long.
    for (QDoubleSpinBox* length : {m_verLength.data(), m_horLength.data()})
        if (length)
            length->setDecimals(2);
    if (m_verLength)
        m_verLength->setRange(0.06, 10.0);
    if (m_horLength)
        m_horLength->setRange(0.06, 100.0);
    m_missing << KapFormButtons::Connect<KapCalibrationTree>(form, this, {
        {"m_btnAddCalib", &KapCalibrationTree::AddArea},
        {"m_btnAddVerStaff", &KapCalibrationTree::AddVerticalStaff},
        {"m_btnAddHorStaff", &KapCalibrationTree::AddHorizontalStaff},
        {"m_btnRedrawCalib", &KapCalibrationTree::RedrawCurrent},
        {"m_btnDeleteCalib", &KapCalibrationTree::DeleteCurrent},
        {"m_btnTestVerCalib", &KapCalibrationTree::TestVertical},
        {"m_btnTestHorCalib", &KapCalibrationTree::TestHorizontal},
    });
    if (tree)
        connect(tree, &QTreeWidget::currentItemChanged, this, &KapCalibrationTree::CurrentItemChanged,
                Qt::UniqueConnection);
    // An editor is connected once, however often the form is set; a different one replaces the
    // editor followed before.
    if (shapes && shapes != m_pFollowed) {
        if (m_pFollowed)
            disconnect(m_pFollowed, &QShapeOperator::CurShapeChanged, this, nullptr);
        connect(shapes, &QShapeOperator::CurShapeChanged, this, &KapCalibrationTree::CurrentShapeChanged);
        m_pFollowed = shapes;
    }
}

// The length is taken from the box when the button is pressed, before the staff is drawn. Without
// the box the button does nothing.
void KapCalibrationTree::AddVerticalStaff()
{
    if (m_verLength)
        AddStaff(KapStaffVertical, m_verLength->value());
}

void KapCalibrationTree::AddHorizontalStaff()
{
    if (m_horLength)
        AddStaff(KapStaffHorizontal, m_horLength->value());
}

// Carries a selection in the tree over to the editor. It is ignored during a drawing, which would
// otherwise lose its current shape. An item that belongs to no area clears the current shape.
void KapCalibrationTree::CurrentItemChanged(QTreeWidgetItem* current)
{
    if (!m_bReady || m_bEcho || !m_shapes || m_shapes->IsCurShapeDrawing())
        return;
    EndTest();
    int staff = -1;
    const int index = AreaOfItem(current, &staff);
    QIShapeBase* shape = nullptr;
    if (index >= 0)
        shape = staff >= 0 ? static_cast<QIShapeBase*>(m_areas[index]->staffs[staff].line)
                           : static_cast<QIShapeBase*>(m_areas[index]->region);
    m_bEcho = true;
    m_shapes->SetCurShape(shape);
    m_bEcho = false;
    ShowLengths();
}

// The way back, from editor to tree. A shape that is neither a region nor a staff, such as a test
// staff or null, leaves the tree without a current item.
void KapCalibrationTree::CurrentShapeChanged(QIShapeBase* current)
{
    if (m_bEcho || !m_tree)
        return;
    QTreeWidgetItem* item = nullptr;
    for (Area* a : m_areas) {
        if (a->region == current)
            item = a->item;
        for (Staff& s : a->staffs)
            if (s.line == current)
                item = s.item;
    }
    m_bEcho = true;
    m_tree->setCurrentItem(item);
    m_bEcho = false;
    ShowLengths();
}

// Shows the lengths of the selected area, or 1 when none is selected. The boxes may limit what
// they display, but Pack writes the length held by each staff, so a stored value outside the range
// is not altered by being shown.
void KapCalibrationTree::ShowLengths()
{
    if (!m_bLengthsFollow || !m_tree || !m_verLength || !m_horLength)
        return;
    const int index = AreaOfItem(m_tree->currentItem(), nullptr);
    const Area* area = index >= 0 ? m_areas[index] : nullptr;
    m_horLength->setValue(area ? area->lengths[0] : 1.0);
    m_verLength->setValue(area ? area->lengths[1] : 1.0);
    // A length can be edited only while the area has no staff of that kind, so the staffs added
    // one after another share the first one's length.
    m_horLength->setEnabled(!area || StaffCount(*area, KapStaffHorizontal) == 0);
    m_verLength->setEnabled(!area || StaffCount(*area, KapStaffVertical) == 0);
}
