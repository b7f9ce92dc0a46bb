#include "MultiScenePageFixture.h"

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

const QStringList kWritten{"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseCalibrate", "VideoAnalyseRule"};
const QString kTracker = QStringLiteral("MasterSlaveTrackerGlobal");

QPoint At(const QRect& r, double fx, double fy)
{
    return QPoint(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
}

QJsonObject Json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString Text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace MultiSceneTest

using namespace MultiSceneTest;

bool MultiScenePageFixture::SetUp()
{
    m_device = new EmulatedDeviceFixture(QStringLiteral("multiscene"));
    if (!m_device->IsLoggedIn())
        return false;
    m_host = new QWidget;
    m_host->resize(1200, 800);
    m_host->show();
    m_ruleDialog = new QRuleConfigDialog(m_host);
    m_ruleDialog->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
    return m_ruleDialog->IsValid();
}

void MultiScenePageFixture::TearDown()
{
    delete m_host;
    m_host = nullptr;
    delete m_device;
    m_device = nullptr;
    SetKapMessageRecorder({});
}

QKapMultiSceneTrafficEventConfigWidget* MultiScenePageFixture::makePage()
{
    auto* page = new QKapMultiSceneTrafficEventConfigWidget(m_host);
    page->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    if (!page->CheckUI())
        return nullptr;
    page->SetRuleConfigDialog(m_ruleDialog);
    const long long ids[1] = {1000};
    page->SetLoginInfo(m_device->Login(), 0, ids, 1);
    page->SetChannelCount(1);
    page->resize(1200, 800);
    page->show();
    return page;
}

bool MultiScenePageFixture::load(QKapMultiSceneTrafficEventConfigWidget* page)
{
    const int before = m_messages.size();
    auto* scenes = child<QTableWidget>(page, "m_tblSceneWidget");
    page->ShowConfigPage();
    return QTest::qWaitFor([&] {
        return !page->IsLoadRunning() && (m_messages.size() > before || scenes->rowCount() > 0);
    }, 15000);
}

QKapMultiSceneTrafficEventConfigWidget* MultiScenePageFixture::loadedPage()
{
    QKapMultiSceneTrafficEventConfigWidget* page = makePage();
    if (!page || !QTest::qWaitForWindowExposed(page) || !load(page) || !m_messages.isEmpty()) {
        qWarning() << "load refused:" << texts();
        return nullptr;
    }
    return page;
}

bool MultiScenePageFixture::save(QKapMultiSceneTrafficEventConfigWidget* page)
{
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    const bool ok = results.size() == 1 && results.first().first().value<KapSettingResult>() == KapSaveSuccess;
    if (!ok)
        qWarning() << "save refused:" << results.size() << texts();
    return ok;
}

void MultiScenePageFixture::click(QWidget* page, const char* button)
{
    auto* b = child<QPushButton>(page, button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

void MultiScenePageFixture::showTab(QWidget* page, int index)
{
    QTabBar* bar = child<QTabWidget>(page, "m_tabMainWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void MultiScenePageFixture::selectScene(QWidget* page, int row)
{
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
    QTest::keyClick(time, Qt::Key_Up);
    QCOMPARE(time->value(), before + 1);
}

QStringList MultiScenePageFixture::texts() const
{
    QStringList list;
    for (const KapMessageRecord& r : m_messages)
        list << r.text;
    return list;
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

void MultiScenePageFixture::clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button)
{
    QTest::mousePress(view, button, Qt::NoModifier, pt);
    QTest::mouseRelease(view, button, Qt::NoModifier, pt);
}

void MultiScenePageFixture::drawRegion(QWidget* view, const QList<QPoint>& pts)
{
    clickAt(view, pts.first());
    QTest::mouseMove(view, pts.first() + QPoint(3, 3));
    for (int i = 1; i < pts.size(); ++i) {
        QTest::mouseMove(view, pts[i] + QPoint(1, 1));
        QTest::mouseMove(view, pts[i]);
        clickAt(view, pts[i]);
    }
    clickAt(view, pts.last(), Qt::RightButton);
}

void MultiScenePageFixture::drawLane(QWidget* view, const QRect& r, double left, double right)
{
    const QList<QPoint> pts{At(r, left, 0.1), At(r, left, 0.9), At(r, right, 0.1), At(r, right, 0.9)};
    clickAt(view, pts[0]);
    for (int i = 1; i < pts.size(); ++i) {
        QTest::mouseMove(view, pts[i] + QPoint(1, 1));
        QTest::mouseMove(view, pts[i]);
        clickAt(view, pts[i]);
    }
}

void MultiScenePageFixture::calibratedPlate(QKapMultiSceneTrafficEventConfigWidget* page)
{
    showTab(page, 3);
    click(page, "m_btnAddPlate");
    const auto at = [page](double fx, double fy) { return At(page->PlateShapes()->GetRect(), fx, fy); };
    drawRegion(child<QDrawWidget>(page, "m_videoWidget_Plate"),
               {at(0.2, 0.5), at(0.6, 0.5), at(0.6, 0.7), at(0.2, 0.7)});
    const int before = m_messages.size();
    click(page, "m_btnPlateCalib");
    QCOMPARE(m_messages.size(), before + 1);
    QCOMPARE(m_messages.last().text, QStringLiteral("Calibrate Success!"));
    m_messages.removeLast();
}

// --- load and save ------------------------------------------------------------------------
