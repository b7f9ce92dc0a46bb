// Page services: combo/table/group helpers, default records, link
// capabilities, module <-> object filter mapping and point copies.
#include "QKapPageServices.h"

#include "QDrawWidget.h"
#include "QShapeDRectangular.h"
#include "QShapeDot.h"
#include "QShapeLane.h"
#include "QShapeLine.h"
#include "QShapeRectangular.h"
#include "QShapeRegion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// Allocates a record and sets all its bytes, padding included, to one value. That makes whole
// records comparable with memcmp and lets leftovers from before a call stand out. T must be a
// plain record that may be overwritten bytewise.
template <class T>
std::unique_ptr<T> Filled(unsigned char byte)
{
    auto p = std::make_unique<T>();
    std::memset(static_cast<void*>(p.get()), byte, sizeof(T));
    return p;
}

}  // namespace

// Most tests go both ways: a record becomes a combo choice, a shape or another record, is checked
// there, and is read back. Outputs are often filled with marker values first, so that a write past
// the capacity or into an untouched field shows. The create functions hand the shape to the
// caller, and the tests hold it in a unique_ptr declared after the view, so it is destroyed first.
class TestPageServices : public QObject
{
    Q_OBJECT

private slots:
    void comboData();
    void comboText_data();
    void comboText();
    void clearTableAndGroup();
    void defaultSchedule_data();
    void defaultSchedule();
    void defaultAlarmHandling_data();
    void defaultAlarmHandling();
    void linkCaps();
    void moduleObjectFilterPairs_data();
    void moduleObjectFilterPairs();
    void copyPoints();
    void lineBothWays();
    void readersKeepToCapacity();
    void dotBothWays();
    void rectFromPoints_data();
    void rectFromPoints();
    void centerRectBothWays();
    void missingInputsGiveEmptyShapes();
    void closedRegionBothWays();
    void openOutlineKeepsEveryPoint();
    void laneBothWays();
    void doubleRectBothWays();

private:
    // A view of 1000 x 500 pixels: device 8191 is pixel 1000 (x) and 500 (y).
    std::unique_ptr<QDrawWidget> View()
    {
        auto view = std::make_unique<QDrawWidget>();
        // The view is never shown. Its size alone sets the scale, so device 4096 becomes 4096 *
        // 1000 / 8191 = 500.06, pixel 500, across and pixel 250 down.
        view->resize(1000, 500);
        return view;
    }
};

void TestPageServices::comboData()
{
    QComboBox combo;
    combo.addItem("a", 5);
    combo.addItem("b", 7);
    combo.addItem("c", 7);
    SetComboCurrentData(&combo, 7);
    QCOMPARE(combo.currentIndex(), 1);   // the first match
    int n = -1;
    GetComboCurrentData(&combo, &n);
    QCOMPARE(n, 7);
    SetComboCurrentData(&combo, 42);
    // A value that matches no item clears the selection instead of leaving the old one.
    QCOMPARE(combo.currentIndex(), -1);
    GetComboCurrentData(&combo, &n);
    // Without a selection the output is set to 0, not left at the 7 read before.
    QCOMPARE(n, 0);
}

void TestPageServices::comboText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("copied");
    QTest::newRow("fits") << "Junction" << 16 << QByteArray("Junction");
    // The capacity includes the terminator, so 5 leaves room for four characters.
    QTest::newRow("cut to capacity - 1") << "Junction" << 5 << QByteArray("Junc");
    // The second letter takes two bytes in UTF-8. Capacity 3 has room for Z and half of that
    // letter, and the half is dropped so that the result stays valid UTF-8.
    QTest::newRow("cut before a split character") << QString::fromUtf8("Z\xc3\xbcrich") << 3 << QByteArray("Z");
    // Room for the terminator alone, so the result is an empty string.
    QTest::newRow("capacity 1") << "abc" << 1 << QByteArray("");
}

void TestPageServices::comboText()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QByteArray, copied);
    QComboBox combo;
    // Takes index 0, which a combo box selects by itself when its first item is added. Finding
    // index 1 later therefore proves that the text was looked up.
    combo.addItem("other");
    combo.addItem(text);
    SetComboCurrentText(&combo, text.toUtf8().constData());
    QCOMPARE(combo.currentIndex(), 1);
    // Larger than the biggest capacity in the rows, 16, so buffer[capacity] is always inside the
    // array.
    char buffer[32];
    std::memset(buffer, 'x', sizeof(buffer));
    GetComboCurrentText(&combo, buffer, capacity);
    QCOMPARE(QByteArray(buffer), copied);
    QCOMPARE(buffer[capacity], 'x');   // nothing written past the capacity

    SetComboCurrentText(&combo, text.toUpper().toUtf8().constData());
    // Guards against a row whose text has no lower-case letters, where the upper-case form would
    // match.
    if (text.toUpper() != text)
        QCOMPARE(combo.currentIndex(), -1);   // case-sensitive
}

void TestPageServices::clearTableAndGroup()
{
    QTableWidget table(3, 2);
    // A QPointer turns null when its object is deleted, so it tells deletion from mere removal,
    // here and for the buttons below.
    QPointer<QLabel> cell = new QLabel("x");
    table.setCellWidget(1, 1, cell);
    ClearTableWidget(&table);
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.columnCount(), 2);
    // No event loop runs in between, so the label must already be deleted when ClearTableWidget
    // returns.
    QVERIFY(cell.isNull());

    QWidget holder;
    QButtonGroup group;
    // The buttons belong to the holder widget. A group only refers to its buttons, so clearing it
    // must leave them alive.
    QPointer<QPushButton> a = new QPushButton(&holder);
    QPointer<QPushButton> b = new QPushButton(&holder);
    group.addButton(a, 0);
    group.addButton(b, 1);
    ClearButtonGroup(&group);
    QVERIFY(group.buttons().isEmpty());
    QVERIFY(a && b);
    QCOMPARE(a->group(), nullptr);
}

void TestPageServices::defaultSchedule_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("perDay");
    QTest::newRow("week of 10") << 7 << 10;
    // Fewer sections than a day has room for: the next day still starts KAP_SECTIONS_PER_DAY
    // further on, and the sections in between are left alone.
    QTest::newRow("3 per day") << 7 << 3;
    QTest::newRow("one day") << 1 << 10;
    QTest::newRow("no day") << 0 << 10;
}

void TestPageServices::defaultSchedule()
{
    QFETCH(int, days);
    QFETCH(int, perDay);
    tagTimeSection week[KAP_SCHEDULE_SECTIONS];
    // Fills all seven fields with 7, a value the defaults do not contain, so untouched sections
    // can be told from initialised ones.
    for (tagTimeSection& s : week)
        s = {7, 7, 7, 7, 7, 7, 7};
    InitTimeSections(week, days, perDay);
    for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
        for (int s = 0; s < KAP_SECTIONS_PER_DAY; ++s) {
            const tagTimeSection& t = week[d * KAP_SECTIONS_PER_DAY + s];
            if (d < days && s < perDay) {
                // Each initialised section spans the whole day, from 00:00:00 to 23:59:59, but
                // only the first one of a day is switched on.
                QCOMPARE(t.enable, s == 0 ? 1 : 0);
                // Hours, minutes and seconds are not negative, so a sum of 0 means that all three
                // are 0.
                QCOMPARE(t.beginHour + t.beginMinute + t.beginSecond, 0);
                QCOMPARE(t.endHour, 23);
                QCOMPARE(t.endMinute, 59);
                QCOMPARE(t.endSecond, 59);
            } else {
                QCOMPARE(t.enable, 7);   // left as it was
                QCOMPARE(t.endSecond, 7);
            }
        }
}

void TestPageServices::defaultAlarmHandling_data()
{
    QTest::addColumn<int>("splitCount");
    QTest::addColumn<bool>("withCaps");
    QTest::addColumn<int>("split");
    QTest::newRow("no caps") << 0 << false << 0;
    QTest::newRow("no split mode") << 0 << true << 0;
    // With two modes on offer the first code, 9, is taken and 16 is ignored.
    QTest::newRow("first split mode") << 2 << true << 9;
}

void TestPageServices::defaultAlarmHandling()
{
    QFETCH(int, splitCount);
    QFETCH(bool, withCaps);
    QFETCH(int, split);
    tagTourSplitCaps caps{};
    caps.count = splitCount;
    // The codes are set even in the row where the count is 0. The expected split of 0 there shows
    // that the count decides whether a code is used.
    caps.codes[0] = 9;
    caps.codes[1] = 16;
    // Starts from garbage, so a field that the function forgets to set fails the comparison.
    auto info = Filled<tagAlarmMessageInfo>(0x5a);
    InitAlarmMessageInfo(info.get(), withCaps ? &caps : nullptr);

    // Zero apart from the four fields below. The bytewise comparison includes padding, so the
    // function has to clear the whole record and not just assign its fields.
    auto expected = Filled<tagAlarmMessageInfo>(0);
    expected->recordLatch = 10;
    expected->alarmOutLatch = 10;
    expected->dejitterTime = 5;
    expected->tourSplit = split;
    QCOMPARE(std::memcmp(info.get(), expected.get(), sizeof(tagAlarmMessageInfo)), 0);
    InitAlarmMessageInfo(nullptr, &caps);   // no record: nothing happens
}

void TestPageServices::linkCaps()
{
    // Numbered 1 to 10, so each copied word reveals which source field it came from.
    BasicEventHandlerCapsRecord source{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    tagLinkCaps caps;
    // Garbage again, so the words without a source must be cleared by the function itself.
    std::memset(&caps, 0x77, sizeof(caps));
    ConvertLinkCaps(&source, &caps);
    int32_t words[KAP_LINK_CAPS_WORDS];
    std::memcpy(words, &caps, sizeof(words));
    for (int i = 0; i < KAP_LINK_CAPS_WORDS; ++i) {
        // Words 0 to 9 hold 1 to 10 in order. Word 13 repeats the third value, 3, which also sits
        // in word 2, and the remaining words are 0.
        const int expected = i < 10 ? i + 1 : (i == 13 ? 3 : 0);
        QCOMPARE(words[i], expected);
    }
    std::memset(&caps, 0x77, sizeof(caps));
    ConvertLinkCaps(nullptr, &caps);
    // Four bytes of 0x77 as set above: a null source leaves the target untouched.
    QCOMPARE(caps.timeSection, 0x77777777);
}

void TestPageServices::moduleObjectFilterPairs_data()
{
    QTest::addColumn<int>("moduleOffset");
    QTest::addColumn<int>("filterOffset");
    QTest::addColumn<int>("width");
// Builds one row from the offset of a field in each record, with the field names as the row's
// title. The width is that of the filter field, so its partner has to be equally wide. A field
// added to the mapping needs a row here to be covered.
#define PAIR(m, f)                                                                          \
    QTest::newRow(#m " <-> " #f) << int(offsetof(tagModuleInfo, m)) << int(offsetof(tagObjectFilterInfo, f)) \
                                 << int(sizeof(tagObjectFilterInfo::f))
    PAIR(sizeCalibrateNum, sizeBoxNum);
    PAIR(sizeCalibrates, sizeBoxes);
    PAIR(measureModeValid, measureModeValid);
    PAIR(measureMode, measureMode);
    PAIR(filterTypeValid, filterTypeValid);
    PAIR(filterType, filterType);
    PAIR(minSizeValid, minSizeValid);
    PAIR(maxSizeValid, maxSizeValid);
    PAIR(minSize, minSize);
    PAIR(maxSize, maxSize);
    // In some pairs the two names differ, as here, so the partner cannot be found by name alone.
    PAIR(areaFilterValid, areaValid);
    PAIR(minAreaValid, minAreaValid);
    PAIR(maxAreaValid, maxAreaValid);
    PAIR(minAreaSizeValid, minAreaSizeValid);
    PAIR(maxAreaSizeValid, maxAreaSizeValid);
    PAIR(byArea, byArea);
    PAIR(minArea, minArea);
    PAIR(maxArea, maxArea);
    PAIR(minAreaSize, minAreaSize);
    PAIR(maxAreaSize, maxAreaSize);
    PAIR(ratioFilterValid, ratioValid);
    PAIR(minRatioValid, minRatioValid);
    PAIR(maxRatioValid, maxRatioValid);
    PAIR(minRatioSizeValid, minRatioSizeValid);
    PAIR(maxRatioSizeValid, maxRatioSizeValid);
    PAIR(byRatio, byRatio);
    PAIR(minRatio, minRatio);
    PAIR(maxRatio, maxRatio);
    PAIR(minRatioSize, minRatioSize);
    PAIR(maxRatioSize, maxRatioSize);
    PAIR(areaCalibrateNum, areaBoxNum);
    // The row sets the boxes while their count stays 0, so the mapping must copy the whole field
    // whatever the count says.
    PAIR(areaCalibrates, areaBoxes);
    PAIR(ratioCalibrateNum, ratioBoxNum);
    PAIR(ratioCalibrates, ratioBoxes);
    PAIR(sizeFilterValid, sizeValid);
    PAIR(bySize, bySize);
#undef PAIR
}

// One field set in one record arrives in exactly its partner field of the
// other, both ways, and nowhere else.
void TestPageServices::moduleObjectFilterPairs()
{
    QFETCH(int, moduleOffset);
    QFETCH(int, filterOffset);
    QFETCH(int, width);
    // Neighbouring bytes differ, for example 11 12 13 14 in hex for a field of four bytes, so a
    // shifted, swapped or shortened copy is noticed.
    QByteArray pattern(width, '\0');
    for (int i = 0; i < width; ++i)
        pattern[i] = char(0x11 + i);

    auto module = Filled<tagModuleInfo>(0);
    std::memcpy(reinterpret_cast<char*>(module.get()) + moduleOffset, pattern.constData(), size_t(width));
    auto filter = Filled<tagObjectFilterInfo>(0);
    // The function returns its target, the first argument.
    QCOMPARE(ModuleToObjectFilter(filter.get(), module.get()), filter.get());
    QByteArray expectFilter(sizeof(tagObjectFilterInfo), '\0');
    // Replaces as many bytes as it inserts, so the length stays that of the record. Comparing the
    // whole record then also catches a write to a wrong field.
    expectFilter.replace(filterOffset, width, pattern);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(filter.get()), sizeof(tagObjectFilterInfo)), expectFilter);

    auto back = Filled<tagModuleInfo>(0);
    // Starts from the converted record and must arrive at the one first built, which checks the
    // reverse mapping against the same offsets.
    ObjectFilterToModule(back.get(), filter.get());
    QCOMPARE(std::memcmp(back.get(), module.get(), sizeof(tagModuleInfo)), 0);
}

void TestPageServices::copyPoints()
{
    tagDevicePoint a[3] = {{1, 2}, {3, 4}, {5, 6}};
    tagDevicePoint b[3] = {{0, 0}, {0, 0}, {9, 9}};
    // The flag gives the direction: true copies from the first array to the second, false from the
    // second to the first. The argument order stays the same.
    CopyPoints(a, b, 2, true);
    QCOMPARE(b[1].y, 4);
    QCOMPARE(b[2].x, 9);   // only count points
    b[0] = {8191, 0};
    CopyPoints(a, b, 1, false);
    QCOMPARE(a[0].x, 8191);
    // This call and the next one check merely that nothing goes wrong, as no result is compared
    // afterwards.
    CopyPoints(a, b, 0, false);   // nothing for a count that is not positive
    CopyPoints(a, nullptr, 3, true);
}

void TestPageServices::lineBothWays()
{
    auto view = View();
    const tagDevicePoint pts[3] = {{0, 0}, {4096, 4096}, {8191, 8191}};
    std::unique_ptr<QShapeLine> line(CreateLineShape(view.get(), pts, 3));
    QCOMPARE(line->GetPoints(), (QList<QPoint>{{0, 0}, {500, 250}, {1000, 500}}));
    tagDevicePoint back[10];
    int count = -1;
    ReadShapePoints(view.get(), line.get(), back, &count, 10);
    QCOMPARE(count, 3);
    // Pixel 500 of 1000 is 4095.5 device units, so getting 4096 back from the pixels takes
    // rounding to nearest. Cutting off the fraction would give 4095.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back[i].x, pts[i].x);
        QCOMPARE(back[i].y, pts[i].y);
    }
}

void TestPageServices::readersKeepToCapacity()
{
    auto view = View();
    const tagDevicePoint pts[4] = {{0, 0}, {100, 100}, {200, 200}, {300, 300}};
    std::unique_ptr<QShapeLine> line(CreateLineShape(view.get(), pts, 4));
    tagDevicePoint out[3] = {{-1, -1}, {-1, -1}, {-7, -7}};
    int count = 0;
    ReadShapePoints(view.get(), line.get(), out, &count, 2);
    // The count reports the points written, not the four that the shape has.
    QCOMPARE(count, 2);
    QCOMPARE(out[2].x, -7);   // nothing past the capacity
    // With no room at all the count is still set, to 0, so the 2 from the call before does not
    // survive.
    ReadShapePoints(view.get(), line.get(), out, &count, 0);
    QCOMPARE(count, 0);
}

void TestPageServices::dotBothWays()
{
    auto view = View();
    // Stored as 16-bit values, which hold the device range up to 8191 with room to spare. The dot
    // lands on pixel (500, 500).
    const tagShortDevicePoint dot{4096, 8191};
    std::unique_ptr<QShapeDot> shape(CreateDotShape(view.get(), &dot));
    QCOMPARE(shape->GetPoints(), QList<QPoint>{QPoint(500, 500)});
    tagShortDevicePoint back{0, 0};
    ReadDotShape(view.get(), shape.get(), &back);
    QCOMPARE(back.x, int16_t(4096));
    QCOMPARE(back.y, int16_t(8191));

    // A missing dot gives a shape without points, not a null pointer.
    std::unique_ptr<QShapeDot> empty(CreateDotShape(view.get(), nullptr));
    QVERIFY(empty->GetPoints().isEmpty());
    back = {12, 34};
    ReadDotShape(view.get(), empty.get(), &back);
    QCOMPARE(back.x, int16_t(12));   // an empty dot leaves the output
}

void TestPageServices::rectFromPoints_data()
{
    // These points are device coordinates, put in QPoint for the sake of the table. The corners in
    // the next column are view pixels.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QPoint>>("corners");
    // Top left and bottom right in pixels: device (4096, 4096) is pixel (500, 250). The accepted
    // rows all give these two corners, whatever point they start from and whichever way round they
    // go.
    const QList<QPoint> rect = {{0, 0}, {500, 250}};
    QTest::newRow("four corners, first winding")
        << QList<QPoint>{{0, 0}, {4096, 0}, {4096, 4096}, {0, 4096}} << rect;
    QTest::newRow("four corners, second winding")
        << QList<QPoint>{{0, 0}, {0, 4096}, {4096, 4096}, {4096, 0}} << rect;
    QTest::newRow("four corners from bottom right")
        << QList<QPoint>{{4096, 4096}, {0, 4096}, {0, 0}, {4096, 0}} << rect;
    QTest::newRow("two corners") << QList<QPoint>{{0, 0}, {4096, 4096}} << rect;
    QTest::newRow("two corners, bottom right first") << QList<QPoint>{{4096, 4096}, {0, 0}} << rect;
    // Neither point is a corner of the expected pair. The result needs the smallest and the
    // largest x and y taken separately.
    QTest::newRow("two corners, other diagonal") << QList<QPoint>{{4096, 0}, {0, 4096}} << rect;
    // Its bounding box is the same rectangle as in the rows above, so an empty result shows that
    // four points are accepted only when they really are the corners of an upright rectangle.
    QTest::newRow("rhombus") << QList<QPoint>{{2048, 0}, {4096, 2048}, {2048, 4096}, {0, 2048}} << QList<QPoint>();
    QTest::newRow("three points") << QList<QPoint>{{0, 0}, {4096, 0}, {4096, 4096}} << QList<QPoint>();
}

void TestPageServices::rectFromPoints()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QPoint>, corners);
    auto view = View();
    QList<tagDevicePoint> device;
    for (const QPoint& p : points)
        device.append({p.x(), p.y()});
    std::unique_ptr<QShapeRectangular> shape(CreateRectShape(view.get(), device.constData(), int(device.size())));
    QCOMPARE(shape->GetRectPoints(), corners);
}

void TestPageServices::centerRectBothWays()
{
    auto view = View();
    const tagDevicePoint center{4096, 4096};
    const tagFilterSize size{4096.9f, 2048.5f};   // truncated to 4096 x 2048
    std::unique_ptr<QShapeRectangular> shape(CreateCenterRectShape(view.get(), &center, &size));
    // Half the size goes to each side of the centre. Across, 2048 and 6144 become pixels 250 and
    // 750. Down, 3072 and 5120 become 187.5 and 312.5, just above the half, so they round up to
    // 188 and 313.
    QCOMPARE(shape->GetRectPoints(), (QList<QPoint>{{250, 188}, {750, 313}}));
    tagDevicePoint c{0, 0};
    tagFilterSize s{0, 0};
    ReadRectShape(view.get(), shape.get(), &c, &s);
    // Back in device space within one view pixel (8191 / 500 device units).
    QVERIFY(qAbs(c.x - 4096) <= 17 && qAbs(c.y - 4096) <= 17);
    // The vertical pixel is the coarser one, 8191 / 500 = 16.4 units, which is rounded up to 17.
    // The height of 125 pixels comes back as about 2048 units.
    QVERIFY(qAbs(s.width - 4096) <= 17 && qAbs(s.height - 2048) <= 17);
}

void TestPageServices::missingInputsGiveEmptyShapes()
{
    auto view = View();
    const tagDevicePoint pts[2] = {{1, 1}, {2, 2}};
    // Three ways of missing input follow: no view, no points and no size. Each must yield a shape
    // that exists but is empty, so callers can use the result without a null check.
    std::unique_ptr<QShapeLine> a(CreateLineShape(nullptr, pts, 2));
    std::unique_ptr<QShapeLine> b(CreateLineShape(view.get(), pts, 0));
    std::unique_ptr<QShapeRectangular> c(CreateCenterRectShape(view.get(), &pts[0], nullptr));
    QVERIFY(a && b && c);
    QVERIFY(a->GetPoints().isEmpty() && b->GetPoints().isEmpty() && c->GetPoints().isEmpty());
    int count = 5;
    tagDevicePoint out[2];
    ReadShapePoints(view.get(), nullptr, out, &count, 2);
    // Without a shape the count is left alone, unlike the case of capacity 0, where it is set to
    // 0.
    QCOMPARE(count, 5);
}

void TestPageServices::closedRegionBothWays()
{
    auto view = View();
    const tagDevicePoint pts[3] = {{0, 0}, {8191, 0}, {4096, 4096}};
    std::unique_ptr<QShapeRegion> region(CreateRegionShape(view.get(), pts, 3));
    // The region repeats its first point at the end, so three device points become four outline
    // points.
    QCOMPARE(region->GetPoints(), (QList<QPoint>{{0, 0}, {1000, 0}, {500, 250}, {0, 0}}));
    tagDevicePoint back[4] = {};
    // Marks the fourth slot, which would receive the closing point if the region reader did not
    // leave it out.
    back[3] = {-5, -5};
    int count = 0;
    ReadRegionPoints(view.get(), region.get(), back, &count, 4);
    // The closing point is dropped again, so the count equals the number of points the region was
    // made from.
    QCOMPARE(count, 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back[i].x, pts[i].x);
        QCOMPARE(back[i].y, pts[i].y);
    }
    QCOMPARE(back[3].x, -5);
    ReadRegionPoints(view.get(), region.get(), back, &count, 2);
    QCOMPARE(count, 2);
    // All points of the outline, the closing one included.
    ReadShapePoints(view.get(), region.get(), back, &count, 4);
    QCOMPARE(count, 4);
    // The closing point repeats the first one, at x = 0, and has now replaced the marker -5.
    QCOMPARE(back[3].x, 0);
}

void TestPageServices::openOutlineKeepsEveryPoint()
{
    auto view = View();
    const tagDevicePoint pts[3] = {{0, 0}, {8191, 0}, {4096, 4096}};
    // Reads an open line with the region reader. Its end does not return to its start, so there is
    // no closing point to drop and all three points come back.
    std::unique_ptr<QShapeLine> open(CreateLineShape(view.get(), pts, 3));
    tagDevicePoint back[3] = {};
    int count = 0;
    ReadRegionPoints(view.get(), open.get(), back, &count, 3);
    QCOMPARE(count, 3);
    QCOMPARE(back[2].x, 4096);
}

void TestPageServices::laneBothWays()
{
    auto view = View();
    // The sides have different lengths, two and three points, so counts or arrays mixed up between
    // left and right would be noticed.
    const tagDevicePoint left[2] = {{0, 0}, {0, 8191}};
    const tagDevicePoint right[3] = {{8191, 0}, {4096, 4096}, {8191, 8191}};
    std::unique_ptr<QShapeLane> lane(CreateLaneShape(view.get(), left, 2, right, 3));
    QCOMPARE(lane->GetLeftLine(), (QList<QPoint>{{0, 0}, {0, 500}}));
    QCOMPARE(lane->GetRightLine(), (QList<QPoint>{{1000, 0}, {500, 250}, {1000, 500}}));
    tagDevicePoint l[2] = {};
    tagDevicePoint r[3] = {};
    int nl = 0;
    int nr = 0;
    ReadLaneShape(view.get(), lane.get(), l, &nl, 2, r, &nr, 3);
    QCOMPARE(nl, 2);
    QCOMPARE(nr, 3);
    QCOMPARE(l[1].y, 8191);
    QCOMPARE(r[1].x, 4096);
    // Each side has its own capacity. The right side is cut from three points to two.
    ReadLaneShape(view.get(), lane.get(), l, &nl, 2, r, &nr, 2);
    QCOMPARE(nr, 2);   // the right array holds two

    std::unique_ptr<QShapeLane> empty(CreateLaneShape(view.get(), left, 2, nullptr, 3));
    // With one side missing the whole lane is empty, even though the left side was given in full.
    QVERIFY(empty->GetLeftLine().isEmpty());
}

void TestPageServices::doubleRectBothWays()
{
    auto view = View();
    const tagDevicePoint center{4096, 4096};
    const tagFilterSize outer{4096, 2048};
    // The fraction is cut off, as for the single rectangle, so the width used is 2048.
    const tagFilterSize inner{2048.7f, 1024};
    std::unique_ptr<QShapeDRectangular> shape(CreateDRectShape(view.get(), &center, &outer, &inner));
    QCOMPARE(shape->GetRectPoints(), (QList<QPoint>{{250, 188}, {750, 313}}));
    // Both rectangles share the centre. The inner one spans 3072 to 5120 across, pixels 375 and
    // 625, and 3584 to 4608 down, which is 218.8 and 281.3, pixels 219 and 281.
    QCOMPARE(shape->GetInnerRect()->GetRectPoints(), (QList<QPoint>{{375, 219}, {625, 281}}));
    tagDevicePoint c{0, 0};
    tagFilterSize o{0, 0};
    tagFilterSize i{0, 0};
    ReadDRectShape(view.get(), shape.get(), &c, &o, &i);
    QVERIFY(qAbs(c.x - 4096) <= 17 && qAbs(c.y - 4096) <= 17);
    QVERIFY(qAbs(o.width - 4096) <= 17 && qAbs(o.height - 2048) <= 17);
    // Allows the same 17 units as before, since each edge was rounded to a pixel. The 62 pixels of
    // inner height come back as about 1016 units instead of 1024.
    QVERIFY(qAbs(i.width - 2048) <= 17 && qAbs(i.height - 1024) <= 17);

    // Without the inner size the outer rectangle is not created either.
    std::unique_ptr<QShapeDRectangular> empty(CreateDRectShape(view.get(), &center, &outer, nullptr));
    QVERIFY(empty->GetRectPoints().isEmpty());
    c = {1, 1};
    ReadDRectShape(view.get(), empty.get(), &c, &o, &i);
    QCOMPARE(c.x, 1);   // nothing read from an empty shape
}

// Widgets need a full QApplication, so the variant without a GUI used for the SDK tests would not
// do here.
QTEST_MAIN(TestPageServices)
#include "tst_pageservices.moc"
