/*
 * Drives the dome page through the clicks and keys a user would make, then reads the outcome from
 * the emulated device. loadedPage chains makePage and load and gives nullptr when either step
 * fails, so a test has to verify the pointer before using it. Widgets are looked up by object name
 * through child, while written, presetCalls and profileRule read m_device, so a test can compare
 * what the page shows with what the device holds.
 */
#include "DomePageFixture.h"

using namespace DomeTest;

void DomePageFixture::InitTestCase()
{
    RegisterKapModuleWidgets();
}

void DomePageFixture::Init()
{
    QVERIFY(SetUpDevice(QStringLiteral("intellitrack-dome"), QSize(1200, 800)));
}

void DomePageFixture::Cleanup()
{
    TearDownDevice();
}

QKapIntelliTrackSDConfigWidget* DomePageFixture::makePage()
{
    auto* page = new QKapIntelliTrackSDConfigWidget(m_host);
    return ShowOnDevice(page, 0, 1, QSize(1200, 800)) ? page : nullptr;
}

bool DomePageFixture::load(QKapIntelliTrackSDConfigWidget* page)
{
    auto* save = child<QPushButton>(page, "m_btnSave");
    // The enabled save button is the condition handed to LoadShown for a finished load.
    return LoadShown(page, [save] { return save->isEnabled(); });
}

QKapIntelliTrackSDConfigWidget* DomePageFixture::loadedPage()
{
    QKapIntelliTrackSDConfigWidget* page = makePage();
    return LoadedClean(page, [&] { return load(page); }) ? page : nullptr;
}

bool DomePageFixture::save(QKapIntelliTrackSDConfigWidget* page)
{
    const QList<KapSettingResult> results = ResultsOf(page, [&] { click(page, "m_btnSave"); });
    // Exactly one result must arrive: two successes for one click count as a failure too.
    const bool ok = results.size() == 1 && results.first() == KapSaveSuccess;
    if (!ok)
        qWarning() << "save refused:" << results.size() << texts();
    return ok;
}

void DomePageFixture::click(QWidget* page, const char* button)
{
    FormSteps::ClickButton(child<QPushButton>(page, button), button);
}

void DomePageFixture::showTab(QWidget* page, int index)
{
    FormSteps::ClickTab(child<QTabWidget>(page, "m_tabMainWidget"), index);
}

void DomePageFixture::selectRow(QTableWidget* table, int row)
{
    const QRect rect = table->visualRect(table->model()->index(row, 0));
    // visualRect is in viewport coordinates, so the click goes to the viewport; the offset of 2
    // moves it off the cell's corner.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.topLeft() + QPoint(2, 2));
}

void DomePageFixture::selectScene(QWidget* page, int row)
{
    showTab(page, 0);
    selectRow(child<QTableWidget>(page, "m_tblSceneWidget"), row);
}

void DomePageFixture::editTourTime(QWidget* page)
{
    showTab(page, 2);
    auto* time = child<QSpinBox>(page, "m_spDurationTime");
    QVERIFY(time);
    const int before = time->value();
    QTest::keyClick(time, Qt::Key_Up);
    QCOMPARE(time->value(), before + 1);
}

QStringList DomePageFixture::written() const
{
    QStringList list;
    for (const QString& name : kWritten)
        list << m_device->ConfigText(name, 0);
    return list;
}

QList<int> DomePageFixture::presetCalls(int command) const
{
    QList<int> presets;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::PtzControl))
        if (call.command == command)
            presets << call.param[1];
    return presets;
}

void DomePageFixture::setRules(const QJsonArray& rules)
{
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, Text(QJsonObject{{"rules", rules}})));
}

QJsonObject DomePageFixture::profileRule(const QString& name) const
{
    for (const QJsonValue& rule : Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray())
        if (rule.toObject().value("name").toString() == name)
            return rule.toObject();
    return {};
}

