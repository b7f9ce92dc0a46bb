// The exported widget's own shared dialogs: styled by SetViewStyle, and the
// host's alarm-output count reaching the rule dialog's alarm linkage.
#include "DialogTestSupport.h"
#include "KapModuleWidgets.h"

#include "FrameRecords.h"
#include "QAlarmMessageWidget.h"
#include "QChannelsSetWidget.h"
#include "QConfigDialog.h"
#include "QKapPageServices.h"
#include "QKapSettingWidget.h"
#include "QRuleConfigDialog.h"
#include "RuleRecords.h"

#include <QtTest>

#include <cstring>
#include <memory>

class TestSharedDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void dialogsAreStyledWithTheWidget();
    void alarmOutputCountReachesRuleDialog_data();
    void alarmOutputCountReachesRuleDialog();
};

void TestSharedDialogs::dialogsAreStyledWithTheWidget()
{
    DialogTest::MessageLog log;
    QKapSettingWidget widget;
    auto* ruleDialog = widget.findChild<QRuleConfigDialog*>();
    auto* configDialog = widget.findChild<QConfigDialog*>();
    QVERIFY(ruleDialog);
    QVERIFY(configDialog);
    QVERIFY(!ruleDialog->IsValid());
    QVERIFY(!configDialog->IsValid());
    widget.SetViewStyle(DialogTest::StyleDir(), QStringLiteral("KapSetting.qss"));
    QVERIFY(ruleDialog->IsValid());
    QVERIFY(configDialog->IsValid());
    QVERIFY(!ruleDialog->styleSheet().isEmpty());
    QVERIFY(log.Records().isEmpty());
}

void TestSharedDialogs::alarmOutputCountReachesRuleDialog_data()
{
    QTest::addColumn<bool>("styledFirst");
    QTest::addColumn<int>("boxes");
    // Before the dialog has its forms the count is not taken.
    QTest::newRow("set after the style") << true << 3;
    QTest::newRow("set before the style") << false << 0;
}

void TestSharedDialogs::alarmOutputCountReachesRuleDialog()
{
    QFETCH(bool, styledFirst);
    QFETCH(int, boxes);
    DialogTest::MessageLog log;
    QKapSettingWidget widget;
    if (styledFirst)
        widget.SetViewStyle(DialogTest::StyleDir(), QStringLiteral("KapSetting.qss"));
    widget.SetAlarmOutPortNum(3);
    if (!styledFirst)
        widget.SetViewStyle(DialogTest::StyleDir(), QStringLiteral("KapSetting.qss"));
    auto* dialog = widget.findChild<QRuleConfigDialog*>();
    QVERIFY(dialog && dialog->IsValid());

    // A page hands the dialog one cross-line rule with alarm outputs offered.
    auto scene = std::make_unique<tagSceneCaps>();
    std::strcpy(scene->sceneName, "Normal");
    scene->ruleCapsNum = 1;
    scene->ruleCaps[0].ruleType = 0x02;
    auto rule = std::make_unique<tagRuleRecord>();
    std::strcpy(rule->ruleName, "Rule1");
    InitTimeSections(rule->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    InitAlarmMessageInfo(&rule->eventHandler, nullptr);
    BasicEventHandlerCapsRecord caps{};
    caps.timeSection = 1;
    caps.alarmOut = 1;

    dialog->SetKapConfigType(1);
    dialog->SetAnalyseCaps(scene.get());
    dialog->SetTimeSectionNum(KAP_SECTIONS_PER_DAY);
    dialog->SetAlarmOutAndChannelNum(-1, 4);
    dialog->SetLinkCaps(reinterpret_cast<const int*>(&caps), nullptr);
    dialog->SetRuleParamInfo(0, 0x02, qint64(reinterpret_cast<quintptr>(rule.get())));
    dialog->SetTimeSections(rule->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    dialog->SetAlarmMessage(&rule->eventHandler);
    dialog->InitRuleConfig();

    auto* panel = dialog->findChild<QChannelsSetWidget*>(QStringLiteral("m_widAlarmOutChlSet"));
    QVERIFY(panel);
    QCOMPARE(panel->ChannelBoxCount(), boxes);
    dialog->reject();
}

QTEST_MAIN(TestSharedDialogs)
#include "tst_shareddialogs.moc"
