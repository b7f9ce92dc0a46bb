// The ATM analytics page: the general analytics page for an ATM analytics
// box. It reads the event handler capabilities as the full 27-word record
// (with a second query when the first is not answered) and the linkage names
// when the device offers them, offers the scenes up to the first
// "VideoDiagnosis" one and takes no device configured for that scene, and
// shows no export or import buttons.
#pragma once

#include "AlarmRecords.h"
#include "QKapConfigWidget.h"

#include <QStringList>

class QKapATMConfigWidget : public QKapConfigWidget
{
    Q_OBJECT
public:
    explicit QKapATMConfigWidget(QWidget* parent = nullptr);

    void InitUI() override;
    bool LoadDeviceCapability() override;
    void ShowCapability() override;

    const tagLinkCaps& EventHandlerCaps() const { return m_eventCaps27; }
    const QStringList& LinkageNames() const { return m_lstLinkageNames; }

protected:
    tagSceneCaps* FindSceneCaps(const QByteArray& key) const override;
    bool EndsSceneList(const QByteArray& key) const override;

private:
    tagLinkCaps m_eventCaps27{};
    QStringList m_lstLinkageNames;
};
