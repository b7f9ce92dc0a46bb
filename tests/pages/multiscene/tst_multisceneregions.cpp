// The multi-scene page's plate region and rule checks through the real form:
// adding, calibrating and previewing a scene's plate region, the edge-length
// labels the region shows while it is drawn and moved, and the order in which
// the scene's checks refuse rule names.
#include "KapModuleWidgets.h"
#include "MultiScenePageFixture.h"
#include "QDrawWidget.h"
#include "QKapVideoOperator.h"
#include "QShapeRegion.h"

#include <QJsonArray>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

using namespace MultiSceneTest;

namespace {

// A paint device that keeps the texts drawn on it: what a drawing pass of a
// shape writes over the video.
class TextRecorder : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }

    // The texts one drawing pass of the shape draws, in drawing order.
    QStringList TextsOf(QIShapeBase* shape)
    {
        m_engine.texts.clear();
        QPainter painter(this);
        shape->Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
        painter.end();
        return m_engine.texts;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 2000;
        case PdmWidthMM:
        case PdmHeightMM: return 500;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0;
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine : QPaintEngine {
        QStringList texts;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }
    };
    mutable Engine m_engine;
};

}  // namespace

class TestMultiSceneRegions : public MultiScenePageFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init() { QVERIFY(SetUp()); }
    void cleanup() { TearDown(); }

    void plateRegionAndCalibration();
    void plateEdgesShowTheirLengths();
    void ruleNameChecksInOrder_data();
    void ruleNameChecksInOrder();

private:
    // The page with its plate view as large as the picture (one view pixel
    // is one picture pixel) and the picture's size known.
    QKapMultiSceneTrafficEventConfigWidget* pictureSizedPage();
    QStringList plateTexts(QKapMultiSceneTrafficEventConfigWidget* page);
};
void TestMultiSceneRegions::plateRegionAndCalibration()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    showTab(page, 3);
    // A scene has one plate region at most.
    click(page, "m_btnAddPlate");
    QCOMPARE(page->PlateShapes()->GetShapes()->size(), 1);
    click(page, "m_btnDeletePlate");
    QCOMPARE(page->PlateShapes()->GetShapes()->size(), 0);
    click(page, "m_btnPlateCalib");
    QCOMPARE(texts(), QStringList("Please add plate shape!"));
    m_messages.clear();
    click(page, "m_btnAddPlate");
    const auto at = [page](double fx, double fy) { return At(page->PlateShapes()->GetRect(), fx, fy); };
    DrawRegion(child<QDrawWidget>(page, "m_videoWidget_Plate"),
               {at(0.2, 0.5), at(0.6, 0.5), at(0.6, 0.7), at(0.2, 0.7)});
    QVERIFY(!page->IsPlateCalibrated(1));
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList("Please complete calibration!"));
    m_messages.clear();
    click(page, "m_btnPreviewPlateCalib");
    QCOMPARE(texts(), QStringList("Please complete calibration!"));
    // Calibration takes the dome's present position; preview drives it back.
    m_messages.clear();
    QVERIFY(ZQEmu_SetPtzPosition(m_device->Login(), 0, ZQEmuPtzPosition{2222, 333, 7}));
    click(page, "m_btnPlateCalib");
    QCOMPARE(texts(), QStringList("Calibrate Success!"));
    QCOMPARE(m_messages.first().type, int(KapMessageInformation));
    QVERIFY(ZQEmu_SetPtzPosition(m_device->Login(), 0, ZQEmuPtzPosition{0, 0, 1}));
    click(page, "m_btnPreviewPlateCalib");
    ZQEmuPtzPosition position;
    QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 0, &position));
    QCOMPARE(position.pan, 2222);
    m_messages.clear();
    QVERIFY(save(page));
    const QJsonObject entry =
        Json(m_device->ConfigText("VideoAnalyseCalibrate", 0)).value("entries").toArray().at(0).toObject();
    QCOMPARE(entry.value("ptz").toArray(), (QJsonArray{2222, 333, 7}));
    QCOMPARE(entry.value("region").toArray().size(), 4);
    // A refused state query keeps the calibration and says so.
    m_device->AddFault(ZQEmuFunction::QueryDevState, ZQEmuFaultKind::Refuse);
    m_messages.clear();
    click(page, "m_btnPlateCalib");
    QCOMPARE(texts(), QStringList("Calibrate failed!"));
    QVERIFY(page->IsPlateCalibrated(1));
}


QKapMultiSceneTrafficEventConfigWidget* TestMultiSceneRegions::pictureSizedPage()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    if (!page)
        return nullptr;
    m_host->resize(1600, 1000);
    page->resize(1600, 1000);
    showTab(page, 3);
    // The drawing area spans right - left + 1 = 704 by 576 pixels, the picture's size.
    child<QDrawWidget>(page, "m_videoWidget_Plate")->setFixedSize(703, 575);
    long width = 0;
    long height = 0;
    const bool ready = QTest::qWaitFor([&] {
        return page->PlateShapes()->GetRect() == QRect(QPoint(0, 0), QPoint(703, 575))
            && page->VideoOperator()->GetPictureSize(&width, &height) && width == 704 && height == 576;
    }, 10000);
    if (!ready) {
        qWarning() << "view" << page->PlateShapes()->GetRect() << "picture" << width << height;
        return nullptr;
    }
    return page;
}

QStringList TestMultiSceneRegions::plateTexts(QKapMultiSceneTrafficEventConfigWidget* page)
{
    QIShapeBase* shape = page->PlateShapes()->GetCurShape();
    return shape ? TextRecorder().TextsOf(shape) : QStringList();
}

void TestMultiSceneRegions::plateEdgesShowTheirLengths()
{
    QKapMultiSceneTrafficEventConfigWidget* page = pictureSizedPage();
    QVERIFY(page);
    // Scene 1's region as read: labelled when the plate tab shows, the closing edge without one.
    showTab(page, 0);
    showTab(page, 3);
    const QList<QPoint> read = page->PlateShapes()->GetCurShape()->GetPoints();
    QVERIFY(read.size() >= 4);
    QStringList lengths;
    for (int i = 0; i < 3; ++i) {
        const QPoint d = read[i + 1] - read[i];
        lengths << QString::number(qRound(std::hypot(double(d.x()), double(d.y()))));
    }
    QCOMPARE(plateTexts(page), lengths + QStringList("Plate Region"));
    // A square drawn by mouse shows its side three times.
    click(page, "m_btnDeletePlate");
    click(page, "m_btnAddPlate");
    auto* view = child<QDrawWidget>(page, "m_videoWidget_Plate");
    DrawRegion(view, {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200), QPoint(100, 200)});
    QCOMPARE(plateTexts(page), (QStringList{"100", "100", "100", "Plate Region"}));
    click(page, "m_btnPlateCalib");
    QVERIFY(page->IsPlateCalibrated(1));
    // Dragging the third corner: the labels follow, and the calibration is gone.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    for (const QPoint& p : {QPoint(210, 210), QPoint(220, 225), QPoint(230, 240)})
        QTest::mouseMove(view, p);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(230, 240));
    QCOMPARE(plateTexts(page), (QStringList{"100", "143", "136", "Plate Region"}));
    QVERIFY(!page->IsPlateCalibrated(1));
    // Drawn anew: the new outline's lengths.
    click(page, "m_btnRedrawPlate");
    QCOMPARE(plateTexts(page), QStringList());
    DrawRegion(view, {QPoint(300, 300), QPoint(360, 300), QPoint(360, 380), QPoint(300, 380)});
    QCOMPARE(plateTexts(page), (QStringList{"60", "80", "60", "Plate Region"}));
}

void TestMultiSceneRegions::ruleNameChecksInOrder_data()
{
    QTest::addColumn<QStringList>("names");   // scene 1's three rules as the device holds them
    QTest::addColumn<bool>("drawing");        // a rule shape is being drawn anew
    QTest::addColumn<bool>("leave");          // going to scene 2 instead of saving
    QTest::addColumn<QString>("said");
    const QString empty = QStringLiteral("Rule name can't be empty!");
    const QString repeat = QStringLiteral("Rule name can't repeat!");
    struct Case {
        const char* name;
        QStringList names;
        bool drawing;
        QString said;
    };
    // Rows in table order: each name is refused when empty or when a later row repeats it.
    const QList<Case> cases{
        {"distinct names", {"A", "B", "C"}, false, QString()},
        {"empty before a repeat", {"", "B", "B"}, false, empty},
        {"repeat before an empty", {"A", "A", ""}, false, repeat},
        {"repeat around an empty", {"A", "", "A"}, false, repeat},
        {"empty after distinct", {"A", "B", ""}, false, empty},
        {"drawing before names", {"A", "A", ""}, true, QStringLiteral("Please complete rule drawing!")},
    };
    for (const Case& c : cases) {
        QTest::addRow("save, %s", c.name) << c.names << c.drawing << false
                                          << (c.said.isEmpty() ? QStringLiteral("Save Success!") : c.said);
        QTest::addRow("leave, %s", c.name) << c.names << c.drawing << true << c.said;
    }
}

void TestMultiSceneRegions::ruleNameChecksInOrder()
{
    QFETCH(QStringList, names);
    QFETCH(bool, drawing);
    QFETCH(bool, leave);
    QFETCH(QString, said);
    QJsonObject rules = Json(m_device->ConfigText("VideoAnalyseRule", 0));
    QJsonArray list = rules.value("rules").toArray();
    for (int i = 0; i < names.size(); ++i) {
        QJsonObject rule = list.at(i).toObject();
        QCOMPARE(rule.value("sceneId").toInt(), 1);
        rule.insert("name", names[i]);
        list.replace(i, rule);
    }
    rules.insert("rules", list);
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, Text(rules)));
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->Editors().rules.RowCount(), 3);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(page->Editors().rules.ItemAt(i)->Name(), names[i]);
    showTab(page, 4);
    if (drawing)
        click(page, "m_btnReDrawRule");
    if (leave)
        selectScene(page, 1);
    else
        click(page, "m_btnSave");
    QCOMPARE(texts(), said.isEmpty() ? QStringList() : QStringList(said));
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), leave && said.isEmpty() ? 2 : 1);
}

QTEST_MAIN(TestMultiSceneRegions)
#include "tst_multisceneregions.moc"
