// PTZ linkage view and its channel rows; tour position rows.
#include "QPtzLinkView.h"
#include "QPtzLinkWidget.h"
#include "QTourPosItemWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <vector>

// Each test builds its view or row on the stack, so nothing is shared. A view is used in a fixed
// order: SetLinkChannelCount makes the rows, SetLinks hands over the entries, ShowLinks fills the
// rows and SaveLinks writes them back.
class TestLinkagePtz : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void linkRow();
    void layout_data();
    void layout();
    void reflowOnResize();
    void showAndSaveEveryChannel();
    void entriesBeyondChannelsKept();
    void atMost256Saved();

    void tourSceneById();
    void tourSceneRemovedAndRenamed();
    void tourDuration();
};

// Set before each test function because the rule ends with it; a slot whose name matches no child
// widget then fails the test.
void TestLinkagePtz::init()
{
    QTest::failOnWarning(QRegularExpression("connectSlotsByName"));
}

void TestLinkagePtz::linkRow()
{
    QPtzLinkWidget row;
    QCOMPARE(row.size(), QSize(175, 38));
    QCOMPARE(row.m_cmbLinkType->count(), 4);
    QCOMPARE(row.m_cmbLinkType->itemText(3), QString("LinkPattern"));
    QCOMPARE(row.m_spLinkValue->maximum(), 255);
    row.SetLinkChannel(7);
    QCOMPARE(row.m_labChannel->text(), QString("7"));

    tagPtzLink in = {KapPtzLinkPreset, 12, 0, 0, 2};
    row.SetLink(&in);
    // Filled with values that the row would not produce, so that a field GetLink leaves alone can
    // be told from one it writes.
    tagPtzLink out = {9, 9, 111, 222, 9};
    row.GetLink(&out);
    QCOMPARE(out.type, int(KapPtzLinkPreset));
    QCOMPARE(out.value, 12);
    // The channel comes from SetLinkChannel, not from the entry that was shown, which said 2. The
    // row counts from 1 and the entry from 0, so 7 is saved as 6.
    QCOMPARE(out.channel, 6);
    QCOMPARE(out.param1, 111);   // not the row's to edit
    QCOMPARE(out.param2, 222);

    // An action outside 0..3 shows none and saves as none.
    in.type = 8;
    row.SetLink(&in);
    QCOMPARE(row.m_cmbLinkType->currentIndex(), -1);
    row.GetLink(&out);
    QCOMPARE(out.type, 0);
    // Null is accepted both ways; the test passes if the calls simply return.
    row.SetLink(nullptr);
    row.GetLink(nullptr);
}

// Rows are 175 by 38, and the content is 20 narrower than the view. 400 leaves 380, room for 2
// columns; 760 leaves 740, room for 4; 100 leaves 80, but one column is kept. Five channels in 2
// columns take 3 lines, 3 * 38 = 114. The view itself grows to at most three lines, so 16 channels
// in 400 have 304 of content in a view of 114.
void TestLinkagePtz::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("viewHeight");
    QTest::newRow("16 in 400") << 400 << 16 << 2 << 304 << 114;
    QTest::newRow("4 in 400") << 400 << 4 << 2 << 76 << 76;
    QTest::newRow("5 in 400") << 400 << 5 << 2 << 114 << 114;
    QTest::newRow("16 in 760") << 760 << 16 << 4 << 152 << 114;
    QTest::newRow("1 in 100") << 100 << 1 << 1 << 38 << 38;
    QTest::newRow("none") << 400 << 0 << 0 << 0 << 0;
}

void TestLinkagePtz::layout()
{
    QFETCH(int, width);
    QFETCH(int, channels);
    QFETCH(int, columns);
    QFETCH(int, contentHeight);
    QFETCH(int, viewHeight);
    QPtzLinkView view;
    view.resize(width, 200);
    view.SetLinkChannelCount(channels);
    QCOMPARE(view.LinkWidgets().size(), channels);
    QCOMPARE(view.GetViewHeight(), viewHeight);
    QCOMPARE(view.widget()->objectName(), QString("m_widPtzLinkScene"));
    QCOMPARE(view.widget()->height(), contentHeight);
    // Leaves before the loop, as this row of the table has 0 columns and no positions to compare.
    if (channels == 0)
        return;
    QCOMPARE(view.widget()->width(), width - 20);
    for (int i = 0; i < channels; ++i) {
        QPtzLinkWidget* row = view.LinkWidgets().at(i);
        QCOMPARE(row->GetLinkChannel(), i + 1);
        // Rows run left to right, then down: in two columns, index 3 is at x = 5 + 175 = 180 and y
        // = 38.
        QCOMPARE(row->pos(), QPoint(5 + 175 * (i % columns), 38 * (i / columns)));
    }
}

void TestLinkagePtz::reflowOnResize()
{
    QPtzLinkView view;
    view.resize(400, 200);
    view.SetLinkChannelCount(6);
    // Qt delivers resize events to a hidden widget only once it is shown, so the view must be on
    // screen for the new layout to follow at once.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.resize(760, view.height());
    QCOMPARE(view.LinkWidgets().at(3)->pos(), QPoint(5 + 3 * 175, 0));
    // Six rows in 4 columns take two lines, and the view sets its own height to 2 * 38. At a width
    // of 200 there is one column: six lines would be 228, and the limit of 114 applies.
    QCOMPARE(view.height(), 76);
    view.resize(200, view.height());
    QCOMPARE(view.LinkWidgets().at(1)->pos(), QPoint(5, 38));
    QCOMPARE(view.height(), 114);
    QCOMPARE(view.widget()->width(), 180);
}

void TestLinkagePtz::showAndSaveEveryChannel()
{
    QPtzLinkView view;
    view.resize(400, 200);
    view.SetLinkChannelCount(3);
    // SaveLinks gets no array size and may write up to KAP_MAX_PTZ_LINKS entries, so the array has
    // full length although just two entries are used.
    std::vector<tagPtzLink> links(KAP_MAX_PTZ_LINKS, tagPtzLink{});
    links[0] = {KapPtzLinkTour, 4, 70, 71, 2};
    links[1] = {KapPtzLinkPreset, 9, 0, 0, -1};   // no such channel: skipped when shown
    view.SetLinks(links.data(), 2);
    view.ShowLinks();
    QCOMPARE(view.LinkWidgets().at(2)->m_cmbLinkType->currentData().toInt(), int(KapPtzLinkTour));
    QCOMPARE(view.LinkWidgets().at(2)->m_spLinkValue->value(), 4);
    QCOMPARE(view.LinkWidgets().at(0)->m_cmbLinkType->currentIndex(), 0);

    view.LinkWidgets().at(1)->m_cmbLinkType->setCurrentIndex(3);
    view.LinkWidgets().at(1)->m_spLinkValue->setValue(200);
    int count = 0;
    // The array is both the list given to SetLinks and the target of the save. Channel 2 moves
    // from slot 0 to slot 2, and its param1 has to survive that although slot 0 is rewritten for
    // channel 0.
    view.SaveLinks(links.data(), &count);
    // One entry per channel in channel order, then the entry of the unknown channel.
    QCOMPARE(count, 4);
    QCOMPARE(links[0].channel, 0);
    QCOMPARE(links[0].type, 0);
    QCOMPARE(links[1].channel, 1);
    QCOMPARE(links[1].type, int(KapPtzLinkPattern));
    QCOMPARE(links[1].value, 200);
    QCOMPARE(links[2].channel, 2);
    QCOMPARE(links[2].type, int(KapPtzLinkTour));
    QCOMPARE(links[2].param1, 70);   // the channel's own entry keeps what the row does not edit
    QCOMPARE(links[3].channel, -1);
    QCOMPARE(links[3].value, 9);
}

void TestLinkagePtz::entriesBeyondChannelsKept()
{
    QPtzLinkView view;
    view.resize(400, 200);
    view.SetLinkChannelCount(2);
    std::vector<tagPtzLink> links(KAP_MAX_PTZ_LINKS, tagPtzLink{});
    links[0] = {KapPtzLinkPreset, 17, 5, 6, 9};   // channel 10 of a device with more channels
    links[1] = {KapPtzLinkPreset, 3, 0, 0, 1};
    view.SetLinks(links.data(), 2);
    view.ShowLinks();
    int count = 0;
    view.SaveLinks(links.data(), &count);
    // One entry for each of the two channels, then the one for channel index 9, which has no row
    // here but keeps its value and parameters.
    QCOMPARE(count, 3);
    QCOMPARE(links[1].value, 3);
    QCOMPARE(links[2].channel, 9);
    QCOMPARE(links[2].value, 17);
    QCOMPARE(links[2].param2, 6);

    // Saving twice keeps the same entries.
    view.SetLinks(links.data(), count);
    view.SaveLinks(links.data(), &count);
    QCOMPARE(count, 3);
    QCOMPARE(links[2].channel, 9);
}

void TestLinkagePtz::atMost256Saved()
{
    QPtzLinkView view;
    view.resize(400, 200);
    view.SetLinkChannelCount(300);
    QCOMPARE(view.GetViewHeight(), 114);
    std::vector<tagPtzLink> links(KAP_MAX_PTZ_LINKS, tagPtzLink{});
    // A count beyond the array is not read past it.
    view.SetLinks(links.data(), 5000);
    view.ShowLinks();
    int count = 0;
    view.SaveLinks(links.data(), &count);
    // 300 rows would give 300 entries; the save stops at the capacity of the array, so the last
    // one written is for channel index 255.
    QCOMPARE(count, KAP_MAX_PTZ_LINKS);
    QCOMPARE(links[255].channel, 255);
}

void TestLinkagePtz::tourSceneById()
{
    // The row's items hold the addresses of these scenes, so the vector must not grow or go away
    // while the row uses them. Declared first, it is destroyed last.
    std::vector<tagTourSceneInfo> scenes = {{11, "Gate"}, {22, "Yard"}, {33, "Road"}};
    QTourPosItemWidget row;
    row.SetIndex(4);
    QSignalSpy changed(&row, &QTourPosItemWidget::SceneChanged);
    for (tagTourSceneInfo& s : scenes)
        row.AddScene(&s);
    auto* combo = row.findChild<QComboBox*>("m_cmbTourScene");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(1), QString("Yard"));
    // The item carries the full address as unsigned 64-bit data.
    QCOMPARE(combo->itemData(2).userType(), QMetaType::fromType<quint64>().id());
    QCOMPARE(combo->itemData(2).value<quint64>(), quint64(reinterpret_cast<quintptr>(&scenes[2])));

    // A combo box selects the first item added to it when empty, so the spy may hold signals from
    // the filling; only those of the selections below are of interest.
    changed.clear();
    row.SelectSceneById(33);
    QCOMPARE(row.GetCurrentSceneIndex(), 2);
    QCOMPARE(row.GetCurrentScene(), &scenes[2]);
    // The signal carries the row's own index from SetIndex and then the index of the scene, which
    // is -1 when no scene is selected.
    QCOMPARE(changed.last(), (QList<QVariant>{4, 2}));

    row.SelectSceneById(99);
    QCOMPARE(row.GetCurrentSceneIndex(), -1);
    QCOMPARE(row.GetCurrentScene(), nullptr);
    QCOMPARE(changed.last(), (QList<QVariant>{4, -1}));

    row.SelectScene(&scenes[1]);
    QCOMPARE(row.GetCurrentScene(), &scenes[1]);
    // It has the same id as Yard but another address. SelectScene goes by address, so nothing is
    // selected, whereas SelectSceneById goes by id.
    tagTourSceneInfo stranger = {22, "Other"};
    row.SelectScene(&stranger);
    QCOMPARE(row.GetCurrentSceneIndex(), -1);
}

void TestLinkagePtz::tourSceneRemovedAndRenamed()
{
    std::vector<tagTourSceneInfo> scenes = {{1, "A"}, {2, "B"}};
    QTourPosItemWidget row;
    row.SetIndex(1);
    row.SetTourPosText(QString("%1").arg(2));
    QCOMPARE(row.findChild<QLabel*>("m_labTourPos")->text(), QString("2"));
    for (tagTourSceneInfo& s : scenes)
        row.AddScene(&s);
    row.SelectSceneById(2);
    QSignalSpy changed(&row, &QTourPosItemWidget::SceneChanged);
    row.RemoveScene(&scenes[1]);
    // Removing the selected scene must emit exactly one signal, carrying the index that is current
    // afterwards.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().at(0).toInt(), 1);
    QCOMPARE(changed.last().at(1).toInt(), row.GetCurrentSceneIndex());

    tagTourSceneInfo stranger = {5, "X"};
    row.RemoveScene(&stranger);   // no such item: nothing
    QCOMPARE(row.findChild<QComboBox*>("m_cmbTourScene")->count(), 1);

    scenes[0].strSceneName = "Renamed";
    // The item has its own copy of the name, so a changed scene shows only after this call.
    row.RefreshSceneText(0);
    QCOMPARE(row.findChild<QComboBox*>("m_cmbTourScene")->itemText(0), QString("Renamed"));

    row.RemoveSceneAt(0);
    QCOMPARE(changed.last(), (QList<QVariant>{1, -1}));
    row.AddScene(&scenes[0]);
    row.ClearScenes();
    QCOMPARE(row.GetCurrentScene(), nullptr);
}

void TestLinkagePtz::tourDuration()
{
    QTourPosItemWidget row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto* spin = row.findChild<QSpinBox*>("m_spDurationTime");
    QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    row.SetDurationRange(1, 1440);
    row.SetDuration(10);
    spin->setFocus();
    // Selecting all makes the typed digits replace the old value; otherwise they would be added to
    // the 10 already there.
    spin->selectAll();
    QTest::keyClicks(spin, "2000");
    QTest::keyClick(spin, Qt::Key_Enter);
    // Only the range is checked, not an exact value, because a spin box may refuse a digit while
    // typing or correct the text on Enter.
    QVERIFY(row.GetDuration() <= 1440);
    spin->selectAll();
    QTest::keyClicks(spin, "0");
    QTest::keyClick(spin, Qt::Key_Enter);
    QVERIFY(row.GetDuration() >= 1);
    row.SetDuration(90);
    QCOMPARE(row.GetDuration(), 90);
}

QTEST_MAIN(TestLinkagePtz)
#include "tst_linkage_ptz.moc"
