// The general analytics page against the emulated "general" device: the load
// and its failures, the scenes and their sub-pages, the edits of regions,
// calibration and rules through mouse and keys on the real forms, the checks
// and the all-or-nothing save.
#include "GeneralPageSupport.h"

// Runs the general analytics page end to end against an emulated device and checks what the user
// sees, what the device is asked and what texts it ends up with. The tests mostly open an
// OpenPage, wait for Load(), drive the real widgets, then compare the recorded messages and the
// device's config texts with those taken beforehand. Changes to the device's answers go in through
// the callback given to OpenPage when the load must meet them, or through AddFault later when only
// a following action must. The two declarations here let the enum types travel through QVariant,
// which the data columns and QFETCH need.
Q_DECLARE_METATYPE(ZQEmuFunction)
Q_DECLARE_METATYPE(ZQEmuFaultKind)

using namespace GeneralPageTest;

// Every private slot is a test run by Qt Test, except init() and cleanup(), which run around each
// test and each data row, and the slots ending in _data, which fill the rows for the test of the
// same name. Tests share only m_log, since each builds its own page and device.
class TestGeneralPage : public QObject
{
    Q_OBJECT

private:
    // Messages the page raised, in order. Tests compare the whole list, so one that goes through
    // several steps clears it after each expected message; a leftover entry would make the next
    // comparison fail.
    QList<KapMessageRecord> m_log;

private slots:
    void init()
    {
        // Every name-connected slot of the forms finds its signal.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
        // The recorder has to be in place before a page is opened, because a failing load reports
        // through it and Load() ends its wait as soon as a message appears.
        RecordMessages(m_log);
    }
    // An empty recorder replaces the one set in init(), so none is left pointing at m_log after
    // the test object is gone.
    void cleanup() { SetKapMessageRecorder({}); }

    void loadReadsInOrder()
    {
        OpenPage p;
        QVERIFY(Load(p, m_log));
        QVERIFY(m_log.isEmpty());
        QStringList order;
        // Reduces the recorded device calls to the ones a load is made of and turns each into one
        // string, name and wait time together, so a single comparison covers order, names and
        // timeouts. Calls of other kinds are passed over, so they may come in between without
        // failing the test.
        for (const ZQEmuCall& c : p.device.Calls()) {
            if (c.function == ZQEmuFunction::QueryCaps || c.function == ZQEmuFunction::GetConfig)
                order << QString::fromStdString(c.name) + "/" + QString::number(c.waitTime);
            else if (c.function == ZQEmuFunction::QueryIntelliCaps)
                order << QStringLiteral("linkage");
        }
        // Capabilities wait 1000 and configs 3000. The linkage query follows the event handler
        // capabilities because it depends on them: loadFailures shows it is not sent when they go
        // unanswered.
        QCOMPARE(order, QStringList({"devVideoAnalyse.getCaps/1000", "capsManager.get&EventManagerEventHandler/1000",
                                     "linkage", "VideoAnalyseGlobal/3000", "VideoAnalyseModule/3000",
                                     "VideoAnalyseRule/3000"}));
        QCOMPARE(p.page->LoadProgressDialog()->maximum(), 7);
        QCOMPARE(p.page->SaveProgressDialog()->maximum(), 3);
        QVERIFY(p.find<QComboBox>("m_cmbSceneType")->isEnabled());
        QCOMPARE(p.normal()->RuleTable()->RowCount(), 5);
        // One detect region with two exclude regions as its children; later tests rely on this
        // shape when they pick child(1) of the first top-level item.
        QCOMPARE(p.find<QTreeWidget>("m_trDetectRegion")->topLevelItem(0)->childCount(), 2);
        QCOMPARE(p.normal()->CalibrationTree()->AreaCount(), 1);
        // The shared editors find every widget they connect themselves.
        QCOMPARE(p.normal()->RuleTable()->MissingFormWidgets(), QStringList());
        QCOMPARE(p.normal()->RegionTree()->MissingFormWidgets(), QStringList());
        QCOMPARE(p.normal()->CalibrationTree()->MissingFormWidgets(), QStringList());
    }

    void channelSwitchLoadsAgain()
    {
        OpenPage p;
        QVERIFY(Load(p, m_log));
        // An unsaved edit is dropped by the new load.
        p.click("m_btnAddRule");
        // The sixth row makes the reload visible: the wait below looks for five rows again, which
        // can only come from the new load having replaced the edited list.
        QCOMPARE(p.normal()->RuleTable()->RowCount(), 6);
        // Drops the calls of the first load, so the reads counted below belong to the channel
        // switch alone.
        p.device.ClearCalls();
        QComboBox* channels = p.find<QComboBox>("m_cmbChls");
        channels->setCurrentIndex(2);
        // IsLoadRunning() alone would not do, as it could be false before the new load has begun.
        // Together with the row count going from 6 back to 5 it means the second load has
        // finished.
        QVERIFY(QTest::qWaitFor([&] {
            return !p.page->IsLoadRunning() && p.normal()->RuleTable()->RowCount() == 5;
        }, 20000));
        QCOMPARE(p.page->Channel(), 2);
        const auto reads = p.device.Calls(ZQEmuFunction::GetConfig);
        // One read for each entry of kConfigs, and the first already carries the new channel.
        QCOMPARE(reads.size(), std::size_t(3));
        QCOMPARE(reads.front().channel, 2);
        QVERIFY(m_log.isEmpty());
    }

    // Each row names the call to spoil by function, kind of fault and call name, then the message
    // expected. An empty message means the load must carry on; an empty name is used where the
    // function alone picks out the call.
    void loadFailures_data()
    {
        QTest::addColumn<ZQEmuFunction>("function");
        QTest::addColumn<ZQEmuFaultKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("analyse caps") << ZQEmuFunction::QueryCaps << ZQEmuFaultKind::Refuse
                                      << "devVideoAnalyse.getCaps" << "Load video analyse capability set failed!";
        QTest::newRow("alarm caps unreadable")
            << ZQEmuFunction::QueryCaps << ZQEmuFaultKind::MalformedText << "capsManager.get&EventManagerEventHandler"
            << "Load alarm message capability set failed!";
        // The same call as the row above with a different fault. An unreadable answer stops the
        // load, while a refused one only means the device has no event handler capabilities to
        // offer.
        QTest::newRow("alarm caps unanswered: load goes on")
            << ZQEmuFunction::QueryCaps << ZQEmuFaultKind::Refuse << "capsManager.get&EventManagerEventHandler"
            << QString();
        QTest::newRow("split caps") << ZQEmuFunction::QueryIntelliCaps << ZQEmuFaultKind::Refuse << QString()
                                    << "Load split capability set failed!";
        QTest::newRow("global") << ZQEmuFunction::GetConfig << ZQEmuFaultKind::Refuse << "VideoAnalyseGlobal"
                                << "Load global configuration information failed!";
        QTest::newRow("module") << ZQEmuFunction::GetConfig << ZQEmuFaultKind::MalformedText << "VideoAnalyseModule"
                                << "Load module configuration information failed!";
        QTest::newRow("rule") << ZQEmuFunction::GetConfig << ZQEmuFaultKind::NoAnswer << "VideoAnalyseRule"
                              << "Load rule configuration information failed!";
    }

    void loadFailures()
    {
        QFETCH(ZQEmuFunction, function);
        QFETCH(ZQEmuFaultKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // The fault is set in the callback because the load must already meet it; adding it after
        // OpenPage returned and Load() ran would leave the first load untouched.
        OpenPage p([&](EmulatedDeviceFixture& d) { d.AddFault(function, kind, name); });
        // Load() returns true for a failed load too, since a recorded message ends its wait.
        // Success is therefore judged by the log, not by this check.
        QVERIFY(Load(p, m_log));
        if (message.isEmpty()) {
            QVERIFY(m_log.isEmpty());
            // Without event handler capabilities no linkage is read.
            QVERIFY(p.device.Calls(ZQEmuFunction::QueryIntelliCaps).empty());
            QCOMPARE(p.normal()->RuleTable()->RowCount(), 5);
            return;
        }
        // Exactly one message: the load stops at the first failure instead of reporting each later
        // step as well.
        QCOMPARE(m_log.size(), 1);
        QCOMPARE(m_log[0].type, int(KapMessageWarning));
        QCOMPARE(m_log[0].text, message);
        // After a failed load the scene cannot be changed, as there is nothing valid to edit, but
        // the channel list stays usable so the user can go to another channel.
        QVERIFY(!p.find<QComboBox>("m_cmbSceneType")->isEnabled());
        QVERIFY(p.find<QComboBox>("m_cmbChls")->isEnabled());
    }

    void moreRulesThanTheDeviceMaximumAreShown()
    {
        // The capabilities allow 32 rules; the device holds 40.
        OpenPage p([](EmulatedDeviceFixture& d) {
            QJsonObject rules = QJsonDocument::fromJson(d.ConfigText("VideoAnalyseRule", 0).toUtf8()).object();
            const QJsonArray kinds = rules.value("rules").toArray();
            QJsonArray list;
            for (int i = 0; i < 40; ++i) {
                // Repeats the profile's own rules in turn, so each copy is one the scene can show:
                // with five kinds, i = 7 takes kinds[2].
                QJsonObject rule = kinds.at(i % kinds.size()).toObject();
                // The names must differ, because a save refuses repeated rule names; R0 to R39 are
                // unique.
                rule.insert("name", QString("R%1").arg(i));
                list.append(rule);
            }
            rules.insert("rules", list);
            QVERIFY(d.SetConfigText("VideoAnalyseRule", 0, QJsonDocument(rules).toJson(QJsonDocument::Compact)));
        });
        QVERIFY(Load(p, m_log));
        QVERIFY(m_log.isEmpty());
        // The full list is shown, not cut to the device's maximum, so a save cannot silently drop
        // the last eight rules.
        QCOMPARE(p.normal()->RuleTable()->RowCount(), 40);
        const QStringList before = p.texts();
        p.click("m_btnSave");
        QCOMPARE(p.texts(), before);
    }

    void sceneOfTheGlobalConfigMissing()
    {
        OpenPage p([](EmulatedDeviceFixture& d) {
            // Replaces the whole global config with a scene name that the capabilities do not
            // list, so the reads succeed and only the lookup of the current scene fails.
            QVERIFY(d.SetConfigText("VideoAnalyseGlobal", 0, "{\"sceneName\":\"Harbour\"}"));
        });
        QVERIFY(Load(p, m_log));
        QCOMPARE(MessageTexts(m_log), QStringList("Load current scene capability set failed!"));
    }

    // The key is the scene's name on the device, the text what the combo box shows. For the ATM
    // and face scenes calibrationTab is not looked at, since scenes() checks the tab only on the
    // normal sub-page.
    void scenes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("subPage");
        QTest::addColumn<bool>("calibrationTab");
        QTest::newRow("normal") << "Normal" << "Normal" << "m_wNormalConfigPage" << true;
        QTest::newRow("indoor, no calibration") << "Indoor" << "Indoor" << "m_wNormalConfigPage" << false;
        // A scene without a display name leaves its entry blank, so it can be found by its key
        // only and not by its text.
        QTest::newRow("no display name") << "Perimeter" << "" << "m_wNormalConfigPage" << true;
        QTest::newRow("atm") << "ATM" << "ATM" << "m_wATMConfigPage" << false;
        QTest::newRow("face") << "FaceDetection" << "FaceDetection" << "m_wFaceConfigPage" << false;
    }

    void scenes()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, subPage);
        QFETCH(bool, calibrationTab);
        OpenPage p;
        QVERIFY(Load(p, m_log));
        const QStringList before = p.texts();
        QComboBox* combo = p.find<QComboBox>("m_cmbSceneType");
        QCOMPARE(combo->count(), 6);
        // Looks the scene up by item data, which holds the key, because the text may be empty.
        const int index = combo->findData(key);
        QVERIFY(index >= 0);
        QCOMPARE(combo->itemText(index), text);
        // Choosing the entry that is already current emits no change signal, so the scene would
        // not be set up anew. The row for the loaded scene first moves to Indoor and then back.
        if (index == combo->currentIndex())
            combo->setCurrentIndex(combo->findData("Indoor"));
        combo->setCurrentIndex(index);
        QCOMPARE(p.page->SubPages()->currentWidget()->objectName(), subPage);
        // The bytes are compared with the key, so the page's current scene is checked and not just
        // the combo box that selected it.
        QCOMPARE(QByteArray(p.page->CurrentScene()->sceneName), key.toUtf8());
        if (subPage == QLatin1String("m_wNormalConfigPage")) {
            auto* tabs = p.find<QTabWidget>("m_tabMainWidget");
            // indexOf gives -1 for a page that is not in the tab widget, so the comparison covers
            // both the tab being there and being left out. The find() before it joins the late
            // tabs, without which a calibration page not chosen yet would look missing.
            QCOMPARE(tabs->indexOf(p.find<QWidget>("m_wSceneCalib")) >= 0, calibrationTab);
            // The new scene starts with one new rule and no regions.
            QCOMPARE(p.normal()->RuleTable()->RowCount(), 1);
            QCOMPARE(p.find<QTreeWidget>("m_trDetectRegion")->topLevelItemCount(), 0);
        }
        QVERIFY(m_log.isEmpty());
        // Nothing reaches the device before a save.
        QCOMPARE(p.texts(), before);
    }

    // The ATM and face sub-pages build their forms when their scene is
    // chosen, around the video views the page's video took at the start.
    void sceneSubPagesBuiltWhenChosen_data()
    {
        QTest::addColumn<QString>("key");
        // The first view of each list must be the one on the sub-page's first tab, because the
        // test expects early[0] to be visible once the scene is chosen.
        QTest::addColumn<QStringList>("views");
        QTest::newRow("atm") << "ATM"
                             << QStringList{"m_videoWidget_Detect", "m_videoWidget_Cross", "m_videoWidget_Paste"};
        QTest::newRow("face") << "FaceDetection" << QStringList{"m_videoWidget_Detect", "m_videoWidget_Face"};
    }

    void sceneSubPagesBuiltWhenChosen()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, views);
        OpenPage p;
        QVERIFY(Load(p, m_log));
        QVERIFY(!p.page->AtmPage()->IsFormBuilt());
        QVERIFY(!p.page->FacePage()->IsFormBuilt());
        // Both branches are cast to QWidget, since the two sub-page classes have no common type
        // the conditional operator would find by itself.
        QWidget* sub = key == QLatin1String("ATM") ? static_cast<QWidget*>(p.page->AtmPage())
                                                   : static_cast<QWidget*>(p.page->FacePage());
        QWidget* other = key == QLatin1String("ATM") ? static_cast<QWidget*>(p.page->FacePage())
                                                     : static_cast<QWidget*>(p.page->AtmPage());
        // The tab widget is part of the form, so its absence confirms what IsFormBuilt() says.
        QVERIFY(!sub->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget")));
        QList<QDrawWidget*> early;
        for (const QString& name : views) {
            // Kept as pointers taken before the form exists, so the checks after the scene change
            // can tell a view that was moved into the form from a new one with the same name.
            early << sub->findChild<QDrawWidget*>(name);
            QVERIFY2(early.last(), qPrintable(name));
        }
        // The page's video has every view of every sub-page from the start:
        // five of the normal sub-page, three of ATM and two of face.
        QCOMPARE(p.page->VideoOperator()->GetWindowRegions().size(), 10);

        QComboBox* combo = p.find<QComboBox>("m_cmbSceneType");
        combo->setCurrentIndex(combo->findData(key));
        QCOMPARE(p.page->SubPages()->currentWidget(), sub);
        QVERIFY(key == QLatin1String("ATM") ? p.page->AtmPage()->IsFormBuilt() : p.page->FacePage()->IsFormBuilt());
        // Building is per scene: choosing ATM must leave the face sub-page unbuilt, and the other
        // way round.
        QVERIFY(!(key == QLatin1String("ATM") ? p.page->FacePage()->IsFormBuilt() : p.page->AtmPage()->IsFormBuilt()));
        QVERIFY(!other->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget")));
        auto* tabs = sub->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
        QVERIFY(tabs && tabs->isVisible());
        for (int i = 0; i < views.size(); ++i) {
            // The list must hold exactly the early view. A second view of that name would mean the
            // form made its own, and the page's video would then play in one that is not shown.
            QCOMPARE(sub->findChildren<QDrawWidget*>(views[i]), QList<QDrawWidget*>{early[i]});
            QVERIFY(tabs->isAncestorOf(early[i]));
        }
        QVERIFY(early[0]->isVisible());
        // Still ten after the build: the views were taken once at the start, and building the form
        // neither adds nor removes any.
        QCOMPARE(p.page->VideoOperator()->GetWindowRegions().size(), 10);
        QVERIFY(m_log.isEmpty());
    }

    void saveWithoutEditKeepsEveryText_data()
    {
        QTest::addColumn<bool>("foreignRule");
        QTest::newRow("profile") << false;
        QTest::newRow("with a rule of another page") << true;
    }

    void saveWithoutEditKeepsEveryText()
    {
        QFETCH(bool, foreignRule);
        OpenPage p([&](EmulatedDeviceFixture& d) {
            if (!foreignRule)
                return;
            // A traffic rule the scene does not offer: not shown, written back as it came.
            QJsonObject rules = QJsonDocument::fromJson(d.ConfigText("VideoAnalyseRule", 0).toUtf8()).object();
            QJsonArray list = rules.value("rules").toArray();
            // Inserted between two shown rules, not at the end, so the text comparison also fails
            // if the save keeps the foreign rule but moves it.
            list.insert(1, QJsonObject{{"enable", true}, {"name", "Jam"}, {"type", "TrafficJam"}});
            rules.insert("rules", list);
            QVERIFY(d.SetConfigText("VideoAnalyseRule", 0, QJsonDocument(rules).toJson(QJsonDocument::Compact)));
        });
        QVERIFY(Load(p, m_log));
        // Five rows in both data rows: the foreign rule is held for the save without being shown.
        QCOMPARE(p.normal()->RuleTable()->RowCount(), 5);
        const QStringList before = p.texts();
        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        QCOMPARE(p.results, QList<KapSettingResult>{KapSaveSuccess});
        // A save writes all three configs even when nothing was edited, which is why an unchanged
        // text has to survive reading and writing.
        QCOMPARE(p.device.Calls(ZQEmuFunction::SetConfig).size(), std::size_t(3));
        QCOMPARE(p.texts(), before);
    }

    // The rule's own object filter is built when first shown: until then the
    // rule's filter goes back to the device as it came; once shown it shows
    // that filter and plays in the video view it had from the start.
    void customFilterBuiltWhenFirstShown()
    {
        OpenPage p([](EmulatedDeviceFixture& d) {
            QJsonObject rules = QJsonDocument::fromJson(d.ConfigText("VideoAnalyseRule", 0).toUtf8()).object();
            QJsonArray list = rules.value("rules").toArray();
            QJsonObject first = list.at(0).toObject();
            // Gives the first rule, which is current after the load, an own filter with sizes the
            // test can recognise in the form later.
            first.insert("customFilterEnable", true);
            first.insert("customFilter", QJsonObject{{"measureModeValid", true}, {"measureMode", 1},
                                                     {"bySize", true}, {"sizeValid", true},
                                                     {"maxSizeValid", true}, {"minSizeValid", true},
                                                     {"maxSize", QJsonObject{{"width", 2.5}, {"height", 4.25}}},
                                                     {"minSize", QJsonObject{{"width", 0.5}, {"height", 1.5}}}});
            list.replace(0, first);
            rules.insert("rules", list);
            QVERIFY(d.SetConfigText("VideoAnalyseRule", 0, QJsonDocument(rules).toJson(QJsonDocument::Compact)));
        });
        QVERIFY(Load(p, m_log));
        auto* filter = p.find<QObjectFilterWidget>("m_widCustomObjFilterConfig");
        QVERIFY(!filter->IsFormBuilt());
        QVERIFY(!filter->findChild<QComboBox*>(QStringLiteral("m_cmbMeasureMode")));
        QDrawWidget* view = filter->GetVideoWidget();
        QVERIFY(view);
        QCOMPARE(view->objectName(), QStringLiteral("m_videoWidget_ObjFilter"));

        // Saved before it was ever shown: every text as it came.
        const QStringList before = p.texts();
        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        m_log.clear();
        QCOMPARE(p.texts(), before);
        // Saving does not need this form, unlike that of the object filter tab, which a save
        // builds for its check.
        QVERIFY(!filter->IsFormBuilt());

        p.showTab(3);
        QCOMPARE(p.normal()->RuleTable()->CurrentItem()->Name(), QStringLiteral("Gate"));
        // Clicks near the left edge, where the indicator is; a wide radio button does not react to
        // a click in the empty space past its text.
        QTest::mouseClick(p.find<QRadioButton>("m_rdCustomObjFilter"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        // Page 1 of the stack holds the rule's own filter; choosing the radio button both turns to
        // it and triggers the build checked next.
        QCOMPARE(p.find<QStackedWidget>("m_stackedRuleWidget")->currentIndex(), 1);
        QVERIFY(filter->IsFormBuilt());
        QCOMPARE(filter->findChild<QLabel*>(QStringLiteral("m_labObjTitle"))->text(), QStringLiteral("Rule Detail"));
        QCOMPARE(filter->findChild<QComboBox*>(QStringLiteral("m_cmbMeasureMode"))->currentData().toInt(), 1);
        QVERIFY(filter->findChild<QCheckBox*>(QStringLiteral("m_ckSizeEnable"))->isChecked());
        QCOMPARE(filter->findChild<QDoubleSpinBox*>(QStringLiteral("m_dspMaxWidth"))->value(), 2.5);
        QCOMPARE(filter->findChild<QDoubleSpinBox*>(QStringLiteral("m_dspMinHeight"))->value(), 1.5);
        // One view of that name, the first one, now inside the form and shown.
        QCOMPARE(filter->findChildren<QDrawWidget*>(QStringLiteral("m_videoWidget_ObjFilter")),
                 QList<QDrawWidget*>{view});
        QCOMPARE(filter->GetVideoWidget(), view);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->size(), QSize(352, 288));
        // Exactly one play box, so building the form around the existing view did not bring a
        // second control for the same video.
        QCOMPARE(filter->findChildren<QCheckBox*>(QStringLiteral("m_ckPlayPauseObjFilter")).size(), 1);

        // An edit there reaches the device.
        auto* maxWidth = filter->findChild<QDoubleSpinBox*>(QStringLiteral("m_dspMaxWidth"));
        // Selecting everything first makes the typed 3 replace 2.5 instead of being inserted into
        // it, and Enter commits the value before the save reads it.
        QTest::keyClick(maxWidth, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(maxWidth, "3");
        QTest::keyClick(maxWidth, Qt::Key_Enter);
        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        // Reads the text back from the device instead of the form, so the edit is followed through
        // the rule, the codec and the write. The rule is still at index 0.
        const QJsonObject saved = QJsonDocument::fromJson(p.device.ConfigText("VideoAnalyseRule", 0).toUtf8())
                                      .object().value("rules").toArray().at(0).toObject();
        QCOMPARE(saved.value("customFilter").toObject().value("maxSize").toObject().value("width").toDouble(), 3.0);
    }

    // The object filter tab builds its form when first shown or checked; it
    // shows the module's filter, and a Save without an edit, before or after
    // the tab was shown, writes every text as it came.
    void objectFilterTabBuiltWhenFirstShown()
    {
        OpenPage p([](EmulatedDeviceFixture& d) {
            QJsonObject modules = QJsonDocument::fromJson(d.ConfigText("VideoAnalyseModule", 0).toUtf8()).object();
            QJsonArray list = modules.value("modules").toArray();
            QJsonObject first = list.at(0).toObject();
            first.insert("measureModeValid", true);
            // Pixel measure: mode 0, which the codec leaves out.
            first.insert("sizeValid", true);
            first.insert("bySize", true);
            // Sizes and centre have to come back digit for digit. If the shown form wrote back
            // values rounded to screen pixels, the last text comparison would fail.
            first.insert("maxSize", QJsonObject{{"width", 1237}, {"height", 2113}});
            first.insert("minSize", QJsonObject{{"width", 333}, {"height", 777}});
            first.insert("sizeBoxes", QJsonArray{QJsonObject{{"center", QJsonObject{{"x", 4097}, {"y", 3001}}},
                                                             {"scale", 1}}});
            list.replace(0, first);
            modules.insert("modules", list);
            QVERIFY(d.SetConfigText("VideoAnalyseModule", 0, QJsonDocument(modules).toJson(QJsonDocument::Compact)));
        });
        QVERIFY(Load(p, m_log));
        auto* filter = p.find<QObjectFilterWidget>("m_widObjFilterConfig");
        QVERIFY(!filter->IsFormBuilt());
        const QStringList before = p.texts();
        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        m_log.clear();
        QCOMPARE(p.texts(), before);
        QVERIFY(filter->IsFormBuilt());   // for the save's check

        // Showing the tab fills and draws the form, which must not count as an edit; the second
        // save below has to produce the same texts as the one before.
        p.showTab(2);
        QVERIFY(filter->IsFormBuilt());
        QCOMPARE(filter->findChild<QLabel*>(QStringLiteral("m_labObjTitle"))->text(), QStringLiteral("Measure Mode"));
        QCOMPARE(filter->findChild<QComboBox*>(QStringLiteral("m_cmbMeasureMode"))->currentData().toInt(), 0);
        QVERIFY(filter->findChild<QCheckBox*>(QStringLiteral("m_ckSizeEnable"))->isChecked());
        // One entry in sizeBoxes gives one shape.
        QCOMPARE(filter->GetSizeShapes().size(), 1);
        QTRY_VERIFY(filter->GetVideoWidget()->isVisible());
        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        QCOMPARE(p.texts(), before);
    }

    // A filter the device sent is checked at a save as before, its tab shown
    // or not: the check's message, and nothing written.
    void objectFilterCheckedBeforeItsTabIsShown()
    {
        OpenPage p([](EmulatedDeviceFixture& d) {
            QJsonObject modules = QJsonDocument::fromJson(d.ConfigText("VideoAnalyseModule", 0).toUtf8()).object();
            QJsonArray list = modules.value("modules").toArray();
            QJsonObject first = list.at(0).toObject();
            first.insert("measureModeValid", true);
            first.insert("measureMode", 1);
            first.insert("sizeValid", true);
            first.insert("bySize", true);
            // The width passes, 2.0 against 1.0, and the height fails, 1.0 against 1.5, so the
            // height message is the one expected.
            first.insert("maxSize", QJsonObject{{"width", 2.0}, {"height", 1.0}});
            first.insert("minSize", QJsonObject{{"width", 1.0}, {"height", 1.5}});
            list.replace(0, first);
            modules.insert("modules", list);
            QVERIFY(d.SetConfigText("VideoAnalyseModule", 0, QJsonDocument(modules).toJson(QJsonDocument::Compact)));
        });
        QVERIFY(Load(p, m_log));
        QVERIFY(!p.find<QObjectFilterWidget>("m_widObjFilterConfig")->IsFormBuilt());
        const QStringList before = p.texts();
        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Max height must more than min height!"));
        // The checks run before the first write, so a rejected filter leaves not even the global
        // config written.
        QCOMPARE(p.device.Calls(ZQEmuFunction::SetConfig).size(), std::size_t(0));
        QCOMPARE(p.texts(), before);
    }

    void calibrationAndRuleTabsJoinWhenChosen()
    {
        // Both tabs hold their places with their titles; their pages stand
        // apart, unpolished, until chosen, and a Save before then keeps
        // every device text.
        OpenPage p;
        QVERIFY(Load(p, m_log));
        // Uses findChild on the sub-page and not p.find(), because find() joins the late tabs when
        // it misses a name and would bring about the very state this test expects not to exist
        // yet.
        auto* tabs = p.normal()->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
        QCOMPARE(tabs->count(), 4);
        QVERIFY(!p.normal()->findChild<QWidget*>(QStringLiteral("m_wSceneCalib")));
        QVERIFY(!p.normal()->findChild<QTableWidget*>(QStringLiteral("m_tblRulesWidget")));
        const QStringList titles{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)};
        const QStringList before = p.texts();
        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        QCOMPARE(p.texts(), before);

        // Choosing the tab puts the real page in the place that held its title. The page must then
        // be the current one, not merely present.
        p.showTab(1);
        auto* calib = p.normal()->findChild<QWidget*>(QStringLiteral("m_wSceneCalib"));
        QVERIFY(calib);
        QCOMPARE(tabs->currentWidget(), calib);
        QVERIFY(calib->isVisible());
        QVERIFY(p.normal()->findChild<QWidget*>(QStringLiteral("m_videoWidget_Calib"))->isVisible());
        p.showTab(3);
        auto* table = p.normal()->findChild<QTableWidget*>(QStringLiteral("m_tblRulesWidget"));
        QVERIFY(table && table->isVisible());
        // Joining swaps a page within the tab widget, which could shift the selection; the chosen
        // index has to stay.
        QCOMPARE(tabs->currentIndex(), 3);
        // Laid out in the tab as the other pages are.
        QCOMPARE(tabs->currentWidget()->size(), tabs->widget(0)->size());
        QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}), titles);
        QVERIFY(table->cellWidget(0, 0));
    }

    void ruleRowsJoinTheTableWhenItShows()
    {
        // Rows of the hidden rule tab are neither in the table nor polished
        // until it shows; rules renamed, disabled and deleted before then
        // show as they are and save as they are.
        OpenPage p;
        QVERIFY(Load(p, m_log));
        KapRuleTable* rules = p.normal()->RuleTable();
        // Not found at first, so find() joins the tab without showing it. That gives the state
        // wanted here: the table exists but is hidden.
        auto* table = p.find<QTableWidget>("m_tblRulesWidget");
        const int loaded = rules->RowCount();
        // The steps below edit row 1 and delete row 0, so two rules are the least that works.
        QVERIFY(loaded >= 2);
        QVERIFY(!table->cellWidget(0, 0));
        // Qt sets this attribute when a widget is polished, normally at its first show, so it
        // tells whether the row has already cost its styling.
        QVERIFY(!rules->RowWidget(0)->testAttribute(Qt::WA_WState_Polished));

        // A name edit goes to the current rule, so the second rule is made current first.
        table->setCurrentCell(1, 0);
        rules->RuleNameEdited(QStringLiteral("Hidden"));
        rules->RowWidget(1)->SetRuleCheckState(Qt::Unchecked);
        // Deleting row 0 moves the edited rule up from row 1 to row 0, where the checks after the
        // tab is shown look for it.
        rules->DeleteRule(0);
        QCOMPARE(rules->RowCount(), loaded - 1);

        p.showTab(3);
        // For each row the table's widget, the rule table's widget and the item must agree.
        // GetIndex() equal to the row shows that the rows were renumbered after the deletion; a
        // stale index would aim a row's actions at the wrong rule.
        for (int row = 0; row < rules->RowCount(); ++row) {
            auto* widget = qobject_cast<QRuleItemWidget*>(table->cellWidget(row, 0));
            QVERIFY(widget);
            QCOMPARE(widget, rules->RowWidget(row));
            QCOMPARE(widget->GetIndex(), row);
            QCOMPARE(widget->GetRuleName(), rules->ItemAt(row)->Name());
            QVERIFY(widget->isVisible());
        }
        QCOMPARE(rules->RowWidget(0)->GetRuleName(), QStringLiteral("Hidden"));
        QCOMPARE(rules->RowWidget(0)->GetRuleCheckState(), Qt::Unchecked);

        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        // Index 2 is VideoAnalyseRule, following the order of kConfigs.
        const QString text = p.texts().at(2);
        QVERIFY(text.contains(QLatin1String("\"name\":\"Hidden\"")));
        // A row added once the table has shown goes into it at once.
        rules->AddRule();
        // One rule was deleted and one added, so the count is back at the loaded number and the
        // new row is the last, loaded - 1.
        QCOMPARE(rules->RowCount(), loaded);
        QCOMPARE(table->cellWidget(loaded - 1, 0), rules->RowWidget(loaded - 1));
    }

    void failedWriteLeavesTheDevice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("global") << "VideoAnalyseGlobal" << "Save global configuration information failed!";
        QTest::newRow("module") << "VideoAnalyseModule" << "Save module configuration information failed!";
        QTest::newRow("rule") << "VideoAnalyseRule" << "Save rule configuration information failed!";
    }

    // Refuses one of the three writes at a time and expects all three texts unchanged, so whatever
    // was written before the failing config has to be put back.
    void failedWriteLeavesTheDevice()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        OpenPage p;
        QVERIFY(Load(p, m_log));
        const QStringList before = p.texts();
        // Edits that change all three texts.
        QTest::keyClicks(p.find<QSpinBox>("m_spJitter"), "3");
        QLineEdit* edit = p.find<QLineEdit>("m_edtRuleName");
        // Moves the cursor to the end so the X is appended; the name stays neither empty nor
        // repeated, and the save's checks let it through to the writes.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "X");
        p.find<QTreeWidget>("m_trDetectRegion")->setCurrentItem(
            p.find<QTreeWidget>("m_trDetectRegion")->topLevelItem(0)->child(1));
        p.click("m_btnDeleteDetect");
        // Added only after the load and the edits, and for SetConfig alone, so reading still works
        // and nothing but the named write is refused.
        p.device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, name);
        p.click("m_btnApply");
        QCOMPARE(MessageTexts(m_log), QStringList(message));
        QCOMPARE(m_log[0].type, int(KapMessageError));
        // Apply has its own failure result; the message is an error here, while a check that stops
        // a save gives a warning.
        QCOMPARE(p.results, QList<KapSettingResult>{KapApplyFailed});
        QCOMPARE(p.texts(), before);
    }

    void editsOverLiveVideoSurviveAReload()
    {
        // Held by pointer so the first page can be destroyed in the middle of the test, before the
        // second one is opened.
        auto p = std::make_unique<OpenPage>();
        QVERIFY(Load(*p, m_log));
        QNormalConfigWidget* normal = p->normal();

        // Detect region: a second one is refused; delete it, draw a new one and two exclude regions.
        p->showTab(0);
        auto* view = p->find<QDrawWidget>("m_videoWidget_Detect");
        auto* tree = p->find<QTreeWidget>("m_trDetectRegion");
        p->click("m_btnAddDetect");
        QCOMPARE(MessageTexts(m_log), QStringList("Only one detect region can be drawed!"));
        m_log.clear();
        tree->setCurrentItem(tree->topLevelItem(0));
        p->click("m_btnDeleteDetect");
        // The exclude regions go with their detect region, so the tree is empty and a new detect
        // region is allowed again.
        QCOMPARE(tree->topLevelItemCount(), 0);
        p->click("m_btnAddDetect");
        DrawPoints(view, {{20, 20}, {500, 20}, {500, 400}, {20, 400}});
        p->click("m_btnAddExclude");
        DrawPoints(view, {{40, 40}, {120, 40}, {120, 120}});
        p->click("m_btnAddExclude");
        DrawPoints(view, {{300, 300}, {400, 300}, {400, 380}});
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Exclude Region2"));

        // Calibration: a new area with three vertical and one horizontal staff.
        p->showTab(1);
        auto* calibView = p->find<QDrawWidget>("m_videoWidget_Calib");
        auto* calibTree = p->find<QTreeWidget>("m_trCalibDetail");
        p->click("m_btnAddCalib");
        DrawPoints(calibView, {{60, 200}, {460, 200}, {460, 420}, {60, 420}});
        for (int x : {100, 200, 300}) {
            // A staff goes to the selected area. Index 1 is the area just drawn, as index 0 came
            // from the device, and drawing a staff may move the selection, so the area is picked
            // anew each time.
            calibTree->setCurrentItem(calibTree->topLevelItem(1));
            p->click("m_btnAddVerStaff");
            DrawPoints(calibView, {{x, 260}, {x, 380}});
        }
        p->click("m_btnAddVerStaff");   // a fourth is refused silently
        QCOMPARE(calibTree->topLevelItem(1)->childCount(), 3);
        p->click("m_btnTestVerCalib");   // nothing while the calibration is incomplete
        QVERIFY(m_log.isEmpty());
        p->click("m_btnAddHorStaff");
        DrawPoints(calibView, {{100, 400}, {400, 400}});
        // Three vertical staffs and one horizontal make the area complete, so the test button now
        // gets past the completeness check and asks for a save instead.
        QCOMPARE(calibTree->topLevelItem(1)->childCount(), 4);
        p->click("m_btnTestVerCalib");
        QCOMPARE(MessageTexts(m_log), QStringList("Please save configuration first!"));
        m_log.clear();

        // Rules: add three, retype them, draw their shapes, rename with the checks.
        p->showTab(3);
        auto* ruleView = p->find<QDrawWidget>("m_videoWidget_Rule");
        auto* table = p->find<QTableWidget>("m_tblRulesWidget");
        auto* name = p->find<QLineEdit>("m_edtRuleName");
        auto* type = p->find<QComboBox>("m_cmbRuleType");
        p->click("m_btnAddRule");
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(name->text(), QStringLiteral("Rule1"));
        DrawPoints(ruleView, {{50, 50}, {300, 80}});
        type->setCurrentIndex(type->findText("WanderDetection"));
        // Retyping changes the type of the current rule in place and keeps its name, but the rule
        // needs a shape of the new kind, which is drawn next.
        QCOMPARE(normal->RuleTable()->CurrentItem()->ruleType, 7);
        QCOMPARE(name->text(), QStringLiteral("Rule1"));
        DrawPoints(ruleView, {{100, 100}, {250, 100}, {250, 250}});
        name->clear();
        p->click("m_btnAddRule");
        QCOMPARE(MessageTexts(m_log), QStringList("Rule name can't be empty!"));
        m_log.clear();
        // The field is empty here, so the typing gives Gate, the name of a loaded rule, and is
        // refused. Typing 2 after it makes Gate2, which is free, and the next click adds a rule.
        QTest::keyClicks(name, "Gate");
        p->click("m_btnAddRule");
        QCOMPARE(MessageTexts(m_log), QStringList("Rule name can't repeat!"));
        m_log.clear();
        QTest::keyClicks(name, "2");
        p->click("m_btnAddRule");
        type->setCurrentIndex(type->findText("CrossFenceDetection"));
        DrawPoints(ruleView, {{60, 300}, {400, 300}});
        QVERIFY(normal->RuleShapes()->GetCurShape());
        // This rule type has more than one shape. Making the second one current lets the redraw
        // button replace that one and leave the first as drawn.
        normal->RuleShapes()->SetCurShape(normal->RuleTable()->CurrentItem()->shapes.at(1));
        p->click("m_btnReDrawRule");
        DrawPoints(ruleView, {{60, 350}, {400, 350}});
        // Five loaded rules and two added ones: the clicks made with an empty and with a repeated
        // name added nothing. Gate2 is the first added rule, in row 5.
        QCOMPARE(table->rowCount(), 7);
        QCOMPARE(qobject_cast<QRuleItemWidget*>(table->cellWidget(5, 0))->GetRuleName(), QStringLiteral("Gate2"));

        // Delete the loaded "Luggage" rule (row 4) with its row's button.
        QTest::mouseClick(table->cellWidget(4, 0)->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 6);

        // Taken after the deletion and before the save; name and type together are what the
        // reloaded page has to show in the same order.
        const auto rulesBefore = normal->RuleTable()->Items();
        QStringList names;
        for (KapRuleItem* item : rulesBefore)
            names << item->Name() + ":" + QString::number(item->ruleType);
        p->click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        m_log.clear();
        const QStringList saved = p->texts();

        // A new page on the same device shows the same and saves the same texts.
        p.reset();
        // The saved texts are put on the device before the page loads, so everything the second
        // page shows comes from what the first one wrote.
        OpenPage again([&](EmulatedDeviceFixture& d) {
            for (int i = 0; i < 3; ++i)
                QVERIFY(d.SetConfigText(QLatin1String(kConfigs[i]), 0, saved[i]));
        });
        QVERIFY(Load(again, m_log));
        QStringList reloaded;
        for (KapRuleItem* item : again.normal()->RuleTable()->Items())
            reloaded << item->Name() + ":" + QString::number(item->ruleType);
        QCOMPARE(reloaded, names);
        QCOMPARE(again.find<QTreeWidget>("m_trDetectRegion")->topLevelItem(0)->childCount(), 2);
        // The loaded area and the drawn one.
        QCOMPARE(again.normal()->CalibrationTree()->AreaCount(), 2);
        again.click("m_btnSave");
        QCOMPARE(again.texts(), saved);

        // Down to the last rule, with the rows' buttons on the rule tab: the last one stays.
        again.showTab(3);
        auto* againTable = again.find<QTableWidget>("m_tblRulesWidget");
        // Looks up the row's button anew on each turn, because the widget in row 0 is gone after
        // its deletion. The loop ends only if every click removes a row.
        while (againTable->rowCount() > 1)
            QTest::mouseClick(againTable->cellWidget(0, 0)->findChild<QPushButton*>(), Qt::LeftButton);
        m_log.clear();
        QTest::mouseClick(againTable->cellWidget(0, 0)->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(MessageTexts(m_log), QStringList("It must include one rule at least!"));
        QCOMPARE(againTable->rowCount(), 1);
    }

    void calibrationTestAsksTheDevice_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("messages");
        // The expected title follows from the drawn line: 64 / 432 * 10 = 1.481, shown with two
        // decimals.
        QTest::newRow("measured") << "ok" << "1.48" << QStringList();
        QTest::newRow("refused") << "refuse" << "" << QStringList("Test Calibrate Failed!");
    }

    void calibrationTestAsksTheDevice()
    {
        QFETCH(QString, behaviour);
        QFETCH(QString, title);
        QFETCH(QStringList, messages);
        OpenPage p([&](EmulatedDeviceFixture& d) {
            if (behaviour == QLatin1String("refuse"))
                d.AddFault(ZQEmuFunction::AnalyseMethod, ZQEmuFaultKind::Refuse,
                           "devVideoAnalyse.testCalibrateWithScreenPoints");
        });
        QVERIFY(Load(p, m_log));
        p.showTab(1);
        // The calibration is as loaded, so the button starts the measuring straight away; with
        // unsaved edits it would ask for a save first.
        p.click("m_btnTestVerCalib");
        auto* view = p.find<QDrawWidget>("m_videoWidget_Calib");
        // 64 of 528 pixels down the view: 64 / 432 * 8192 device units, 10 m across 8192.
        DrawPoints(view, {{100, 100}, {100, 164}});
        QCOMPARE(MessageTexts(m_log), messages);
        // Only a measured line gets a title, so the refused row does not touch the current shape.
        if (!title.isEmpty())
            QCOMPARE(p.normal()->CalibShapes()->GetCurShape()->GetName(), title);
    }

    void checksInTheirOrder_data()
    {
        // The number picks the case in the switch of the test; it has no order or meaning beyond
        // that.
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("detect drawing") << 0 << "Please complete detection drawing!";
        QTest::newRow("calibration drawing") << 1 << "Please complete calibration drawing!";
        QTest::newRow("staffs") << 2 << "Please Draw 3 Vertical Staff And 1 Horizontal Staff!";
        QTest::newRow("vertical staffs") << 8 << "Please Draw 3 Vertical Staff!";
        QTest::newRow("rule drawing") << 3 << "Please complete rule drawing!";
        QTest::newRow("move detection") << 4 << "Move Detection need calibration!";
        QTest::newRow("empty name") << 5 << "Rule name can't be empty!";
        QTest::newRow("repeated name") << 9 << "Rule name can't repeat!";
        QTest::newRow("real-size filter") << 6
            << "The object filter adopts the actual size. Please set calibration area first!";
        QTest::newRow("real-size rule filter") << 7
            << "Gate customized object filter adopts the actual size. Please set calibration area first!";
    }

    void checksInTheirOrder()
    {
        QFETCH(int, setup);
        QFETCH(QString, message);
        OpenPage p;
        QVERIFY(Load(p, m_log));
        const QStringList before = p.texts();
        auto* calibTree = p.find<QTreeWidget>("m_trCalibDetail");
        // Removes the only loaded calibration area, so that rules and filters that need one have
        // none. It leaves the calibration tab open, hence the callers choose their tab afterwards.
        auto dropCalibration = [&] {
            p.showTab(1);
            calibTree->setCurrentItem(calibTree->topLevelItem(0));
            p.click("m_btnDeleteCalib");
        };
        switch (setup) {
        case 0:
            p.find<QTreeWidget>("m_trDetectRegion")->setCurrentItem(
                p.find<QTreeWidget>("m_trDetectRegion")->topLevelItem(0));
            // The exclude region is started but no point is drawn, which leaves the detection
            // drawing incomplete.
            p.click("m_btnAddExclude");
            break;
        case 1:
            p.showTab(1);
            p.click("m_btnAddCalib");
            break;
        case 2:
            p.showTab(1);
            p.click("m_btnAddCalib");
            // The area itself is complete, so the drawing check passes and the missing staffs are
            // what stops the save.
            DrawPoints(p.find<QDrawWidget>("m_videoWidget_Calib"), {{60, 200}, {460, 200}, {460, 420}});
            break;
        case 8: {
            p.showTab(1);
            auto* view = p.find<QDrawWidget>("m_videoWidget_Calib");
            p.click("m_btnAddCalib");
            DrawPoints(view, {{60, 200}, {460, 200}, {460, 420}});
            p.click("m_btnAddHorStaff");
            // With the horizontal staff in place only the vertical ones are missing, which gives
            // the shorter message.
            DrawPoints(view, {{100, 400}, {400, 400}});
            break;
        }
        case 9: {
            p.showTab(3);
            auto* name = p.find<QLineEdit>("m_edtRuleName");
            // Replaces the current rule's name, Gate, with that of another loaded rule.
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, "Lobby");
            break;
        }
        case 3:
            p.showTab(3);
            p.click("m_btnAddRule");
            break;
        case 4: {
            dropCalibration();
            p.showTab(3);
            p.click("m_btnAddRule");
            auto* type = p.find<QComboBox>("m_cmbRuleType");
            type->setCurrentIndex(type->findText("MoveDetection"));
            // The shape has to be drawn, or the save would stop at the incomplete rule drawing
            // before it came to the calibration.
            DrawPoints(p.find<QDrawWidget>("m_videoWidget_Rule"), {{100, 100}, {250, 100}, {250, 250}});
            break;
        }
        case 5:
            p.showTab(3);
            p.find<QLineEdit>("m_edtRuleName")->clear();
            QTest::keyClick(p.find<QLineEdit>("m_edtRuleName"), Qt::Key_Backspace);
            // Hands over the empty name directly, so the case does not depend on which signals the
            // field sends for clear() or for Backspace in an empty field.
            p.normal()->RuleTable()->RuleNameEdited(QString());
            break;
        case 6:
        case 7: {
            dropCalibration();
            QObjectFilterWidget* filter = nullptr;
            if (setup == 6) {
                p.showTab(2);
                filter = p.find<QObjectFilterWidget>("m_widObjFilterConfig");
            } else {
                // The first rule's own filter, on the rule tab's second page.
                p.showTab(3);
                QTest::mouseClick(p.find<QRadioButton>("m_rdCustomObjFilter"), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(6, 8));
                QCOMPARE(p.find<QStackedWidget>("m_stackedRuleWidget")->currentIndex(), 1);
                // Makes sure the click really turned on the rule's own filter; otherwise the sizes
                // set below would not be used by the rule.
                QVERIFY(p.normal()->RuleTable()->CurrentItem()->body->customFilterEnable);
                filter = p.find<QObjectFilterWidget>("m_widCustomObjFilterConfig");
            }
            auto* mode = filter->findChild<QComboBox*>(QStringLiteral("m_cmbMeasureMode"));
            // Data 1 is the actual-size mode, which needs a calibration to turn metres into
            // picture units. The entry is found by its data, not by its text or position.
            mode->setCurrentIndex(mode->findData(1));
            // On the box itself: a wide check box toggles only over its indicator and text.
            QTest::mouseClick(filter->findChild<QCheckBox*>(QStringLiteral("m_ckSizeEnable")), Qt::LeftButton,
                              Qt::NoModifier, QPoint(6, 10));
            for (const char* spin : {"m_dspMaxHeight", "m_dspMaxWidth"}) {
                auto* box = filter->findChild<QDoubleSpinBox*>(QLatin1String(spin));
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, "5");
                QTest::keyClick(box, Qt::Key_Enter);
            }
            break;
        }
        }
        // The steps above may have raised messages of their own; only those of the save count.
        m_log.clear();
        p.click("m_btnSave");
        // A single message shows that the save stops at the first check that fails.
        QCOMPARE(MessageTexts(m_log), QStringList(message));
        QCOMPARE(m_log[0].type, int(KapMessageWarning));
        // A save stopped by a check reports no result at all, unlike a failed write, which reports
        // a failure.
        QVERIFY(p.results.isEmpty());
        QCOMPARE(p.texts(), before);
    }

    // The fault column holds a device method to refuse, a config whose read is refused, or
    // nothing.
    void deviceActions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("redraw") << "m_btnRedrawBG" << QString() << QStringList("Redraw Background Success!");
        QTest::newRow("redraw refused") << "m_btnRedrawBG" << "devVideoAnalyse.setModuleState"
                                        << QStringList("Redraw Background Failed!");
        QTest::newRow("reset") << "m_btnResetDefaultParam" << QString()
                               << QStringList("Reset Default Params Success!");
        QTest::newRow("reset refused") << "m_btnResetDefaultParam" << "devVideoAnalyse.resetInternalOptions"
                                       << QStringList("Reset Default Params Failed!");
        // The reset itself works and is reported; only reading the module config back afterwards
        // is refused, so both messages come, in this order.
        QTest::newRow("reset, reread fails") << "m_btnResetDefaultParam" << "VideoAnalyseModule"
            << QStringList({"Reset Default Params Success!", "Can't show default params!"});
    }

    void deviceActions()
    {
        QFETCH(QString, button);
        QFETCH(QString, fault);
        QFETCH(QStringList, messages);
        OpenPage p;
        QVERIFY(Load(p, m_log));
        // The prefix tells a method from a config name. Both kinds of fault are added after the
        // load, as refusing VideoAnalyseModule earlier would already fail the load.
        if (fault.startsWith(QLatin1String("devVideoAnalyse")))
            p.device.AddFault(ZQEmuFunction::AnalyseMethod, ZQEmuFaultKind::Refuse, fault);
        else if (!fault.isEmpty())
            p.device.AddFault(ZQEmuFunction::GetConfig, ZQEmuFaultKind::Refuse, fault);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        p.click(button.toLatin1().constData());
        QCOMPARE(MessageTexts(m_log), messages);
        // The expected kind is derived from the last text: one containing Success is information,
        // the rest are warnings. For the failed reread the last message is therefore a warning
        // although the reset succeeded.
        QCOMPARE(m_log.last().type, int(messages.last().contains("Success") ? KapMessageInformation
                                                                             : KapMessageWarning));
    }
};

// Supplies main() with the application object that widgets need. As the class with Q_OBJECT is in
// a .cpp, its moc output has to be included after it, or the meta-object would be undefined at
// link time.
QTEST_MAIN(TestGeneralPage)
#include "tst_generalpage.moc"
