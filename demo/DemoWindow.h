// Main window of the demo host: the device it logged in to, a choice of
// configuration type and channel, the module's setting widget, and every
// result value the module reported.
#pragma once

#include "DemoOptions.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QHBoxLayout;
class QVBoxLayout;
class QKapSettingWidget;
class QKapChannelsConfigWidget;
class QKapVideoOperator;
class QDrawWidget;
class QShapeOperator;
class QRuleConfigDialog;
struct tagVideoAnalyseCaps;
struct tagRuleRecord;

class DemoWindow : public QWidget
{
    Q_OBJECT
public:
    DemoWindow(const DemoOptions& options, long login, QWidget* parent = nullptr);
    ~DemoWindow() override;

    // Opens the chosen configuration type on the chosen channel.
    void openConfiguration(int configType, int channel);
    // Shows the channel analysis widget of the device in place of the setting widget.
    void openChannelsConfiguration();
    // Opens the rule dialog on a sample rule with the device's capabilities.
    void openRuleDialog(int channel);
    // Saves a picture of the window to file; false when it cannot be written.
    bool saveScreenshot(const QString& file);
    // True once the live view has shown video (always true without one).
    bool liveViewHasVideo() const;

private slots:
    void onOpenClicked();
    void onResult(int result);
    void onRuleDialogFinished(int accepted);

private:
    void readDeviceIdentity();
    void buildLiveView(int channel);
    void addResultLine(const QString& text);
    void watchForPage(int configType);

    DemoOptions m_options;
    long m_login;
    QString m_deviceType;
    int m_analyseChannels = 0;
    QLabel* m_lblDevice = nullptr;
    QComboBox* m_cmbType = nullptr;
    QComboBox* m_cmbChannel = nullptr;
    QListWidget* m_lstResults = nullptr;
    QHBoxLayout* m_bodyLayout = nullptr;
    QVBoxLayout* m_pageLayout = nullptr;
    QKapSettingWidget* m_settingWidget = nullptr;
    QKapChannelsConfigWidget* m_channelsWidget = nullptr;
    QDrawWidget* m_liveView = nullptr;
    QShapeOperator* m_shapeOperator = nullptr;
    QKapVideoOperator* m_videoOperator = nullptr;
    QRuleConfigDialog* m_ruleDialog = nullptr;
    int m_nPageRequest = 0;
    bool m_bPageShown = false;
    std::unique_ptr<tagVideoAnalyseCaps> m_analyseCaps;
    std::unique_ptr<tagRuleRecord> m_sampleRule;
};
