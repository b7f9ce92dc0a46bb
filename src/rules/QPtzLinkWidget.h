// One channel's PTZ linkage: channel number, kind of action and its number.
#pragma once

#include "AlarmRecords.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

class QPtzLinkWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QPtzLinkWidget(QWidget* pParent = nullptr);
    ~QPtzLinkWidget() override;

    // 1-based channel number shown.
    void SetLinkChannel(int n);
    int GetLinkChannel() const { return m_nLinkChannel; }
    void SetLink(const tagPtzLink* p);
    // Writes action, number and 0-based channel; param1 and param2 are left alone.
    void GetLink(tagPtzLink* p) const;

    QLabel* m_labChannel;
    QComboBox* m_cmbLinkType;
    QSpinBox* m_spLinkValue;

private:
    int m_nLinkChannel = 1;
};
