/*
 * Drives the multi-scene page through its real widgets and reads the outcome back from the
 * emulated device. SetUp() comes first, since the helpers share m_host, on which the page is made,
 * and m_device, from which texts and calls are read. makePage() shows a page, load() loads it, and
 * loadedPage() does both and insists on a clean load. written() and trackerWrites() let a test
 * compare the device before and after a step.
 */
#include "MultiScenePageFixture.h"

#include "FormSteps.h"
#include "QDrawWidget.h"
#include "QRuleConfigDialog.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace MultiSceneTest {

// The order matters: written() returns the texts in it, and the save tests pick a configuration by
// its index, such as 3 for the rules.
const QStringList kWritten{"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseCalibrate", "VideoAnalyseRule"};
const QString kTracker = QStringLiteral("MasterSlaveTrackerGlobal");

}  // namespace MultiSceneTest

using namespace MultiSceneTest;

bool MultiScenePageFixture::SetUp()
{
    return SetUpDevice(QStringLiteral("multiscene"), QSize(1200, 800));
}

void MultiScenePageFixture::TearDown()
{
    TearDownDevice();
}

QKapMultiSceneTrafficEventConfigWidget* MultiScenePageFixture::makePage()
{
    auto* page = new QKapMultiSceneTrafficEventConfigWidget(m_host);
    return ShowOnDevice(page, 0, 1, QSize(1200, 800)) ? page : nullptr;
}

bool MultiScenePageFixture::load(QKapMultiSceneTrafficEventConfigWidget* page)
{
    auto* scenes = child<QTableWidget>(page, "m_tblSceneWidget");
    return LoadShown(page, [scenes] { return scenes->rowCount() > 0; });
}

QKapMultiSceneTrafficEventConfigWidget* MultiScenePageFixture::loadedPage()
{
    QKapMultiSceneTrafficEventConfigWidget* page = makePage();
    return LoadedClean(page, [&] { return load(page); }) ? page : nullptr;
}

bool MultiScenePageFixture::save(QKapMultiSceneTrafficEventConfigWidget* page)
{
    const QList<KapSettingResult> results = ResultsOf(page, [&] { click(page, "m_btnSave"); });
    // A save the page stops by its own checks may report no result at all, so exactly one result
    // is required, and it must be a success.
    const bool ok = results.size() == 1 && results.first() == KapSaveSuccess;
    if (!ok)
        qWarning() << "save refused:" << results.size() << texts();
    return ok;
}

void MultiScenePageFixture::click(QWidget* page, const char* button)
{
    FormSteps::ClickButton(child<QPushButton>(page, button), button);
}

void MultiScenePageFixture::showTab(QWidget* page, int index)
{
    FormSteps::ClickTab(child<QTabWidget>(page, "m_tabMainWidget"), index);
}

void MultiScenePageFixture::selectScene(QWidget* page, int row)
{
    // The table has to be on the chosen tab before the mouse can reach it.
    showTab(page, 0);
    auto* table = child<QTableWidget>(page, "m_tblSceneWidget");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(row, 0)).center());
}

void MultiScenePageFixture::editTourTime(QWidget* page)
{
    auto* time = child<QSpinBox>(page, "m_spDurationTime");
    QVERIFY(time);
    const int before = time->value();
    // One step up gives a value that differs from the loaded one, whatever that was.
    QTest::keyClick(time, Qt::Key_Up);
    QCOMPARE(time->value(), before + 1);
}

QStringList MultiScenePageFixture::written() const
{
    QStringList list;
    for (const QString& name : kWritten)
        list << m_device->ConfigText(name, 0);
    return list;
}

int MultiScenePageFixture::trackerWrites() const
{
    int count = 0;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig))
        count += call.name == "MasterSlaveTrackerGlobal" ? 1 : 0;
    return count;
}

void MultiScenePageFixture::calibratedPlate(QKapMultiSceneTrafficEventConfigWidget* page)
{
    showTab(page, 3);
    click(page, "m_btnAddPlate");
    const auto at = [page](double fx, double fy) { return At(page->PlateShapes()->GetRect(), fx, fy); };
    DrawRegion(child<QDrawWidget>(page, "m_videoWidget_Plate"),
               {at(0.2, 0.5), at(0.6, 0.5), at(0.6, 0.7), at(0.2, 0.7)});
    // Earlier messages may still be in the list, so the check is relative, and only the success
    // message is taken out again afterwards.
    const int before = m_messages.size();
    click(page, "m_btnPlateCalib");
    QCOMPARE(m_messages.size(), before + 1);
    QCOMPARE(m_messages.last().text, QStringLiteral("Calibrate Success!"));
    m_messages.removeLast();
}

// --- load and save ------------------------------------------------------------------------
