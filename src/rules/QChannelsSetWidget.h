// Fold-out panel of numbered channel boxes under a "Select All" box. It edits
// a channel bit mask in place: every click changes the mask at once.
#pragma once


#include <QButtonGroup>
#include <QWidget>

class QCheckBox;

namespace Ui {
class ChannelsSetForm;
}

class QChannelsSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QChannelsSetWidget(QWidget* parent = nullptr);
    ~QChannelsSetWidget() override;

    // Rebuilds the boxes (all unchecked) and the height they need.
    void SetChannelNum(int count);
    int GetHeight() const { return m_nHeight; }
    // The mask the panel edits (words of 32 channels each); shows nothing.
    void SetChannelMask(quint32* mask, int words);
    // Shows mask (or the stored one when null) in the boxes.
    void ShowChannelMask(quint32* mask = nullptr, int words = 0);

    QCheckBox* ChannelBox(int index) const;
    int ChannelBoxCount() const { return m_nChannelBoxNum; }

private slots:
    void on_m_ckSelectAll_clicked();
    void ChannelCheckBoxClicked(int id);

private:
    Ui::ChannelsSetForm* ui;
    int CreateChannelBoxes();
    bool AllBoxesChecked() const;

    int m_nChannelBoxNum = 0;
    int m_nHeight = 40;
    QButtonGroup m_btgChannels;
    quint32* m_pChannelMask = nullptr;
    int m_nMaskWords = 0;
};
