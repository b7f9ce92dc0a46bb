/*
 * Checks the static lookups of QIKapBaseConfigWidget that turn codes, keys and step numbers into
 * text. For three of them a _data function fills a table of inputs and expected texts, and the
 * test of the same name runs once per row, fetching the columns by name. The lens lookup is
 * compared directly, and no widget is created.
 */
#include "QIKapBaseConfigWidget.h"

#include <QtTest>

class TestTypeTables : public QObject
{
    Q_OBJECT
private slots:
    void ruleTypeText_data();
    void ruleTypeText();
    void sceneTexts_data();
    void sceneTexts();
    void lensTypeText();
    void stepText_data();
    void stepText();
};

void TestTypeTables::ruleTypeText_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << qint64(2) << "CrossLineDetection";
    QTest::newRow("jam") << qint64(0x1B) << "TrafficJam";
    QTest::newRow("over speed") << qint64(262) << "TrafficOverSpeed";
    QTest::newRow("pedestrian spelling") << qint64(301) << "TrafficPedestrain";
    QTest::newRow("covered spelling") << qint64(17) << "CameraCoverdDetection";
    QTest::newRow("last") << qint64(351) << "HeatMap";
    QTest::newRow("gap 1") << qint64(1) << "";
    // 28 comes right after 0x1B (27) of the jam row; a code in a gap must give an empty text, not
    // its neighbour's.
    QTest::newRow("gap 28") << qint64(28) << "";
    QTest::newRow("above the table") << qint64(352) << "";
    QTest::newRow("negative") << qint64(-2) << "";
    // The sum is 4294967298, whose low 32 bits are 2. A lookup that narrowed the code to 32 bits
    // would answer CrossLineDetection here.
    QTest::newRow("upper 32 bits set") << (qint64(2) + (qint64(1) << 32)) << "";
}

void TestTypeTables::ruleTypeText()
{
    QFETCH(qint64, code);
    QFETCH(QString, text);
    QCOMPARE(QIKapBaseConfigWidget::RuleTypeText(code), text);
}

void TestTypeTables::sceneTexts_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("trafficScene");
    QTest::newRow("Far") << QByteArray("Far") << "Far" << "";
    QTest::newRow("TrafficPatrol") << QByteArray("TrafficPatrol") << "TrafficPatrol" << "";
    QTest::newRow("lower case normal") << QByteArray("normal") << "" << "";
    // The two lookups split the keys: Junction is known only to the traffic one and Far only to
    // the other, so a row expects at most one text.
    QTest::newRow("Junction") << QByteArray("Junction") << "" << "Junction";
    QTest::newRow("Freeway") << QByteArray("Freeway") << "" << "Freeway";
    QTest::newRow("empty") << QByteArray("") << "" << "";
}

void TestTypeTables::sceneTexts()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, scene);
    QFETCH(QString, trafficScene);
    QCOMPARE(QIKapBaseConfigWidget::SceneTypeText(key.constData()), scene);
    QCOMPARE(QIKapBaseConfigWidget::TrafficSceneTypeText(key.constData()), trafficScene);
    // Whatever the row, a null key must give an empty string.
    QCOMPARE(QIKapBaseConfigWidget::SceneTypeText(nullptr), QString());
}

void TestTypeTables::lensTypeText()
{
    QCOMPARE(QIKapBaseConfigWidget::LensTypeText(QStringLiteral("Usual Lens")), QStringLiteral("Usual Lens"));
    QCOMPARE(QIKapBaseConfigWidget::LensTypeText(QStringLiteral("Fisheye")), QStringLiteral("Fisheye"));
}

void TestTypeTables::stepText_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("text");
    // Steps 0 and 18 add no text of their own, so just the prefix chosen by the loading flag is
    // left, with its trailing space.
    QTest::newRow("0 load") << 0 << true << "Load ";
    QTest::newRow("18 save") << 18 << false << "Save ";
    QTest::newRow("1 load") << 1 << true << "Load device configuration type";
    QTest::newRow("4 load") << 4 << true << "Load video analyse capability set";
    QTest::newRow("9 save") << 9 << false << "Save global configuration information";
    QTest::newRow("14 load") << 14 << true << "Load scene information";
    QTest::newRow("17 save") << 17 << false << "Save master-slave global configuration information";
}

void TestTypeTables::stepText()
{
    QFETCH(int, step);
    QFETCH(bool, loading);
    QFETCH(QString, text);
    QCOMPARE(QIKapBaseConfigWidget::StepText(step, loading), text);
}

QTEST_MAIN(TestTypeTables)
#include "tst_typetables.moc"
