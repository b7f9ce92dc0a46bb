#include "DomePageFixture.h"

using namespace DomeTest;

void DomePageFixture::InitTestCase()
{
    RegisterKapModuleWidgets();
}

void DomePageFixture::Init()
{
    m_device = new EmulatedDeviceFixture(QStringLiteral("intellitrack-dome"));
    QVERIFY(m_device->IsLoggedIn());
    m_host = new QWidget;
    m_host->resize(1200, 800);
    m_host->show();
    m_ruleDialog = new QRuleConfigDialog(m_host);
    m_ruleDialog->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    QVERIFY(m_ruleDialog->IsValid());
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void DomePageFixture::Cleanup()
{
    delete m_host;
    m_host = nullptr;
    delete m_device;
    m_device = nullptr;
    SetKapMessageRecorder({});
}

QKapIntelliTrackSDConfigWidget* DomePageFixture::makePage()
{
    auto* page = new QKapIntelliTrackSDConfigWidget(m_host);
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

bool DomePageFixture::load(QKapIntelliTrackSDConfigWidget* page)
{
    const int before = m_messages.size();
    auto* save = child<QPushButton>(page, "m_btnSave");
    page->ShowConfigPage();
    return QTest::qWaitFor([&] {
        return !page->IsLoadRunning() && (m_messages.size() > before || save->isEnabled());
    }, 15000);
}

QKapIntelliTrackSDConfigWidget* DomePageFixture::loadedPage()
{
    QKapIntelliTrackSDConfigWidget* page = makePage();
    if (!page || !QTest::qWaitForWindowExposed(page) || !load(page) || !m_messages.isEmpty()) {
        qWarning() << "load refused:" << texts();
        return nullptr;
    }
    return page;
}

bool DomePageFixture::save(QKapIntelliTrackSDConfigWidget* page)
{
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    const bool ok = results.size() == 1 && results.first().first().value<KapSettingResult>() == KapSaveSuccess;
    if (!ok)
        qWarning() << "save refused:" << results.size() << texts();
    return ok;
}

void DomePageFixture::click(QWidget* page, const char* button)
{
    auto* b = child<QPushButton>(page, button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

void DomePageFixture::showTab(QWidget* page, int index)
{
    QTabBar* bar = child<QTabWidget>(page, "m_tabMainWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void DomePageFixture::selectRow(QTableWidget* table, int row)
{
    const QRect rect = table->visualRect(table->model()->index(row, 0));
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

QStringList DomePageFixture::texts() const
{
    QStringList list;
    for (const KapMessageRecord& r : m_messages)
        list << r.text;
    return list;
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

void DomePageFixture::clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button)
{
    QTest::mousePress(view, button, Qt::NoModifier, pt);
    QTest::mouseRelease(view, button, Qt::NoModifier, pt);
}

void DomePageFixture::drawRegion(QWidget* view, const QList<QPoint>& pts)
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

void DomePageFixture::drawLane(QWidget* view, const QRect& r, double left, double right)
{
    const QList<QPoint> pts{At(r, left, 0.1), At(r, left, 0.9), At(r, right, 0.1), At(r, right, 0.9)};
    clickAt(view, pts[0]);
    for (int i = 1; i < pts.size(); ++i) {
        QTest::mouseMove(view, pts[i] + QPoint(1, 1));
        QTest::mouseMove(view, pts[i]);
        clickAt(view, pts[i]);
    }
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

